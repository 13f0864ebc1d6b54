/*
 * Tests the text of a block against a series of rules and returns the message of the first one
 * broken, so their order decides what the operator reads. The text is only looked at, never
 * corrected. Settings of the sign come in as an argument, which keeps the rules independent of the
 * dialog.
 */
#include "app/blockchecks.h"

#include "message/blockline.h"
#include "message/encoder.h"

#include <algorithm>

namespace tessaly {

namespace {

// Only a to z change, as the block-line grammar upper-cases.
std::string upperCased(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = UpperAscii(c);
    return result;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::string BlockTextRefusal(TBlockMode mode, bool wide, std::string_view text, const TEnvSettings &env)
{
    if (mode < Scroll || mode > Wipe)
        return {};

    if (text.empty())
        return "There must be at least 1 character for this block.";

    if (mode != Scroll) {
        // A wide character takes two places: a sign 15 wide holds 15 normal characters or 7 wide
        // ones. Scrolling text moves through the sign and has no limit. A negative limit is raised
        // to 0 before the cast, since it would otherwise turn into a huge number and let every
        // text pass.
        const int limit = wide ? env.SignWidth / 2 : env.SignWidth;
        if (text.size() > std::size_t(std::max(limit, 0)))
            return "Text is too long for this block. Must be " + std::to_string(limit) + " characters or less.";
    }

    if (contains(text, "\\"))
        return "The character \"\\\" is reserved and cannot be used in a block.";

    // The fields are looked up in an upper-case copy, so "|Time|" and "|time|" both count as the
    // time field.
    const std::string upper = upperCased(text);
    if (contains(upper, "|")) {
        const bool anyField = std::any_of(kFieldNames.begin(), kFieldNames.end(),
                                          [&](std::string_view field) { return contains(upper, field); });
        if (!anyField)
            return "The character \"|\" is reserved. Only fields \"|Time|\",\"|Date|\",\"|TEMPF|\", and \"|TEMPC|\" are allowed";
    }

    if (contains(upper, "|TIME|") && !env.TimeEnable)
        return "The |Time| field is not enabled and cannot be used.";
    if (contains(upper, "|DATE|") && !env.DateEnable)
        return "The |Date| field is not enabled and cannot be used.";
    return {};
}

} // namespace tessaly
