// Number texts, numeric values of texts and the one rounding rule of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelo {

// Nearest integer, exact halves to the even neighbour.
long long RoundHalfEven(double value);
// RoundHalfEven clamped to the signed 32-bit range.
int RoundToInt(double value);

// " 70", "-3": one leading blank as the sign position, or a minus sign.
std::string NumberText(long long value);

// Value at the start of a text: leading blanks skipped, an optional sign, digits with an
// optional decimal point and exponent; reading stops at the first character that cannot
// continue the number. No number gives 0; never NaN, but a number beyond the range of a
// double gives infinity.
double NumericValue(std::string_view text);
// NumericValue rounded to the nearest integer (halves to even), clamped to int.
int NumericInt(std::string_view text);
// The same for readers of data files, which refuse what is no number at all: nothing when
// the number overflows a double or carries an exponent beyond its range (1e400, 0e380).
std::optional<double> NumericValueInRange(std::string_view text);

// Upper-casing touches only the letters a-z.
char UpperAscii(char c);
std::string UpperAscii(std::string_view text);

// Text padded with blanks or cut to exactly width characters.
std::string PadRight(std::string_view text, int width);
std::string PadLeft(std::string_view text, int width);
// Right-aligned in width characters: blanks in front, or the rightmost width characters.
std::string AlignRight(std::string_view text, std::size_t width);
// The text without its leading (trailing) blanks; all blanks give "".
std::string_view WithoutLeadingBlanks(std::string_view text);
std::string_view WithoutTrailingBlanks(std::string_view text);

}  // namespace zelo
