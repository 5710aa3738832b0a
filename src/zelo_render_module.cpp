// The PDF pages of a printout filed in a directory port, as a module the program loads on
// the first such printout: the graphics libraries behind it then cost a start of the
// program (and every command for scripts) nothing.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "base/language.h"
#include "base/translation.h"
#include "render/escp_interpreter.h"
#include "render/page_output.h"

namespace {

void CopyFault(std::string_view text, char* fault, std::size_t faultSize) {
    if (faultSize == 0) return;
    const std::size_t n = std::min(text.size(), faultSize - 1);
    std::memcpy(fault, text.data(), n);
    fault[n] = '\0';
}

}  // namespace

// Only C types cross: the program carries its own copy of the C++ runtime.
extern "C" __attribute__((visibility("default"))) void ZeloRenderPortPdfV2(const char* stream, std::size_t size,
                                                                           int needles, int lineSpacingSteps,
                                                                           int pageLengthLines, const char* path,
                                                                           const char* title, char* fault,
                                                                           std::size_t faultSize) {
    namespace render = zelo::render;
    // No exception may cross into the program either.
    try {
        render::PrinterOptions options;
        options.needles = needles;
        options.lineSpacingSteps = lineSpacingSteps;
        options.defaultPageLength = pageLengthLines * render::UnitsPerInch / 6;
        options.title = title;
        CopyFault(render::WritePdfFile(std::string_view(stream, size), options, std::string(path)), fault, faultSize);
    } catch (const std::exception&) {
        CopyFault(zelo::Tr("PDF-Ausgabe: Speicher reicht nicht"), fault, faultSize);
    }
}

// The module has its own copy of the program's language: the program hands it over once,
// after loading it, so that the faults come back in the language of the run.
extern "C" __attribute__((visibility("default"))) void ZeloRenderUseLanguageV1(int english) {
    zelo::SetLanguage(english != 0 ? zelo::Language::English : zelo::Language::German);
}
