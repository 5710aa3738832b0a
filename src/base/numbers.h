// Number texts, numeric values of texts and the one rounding rule of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelo {

// Nearest integer, exact halves to the even neighbour.
long long RoundHalfEven(double value);
// 10 to an integer power, correctly rounded (0 below the smallest double, infinity above the
// largest).
double TenToThe(int exponent);
// RoundHalfEven clamped to the signed 32-bit range.
int RoundToInt(double value);

// " 70", "-3": one leading blank as the sign position, or a minus sign.
std::string NumberText(long long value);

// Value at the start of a text: leading blanks skipped, an optional sign, digits with an
// optional decimal point and exponent; reading stops at the first character that cannot
// continue the number. No number gives 0; never NaN, but a number beyond the range of a
// double gives infinity.
double NumericValue(std::string_view text);
// A whole number at the start of a text: leading blanks skipped, an optional sign, then digits
// while the value stays below limit, so that it cannot overflow. Where the digits began and
// where reading stopped tell a caller whether the text held more.
struct WholeNumberPrefix {
    int value = 0;
    std::size_t digitsStart = 0;
    std::size_t end = 0;
};
constexpr WholeNumberPrefix ReadWholeNumberPrefix(std::string_view text, int limit) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < limit) value = value * 10 + (text[i++] - '0');
    return {negative ? -value : value, digitsStart, i};
}

// The value of a text of digits only, as the number in a numbered file name; nothing when it
// is empty, holds anything else or has more than nine digits.
std::optional<int> DigitsValue(std::string_view text);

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
// A piece of text count times over (a frame line of multi-byte pieces); none for count <= 0.
std::string Repeated(std::string_view piece, int count);
// Right-aligned in width characters: blanks in front, or the rightmost width characters.
std::string AlignRight(std::string_view text, std::size_t width);
// The text without its leading (trailing) blanks; all blanks give "".
std::string_view WithoutLeadingBlanks(std::string_view text);
std::string_view WithoutTrailingBlanks(std::string_view text);
// The same as strings of their own. TrimLeft keeps one blank of a text that is all blanks,
// as a blank field of the due-date file is written; TrimBoth gives "" for it.
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimBoth(std::string_view text);

}  // namespace zelo
