#include <filesystem>

#include "base/files.h"
#include "calendar/holiday_file.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/holiday_file_editing.h"
#include "ui/keys.h"

namespace zelo {
namespace {

class HolidayFileEditing : public test::ScreenTest {
protected:
    void Write(const std::string& bytes) { dir_.Write("FEIERTAG.DAT", bytes); }
    static std::string Read() { return ReadWholeFile("FEIERTAG.DAT").value_or("<none>"); }
    test::WorkDir dir_;
};

TEST_F(HolidayFileEditing, LoadPadsTheFieldsAndRemovesTheStatusBox) {
    Write("\"Bu\xe1- und Bettag\",\"K\",\"-1\",\"MI\"\r\n\"Tag der Arbeit\",\"F\",\"1\",\"5\"\r\n\"ENDE\"\r\n");
    const std::string before = Row(24);
    HolidayRules table;
    EXPECT_EQ(LoadHolidayFileForEditing("FEIERTAG.DAT", table), 2);
    EXPECT_EQ(table.rules[2].name, "Tag der Arbeit    ");
    EXPECT_EQ(table.rules[2].weeksOrDay, "  1");
    EXPECT_EQ(table.rules[2].weekdayOrMonth, " 5");
    EXPECT_EQ(Row(24), before);
}

// Years and moves are loaded with their letter; only what their field cannot hold is cut, and told.
TEST_F(HolidayFileEditing, LoadKeepsYearsAndMovesAndTellsOnlyACut) {
    Write("\"Frauentag\",\"F  2019-\",\"8\",\"3\"\r\n\"Eid\",\"T\",\"1\",\"I10\"\r\n\"ENDE\"\r\n");
    HolidayRules table;
    EditingLoad load;
    EXPECT_EQ(LoadHolidayFileForEditing("FEIERTAG.DAT", table, &load), 2);
    EXPECT_EQ(table.rules[1].letter, "F 2019-");
    EXPECT_EQ(table.rules[2].weeksOrDay, "    1");
    EXPECT_EQ(table.rules[2].weekdayOrMonth, "I10");
    EXPECT_EQ(load.tooLong.count, 0);
    Write("\"Neujahr\",\"F 1990-2099/3 +SA<FR SO>MO\",\"1\",\"1\"\r\n\"ENDE\"\r\n");
    Keys().Type('x');  // the notice of the cut
    EXPECT_EQ(LoadHolidayFileForEditing("FEIERTAG.DAT", table, &load), 1);
    EXPECT_EQ(table.rules[1].letter, "F 1990-2099/3")  // what twelve characters hold
        << table.rules[1].letter;
    EXPECT_EQ(load.tooLong.count, 1);
}

TEST_F(HolidayFileEditing, SaveSortsByLetterAndWritesTheWholeFile) {
    HolidayRules table;
    const char* letters[] = {"O", "f", "K", "o", "F", "k"};
    for (const char* l : letters)
        table.rules[static_cast<std::size_t>(++table.count)] = {std::string("Regel ") + l, l, "1", " 1"};
    PadRulesForEditing(table);
    EXPECT_EQ(SaveHolidayFileFromEditing("FEIERTAG.DAT", table), 0);
    const std::string bytes = Read();
    std::string order;
    for (std::size_t line = 0; line < bytes.size(); line = bytes.find("\r\n", line) + 2) {
        const std::size_t comma = bytes.find("\",\"", line);
        if (comma != std::string::npos && comma < bytes.find("\r\n", line)) order += bytes[comma + 3];
    }
    EXPECT_EQ(order, "okfOKF");
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\"ENDE\"\r\n");
    HolidayRules back;
    ParseHolidayRules(bytes, back);
    EXPECT_EQ(back.count, 6);
}

TEST_F(HolidayFileEditing, NothingIsWrittenWithoutRulesOrWhenTheUserGivesUp) {
    Write("\"Alt\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
    HolidayRules empty;
    EXPECT_EQ(SaveHolidayFileFromEditing("FEIERTAG.DAT", empty), 0);
    EXPECT_EQ(Read(), "\"Alt\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");

    HolidayRules table;
    table.rules[++table.count] = {"Neu               ", "F", "  2", " 1"};
    Keys().Type(KeyEsc);
    EXPECT_NE(SaveHolidayFileFromEditing("fehlt/FEIERTAG.DAT", table), 0);
    EXPECT_FALSE(std::filesystem::exists("fehlt"));
    EXPECT_TRUE(Keys().ScriptEmpty());
}

}  // namespace
}  // namespace zelo
