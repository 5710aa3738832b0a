// A page's picture of dots in the fax code of the PDF format (CCITT group 4): the dots
// compressed by their runs and by the line above, which costs a fraction of a general
// compressor's work on a sheet that is nearly all paper.
#pragma once

#include <cstddef>
#include <string>

namespace zelo::render {

// The picture's rows, stride bytes apart, in cairo's one-bit layout (the first dot in the
// lowest bit of a byte on this machine, in the highest on a big-endian one); a set bit is
// a dot, coded black. "" if the code would be longer than maxBytes.
std::string FaxGroup4(const unsigned char* rows, int stride, int width, int height, std::size_t maxBytes);

}  // namespace zelo::render
