// The readable source of the help file (UTF-8), compiled into ZELO.HLP at build time.
//
//   # a comment line
//   @width 70            the text width, once, before the first page
//   @page 7 Information  starts page 7; the words after the number only name it here
//   text lines           shown as written; trailing blanks and trailing empty lines dropped
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelo {

struct HelpSource {
    int width = 0;
    // pages[k]: the CP437 lines of page k; pages[0] unused; a missing page has none.
    std::vector<std::vector<std::string>> pages;
};

// Parses and checks the source: width within the window limits, page numbers 1..999 and
// each used once, every character in code page 437 and printable, no line wider than the
// width, no page longer than the viewer shows. On failure returns false and names the
// line and the fault in error.
bool ParseHelpSource(std::string_view utf8, HelpSource& source, std::string& error);

}  // namespace zelo
