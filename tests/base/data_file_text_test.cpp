// Hand-edited data files in UTF-8 are read as the CP437 text the program works with; every
// other file is CP437 already.
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "calendar/holiday_file.h"
#include "editors/due_date_file.h"
#include "formats/month_notes.h"

namespace zelo {
namespace {

TEST(DataFileText, Utf8IsDecodedAndAnythingElseKept) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"Neujahr", "Neujahr"},
        {"Mari\x84 Himmelfahrt", "Mari\x84 Himmelfahrt"},  // CP437 as written by the program
        {"Mari\xC3\xA4 Bu\xC3\x9F", "Mari\x84 Bu\xE1"},    // UTF-8 from a Linux editor
        {"\xEF\xBB\xBF\"Neujahr\"", "\"Neujahr\""},        // with a byte-order mark
        {"\xEF\xBB\xBF\xC3\x84pfel", "\x8Epfel"},
        {"Kosten 5 \xE2\x82\xAC", "Kosten 5 ?"},     // the euro sign has no cell
        {"\xC3\xA4 und \x84", "\xC3\xA4 und \x84"},  // mixed: not UTF-8, so CP437
        {"\xC0\x80", "\xC0\x80"},                    // overlong form
        {"\xED\xA0\x80", "\xED\xA0\x80"},            // a surrogate
        {"ende \xC3", "ende \xC3"},                  // cut short
        {"\xB3\xC4\xB4", "\xB3\xC4\xB4"},            // box drawing in CP437
    };
    for (const Case& c : cases) EXPECT_EQ(DataFileText(c.bytes), c.text) << c.bytes;
}

TEST(DataFileText, EveryReaderOfAUserFileTakesUtf8) {
    HolidayRules rules;
    ParseHolidayRules("\"Mari\xC3\xA4 Himmelfahrt\",\"F\",\"15\",\"8\"\r\n\"ENDE\"\r\n", rules);
    ASSERT_EQ(rules.count, 1);
    EXPECT_EQ(rules.rules[1].name, "Mari\x84 Himmelfahrt");

    const std::vector<DueDateEntry> entries = ReadDueDateEntries(
        "\"01.01.2027\",\"1M\",\"MIE\",\"900,00\",\"Miete Stra\xC3\x9F"
        "e\"\n\"ENDE\"\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].description,
              "Miete Stra\xE1"
              "e");

    const MonthNotes notes = ParseMonthNotes(
        "M\xC3\xA4rz\n\xC3\x9C"
        "bersicht\n 1Geburtstag J\xC3\xBCrgen\n");
    EXPECT_EQ(notes.title, "M\x84rz");
    EXPECT_EQ(notes.heading,
              "\x9A"
              "bersicht");
    EXPECT_EQ(notes.days[1][0], "Geburtstag J\x81rgen");
}

}  // namespace
}  // namespace zelo
