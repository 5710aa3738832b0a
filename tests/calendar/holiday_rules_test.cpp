// The grown rule language: W, J and T rules, years and moves, resolved for a year.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "calendar/other_calendars.h"

namespace zelo {
namespace {

std::string Rule(const std::string& name, const std::string& letter, const std::string& a, const std::string& b) {
    return "\"" + name + "\",\"" + letter + "\",\"" + a + "\",\"" + b + "\"\r\n";
}

HolidayRules Read(const std::string& lines) {
    HolidayRules rules;
    ParseHolidayRules(lines + "\"ENDE\"\r\n", rules);
    return rules;
}

// The year's list as "DD.MM. (Wd) Name" lines joined by " | ", and its days off.
struct Listed {
    std::string list;
    int daysOff = 0;
};
Listed ListOf(int year, const HolidayRules& rules) {
    const YearHolidays built = BuildYear(year, rules);
    Listed out;
    for (int i = 1; i <= built.holidays.count; ++i) {
        const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
        if (!out.list.empty()) out.list += " | ";
        out.list += h.holidayDateText + " " + h.holidayName;
    }
    for (int d = 1; d <= DaysInYear(year); ++d) out.daysOff += built.days[static_cast<std::size_t>(d)] < 0;
    return out;
}

// Hand-checked days: each rule alone in its file, in the years given.
TEST(HolidayRules, NewLettersYearsAndMovesNameTheirDays) {
    struct Case {
        const char* letter;
        const char* a;
        const char* b;
        int year;
        const char* listed;
    } cases[] = {
        // Thanksgiving, the fourth Thursday of November; the last Monday of May; the third of January.
        {"W", "22.11", "DO", 2024, "28.11. (Do) X"},
        {"W", "22.11", "DO", 2025, "27.11. (Do) X"},
        {"W", "22.11", "do", 2018, "22.11. (Do) X"},
        {"W", "25.5", "MO", 2024, "27.05. (Mo) X"},
        {"w", "15.1.", "MO", 2024, "15.01. (Mo) (X)"},
        {"W", "29.2", "MO", 2027, "01.03. (Mo) X"},  // a common year counts on into March
        // Orthodox Easter: Julian computus in Gregorian dates.
        {"J", "0", "SO", 2024, "05.05. (So) X"},
        {"J", "0", "SO", 2023, "16.04. (So) X"},
        {"J", "0", "SO", 2025, "20.04. (So) X"},
        {"J", "1", "MO", 2021, "03.05. (Mo) X"},
        {"j", "0", "FR", 2024, "03.05. (Fr) (X)"},
        // Hebrew: Rosh Hashana, Yom Kippur (10 Tishrei), its eve, Pesach, Purim in Adar or Adar II.
        {"T", "1", "H7", 2027, "02.10. (Sa) X"},
        {"T", "10", "H7", 2024, "12.10. (Sa) X"},
        {"T", "10", "H7", 2023, "25.09. (Mo) X"},
        {"T", "0", "H7", 2027, "01.10. (Fr) X"},
        {"T", "15", "H1", 2024, "23.04. (Di) X"},
        {"T", "14", "H13", 2024, "24.03. (So) X"},  // a leap year: Adar II
        {"T", "14", "H13", 2025, "14.03. (Fr) X"},  // a common year: its only Adar
        // Persian: Nowruz.
        {"T", "1", "P1", 2027, "21.03. (So) X"},
        {"T", "1", "P1", 2024, "20.03. (Mi) X"},
        {"T", "13", "P1", 2025, "02.04. (Mi) X"},
        // Bengali (Bangladesh): 1 Boishakh, Victory Day 1 Poush, Language Movement Day 8 Falgun.
        {"T", "1", "B1", 2024, "14.04. (So) X"},
        {"T", "1", "B9", 2024, "16.12. (Mo) X"},
        {"T", "8", "B11", 2024, "21.02. (Mi) X"},
        // From the tables: Eid al-Fitr, its eve, Eid al-Adha; Chinese New Year, Mid-Autumn;
        // Qingming, the December solstice.
        {"T", "1", "I10", 2023, "21.04. (Fr) X"},
        {"T", "1", "I10", 2024, "10.04. (Mi) X"},
        {"T", "1", "I10", 2025, "30.03. (So) X"},
        {"T", "0", "I10", 2024, "09.04. (Di) X"},
        {"T", "10", "I12", 2024, "16.06. (So) X"},
        {"T", "1", "C1", 2024, "10.02. (Sa) X"},
        {"T", "1", "C1", 2025, "29.01. (Mi) X"},
        {"T", "15", "C8", 2024, "17.09. (Di) X"},
        {"T", "5", "C5", 2025, "31.05. (Sa) X"},
        {"T", "1", "S5", 2024, "04.04. (Do) X"},
        {"T", "1", "S22", 2025, "21.12. (So) X"},
        {"T", "2", "S22", 2025, "22.12. (Mo) X"},
        // Years.
        {"F 2019-", "8", "3", 2018, ""},
        {"F 2019-", "8", "3", 2019, "08.03. (Fr) X"},
        {"F 2020", "8", "5", 2020, "08.05. (Fr) X"},
        {"F 2020", "8", "5", 2021, ""},
        {"K -1994", "-1", "MI", 1994, "16.11. (Mi) X"},
        {"K -1994", "-1", "MI", 1995, ""},
        {"F 1995-2018", "31", "10", 1995, "31.10. (Di) X"},
        {"F 1995-2018", "31", "10", 2018, "31.10. (Mi) X"},
        {"F 1995-2018", "31", "10", 2019, ""},
        {"F 1848-/4", "1", "3", 2024, "01.03. (Fr) X"},
        {"F 1848-/4", "1", "3", 2025, ""},
        {"F 1848-1852/4", "1", "3", 1901, ""},
        {"T 2024-", "1", "I10", 2023, ""},
        // Moves: without "+" the day moves, with it the substitute is added.
        {"F SA<FR SO>MO", "25", "12", 2021, "24.12. (Fr) X"},
        {"F SA<FR SO>MO", "25", "12", 2022, "26.12. (Mo) X"},
        {"F SA<FR SO>MO", "25", "12", 2024, "25.12. (Mi) X"},
        {"F +SA<FR SO>MO", "4", "7", 2020, "03.07. (Fr) X (Ersatz) | 04.07. (Sa) X"},
        {"F +SA<FR SO>MO", "4", "7", 2021, "04.07. (So) X | 05.07. (Mo) X (Ersatz)"},
        {"F +SA<FR SO>MO", "4", "7", 2024, "04.07. (Do) X"},
        {"f +so>mo", "4", "7", 2021, "04.07. (So) (X) | 05.07. (Mo) (X (Ersatz))"},
        {"F 2000- +SO>DI", "1", "1", 2023, "01.01. (So) X | 03.01. (Di) X (Ersatz)"},
        // A day a move takes into the year before or after is listed there.
        {"F SA<FR", "1", "1", 2021, "01.01. (Fr) X | 31.12. (Fr) X"},
        {"F SA<FR", "1", "1", 2022, ""},
        {"F SA>MO", "31", "12", 2022, ""},
        {"F SA>MO", "31", "12", 2023, "02.01. (Mo) X | 31.12. (So) X"},
        {"F 2022 SA<FR", "1", "1", 2021, "31.12. (Fr) X"},  // the years are those of the day itself
        {"F 2022 SA<FR", "1", "1", 2022, ""},
    };
    for (const Case& c : cases) {
        const Listed got = ListOf(c.year, Read(Rule("X", c.letter, c.a, c.b)));
        EXPECT_EQ(got.list, c.listed) << c.letter << " " << c.a << " " << c.b << " " << c.year;
    }
}

TEST(HolidayRules, SubstitutesAreDaysOffOfUpperCaseRulesOnly) {
    EXPECT_EQ(ListOf(2021, Read(Rule("Independence Day", "F +SA<FR SO>MO", "4", "7"))).daysOff, 2);
    EXPECT_EQ(ListOf(2021, Read(Rule("Independence Day", "f +SA<FR SO>MO", "4", "7"))).daysOff, 0);
    EXPECT_EQ(ListOf(2021, Read(Rule("Christmas", "F SA<FR SO>MO", "25", "12"))).daysOff, 1);
    const YearHolidays year = BuildYear(2021, Read(Rule("Christmas", "F SA<FR SO>MO", "25", "12")));
    EXPECT_EQ(year.statistics.yearWeekdayHolidays, 1);  // Friday 24.12. instead of Saturday
    EXPECT_LT(year.days[static_cast<std::size_t>(DayOfYear(24, 12, 2021))], 0);
    EXPECT_GT(year.days[static_cast<std::size_t>(DayOfYear(25, 12, 2021))], 0);
}

// Näfelser Fahrt: the first Thursday of April, a week later when that is Maundy Thursday;
// written as a W rule that moves away from the day of the listed Gründonnerstag.
TEST(HolidayRules, NaefelserFahrtMovesAwayFromMaundyThursday) {
    const HolidayRules glarus =
        Read(Rule(std::string("Gründonnerstag"_cp), "o", "0", "DO") +
             Rule(std::string("Näfelser Fahrt"_cp), "W FT>DO", "1.4", "DO") + Rule("Karfreitag", "O", "0", "FR"));
    struct Case {
        int year;
        const char* date;
    } cases[] = {{2004, "01.04."}, {2027, "01.04."}, {2032, "01.04."}, {2038, "01.04."}, {2039, "14.04."},
                 {2049, "01.04."}, {2050, "14.04."}, {2055, "01.04."}, {2060, "01.04."}, {2024, "04.04."}};
    for (const Case& c : cases) {
        const YearHolidays year = BuildYear(c.year, glarus);
        std::string date;
        for (int i = 1; i <= year.holidays.count; ++i)
            if (year.holidays.entries[static_cast<std::size_t>(i)].holidayName.starts_with("N"))
                date = year.holidays.entries[static_cast<std::size_t>(i)].holidayDateText.substr(0, 6);
        EXPECT_EQ(date, c.date) << c.year;
        EXPECT_EQ(year.statistics.yearWeekdayHolidays, 2) << c.year;
    }
}

TEST(HolidayRules, ALunarDateCanFallTwiceInAYear) {
    // Day 20 of Jumada II: 1445 begins in December 2023, 1446 in December 2024.
    const Listed got = ListOf(2024, Read(Rule("X", "T", "20", "I6")));
    const CalendarDays days = OtherCalendarDays('I', 6, 20, 2024);
    ASSERT_EQ(days.count, 2);
    EXPECT_EQ(
        got.list,
        DateFromDayNumber(days.days[0]).substr(0, 6) + " (" +
            std::string(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(DateFromDayNumber(days.days[0])))]) +
            ") X | " + DateFromDayNumber(days.days[1]).substr(0, 6) + " (" +
            std::string(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(DateFromDayNumber(days.days[1])))]) +
            ") X");
    EXPECT_EQ(got.daysOff, 2);
    // Every first day of an Islamic month of the table is found in its year, and nothing else.
    for (int year = CalendarTableYears('I').first; year <= CalendarTableYears('I').last; ++year) {
        int found = 0;
        for (int month = 1; month <= 12; ++month) found += OtherCalendarDays('I', month, 1, year).count;
        EXPECT_GE(found, 12) << year;
        EXPECT_LE(found, 13) << year;
    }
}

