// The IP list file's reader on arbitrary bytes: whatever a damaged or
// foreign file holds, reading it must neither crash nor read out of bounds,
// and a list it reads must write back to a file that reads as the same list.
#include "link/iplistfile.h"
#include "link/oxpcontainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<OxpContainer::Value>> values = OxpContainer::parse(bytes);
    if (!values)
        return 0;
    for (const OxpContainer::Value &value : *values) {
        const std::optional<QStringList> list = ParseIPListValueData(value.data);
        if (list && ParseIPListValueData(IPListValueData(*list)) != list)
            std::abort();
    }
    if (OxpContainer::parse(OxpContainer::serialize(*values))->size() != values->size())
        std::abort();
    return 0;
}
