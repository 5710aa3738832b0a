#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_state.h"
#include "calc/due_dates.h"

namespace zelo {
namespace {

// The parameters run in order of how often the tests vary them, while the braces follow the field
// order of DueDateEntry, so a change to that order has to be matched here.
DueDateEntry Entry(const char* start, const char* period, const char* description = "x", const char* kind = "A",
                   const char* amount = "1,00") {
    return {start, period, kind, amount, description};
}

// Puts a space after each date, the last one included, so expected strings end in a space and an
// empty list gives an empty string. One comparison thus covers number, order and days.
std::string Dates(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& line : list) out += LineDate(line) + " ";
    return out;
}

// A bare M, 0M and -2M all step by one month, and a number without a unit gives nothing. Month
// steps keep the day as written, so 31.01. with 1M lists 31.02., whereas a start date that does
// not exist rolls over: February 1992 has 29 days, so 31.02.1992 becomes 02.03.
TEST(DueDates, ExpansionByUnit) {
    struct Case {
        DueDateEntry entry;
        int year;
        const char* dates;
    } cases[] = {
        {Entry("15.03.1992", "3M"), 1992, "15.03. 15.06. 15.09. 15.12. "},
        {Entry("15.03.1992", "3M"), 1993, "15.03. 15.06. 15.09. 15.12. "},
        {Entry("10.03.1992", "5M"), 1992, "10.03. 10.08. "},
        {Entry("10.03.1992", "5M"), 1993, "10.01. 10.06. 10.11. "},
        {Entry("10.03.1992", "5M"), 1997, "10.01. 10.06. 10.11. "},
        {Entry("01.01.1993", "J"), 1992, ""},
        {Entry("07.05.1992", "E"), 1992, "07.05. "},
        {Entry("07.05.1992", "e"), 2040, "07.05. "},
        {Entry("31.01.1992", "1M"), 1992,
         "31.01. 31.02. 31.03. 31.04. 31.05. 31.06. 31.07. 31.08. 31.09. 31.10. 31.11. 31.12. "},
        {Entry("05.11.1992", "M"), 1993,
         "05.01. 05.02. 05.03. 05.04. 05.05. 05.06. 05.07. 05.08. 05.09. 05.10. 05.11. 05.12. "},
        {Entry("05.11.1992", "0M"), 1992, "05.11. 05.12. "},
        {Entry("05.11.1992", "-2M"), 1992, "05.11. 05.12. "},
        {Entry("05.11.1992", "99M"), 1992, "05.11. "},
        {Entry("05.11.1992", "99M"), 1993, ""},
        {Entry("05.11.1992", "3"), 1992, ""},
        {Entry("05.11.1992", "T"), 1992, ""},
        {Entry("05.11.1992", ""), 1992, ""},
        {Entry("31.02.1992", "J"), 1992, "02.03. "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list;
        std::array<int, 13> bounds{};
        ExpandDueDates({c.entry}, c.year, list, bounds);
        EXPECT_EQ(Dates(list), c.dates) << c.entry.startDate << " " << c.entry.period << " " << c.year;
        // The last bound equals the list size even when nothing is due, so it can serve as the
        // line count.
        EXPECT_EQ(bounds[12], static_cast<int>(list.size()));
    }
}

TEST(DueDates, LinesAreSortedStablyWithMonthBounds) {
    std::vector<std::string> list;
    std::array<int, 13> bounds{};
    ExpandDueDates({Entry("20.06.1992", "J", "second"), Entry("15.03.1992", "3M", "quarterly", "MIE", "1250,00"),
                    Entry("20.06.1992", "J", "third"), Entry("01.01.1992", "J", "first")},
                   1992, list, bounds);
    EXPECT_EQ(Dates(list), "01.01. 15.03. 15.06. 20.06. 20.06. 15.09. 15.12. ");
    EXPECT_EQ(LineDescription(list[3]), "second");
    EXPECT_EQ(LineDescription(list[4]), "third");
    // A line has fixed columns without separators: six characters of date, the amount
    // right-aligned in eight, the kind right-aligned in three, then the description.
    EXPECT_EQ(list[1], "15.03. 1250,00MIEquarterly");
    EXPECT_EQ(LineAmount(list[0]), "    1,00");
    EXPECT_EQ(LineKind(list[0]), "  A");
    // Each bound counts the lines up to the end of its month, with 0 in front. June therefore owns
    // the lines from bounds[5] = 2 up to, but not including, bounds[6] = 5; a month without lines
    // repeats the bound before it.
    const std::array<int, 13> expected = {0, 1, 1, 2, 2, 2, 5, 5, 5, 6, 6, 6, 7};
    EXPECT_EQ(bounds, expected);
}

TEST(DueDates, EveryDueDateOfTheYearIsListed) {
    std::vector<DueDateEntry> entries(500, Entry("01.01.1992", "M"));
    // Starts in the year before and falls behind the monthly lines of 01.12., so it sorts last:
    // 500 * 12 + 1 = 6001 lines.
    entries.push_back(Entry("15.12.1991", "J", "last in the file"));
    std::vector<std::string> list;
    std::array<int, 13> bounds{};
    EXPECT_TRUE(ExpandDueDates(entries, 1992, list, bounds));
    EXPECT_EQ(list.size(), 6001u);
    EXPECT_EQ(bounds[11], 5500);
    EXPECT_EQ(bounds[12] - bounds[11], 501);  // December holds all 500 and the yearly one
    EXPECT_EQ(LineDescription(list.back()), "last in the file");
    // A long hand-made description is kept as far as it is shown, once per due date.
    ExpandDueDates({Entry("01.01.1992", "M", std::string(100000, 'x').c_str())}, 1992, list, bounds);
    EXPECT_EQ(LineDescription(list[11]), std::string(35, 'x'));
}

TEST(DueDates, AListAtItsBoundSaysItWasCut) {
    // Twelve lines per entry fill the list exactly, which needs MaxDueDateLines to be a multiple
    // of 12. Otherwise the yearly entry added below would still fit and nothing would be cut.
    std::vector<DueDateEntry> entries(MaxDueDateLines / 12, Entry("01.01.1992", "M"));
    std::vector<std::string> list;
    std::array<int, 13> bounds{};
    EXPECT_TRUE(ExpandDueDates(entries, 1992, list, bounds));
    entries.push_back(Entry("01.06.1992", "J"));
    EXPECT_FALSE(ExpandDueDates(entries, 1992, list, bounds));
    EXPECT_EQ(static_cast<int>(list.size()), MaxDueDateLines);
    EXPECT_EQ(bounds[12], MaxDueDateLines);
}

// The export goes through a year by keys alone and makes each line as it writes it: the
// keys must give the very lines of the list, in its order, cut where it is cut.
TEST(DueDates, KeysGiveTheListLineByLine) {
    const std::vector<DueDateEntry> awkward = {
        Entry("20.06.1992", "J", "second"),
        Entry("15.03.1992", "3M", "quarterly", "MIE", "1250,00"),
        Entry("20.06.1992", "J", "third"),
        Entry("31.01.1991", "1M", "end of month with a description longer than is shown", "", "12345,67"),
        Entry("31.02.1992", "J", "normalized"),
        Entry("10.03.1990", "5M", "five", "XYZW", "-3"),
        Entry("1.2.92", "7M", "short date"),
        Entry("05.11.1992", "0M"),
        Entry("05.11.1992", "99M"),
        Entry("05.11.1992", "T", "never"),
        Entry("07.05.1993", "E", "later"),
        Entry("99.99.1992", "J", "beyond range"),
        Entry("15.03.1992", "3M", "quarterly", "MIE", "1250,00"),
        Entry("01.01.1992", "M", "", "", ""),
    };
    std::vector<DueDateEntry> full(MaxDueDateLines / 12, Entry("28.01.1992", "M"));
    full.push_back(Entry("01.06.1992", "J", "beyond the bound"));
    full.push_back(Entry("01.01.1992", "J", "also beyond"));
    const struct {
        const std::vector<DueDateEntry>* entries;
        int year;
    } cases[] = {{&awkward, 1991}, {&awkward, 1992}, {&awkward, 1993}, {&awkward, 2099}, {&full, 1992}};
    for (const auto& c : cases) {
        std::vector<std::string> list;
        std::array<int, 13> bounds{};
        const bool complete = ExpandDueDates(*c.entries, c.year, list, bounds);
        std::vector<DueDateKey> keys;
        EXPECT_EQ(OrderDueDates(*c.entries, c.year, keys), complete) << c.year;
        std::vector<std::string> made;
        for (const DueDateKey& key : keys) made.push_back(DueDateLine((*c.entries)[key.entry], key.month));
        EXPECT_EQ(made, list) << c.year;
    }
}

// The file is read as far as its format holds: at most MaxDueDateFileEntries entries from at
// most MaxDueDateFileBytes, whole lines only; what lies behind the end marker is no more.
TEST(DueDateFile, ReadsAsFarAsItsFormatHolds) {
    const std::string entry = "\"01.01.2020\",\"J\",\"\",\"1,00\",\"x\"\r\n";
    std::string many;
    // The <= makes one entry more than the limit, with no end marker behind them.
    for (std::size_t i = 0; i <= MaxDueDateFileEntries; ++i) many += entry;
    const std::string huge(MaxDueDateFileBytes * 32, 'x');
    struct Case {
        std::string file;
        std::size_t entries;
        bool longer;
    } cases[] = {
        {entry + entry + "\"ENDE\"\r\n", 2, false},
        {many, MaxDueDateFileEntries, true},
        {entry + "\"ENDE\"\r\n" + huge, 1, false},
        {entry + entry + huge + "\r\n" + entry, 2, true},  // the cut line is not taken
        {entry + "\"" + huge + "\"\r\n", 1, true},
    };
    for (const auto& c : cases) {
        // Passes one byte more than the limit at most, so that a file running past it can be told
        // from one that just fits.
        const DueDateFileRead read = ReadDueDateFile(std::string_view(c.file).substr(0, MaxDueDateFileBytes + 1));
        EXPECT_EQ(read.entries.size(), c.entries) << c.file.size();
        EXPECT_EQ(read.longer, c.longer) << c.file.size();
        // A line cut off at the limit and taken as an entry would show up here with a different
        // description.
        for (const DueDateEntry& e : read.entries) EXPECT_EQ(e.description, "x");
    }
}

// Dates and periods whose numbers lie beyond any range expand into nothing (0e380 once made
// twelve payments through a NaN), and a first field of 0e380 is no end marker.
TEST(DueDateFile, EntriesWithNumbersBeyondAnyRangeArePassedOver) {
    const DueDateFileRead read = ReadDueDateFile(
        "\"0e380\",\"1M\",\"\",\"1,00\",\"a\"\r\n\"1e400.01.2020\",\"J\",\"\",\"1,00\",\"b\"\r\n"
        "\"01.1e999.2020\",\"J\",\"\",\"1,00\",\"c\"\r\n\"01.03.2020\",\"1e400M\",\"\",\"1,00\",\"d\"\r\n"
        "\"1.e400\",\"M\",\"\",\"1,00\",\"e\"\r\n\"10.05.2020\",\"J\",\"\",\"1,00\",\"ok\"\r\n\"ENDE\"\r\n");
    // Stops the test if the count is off, because the loop below indexes all six entries.
    ASSERT_EQ(read.entries.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(DueDateNumbersInRange(read.entries[i]), i == 5) << i;
    std::vector<std::string> list;
    std::array<int, 13> bounds{};
    // The entries go in unfiltered, so the expansion itself has to pass over the five that are out
    // of range.
    ExpandDueDates(read.entries, 2026, list, bounds);
    EXPECT_EQ(Dates(list), "10.05. ");
    EXPECT_EQ(bounds[12], 1);
}

// An amount with an exponent, or nan or inf, would be shown as typed and added up as other
// digits (1e3 as 0,03); such an entry is passed over like one with a number beyond range.
TEST(DueDateFile, AmountsCountedOtherwiseThanShownArePassedOver) {
    struct Case {
        const char* amount;
        bool counted;
    } cases[] = {
        {"1e3", false}, {"2,5e2", false}, {"1.5E+2", false},    {"4d1", false},     {"1,00e-2", false}, {"nan", false},
        {"NaN", false}, {"-inf", false},  {" Infinity", false}, {"1250,00", true},  {"   89,50", true}, {"12", true},
        {"7.5", true},  {"", true},       {" ", true},          {"12,00 DM", true}, {"1e", true},       {"E5", true},
    };
    for (const Case& c : cases) {
        const DueDateEntry entry = Entry("10.05.2020", "J", "x", "A", c.amount);
        EXPECT_EQ(DueDateNumbersInRange(entry), c.counted) << c.amount;
        std::vector<std::string> list;
        std::array<int, 13> bounds{};
        ExpandDueDates({entry}, 2026, list, bounds);
        EXPECT_EQ(list.size(), c.counted ? 1u : 0u) << c.amount;
    }
}

// A year of the schedule as one value: the entries read, both years' lines, and what the
// file held beyond them.
TEST(DueDateSchedule, HoldsTheYearsAndWhatTheFileHeldBeyondThem) {
    struct Case {
        int year;
        bool withNextYear;
        const char* dates;
        const char* nextDates;
    } cases[] = {
        {2026, false, "15.03. 15.09. ", ""},
        {2026, true, "15.03. 15.09. ", "15.03. 15.09. "},
        {MaxYear, true, "15.03. 15.09. ", ""},  // no year after the last
        {2019, true, "", "15.03. 15.09. "},
    };
    for (const Case& c : cases) {
        DueDateFileRead read;
        read.entries = {Entry("15.03.2020", "6M"), Entry("0e380", "1M")};
        read.longer = true;
        const DueDateSchedule schedule = ScheduleDueDates(read, c.year, c.withNextYear);
        EXPECT_EQ(schedule.entries.size(), 2u);
        EXPECT_EQ(Dates(schedule.thisYear.lines), c.dates) << c.year;
        EXPECT_EQ(schedule.thisYear.monthEnd[3], c.dates[0] ? 1 : 0) << c.year;
        EXPECT_EQ(Dates(schedule.nextYear.lines), c.nextDates) << c.year;
        EXPECT_TRUE(schedule.fileLonger);
        EXPECT_EQ(schedule.refused, 1);
        EXPECT_FALSE(schedule.cut);
    }
    // Either year beyond the list's bound cuts the schedule.
    DueDateFileRead full;
    full.entries.assign(MaxDueDateLines / 12 + 1, Entry("01.01.2027", "1M"));
    EXPECT_FALSE(ScheduleDueDates(full, 2026, false).cut);
    EXPECT_TRUE(ScheduleDueDates(full, 2026, true).cut);
}

}  // namespace
}  // namespace zelo
