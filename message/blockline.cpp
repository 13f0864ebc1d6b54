/*
 * Converts between a block line, the sentence that describes one block of a message, and the
 * shared CurrentBlock. ParseBlockLine clears the block, lets the first token choose the mode and
 * passes the same Tokenizer on to the parser for that kind, so the tokens have to be taken
 * strictly in order. A rejection shows only in Mode; fields filled before it keep their values.
 * DescribeBlock goes the other way and reads CurrentBlock without changing it.
 */
#include "message/blockline.h"

#include "message/qeltglob.h"

#include <array>
#include <limits>

namespace tessaly {

namespace {

constexpr char kBlank = ' ';
constexpr char kBackslash = '\\';
constexpr char kQuote = '"';

struct ModeWord {
    const char *written;
    const char *token;
};

// The position of a word is the value of its TBlockMode. BlockModeName indexes by the mode and
// ParseBlockLine casts the position back, so the table and the enum must stay in the same order.
constexpr std::array<ModeWord, 9> kModeWords = {{
    {"Scroll", "SCROLL"},
    {"Jump", "JUMP"},
    {"Up", "UP"},
    {"Down", "DOWN"},
    {"Blink", "BLINK"},
    {"Open", "OPEN"},
    {"Wipe", "WIPE"},
    {"Pause", "PAUSE"},
    {"Comment", "COMMENT"},
}};

// The tokenizer over the rest of the line. Taking the first character off the
// rest keeps at most the 255 characters after it, so only the first 256
// characters of a line are ever seen; a view of that window behaves the same.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view line)
        : m_rest(line.substr(0, kBlockLineWindow))
    {
    }

