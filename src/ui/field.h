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

// What a field gives back: the buffer at full width and the position (from 1) of the ending key in
// the list of exit keys.
struct FieldResult {
    std::string text;
    int exitKey = 0;
};

// A non-empty list of allowed characters replaces the type. The exit key is mirrored in
// runState.lastExitKey for code that runs outside the caller, such as the key hooks.
FieldResult EditField(int row, int column, int width, std::string_view initial, int type, std::string_view allowed,
                      std::string_view exitKeys);

// Fixed-point text with a decimal comma; mode 3 unsigned, 4 signed, others give "".
std::string FormatDecimal(float value, int width, int decimals, int mode);

}  // namespace zelo
