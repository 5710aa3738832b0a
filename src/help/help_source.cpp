/*
 * Parses the text form of the help pages into a width and CP437 lines indexed by page number. It
 * works line by line: the width comes first, then each @page line directs the text after it to
 * that page. Conditions on a whole page, its emptiness and its length, are tested after the last
 * line. The first error ends the parse with a message naming a source line, and source may then be
 * partly filled.
 */
#include "help/help_source.h"

#include <charconv>

#include "base/cp437.h"
#include "base/numbers.h"
#include "help/help_file.h"

namespace zelo {

namespace {

// Also bounds the page table, which is resized to the highest page number given.
constexpr int MaxPage = 999;

// Leading blanks are skipped here because from_chars takes none. " 12 Title" gives 12 and the rest
// " Title", while "12a" fails. A minus sign is accepted, so callers must check the range.
bool ParseNumber(std::string_view text, int& value, std::string_view& rest) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const char* first = text.data() + i;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end == first) return false;
    rest = text.substr(static_cast<std::size_t>(end - text.data()));
    return rest.empty() || rest[0] == ' ';
}

// The PC shows the bytes 1..31 as symbols (the arrows among them); the source names them
// by those symbols, while real control characters are refused.
int HelpTextByte(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return -1;
    const int b = UnicodeToCp437(cp);
    if (b >= 0) return b;
    for (int i = 1; i < 32; ++i)
        if (Cp437ToUnicode[i] == cp) return i;
    return -1;
}

bool ToCp437Line(std::string_view utf8, std::string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const int b = HelpTextByte(DecodeUtf8(utf8, i));
        if (b < 0) return false;
        // One byte for each character, so the caller can compare the size of out with the width.
        out += static_cast<char>(b);
    }
    return true;
}

}  // namespace

bool ParseHelpSource(std::string_view utf8, HelpSource& source, std::string& error) {
    source = HelpSource{};
    source.pages.resize(1);
    std::vector<int> declaredAt(1, 0);  // source line of each page's @page
    int current = 0;
    int lineNumber = 0;
    // Reads lineNumber when called, which is why the closing checks set it to the page's @page
    // line first.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The CR must go before the blanks are trimmed, since it would hide those in front of it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = WithoutTrailingBlanks(line);

        // Only before the first page are empty lines skipped; within a page they are kept as text.
        if (current == 0 && (line.empty() || line[0] == '#')) continue;
        if (line.starts_with("@width")) {
            std::string_view rest;
            if (source.width != 0 || current != 0) return fail("@width must come once, before the pages");
            if (!ParseNumber(line.substr(6), source.width, rest) || !rest.empty()) return fail("@width needs a number");
            if (source.width < MinHelpWidth || source.width > MaxHelpWidth)
                return fail("width must lie in " + std::to_string(MinHelpWidth) + ".." + std::to_string(MaxHelpWidth));
            continue;
        }
        if (line.starts_with("@page")) {
            std::string_view rest;
            int page = 0;
            if (source.width == 0) return fail("@width must come before the first page");
            if (!ParseNumber(line.substr(5), page, rest) || page < 1 || page > MaxPage)
                return fail("@page needs a number 1.." + std::to_string(MaxPage));
            // Pages may come in any order and with gaps: a first "@page 5" makes room for 1 to 5,
            // and 1 to 4 stay undeclared with declaredAt 0. The resize must precede the test for a
            // repeated page, which indexes by page.
            if (page >= static_cast<int>(source.pages.size())) {
                source.pages.resize(page + 1);
                declaredAt.resize(page + 1, 0);
            }
            if (declaredAt[page] != 0) return fail("page " + std::to_string(page) + " given twice");
            declaredAt[page] = lineNumber;
            current = page;
            continue;
        }
        if (current == 0) return fail("text before the first @page");
        if (!line.empty() && line[0] == '#') continue;
        std::string text;
        if (!ToCp437Line(line, text)) return fail("character outside code page 437 or a control character");
        // Measured after the conversion: an umlaut takes two bytes in UTF-8 but counts as one
        // character here.
        if (static_cast<int>(text.size()) > source.width)
            return fail("line longer than " + std::to_string(source.width) + " characters");
        source.pages[current].push_back(std::move(text));
    }
    if (source.width == 0) return fail("no @width");
    for (std::size_t k = 1; k < source.pages.size(); ++k) {
        // Empty lines that merely separate a page from the next are dropped before the checks, so
        // they do not count towards the limit and a page of nothing else has no text.
        auto& lines = source.pages[k];
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        lineNumber = declaredAt[k];
        if (lineNumber == 0) continue;
        if (lines.empty()) return fail("page " + std::to_string(k) + " has no text");
        if (static_cast<int>(lines.size()) > MaxHelpLines)
            return fail("page " + std::to_string(k) + " longer than " + std::to_string(MaxHelpLines) + " lines");
    }
    return true;
}

}  // namespace zelo
