// The line operations of a printout that stops at the first failure: once a line returned a
// status above 0, the following lines are not sent and the page end follows.
#pragma once

#include <string>
#include <string_view>

namespace zelo::printout {

struct Lines {
    int status = 0;
    bool Line(std::string_view text);     // PrintLine
    bool RawLine(std::string_view text);  // PrintRawLine
    bool Raw(std::string_view bytes);     // PrintRaw
    bool Ok() const { return status == 0; }
};

// Page length in lines and pica, then the empty lines down to the first print line.
void PageStart(Lines& lines);

// Large lettering fonts for the needles of the printer: 1 day numbers and year, 2 titles.
std::string FontFileName(int number);
int BytesPerColumn();

inline constexpr char CR = '\r';

}  // namespace zelo::printout
