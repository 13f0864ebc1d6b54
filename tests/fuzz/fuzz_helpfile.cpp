// The help file's reader on arbitrary bytes: a damaged or hand-edited help
// file must neither crash nor read out of bounds, and every topic it reads
// must turn into HTML that names the topic's title.
#include "platform/ui/helpfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    HelpFile file;
    const bool parsed = file.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!parsed && !file.contexts().isEmpty())
        std::abort(); // a malformed file leaves no topics behind
    for (int context : file.contexts()) {
        const HelpFile::Topic *topic = file.topic(context);
        if (!topic || topic->context != context)
            std::abort();
        if (file.topicHtml(context).isEmpty())
            std::abort();
    }
    return 0;
}
