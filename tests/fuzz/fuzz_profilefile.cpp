// The profile (INI) file reader on arbitrary bytes: whatever a damaged or
// hand-edited settings file holds, reading it must neither crash nor read
// out of bounds; it must give the bytes back unchanged when nothing is set,
// and a key that is set must read back while another key keeps its value.
#include "platform/profiletext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

namespace {

struct Probe {
    bool found = false;
    QByteArray value;
};

Probe probe(const ProfileText &text, const QString &section, const QString &key)
{
    Probe result;
    result.found = text.findValue(section, key, &result.value);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileText text(bytes);
    if (text.content() != bytes)
        std::abort();

    const QString qelt = QStringLiteral("Qelt");
    const QString protocol = QStringLiteral("Protocol");
    const Probe other = probe(text, protocol, QStringLiteral("Pause"));
    const Probe sibling = probe(text, qelt, QStringLiteral("SignWidth"));

    text.setValue(qelt, QStringLiteral("FontName"), "Fuzz");
    const ProfileText reread(text.content());
    const Probe set = probe(reread, qelt, QStringLiteral("FontName"));
    if (!set.found || set.value != "Fuzz")
        std::abort();
    const Probe otherAfter = probe(reread, protocol, QStringLiteral("Pause"));
    const Probe siblingAfter = probe(reread, qelt, QStringLiteral("SignWidth"));
    if (otherAfter.found != other.found || otherAfter.value != other.value || siblingAfter.found != sibling.found
        || siblingAfter.value != sibling.value)
        std::abort();
    return 0;
}
