// Printer streams laid out as pages: any byte sequence gives bounded pages whose marks lie
// on the paper, for 9 and 24 needles; a short stream is also drawn as a PDF.
#include <string>

#include "fuzz_input.h"
#include "render/escp_interpreter.h"
#include "render/page_output.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::uint32_t choice = fuzz::Choice(bytes);
    render::PrinterOptions options;
    // The two low bits vary independently, so all four pairs occur: choice 2 gives 9 needles with
    // 216, choice 3 gives 24 needles with 216.
    options.needles = (choice & 1) ? 24 : 9;
    options.lineSpacingSteps = (choice & 2) ? 216 : 0;
    options.maxPages = 20;
    std::size_t pages = 0;
    const render::InterpretResult result = render::InterpretStream(bytes, options, [&](const render::Page& page) {
        ++pages;
        fuzz::Require(page.height > 0 && page.glyphs.size() <= options.maxGlyphsPerPage);
        for (const render::Glyph& g : page.glyphs)
            fuzz::Require(g.x >= 0 && g.x < render::PageWidth && g.y >= 0 && g.y < page.height && g.width > 0);
        std::size_t dots = 0;
        for (const render::BitImage& image : page.images) {
            // The right edge is exclusive: an image may end exactly at PageWidth. Downwards only
            // its top row must lie on the page.
            fuzz::Require(image.x >= 0 && image.x + image.columns * image.dotWidth <= render::PageWidth);
            fuzz::Require(image.y >= 0 && image.y < page.height);
            fuzz::Require(image.dots.size() == static_cast<std::size_t>(image.columns) * image.rows);
            dots += image.dots.size();
        }
        // The limit holds for the sum over all images of a page, not for each one.
        fuzz::Require(dots <= options.maxDotsPerPage);
    });
    // Even an empty stream must give one page, and the reported count must match the callback's
    // calls.
    fuzz::Require(pages == result.pages && pages >= 1 && pages <= options.maxPages);
    if (size < 512) {
        const std::string pdf = render::StreamToPdf(bytes, options);
        fuzz::Require(pdf.compare(0, 5, "%PDF-") == 0);
    }
    return 0;
}
