// The PDF pages of a printout filed in a directory port, as a module the program loads on
// the first such printout: the graphics libraries behind it then cost a start of the
// program (and every command for scripts) nothing.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "render/escp_interpreter.h"
#include "render/page_output.h"

extern "C" __attribute__((visibility("default"))) void ZeloRenderPortPdf(const char* stream, std::size_t size,
                                                                          int needles, int lineSpacingSteps,
                                                                          int pageLengthLines, const char* path,
                                                                          const char* title, std::string* fault) {
    namespace render = zelo::render;
    const std::string pdf(path);
    render::PrinterOptions options;
    options.needles = needles;
    options.lineSpacingSteps = lineSpacingSteps;
    options.defaultPageLength = pageLengthLines * render::kUnitsPerInch / 6;
    options.title = title;
    // No exception may cross into the program, which has its own copy of the C++ runtime.
    try {
        *fault = render::WritePdfFile(std::string_view(stream, size), options, pdf);
    } catch (const std::exception&) {
        *fault = "PDF-Ausgabe: Speicher reicht nicht";
    }
}
