#include <gtest/gtest.h>

#include <cmath>

#include "base/cp437.h"
#include "base/numbers.h"

namespace zelo {
namespace {

TEST(Numbers, RoundsHalvesToEven) {
    struct Case {
        double value;
        long long rounded;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {27.5, 28},
                 {30.5, 30},
                 {2.4999, 2},
                 {2.5001, 3},
                 {-2.6, -3},
                 // halves just below 2^52, where a double still has them
                 {4503599627370494.5, 4503599627370494},
                 {4503599627370495.5, 4503599627370496},
                 {-4503599627370495.5, -4503599627370496}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Numbers, NumberTextHasSignPosition) {
    EXPECT_EQ(NumberText(70), " 70");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-3), "-3");
}

TEST(Numbers, NumericValueStopsAtFirstForeignCharacter) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{" 70", 70}, {"  -3x", -3}, {"12,50", 12}, {"12.5", 12.5}, {"abc", 0},
                 {"", 0},     {"+4", 4},     {" 1E2", 100}, {"3M", 3},      {"-", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
    EXPECT_EQ(NumericInt(" 2.5"), 2);
}

TEST(Numbers, PowersOfTen) {
    // Correctly rounded, also where a power function is one unit off (10^23).
    const std::pair<int, double> powers[] = {{0, 1},       {1, 10},        {4, 1e4},    {-1, 0.1},
                                             {-5, 1e-5},   {22, 1e22},     {23, 1e23},  {210, 1e210},
                                             {308, 1e308}, {-323, 1e-323}, {-400, 0.0}, {309, HUGE_VAL}};
    for (const auto& [exponent, value] : powers) EXPECT_EQ(TenToThe(exponent), value) << exponent;
    EXPECT_EQ(NumericValue("1E23"), 1e23);
}

// A number beyond a double is no number a reader takes, and never turns into NaN.
TEST(Numbers, NumbersOutOfRangeAreRefusedNeverNaN) {
    struct Case {
        const char* text;
        bool inRange;
    } cases[] = {{"0e380", false}, {"1e400", false}, {"-1D999", false}, {"1e-400", false}, {"0e308", true},
                 {"12.5e2", true}, {"1e300", true},  {"abc", true},     {" 70", true},     {"2147483648", true}};
    for (const auto& c : cases) {
        EXPECT_FALSE(std::isnan(NumericValue(c.text))) << c.text;
        EXPECT_EQ(NumericValueInRange(c.text).has_value(), c.inRange) << c.text;
    }
    EXPECT_EQ(NumericValue("0e380"), 0);
    EXPECT_EQ(NumericValueInRange(" 72"), std::optional<double>(72));
}

TEST(Numbers, RepeatedPiecesKeepTheirBytes) {
    EXPECT_EQ(Repeated("═"_cp, 3), std::string(3, '\xcd'));
    EXPECT_EQ(Repeated("ab", 2), "abab");
    EXPECT_EQ(Repeated("ab", 0), "");
    EXPECT_EQ(Repeated("ab", -2), "");
}

// Reading stops at the first character that is no digit, or before the value reaches the limit.
TEST(Numbers, WholeNumberPrefixTellsWhereItStopped) {
    struct Case {
        const char* text;
        int limit;
        int value;
        std::size_t digitsStart, end;
    } cases[] = {
        {"  12", 1000, 12, 2, 4},  {"-7x", 1000, -7, 1, 2}, {"+0042", 1000, 42, 1, 5}, {"12345", 100, 123, 0, 3},
        {"00000001", 10, 1, 0, 8}, {"Mo", 1000, 0, 0, 0},   {" - 3", 1000, 0, 2, 2},   {"", 1000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const WholeNumberPrefix read = ReadWholeNumberPrefix(c.text, c.limit);
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.digitsStart, c.digitsStart) << c.text;
        EXPECT_EQ(read.end, c.end) << c.text;
    }
    static_assert(ReadWholeNumberPrefix(" 31", 100000).value == 31);
}

TEST(Numbers, DigitsValueTakesDigitsOnly) {
    EXPECT_EQ(DigitsValue("007"), 7);
    EXPECT_EQ(DigitsValue("000"), 0);
    EXPECT_EQ(DigitsValue("999999999"), 999999999);
    for (const char* text : {"", "0x1", " 12", "-12", "1.5", "1234567890"})
        EXPECT_FALSE(DigitsValue(text).has_value()) << text;
}

TEST(Cp437, LiteralsAndTableAgreeBothWays) {
    EXPECT_EQ("äöüßÄÖÜ"_cp, std::string_view("\x84\x94\x81\xE1\x8E\x99\x9A"));
    EXPECT_EQ("╔═╗║╝═╚║ "_cp, std::string_view("\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA "));
    for (int b = 128; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode[b]), b);
    EXPECT_EQ(Cp437ToUtf8("Blattl\x84nge"), "Blattlänge");
    EXPECT_EQ(Utf8ToCp437("Blattlänge€"), "Blattl\x84nge?");
}

}  // namespace
}  // namespace zelo
