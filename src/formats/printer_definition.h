// Reader of the printer definition file DRUDEF.DAT: one quoted item per line, the item
// being the raw bytes between the quotes (control sequences may hold any byte but the quote).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

inline constexpr int PrinterDefinitionItemCount = 30;
// The items as settings.printerDefs holds them: 1..30, item 0 unused.
using PrinterDefs = std::array<std::string, PrinterDefinitionItemCount + 1>;
// A definition with fewer items is not usable.
inline constexpr int PrinterDefinitionMinItems = 29;

// The items of a definition file, at most maxItems.
std::vector<std::string> PrinterDefinitionItems(std::string_view fileBytes, int maxItems);

// The name, four numbers and the sequences of the editor's 29 rows (start-up uses the
// first 25), each line at most 255 characters: a longer file is read no further than this.
inline constexpr int PrinterDefinitionFileItems = 34;
inline constexpr std::size_t PrinterDefinitionMaxBytes = PrinterDefinitionFileItems * (255 + 4);

// Reads items into defs[1], [2], ... until the end of the bytes or the 30th item; returns
// the count read. Slots beyond the count keep their values.
int ReadPrinterDefinitionItems(std::string_view fileBytes, PrinterDefs& defs);

// The same for the file as loaded with at most PrinterDefinitionMaxBytes + 1 bytes. usable:
// at least 29 items, and slots 2 to 5 numbers in range (a definition with 1e400 needles is
// refused like a short one); longer: the file holds more than PrinterDefinitionFileItems.
struct PrinterDefinitionRead {
    int items = 0;
    bool usable = false;
    bool longer = false;
};
PrinterDefinitionRead ReadPrinterDefinitionFile(std::string_view loaded, PrinterDefs& defs);

}  // namespace zelo