// What is wrong in a rule is told, and such a rule is listed without a day and counts nothing.
TEST(HolidayRules, MalformedRulesAreListedWithTheirReason) {
    const std::string tableEnd = "Tabelle I reicht bis " + std::to_string(CalendarTableYears('I').last);
    struct Case {
        HolidayRule rule;
        std::string problem;
    } cases[] = {
        {{"x", "F 2025-2019", "1", "1"}, "Jahre 2025-2019"},
        {{"x", "F 20x9-", "1", "1"}, "Jahre 20x9-"},
        {{"x", "F 2019- 2020", "1", "1"}, "Jahre 2020"},
        {{"x", "F 2019/4", "1", "1"}, "Jahre 2019/4"},
        {{"x", "F 2019-/0", "1", "1"}, "Jahre 2019-/0"},
        {{"x", "F SA<XX", "1", "1"}, "Verlegung SA<XX unbekannt"},
        {{"x", "F SA=FR", "1", "1"}, "Verlegung SA=FR unbekannt"},
        {{"x", "F MO>FT", "1", "1"}, "Verlegung MO>FT unbekannt"},
        {{"x", "W", "31.4", "MO"}, "Kein Datum: Tag 31, Monat 4"},
        {{"x", "W", "15", "MO"}, "Kein Datum: Tag 15, Monat 0"},
        {{"x", "W", "15.1", "XX"}, "Kein Wochentag: XX"},
        {{"x", "W", "15.1", "3"}, "Kein Wochentag: 3"},
        {{"x", "J", "60", "MO"}, "414 Tage nach orth. Ostern: mehr als ein Jahr"},
        {{"x", "T", "1", "I13"}, "Kein Datum: Monat I13"},
        {{"x", "T", "1", "S25"}, "Kein Datum: Monat S25"},
        {{"x", "T", "1", "H"}, "Kein Datum: Monat H"},
        {{"x", "T", "1", "X1"}, "Kalender X unbekannt"},
        {{"x", "T", "31", "I1"}, "Kein Datum: Tag 31, Monat I1"},
        {{"x", "T 2100-", "1", "I10"}, tableEnd},
        {{"x", "X 2019-", "1", "1"}, "Bezug X unbekannt"},
        {{"x", "W 2019- +SA<FR", "15.1", "MO"}, ""},
        {{"x", "T 2000-2030", "14", "H13"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HolidayRuleProblem(c.rule), c.problem) << c.rule.letter << " " << c.rule.weeksOrDay;
        if (c.problem.empty()) continue;
        const Listed got = ListOf(2024, Read(Rule("x", c.rule.letter, c.rule.weeksOrDay, c.rule.weekdayOrMonth)));
        EXPECT_EQ(got.list, c.problem.starts_with("Tabelle") ? "" : "--.--. (--) x") << c.rule.letter;
        EXPECT_EQ(got.daysOff, 0) << c.rule.letter;
    }
    EXPECT_EQ(HolidayRulesOf(Rule("x", "F 2025-2019", "1", "1") + Rule("y", "F", "1", "1") + "\"ENDE\"\r\n").invalid,
              1);
}

// The rules are read into values once; a year is resolved from them, not from the texts.
TEST(HolidayRules, AYearIsResolvedFromTheValuesRead) {
    HolidayRules rules = Read(Rule("Thanksgiving", "W", "22.11", "DO"));
    ASSERT_TRUE(rules.rules[1].value.typed);
    EXPECT_EQ(rules.rules[1].value.kind, RuleKind::Weekday);
    EXPECT_EQ(rules.rules[1].value.weekday, 3);
    rules.rules[1].weeksOrDay = "1.1";  // the texts are not read again
    EXPECT_EQ(ListOf(2024, rules).list, "28.11. (Do) Thanksgiving");
}

TEST(HolidayRules, CommentLinesAreReadAndKeptAtTheHead) {
    const std::string file = "# Erzeugt aus einer Quelle\r\n" + Rule("Neujahr", "F", "1", " 1") + "#zweite Zeile\n" +
                             Rule("Weihnachten", "F", "25", "12") + "\"ENDE\"\r\n";
    HolidayRules rules;
    bool damaged = true;
    ParseHolidayRules(file, rules, &damaged);
    EXPECT_FALSE(damaged);
    ASSERT_EQ(rules.count, 2);
    EXPECT_EQ(rules.rules[2].name, "Weihnachten");
    EXPECT_EQ(rules.comment, "# Erzeugt aus einer Quelle\r\n#zweite Zeile\r\n");
    EXPECT_EQ(HolidayFileBytes(rules), "# Erzeugt aus einer Quelle\r\n#zweite Zeile\r\n" +
                                           Rule("Neujahr", "F", "1", " 1") + Rule("Weihnachten", "F", "25", "12") +
                                           "\"ENDE\"\r\n");
    // After a Ctrl+Z nothing is read, comments neither; the file ended there without its terminator.
    ParseHolidayRules("#a\r\n" + Rule("Neujahr", "F", "1", " 1") + "\x1a#b\r\n\"ENDE\"\r\n", rules, &damaged);
    EXPECT_EQ(rules.count, 1);
    EXPECT_EQ(rules.comment, "#a\r\n");
    EXPECT_TRUE(damaged);
}

TEST(HolidayRules, TwoHundredRulesAreReadAndResolved) {
    std::string file;
    for (int i = 1; i <= MaxHolidayRules; ++i)
        file += Rule("R" + std::to_string(i), "f", std::to_string(i % 28 + 1), "1");
    const HolidayRulesFile read = HolidayRulesOf(file + "\"ENDE\"\r\n");
    EXPECT_EQ(read.rules.count, MaxHolidayRules);
    EXPECT_FALSE(read.tooMany);
    EXPECT_EQ(BuildYear(2024, read.rules).holidays.count, MaxHolidayRules);
}

}  // namespace
}  // namespace zelo
