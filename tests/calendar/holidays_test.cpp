#include "calendar/holidays.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/run_state.h"
#include "base/settings.h"

namespace zelo {
namespace {

// Anonymous Gregorian algorithm (Meeus/Jones/Butcher), independent of Gauss's table.
int MeeusEaster(int y) {
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return DayNumber(day, month, y);
}

TEST(Easter, GaussMatchesMeeusEveryYear) {
    for (int year = MinYear; year <= MaxYear; ++year) {
        ASSERT_EQ(EasterSunday(year), MeeusEaster(year)) << year;
        ASSERT_EQ(WeekdayIndex(DateFromDayNumber(EasterSunday(year))), 6) << year;
    }
}

TEST(Easter, KnownDatesAndExceptions) {
    static_assert(EasterSunday(1993) == DayNumber(11, 4, 1993));
    struct Case {
        int year;
        const char* date;
    } cases[] = {{1991, "31.03.1991"}, {1993, "11.04.1993"}, {1954, "18.04.1954"}, {2049, "18.04.2049"},
                 {1981, "19.04.1981"}, {2076, "19.04.2076"}, {2008, "23.03.2008"}, {2038, "25.04.2038"},
                 {1901, "07.04.1901"}, {2099, "12.04.2099"}};
    for (const Case& c : cases) EXPECT_EQ(DateFromDayNumber(EasterSunday(c.year)), c.date) << c.year;
}

TEST(Advent, FirstSundayIsASundayFrom27NovemberTo3December) {
    for (int year = MinYear; year <= MaxYear; ++year) {
        const DateText date = DateFromDayNumber(FirstAdventSunday(year));
        ASSERT_EQ(WeekdayIndex(date), 6) << year;
        const int christmas = DayNumber(25, 12, year);
        ASSERT_GE(christmas - FirstAdventSunday(year), 22) << date;
        ASSERT_LE(christmas - FirstAdventSunday(year), 28) << date;
    }
    EXPECT_EQ(DateFromDayNumber(FirstAdventSunday(1993)), "28.11.1993");
}

class HolidayState : public ::testing::Test {
protected:
    void TearDown() override {
        settings = Settings{};
        runState = RunState{};
    }
    // Builds the year from the given rules, as the views do: into the same value each time.
    void Build(int year, const std::vector<HolidayRule>& rules) {
        HolidayRules table;
        for (const HolidayRule& r : rules) table.rules[static_cast<std::size_t>(++table.count)] = r;
        BuildYearInto(year, table, year_);
    }
    std::string Entry(int i) const {
        const Holiday& h = year_.holidays.entries[static_cast<std::size_t>(i)];
        return h.holidayDateText + " " + h.holidayName;
    }
    int Code(const char* date) const { return year_.days[static_cast<std::size_t>(DayOfYear(date))]; }
    YearHolidays year_;
};

TEST_F(HolidayState, DayTableCarriesWeekdayCodes) {
    Build(1993, {});
    EXPECT_EQ(year_.days[1], 5);  // Friday
    EXPECT_EQ(year_.days[3], 7);  // Sunday
    EXPECT_EQ(year_.days[4], 1);
    EXPECT_EQ(year_.days[365], 5);  // 31.12.1993, a Friday
    EXPECT_EQ(year_.days[366], 6);  // carries on
    EXPECT_EQ(year_.holidays.count, 0);
    EXPECT_EQ(year_.statistics.yearWeekendDays, 104);
    EXPECT_EQ(year_.statistics.yearWeekdayHolidays, 0);
    EXPECT_EQ(year_.statistics.yearWorkingDays, 261);
    EXPECT_EQ(year_.statistics.length[2], 28);
    EXPECT_EQ(year_.statistics.WorkingDays(2), 20);
    Build(1992, {});
    EXPECT_EQ(year_.statistics.length[2], 29);
    EXPECT_EQ(year_.statistics.yearWorkingDays, 366 - year_.statistics.yearWeekendDays);
}

TEST_F(HolidayState, EasterAndAdventRulesResolve) {
    struct Case {
        const char* letter;
        const char* weeks;
        const char* weekday;
        int year;
        const char* date;
    } cases[] = {
        {"O", "0", "FR", 1993, "09.04. (Fr)"},   // Good Friday, Easter - 2
        {"O", "1", "MO", 1993, "12.04. (Mo)"},   // Easter Monday
        {"O", "6", "DO", 1993, "20.05. (Do)"},   // Ascension, +39
        {"O", "7", "SO", 1993, "30.05. (So)"},   // Whit Sunday, +49
        {"O", "8", "MO", 1993, "31.05. (Mo)"},   // Whit Monday, +50
        {"O", "9", "DO", 1993, "10.06. (Do)"},   // Corpus Christi, +60
        {"O", "-6", "MO", 1993, "22.02. (Mo)"},  // 48 days before Easter
        {"O", "0", "so", 1993, "11.04. (So)"},   // any letter case
        {"O", "0", "", 1993, "05.04. (Mo)"},     // empty counts as MO
        {"O", "0", "-1", 1993, "05.04. (Mo)"},   // -1 acts like MO
        {"O", "0", "-3", 1993, "07.04. (Mi)"},   // -3 like MI
        {"O", "0", "-6", 1993, "10.04. (Sa)"},   // -6 like SA
        {"O", "0", "3", 1993, "14.04. (Mi)"},    // +3 days
        {"O", "0", "-7", 1993, "04.04. (So)"},   // a week back
        {"O", "0", "-8", 1993, "12.04. (Mo)"},   // -8 becomes +1
        {"O", "0", "XY", 1993, "11.04. (So)"},   // no number, no code: 0
        {"K", "-1", "MI", 1993, "17.11. (Mi)"},  // 11 days before the first Sunday of Advent
        {"K", "0", "SO", 1993, "28.11. (So)"},  {"F", "3", "10", 1993, "03.10. (So)"},
        {"F", "03", "10", 1993, "03.10. (So)"}, {"F", "25", "12", 1993, "25.12. (Sa)"},
        {"F", "31", " 2", 1993, "--.--. (--)"},  // no date: names no day
        {"F", "29", " 2", 1992, "29.02. (Sa)"},
    };
    for (const Case& c : cases) {
        Build(c.year, {{"X", c.letter, c.weeks, c.weekday}});
        EXPECT_EQ(year_.holidays.entries[1].holidayDateText, c.date) << c.letter << c.weeks << c.weekday;
    }
    Build(1993, {{"Feb", "F", "31", " 2"}});
    EXPECT_GT(Code("03.03.1993"), 0);
}

TEST_F(HolidayState, MarksCountsAndOrder) {
    Build(2008, {{"Tag der Arbeit    ", "F", "1", " 5"},
                 {"Himmelfahrt       ", "O", "6", "DO"},
                 {"Neujahr           ", "F", "1", " 1"},
                 {"Heiligabend       ", "f", "24", "12"},
                 {"Ostersonntag      ", "O", "0", "SO"},
                 {"Rosenmontag       ", "o", "-6", "MO"}});
    ASSERT_EQ(year_.holidays.count, 6);
    EXPECT_EQ(Entry(1), "01.01. (Di) Neujahr           ");
    EXPECT_EQ(Entry(2), "04.02. (Mo) (Rosenmontag)");
    EXPECT_EQ(Entry(3), "23.03. (So) Ostersonntag      ");
    EXPECT_EQ(Entry(4), "01.05. (Do) Tag der Arbeit    ");  // same day: file order kept
    EXPECT_EQ(Entry(5), "01.05. (Do) Himmelfahrt       ");
    EXPECT_EQ(Entry(6), "24.12. (Mi) (Heiligabend)");
    EXPECT_EQ(Code("01.05.2008"), -4);
    EXPECT_EQ(Code("23.03.2008"), -7);
    EXPECT_EQ(Code("04.02.2008"), 1);  // listed only
    EXPECT_EQ(Code("24.12.2008"), 3);
    // Two rules, one day off; the Sunday counts as a weekend day.
    EXPECT_EQ(year_.statistics.weekdayHolidays[5], 1);
    EXPECT_EQ(year_.statistics.weekdayHolidays[3], 0);
    EXPECT_EQ(year_.statistics.weekdayHolidays[1], 1);
    EXPECT_EQ(year_.statistics.yearWeekdayHolidays, 2);
    EXPECT_EQ(year_.statistics.weekendDays[3], 10);
    EXPECT_EQ(year_.statistics.yearWorkingDays, 366 - year_.statistics.yearWeekendDays - 2);
}

TEST_F(HolidayState, OddRulesAreListedWithoutMarkingADay) {
    Build(1993, {{"Weit weg", "O", "43", "SO"},
                 {"Fremd", "X", "1", " 1"},
                 {"Zu lang", "OK", "0", "SO"},
                 {"Vorjahr", "K", "-48", "SO"},
                 {"Neujahr", "F", "1", " 1"}});
    ASSERT_EQ(year_.holidays.count, 5);
    EXPECT_EQ(Entry(1), "27.12. (So) Vorjahr");  // in 1992
    EXPECT_EQ(Entry(2), "01.01. (Fr) Neujahr");
    EXPECT_EQ(Entry(3), "06.02. (So) Weit weg");  // in 1994
    EXPECT_EQ(Entry(4), "--.--. (--) Fremd");     // unknown letters resolve to no day, last
    EXPECT_EQ(Entry(5), "--.--. (--) Zu lang");
    EXPECT_EQ(year_.statistics.yearWeekdayHolidays, 1);
    EXPECT_EQ(Code("06.02.1993"), 6);
    EXPECT_EQ(Code("27.12.1993"), 1);
}

// Rules that name no day are listed as such, after the others, and mark nothing: a fixed
// day that no month has, and an offset of more than a year from Easter or Advent.
TEST_F(HolidayState, ImpossibleRulesNameNoDay) {
    Build(1993, {{"Monat 13", "F", "8", "13"},
                 {"Null", "F", "0", "0"},
                 {"Viel", "F", "99", "99"},
                 {"31. April", "f", "31", " 4"},
                 {"Weit weg", "O", "60", "MO"},
                 {"Vorjahr", "K", "-60", "SO"},
                 {"Riesig", "O", "999999999", "-2147483648"},
                 {"Grenze", "O", "52", " 2"},
                 {"Neujahr", "F", "1", " 1"}});
    ASSERT_EQ(year_.holidays.count, 9);
    EXPECT_EQ(Entry(1), "01.01. (Fr) Neujahr");
    EXPECT_EQ(Entry(2), "12.04. (Di) Grenze");  // Easter + 366, in 1994
    EXPECT_EQ(Entry(3), "--.--. (--) Monat 13");
    EXPECT_EQ(Entry(6), "--.--. (--) (31. April)");
    EXPECT_EQ(Entry(9), "--.--. (--) Riesig");
    EXPECT_EQ(year_.statistics.yearWeekdayHolidays, 1);
    EXPECT_EQ(year_.statistics.yearWorkingDays, 260);
    struct Case {
        HolidayRule rule;
        const char* problem;
    } cases[] = {
        {{"x", "F", "8", "13"}, "Kein Datum: Tag 8, Monat 13"},
        {{"x", "F", "  0", " 0"}, "Kein Datum: Tag 0, Monat 0"},
        {{"x", "F", " 30", " 2"}, "Kein Datum: Tag 30, Monat 2"},
        {{"x", "F", " 29", " 2"}, ""},
        {{"x", "O", " 60", "MO"}, "414 Tage nach Ostern: mehr als ein Jahr"},
        {{"x", "k", "-60", "SO"}, "420 Tage vor dem 1. Advent: mehr als ein Jahr"},
        {{"x", "O", " 52", " 2"}, ""},
        {{"x", "O", " 52", " 3"}, "367 Tage nach Ostern: mehr als ein Jahr"},
        {{"x", "K", "-52", "SO"}, ""},
        {{"x", "K", "-52", "-3"}, "368 Tage vor dem 1. Advent: mehr als ein Jahr"},  // -3 acts like MI
        {{"x", "F", "   ", " 2"}, "Kein Datum: Tag 0, Monat 2"},
        {{"x", "X", "  1", " 2"}, "Bezug X unbekannt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HolidayRuleProblem(c.rule), c.problem) << c.rule.letter << c.rule.weeksOrDay << c.rule.weekdayOrMonth;
    // While a rule is typed, a blank field may still take any value.
    const Case typing[] = {
        {{"x", "F", " 31", "  "}, ""},
        {{"x", "F", " 32", "  "}, "Kein Datum: Tag 32"},
        {{"x", "F", "   ", "13"}, "Kein Datum: Monat 13"},
        {{"x", "O", "-60", "  "}, ""},  // a weekday field of up to 99 days may still bring it back
        {{"x", "O", " 60", "  "}, "420 Tage nach Ostern: mehr als ein Jahr"},
        {{"x", " ", " 60", "MO"}, ""},
    };
    for (const Case& c : typing)
        EXPECT_EQ(HolidayRuleProblem(c.rule, true), c.problem)
            << c.rule.letter << c.rule.weeksOrDay << c.rule.weekdayOrMonth;
}

// 29 February is a holiday of leap years only: in other years it is neither listed nor
// counted on 1 March.
TEST_F(HolidayState, TheTwentyNinthOfFebruaryIsLeftOutOfCommonYears) {
    const std::vector<HolidayRule> rules = {
        {"Neujahr", "F", "1", " 1"}, {"Schalttag", "F", "29", " 2"}, {"Gedenktag", "f", "29", "02"}};
    Build(2027, rules);
    ASSERT_EQ(year_.holidays.count, 1);
    EXPECT_EQ(Entry(1), "01.01. (Fr) Neujahr");
    EXPECT_EQ(Code("01.03.2027"), 1);
    EXPECT_EQ(year_.statistics.WorkingDays(3), 23);
    EXPECT_EQ(year_.statistics.weekdayHolidays[3], 0);
    Build(2028, rules);
    ASSERT_EQ(year_.holidays.count, 3);
    EXPECT_EQ(Entry(2), "29.02. (Di) Schalttag");
    EXPECT_EQ(Entry(3), "29.02. (Di) (Gedenktag)");
    EXPECT_EQ(Code("29.02.2028"), -2);
    EXPECT_EQ(year_.statistics.weekdayHolidays[2], 1);
}

}  // namespace
}  // namespace zelo
