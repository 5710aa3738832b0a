// One-line field input and the small text operations of the editors.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

// Input types: 0 digits, 1 digits . , (comma as point), 2 as 1 plus + -, 3 blank..z and
// the umlauts, 4 as 3 upper-cased, 9 as 1; any other type accepts every key. A non-empty
// list of allowed characters replaces the type. Returns the buffer at full width and sets
// settings.lastExitKey to the position of the ending key in exitKeys.
std::string EditField(int row, int column, int width, std::string_view initial, int type,
                      std::string_view allowed, std::string_view exitKeys);

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimBoth(std::string_view text);

// Fixed-point text with a decimal comma; mode 3 unsigned, 4 signed, others give "".
std::string FormatDecimal(float value, int width, int decimals, int mode);

}  // namespace zelo
