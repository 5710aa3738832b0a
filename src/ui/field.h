// One-line field input and the small text operations of the editors.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

// Input types of a field; any other number accepts every key.
namespace InputType {
inline constexpr int Digits = 0;
inline constexpr int Decimal = 1;        // digits . , (the comma becomes a point)
inline constexpr int SignedDecimal = 2;  // as Decimal, plus + -
inline constexpr int Text = 3;           // blank..z and the umlauts
inline constexpr int UpperText = 4;      // as Text, upper-cased
inline constexpr int Date = 9;           // as Decimal; the record browser completes the date
}  // namespace InputType

// A non-empty list of allowed characters replaces the type. Returns the buffer at full width and sets
// runState.lastExitKey to the position of the ending key in exitKeys.
std::string EditField(int row, int column, int width, std::string_view initial, int type,
                      std::string_view allowed, std::string_view exitKeys);

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimBoth(std::string_view text);

// Fixed-point text with a decimal comma; mode 3 unsigned, 4 signed, others give "".
std::string FormatDecimal(float value, int width, int decimals, int mode);

}  // namespace zelo
