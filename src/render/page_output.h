// Printer streams as PDF and PNG pages: printed text as real, searchable text in a monospace
// font, bit images as dots on the printer's grid. Messages are German, in CP437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/escp_interpreter.h"

namespace zelo::render {

// The PDF of a stream, as bytes; "" in error with a message.
std::string StreamToPdf(std::string_view stream, const PrinterOptions& options, InterpretResult* result = nullptr,
                        std::string* error = nullptr);

// Writes the PDF of a stream to path (a temporary file renamed over it). Returns "" or the
// message saying what went wrong, the file's name in braces.
std::string WritePdfFile(std::string_view stream, const PrinterOptions& options, const std::string& path,
                         InterpretResult* result = nullptr);

// Writes one PNG per page, directory/SEITE001.PNG and on, at dotsPerInch. Returns "" or a
// message.
std::string WritePngPages(std::string_view stream, const PrinterOptions& options, const std::string& directory,
                          int dotsPerInch, InterpretResult* result = nullptr);

// One page as grey levels, 0 paper to 255 full ink, row by row.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;
    int At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return ink[static_cast<std::size_t>(y) * width + x];
    }
};
std::vector<Raster> StreamToRasters(std::string_view stream, const PrinterOptions& options, int dotsPerInch,
                                    InterpretResult* result = nullptr);

}  // namespace zelo::render
