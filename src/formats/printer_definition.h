// Reader of the printer definition file DRUDEF.DAT: one quoted item per line, the item
// being the raw bytes between the quotes (control sequences may hold any byte but the quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelo {

inline constexpr int kPrinterDefinitionItems = 30;
// A definition with fewer items is not usable.
inline constexpr int kPrinterDefinitionMinItems = 29;

// The items of a definition file, at most maxItems.
std::vector<std::string> PrinterDefinitionItems(std::string_view fileBytes, int maxItems);

// Reads items into settings.PrinterDefs[1], [2], ... until the end of the bytes or the
// 30th item; returns the count read. Slots beyond the count keep their values.
int ReadPrinterDefinitionItems(std::string_view fileBytes);

}  // namespace zelo
