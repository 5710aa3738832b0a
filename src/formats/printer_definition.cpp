#include "formats/printer_definition.h"

#include <string>
#include <vector>

#include "base/items.h"
#include "base/numbers.h"

namespace zelo {

namespace {

// Skips to just past the next line end (CR LF, or a lone LF or CR).
std::size_t SkipLine(std::string_view bytes, std::size_t pos) {
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    return pos;
}

}  // namespace

std::vector<std::string> PrinterDefinitionItems(std::string_view bytes, int maxItems) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (static_cast<int>(items.size()) < maxItems && pos < bytes.size()) {
        while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
        // A Ctrl+Z where an item should start ends the file, as on the PC.
        if (pos >= bytes.size() || bytes[pos] == '\x1a') break;
        std::string item;
        if (pos < bytes.size() && bytes[pos] == '"') {
            // Every byte up to the closing quote, line ends included; none: to the file end.
            const std::size_t close = bytes.find('"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? bytes.size() : close;
            item.assign(bytes.substr(pos + 1, end - pos - 1));
            pos = close == std::string_view::npos ? bytes.size() : SkipLine(bytes, close + 1);
        } else {
            // An unquoted line is taken as it stands, up to its line end.
            std::size_t end = pos;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
            item.assign(bytes.substr(pos, end - pos));
            pos = SkipLine(bytes, end);
        }
        items.push_back(std::move(item));
    }
    return items;
}

int ReadPrinterDefinitionItems(std::string_view bytes, PrinterDefs& defs) {
    std::vector<std::string> items = PrinterDefinitionItems(bytes, PrinterDefinitionItemCount);
    for (std::size_t i = 0; i < items.size(); ++i) defs[i + 1] = std::move(items[i]);
    return static_cast<int>(items.size());
}

PrinterDefinitionRead ReadPrinterDefinitionFile(std::string_view loaded, PrinterDefs& defs) {
    const BoundedText bounded = WholeLinesWithin(loaded, PrinterDefinitionMaxBytes);
    PrinterDefinitionRead read;
    read.items = ReadPrinterDefinitionItems(bounded.text, defs);
    read.usable = read.items >= PrinterDefinitionMinItems;
    for (int slot = 2; slot <= 5; ++slot)
        read.usable = read.usable && NumericValueInRange(defs[static_cast<std::size_t>(slot)]).has_value();
    read.longer =
        bounded.cut || static_cast<int>(PrinterDefinitionItems(bounded.text, PrinterDefinitionFileItems + 1).size()) >
                           PrinterDefinitionFileItems;
    return read;
}

}  // namespace zelo