    std::string NextToken()
    {
        std::string token;
        if (m_rest.empty())
            return token;
        while (!m_rest.empty() && m_rest.front() == kBlank)
            m_rest.remove_prefix(1);
        // Delimited text keeps its letter case, its blanks and its delimiters, which is how the
        // parsers tell it from a plain word. Without a closing delimiter it takes the whole rest
        // of the line.
        if (!m_rest.empty() && (m_rest.front() == kBackslash || m_rest.front() == kQuote)) {
            const char delimiter = m_rest.front();
            const std::size_t close = m_rest.find(delimiter, 1);
            const std::size_t length = close == std::string_view::npos ? m_rest.size() : close + 1;
            token.assign(m_rest.substr(0, length));
            m_rest.remove_prefix(length);
        } else {
            std::size_t length = 0;
            // Only a blank or a comma ends a plain word, so SECONDS. and FREEZE. keep the full
            // stop that the parsers compare with.
            while (length < m_rest.size() && m_rest[length] != kBlank && m_rest[length] != ',')
                ++length;
            token.reserve(length);
            for (std::size_t i = 0; i < length; ++i)
                token.push_back(UpperAscii(m_rest[i]));
            m_rest.remove_prefix(length);
        }
        while (!m_rest.empty() && (m_rest.front() == kBlank || m_rest.front() == ','))
            m_rest.remove_prefix(1);
        return token;
    }

private:
    std::string_view m_rest;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = UpperAscii(c);
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Attributes are accepted only in the order Wide, Flashing, Centered. After Flashing, a Wide is no
// longer looked for; it reaches the text check and the line is rejected.
void parseTextBlock(Tokenizer &tokens)
{
    std::string token = tokens.NextToken();
    if (token == "WIDE") {
        CurrentBlock.Wide = true;
        token = tokens.NextToken();
    }
    if (token == "FLASHING") {
        CurrentBlock.Flashing = true;
        token = tokens.NextToken();
    }
    if (token == "CENTERED") {
        CurrentBlock.Centered = true;
        token = tokens.NextToken();
    }
    // A lone backslash is both the first and the last character. The size test rejects it and
    // keeps size() - 2 from wrapping around; two backslashes give an empty text.
    if (token.size() < 2 || token.front() != kBackslash || token.back() != kBackslash) {
        CurrentBlock.Mode = InvalidLine;
        return;
    }
    CurrentBlock.Text = token.substr(1, token.size() - 2);
    if (CurrentBlock.Mode == Scroll && CurrentBlock.Centered) {
        CurrentBlock.Mode = InvalidLine;
        return;
    }
    token = tokens.NextToken();
    if (token == ".")
        return;
    // The second token is taken only after THEN. Anything behind the closing full stop is never
    // read.
    if (token == "THEN" && tokens.NextToken() == "FREEZE.") {
        CurrentBlock.Freeze = true;
        return;
    }
    CurrentBlock.Mode = InvalidLine;
}

void parsePause(Tokenizer &tokens)
{
    if (tokens.NextToken() != "FOR") {
        CurrentBlock.Mode = InvalidLine;
        return;
    }
    std::int32_t seconds = 0;
    if (!ReadInteger(tokens.NextToken(), &seconds)) {
        CurrentBlock.Mode = InvalidLine;
        return;
    }
    // Stored before the range check, so "Pause for 7 seconds." ends as InvalidLine with Seconds at
    // 7.
    CurrentBlock.Seconds = seconds;
    if (!IsPauseSeconds(seconds) || tokens.NextToken() != "SECONDS.")
        CurrentBlock.Mode = InvalidLine;
}

// Never rejects a line. Comment "Lobby". gives Lobby, an unquoted word arrives in upper case, and
// nothing after that one token is read.
void parseComment(Tokenizer &tokens)
{
    std::string token = tokens.NextToken();
    if (!token.empty() && token.front() == kQuote) {
        // The last character goes whatever it is: an unterminated quote loses
        // the final character of the line.
        token.pop_back();
        if (!token.empty())
            token.erase(0, 1);
    }
    CurrentBlock.Text = std::move(token);
}

} // namespace

// On failure value is left untouched. A sign or a prefix with no digit behind it fails too.
bool ReadInteger(std::string_view text, std::int32_t *value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (!text.empty() && (text.front() == '$' || UpperAscii(text.front()) == 'X')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && UpperAscii(text[1]) == 'X') {
        hex = true;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;

    std::uint64_t magnitude = 0;
    for (char c : text) {
        const int digit = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return false;
        // The limit is tested after every digit, so magnitude is below 2^32 before each
        // multiplication and cannot overflow 64 bits, however long the text is.
        magnitude = magnitude * (hex ? 16 : 10) + std::uint64_t(digit);
        // Hexadecimal takes any 32-bit pattern; decimal must fit a signed 32-bit value.
        const std::uint64_t limit = hex ? 0xFFFFFFFFull
                                        : std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
        if (magnitude > limit)
            return false;
    }
    // Negating the unsigned pattern avoids signed overflow for -2147483648. By the same conversion
    // $FFFFFFFF becomes -1.
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    *value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    return true;
}

std::string_view BlockModeName(TBlockMode mode)
{
    if (mode < Scroll || std::size_t(mode) >= kModeWords.size())
        return {};
    return kModeWords[std::size_t(mode)].written;
}

std::string DescribeBlock()
{
    const TBlockRec &block = CurrentBlock;
    std::string line;
    if (block.Mode == Pause) {
        line = "Pause for " + std::to_string(block.Seconds) + " seconds.";
    } else if (block.Mode == Comment) {
        line = "Comment \"" + block.Text + "\".";
    } else if (block.Mode >= Scroll && block.Mode <= Wipe) {
        line = BlockModeName(block.Mode);
        bool attributes = false;
        if (block.Wide) {
            line += ", Wide";
            attributes = true;
        }
        if (block.Flashing) {
            line += ", Flashing";
            attributes = true;
        }
        // ParseBlockLine rejects a centered Scroll, so the attribute is left out here to keep the
        // written line acceptable.
        if (block.Centered && block.Mode != Scroll) {
            line += ", Centered";
            attributes = true;
        }
        // The last attribute needs a comma as well: "Jump, Wide, \Hi\." against "Jump \Hi\."
        // without attributes.
        if (attributes)
            line += ",";
        line += " \\" + block.Text + "\\";
        line += block.Freeze ? " then Freeze." : ".";
    }
    return line;
}

void ParseBlockLine(std::string_view line)
{
    // Nothing of the previous line may survive. The fresh Mode is InvalidLine, which stands when
    // no word matches, as for an empty line.
    CurrentBlock = TBlockRec{};
    Tokenizer tokens(line);
    const std::string first = tokens.NextToken();
    if (first == "ERROR") {
        CurrentBlock.Mode = MarkedLine;
        return;
    }
    for (std::size_t mode = 0; mode < kModeWords.size(); ++mode) {
        if (first == kModeWords[mode].token) {
            CurrentBlock.Mode = static_cast<TBlockMode>(mode);
            break;
        }
    }
    switch (CurrentBlock.Mode) {
    case InvalidLine:
    case MarkedLine:
        return;
    case Pause:
        parsePause(tokens);
        return;
    case Comment:
        parseComment(tokens);
        return;
    default:
        parseTextBlock(tokens);
        return;
    }
}

} // namespace tessaly
