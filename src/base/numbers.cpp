#include "base/numbers.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace zelo {

// Through the C library's number reader rather than pow(): the program then needs no maths
// library, one shared library fewer to load at every start.
double TenToThe(int exponent) {
    char text[16] = "1e";
    *std::to_chars(text + 2, text + sizeof text - 1, exponent).ptr = '\0';
    return std::strtod(text, nullptr);
}

long long RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    if (value > 9.2e18) return LLONG_MAX;
    if (value < -9.2e18) return LLONG_MIN;
    double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5 || (diff == 0.5 && std::floor(floor * 0.5) * 2.0 != floor)) floor += 1.0;  // odd
    return static_cast<long long>(floor);
}

int RoundToInt(double value) {
    const long long r = RoundHalfEven(value);
    if (r > INT_MAX) return INT_MAX;
    if (r < INT_MIN) return INT_MIN;
    return static_cast<int>(r);
}

std::string NumberText(long long value) {
    if (value < 0) return "-" + std::to_string(-(value + 1) + 1ULL);
    return " " + std::to_string(value);
}

namespace {

struct ParsedNumber {
    double value;
    bool inRange;
};

ParsedNumber ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i++] - '0');
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value += (text[i++] - '0') * scale;
            scale /= 10;
            any = true;
        }
    }
    if (!any) return {0, true};
    bool inRange = std::isfinite(value);
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) expNegative = text[j++] == '-';
        int exponent = 0;
        bool digits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            if (exponent < 400) exponent = exponent * 10 + (text[j] - '0');
            ++j;
            digits = true;
        }
        if (digits) {
            // An exponent no double can carry is out of range even on a zero ("0e380").
            if (exponent > DBL_MAX_10_EXP) inRange = false;
            // Zero stays zero: 0 times an overflowing power would be NaN.
            if (value != 0) value *= TenToThe(expNegative ? -exponent : exponent);
            if (!std::isfinite(value)) inRange = false;
        }
    }
    return {negative ? -value : value, inRange};
}

}  // namespace

double NumericValue(std::string_view text) { return ParseNumber(text).value; }

std::optional<double> NumericValueInRange(std::string_view text) {
    const ParsedNumber n = ParseNumber(text);
    if (!n.inRange) return std::nullopt;
    return n.value;
}

int NumericInt(std::string_view text) { return RoundToInt(NumericValue(text)); }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

std::string PadRight(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string out(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

std::string PadLeft(std::string_view text, int width) {
    if (width <= 0) return {};
    if (text.size() >= static_cast<std::size_t>(width)) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string AlignRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::optional<int> DigitsValue(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Repeated(std::string_view piece, int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string TrimLeft(std::string_view text) {
    const std::string_view rest = WithoutLeadingBlanks(text);
    if (rest.empty() && !text.empty()) return " ";
    return std::string(rest);
}

std::string TrimRight(std::string_view text) { return std::string(WithoutTrailingBlanks(text)); }

std::string TrimBoth(std::string_view text) { return std::string(WithoutLeadingBlanks(WithoutTrailingBlanks(text))); }

}  // namespace zelo
