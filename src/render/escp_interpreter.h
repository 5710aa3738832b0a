// Interprets an ESC/P byte stream as a 9- or 24-needle printer would and hands over each
// finished page. The stream is untrusted: any byte sequence gives bounded pages and memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "render/page_layout.h"

namespace zelo::render {

struct PrinterOptions {
    int needles = 24;  // 9 or 24: the units of ESC 3, ESC A, ESC J and the bit-image modes
    // Steps per inch of ESC 3 n and ESC J n: 0 for the needles' own (216 or 180). Some
    // 24-needle printers count in 1/216 inch like the 9-needle ones.
    int lineSpacingSteps = 0;
    // Paper length before the stream sets one: 70 lines of 1/6 inch, which fit A4.
    int defaultPageLength = 70 * UnitsPerInch / 6;
    std::size_t maxPages = 999;
    // Marks kept on one page; a stream that overprints one line endlessly is cut there.
    std::size_t maxGlyphsPerPage = 100000;
    std::size_t maxDotsPerPage = 16u << 20;
    // Paper of all pages handed over, in square units; 0: no bound. A picture of a page costs
    // its whole area however little is printed on it.
    std::uint64_t maxPaper = 0;
    std::string title;  // of the PDF document (CP437)
    // Told after each page how far the stream is read: the bytes before are not read again,
    // so a caller may let go of them.
    std::function<void(std::size_t)> streamRead;
};

struct InterpretResult {
    std::size_t pages = 0;
    std::size_t unknownCodes = 0;  // control codes and escape sequences skipped unread
    bool truncated = false;        // pages or marks beyond the bounds were left out
};

// Called for every page in order, blank pages between printed ones included; a trailing
// page without marks is not handed over, and a stream without marks gives one blank page.
using PageSink = std::function<void(const Page&)>;

InterpretResult InterpretStream(std::string_view stream, const PrinterOptions& options, const PageSink& sink);

}  // namespace zelo::render
