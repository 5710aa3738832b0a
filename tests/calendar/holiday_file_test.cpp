#include "calendar/holiday_file.h"

#include <string>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "support/workdir.h"

namespace zelo {
namespace {

HolidayRules Parse(std::string_view bytes) {
    HolidayRules table;
    ParseHolidayRules(bytes, table);
    return table;
}

std::string Line(const HolidayRule& r) { return r.name + "|" + r.letter + "|" + r.weeksOrDay + "|" + r.weekdayOrMonth; }

TEST(HolidayFile, ReadsFieldsExactly) {
    const HolidayRules t = Parse(
        "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
        "\"Karfreitag        \",\"O\",\"0\",\"FR\"\r\n"
        "\"Essen, Trinken\",\"f\",\"2\",\" 1\"\r\n"
        "Unquoted  , o ,-6,MO\r\n"
        "\"ENDE\"\r\n");
    ASSERT_EQ(t.count, 4);
    EXPECT_EQ(Line(t.rules[1]), "Neujahr           |F|1| 1");
    EXPECT_EQ(Line(t.rules[2]), "Karfreitag        |O|0|FR");
    EXPECT_EQ(Line(t.rules[3]), "Essen, Trinken|f|2| 1");
    EXPECT_EQ(Line(t.rules[4]), "Unquoted|o|-6|MO");
}

TEST(HolidayFile, OddFiles) {
    struct Case {
        const char* bytes;
        int count;
    } cases[] = {
        {"", 0},
        {"\"ENDE\"\r\n", 0},
        {"\"end\"\r\n\"A\",\"F\",\"1\",\" 1\"\r\n", 0},
        {"\"A\",\"F\",\"1\",\" 1\"\r\n\"End of list\"\r\n\"B\",\"F\",\"2\",\" 1\"\r\n", 1},
        {"\"A\",\"F\",\"1\",\" 1\"\r\n\"eNdE\"", 1},
        {"\"A\",\"F\",\"1\",\" 1\"\r\n", 1},                   // no terminator: read to the end
        {"\"A\",\"F\",\"1\",\" 1\"\r\n\"B\",\"F\",\"2\"", 1},  // a short last rule is dropped
        {"\"A\",\"F\"", 0},
        {"\"En\",\"F\",\"1\",\" 1\"\n\"ENDE\"\n", 1},                         // LF only; "En" is a name
        {"\"A\",\"F\",\"1\",\" 1\"\r\n\x1a\"B\",\"F\",\"2\",\" 1\"\r\n", 1},  // Ctrl+Z ends the file
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.bytes).count, c.count) << c.bytes;
}

// A file cut inside a rule, or ended without its terminator, is read as far as it goes
// and told apart from a whole one; a field cut by the end of the file is no field.
TEST(HolidayFile, DamagedFilesAreReadAsFarAsTheyGo) {
    const std::string a = "\"A\",\"F\",\"1\",\" 1\"\r\n";
    std::string full;
    for (int i = 1; i <= MaxHolidayRules; ++i) full += a;
    struct Case {
        std::string bytes;
        int count;
        bool damaged;
    } cases[] = {
        {"", 0, false},
        {"\"ENDE\"\r\n", 0, false},
        {a + "\"eNdE\"", 1, false},
        {a + "\"ENDE", 1, false},
        {a, 1, true},                                       // no terminator
        {a + "\"B\",\"F\",\"2\"", 1, true},                 // cut after the third field
        {a + "\"Weihnachten\",\"F\",\"25\",\"1", 1, true},  // cut inside the month "12"
        {a + "\"Weihnachten\",\"F\",\"25\",\"12\"", 2, true},
        {a + "\"Weihnach", 1, true},
        {a + "\x1a\"ENDE\"\r\n", 1, true},  // Ctrl+Z ends the file before it
        {"\r\n", 0, true},
        {full, MaxHolidayRules, true},
        {full + "\"ENDE\"\r\n", MaxHolidayRules, false},
        {full + a + "\"ENDE\"\r\n", MaxHolidayRules, false},  // too many is no damage
    };
    for (const Case& c : cases) {
        HolidayRules table;
        bool damaged = !c.damaged;
        ParseHolidayRules(c.bytes, table, &damaged);
        EXPECT_EQ(table.count, c.count) << c.bytes;
        EXPECT_EQ(damaged, c.damaged) << c.bytes;
    }
}

TEST(HolidayFile, TheNoticeNamesDamageAndRulesWithoutADay) {
    test::WorkDir dir;
    const std::string good = "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n";
    const std::string bad = "\"Monat 13\",\"F\",\"8\",\"13\"\r\n";
    std::string tooMany;
    for (int i = 0; i <= MaxHolidayRules; ++i) tooMany += good;
    struct Case {
        std::string bytes;
        const char* notice;
    } cases[] = {
        {good + "\"ENDE\"\r\n", ""},
        {good + good, "{ FEIERTAG.DAT ist beschädigt }  2 Regeln gelesen"},
        {good + "\"Weihn", "{ FEIERTAG.DAT ist beschädigt }  1 Regel gelesen"},
        {good + bad, "{ FEIERTAG.DAT ist beschädigt }  2 Regeln gelesen, davon 1 ungültig"},
        {good + bad + "\"ENDE\"\r\n", "{ FEIERTAG.DAT }  1 ungültige Regel, für sie ist kein Tag markiert"},
        {bad + bad + "\"ENDE\"\r\n", "{ FEIERTAG.DAT }  2 ungültige Regeln, für sie ist kein Tag markiert"},
        {tooMany + "\"ENDE\"\r\n", "{ FEIERTAG.DAT }  nur die ersten 200 Regeln gelesen"},
    };
    for (const Case& c : cases) {
        dir.Write("FEIERTAG.DAT", c.bytes);
        EXPECT_EQ(Cp437ToUtf8(HolidayFileNotice(ReadShownHolidayFile())), c.notice) << c.bytes;
    }
    std::remove("FEIERTAG.DAT");
    const HolidayRulesFile none = ReadShownHolidayFile();
    EXPECT_EQ(none.rules.count, 0);
    EXPECT_EQ(HolidayFileNotice(none), "");  // no file: no holidays, as before, and nothing to tell
}

TEST(HolidayFile, StopsAfterTwoHundredRules) {
    std::string bytes;
    for (int i = 1; i <= 205; ++i) bytes += "\"R" + std::to_string(i) + "\",\"F\",\"1\",\" 1\"\r\n";
    bytes += "\"ENDE\"\r\n";
    const HolidayRules t = Parse(bytes);
    ASSERT_EQ(t.count, 200);
    EXPECT_EQ(t.rules[200].name, "R200");
}

TEST(HolidayFile, WriterSortsPadsAndSurvivesReading) {
    HolidayRules t;
    const char* letters[] = {"O", "f", "K", "o", "F", "k", "O"};
    for (int i = 0; i < 7; ++i)
        t.rules[static_cast<std::size_t>(++t.count)] = {"  Tag " + std::to_string(i + 1), letters[i], "  6", "DO"};
    t.rules[2].name = "Essen, Trinken";
    t.rules[5].weekdayOrMonth = "5";
    PadRulesForEditing(t);
    EXPECT_EQ(t.rules[5].weekdayOrMonth, " 5");
    t.rules[5].weekdayOrMonth = " 5  ";  // trailing blanks are not written
    EXPECT_EQ(t.rules[1].name, "  Tag 1           ");
    SortRulesByLetter(t);
    std::string order;
    for (int i = 1; i <= t.count; ++i) order += t.rules[static_cast<std::size_t>(i)].letter;
    EXPECT_EQ(order, "okfOOKF");
    EXPECT_EQ(t.rules[4].name, "  Tag 1           ");  // equal letters keep their order
    EXPECT_EQ(t.rules[5].name, "  Tag 7           ");

    const std::string bytes = HolidayFileBytes(t);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n") + 2), "\"Tag 4           \",\"o\",\"6\",\"DO\"\r\n");
    EXPECT_NE(bytes.find("\"Essen, Trinken    \",\"f\",\"6\",\"DO\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\"Tag 5           \",\"F\",\"6\",\" 5\"\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\"ENDE\"\r\n");

    const HolidayRules back = Parse(bytes);
    ASSERT_EQ(back.count, 7);
    EXPECT_EQ(back.rules[3].name, "Essen, Trinken    ");
}

TEST(HolidayFile, EditorFormPadsAndAligns) {
    HolidayRules t = Parse("\"A\",\"F\",\"5\",\"5\"\r\n\"B\",\"\",\"-1\",\"-3\"\r\n\"C\",\"xO\",\"1234\",\"DOX\"\r\n");
    PadRulesForEditing(t);
    EXPECT_EQ(Line(t.rules[1]), "A                 |F|  5| 5");
    EXPECT_EQ(Line(t.rules[2]), "B                 | | -1|-3");
    EXPECT_EQ(Line(t.rules[3]), "C                 |O|234|OX");
}

TEST(HolidayFile, WriterKeepsQuotesFromSplittingAField) {
    HolidayRules t;
    t.rules[++t.count] = {"Tag \"X\"", "F", "1", " 1"};
    const HolidayRules back = Parse(HolidayFileBytes(t));
    ASSERT_EQ(back.count, 1);
    EXPECT_EQ(Line(back.rules[1]), "Tag 'X'|F|1| 1");
}

TEST(HolidayFile, SilentReaderUsesTheCurrentDirectory) {
    test::WorkDir dir;
    const HolidayRulesFile none = ReadShownHolidayFile();
    EXPECT_EQ(none.rules.count, 0);  // no file, no message, no rules
    EXPECT_EQ(none.error, 53);
    EXPECT_EQ(none.fault, "");  // a missing file is no fault
    dir.Write("FEIERTAG.DAT", "\"Tag der Arbeit\",\"F\",\"1\",\" 5\"\r\n\"ENDE\"\r\n");
    EXPECT_EQ(ReadShownHolidayFile().rules.count, 1);
}

}  // namespace
}  // namespace zelo
