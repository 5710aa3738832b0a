// The holiday file editor with the grown rules: W, J and T, years and moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "calendar/holiday_file.h"
#include "editor_test.h"
#include "editors/editors.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {
namespace {

class HolidayEditor : public test::EditorTest {};

std::string Rule(const char* name, const char* letter, const char* a, const char* b) {
    return std::string("\"") + name + "\",\"" + letter + "\",\"" + a + "\",\"" + b + "\"\r\n";
}

// Letter, day, month, years and moves each in their place on the record line; a plain rule
// shows as it always did.
TEST_F(HolidayEditor, ShowsTheNewFieldsOnTheRecordLine) {
    const std::string file = "# erzeugt\r\n" + Rule("Neujahr", "F", "1", " 1") +
                             Rule("Thanksgiving", "W 2000- SA<FR", "22.11", "DO") +
                             Rule("Eid al-Fitr", "T", "1", "I10") + Rule("Ostermontag", "O", "1", "MO") +
                             Rule("Independence Day", "F +SA<FR SO>MO", "4", "7") + "\"ENDE\"\r\n";
    dir_.Write("FEIERTAG.DAT", file);
    Keys().Type(KeyDown);  // a key, so that the screen is drawn and waits
    EXPECT_FALSE(Finishes(HolidayFileEditor));
    // The digits of day and month stand in the columns where they always stood (48, 59).
    EXPECT_EQ(Video().RowText(10, 15, 78),
              "Neujahr            \xb3   F   \xb3     1    \xb3     1     \xba             ");
    EXPECT_EQ(Video().RowText(11, 15, 78),
              "Thanksgiving       \xb3   W   \xb3 22.11    \xb3    DO     \xba 2000- SA<FR ");
    EXPECT_EQ(Video().RowText(12, 15, 78),
              "Eid al-Fitr        \xb3   T   \xb3     1    \xb3   I10     \xba             ");
    EXPECT_EQ(Video().RowText(13, 15, 78),
              "Ostermontag        \xb3   O   \xb3     1    \xb3    MO     \xba             ");
    EXPECT_EQ(Video().RowText(14, 15, 78),
              "Independence Day   \xb3   F   \xb3     4    \xb3     7     \xba +SA<FR SO>MO");
    EXPECT_NE(Row(7).find("Jahre und"), std::string::npos);
    EXPECT_NE(Row(20).find("Satz:2■5■"), std::string::npos) << Row(20);
    Keys().ClearScript();

    // Changed and saved: every rule as it was read, in letter order (W, T, O, F), the comment
    // at the head.
    Keys().Type(KeyDown);
    Keys().Type(KeyLeft);  // from the name to the weekday field, past the years and moves
    Keys().Type(KeyEnter);
    Enter("MO");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), "# erzeugt\r\n" + Rule("Thanksgiving      ", "W 2000- SA<FR", "22.11", "MO") +
                                             Rule("Eid al-Fitr       ", "T", "1", "I10") +
                                             Rule("Ostermontag       ", "O", "1", "MO") +
                                             Rule("Neujahr           ", "F", "1", " 1") +
                                             Rule("Independence Day  ", "F +SA<FR SO>MO", "4", " 7") + "\"ENDE\"\r\n");
}

TEST_F(HolidayEditor, NewRulesOfEveryLetterTakeYearsAndMovesAfterwards) {
    Keys().Type(KeyEsc);  // no file yet
    Keys().Type(KeyF2);
    for (const char* field : {"Thanksgiving", "W", "22.11", "DO"}) Enter(field);
    Keys().Type(KeyF2);
    for (const char* field : {"Yom Kippur", "T", "10", "H7"}) Enter(field);
    Keys().Type(KeyF2);
    for (const char* field : {"Frauentag", "F", "8", "3"}) Enter(field);
    // Years and moves of the third rule: Right from the weekday field.
    for (int i = 0; i < 4; ++i) Keys().Type(KeyRight);
    Keys().Type(KeyEnter);
    Enter("2019- +SA<FR");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(Keys().beeps, 1);  // the message of the missing file
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Rule("Thanksgiving      ", "W", "22.11", "DO") +
                                             Rule("Yom Kippur        ", "T", "10", "H7") +
                                             Rule("Frauentag         ", "F 2019- +SA<FR", "8", " 3") + "\"ENDE\"\r\n");
}

// A rule that names no day is refused with the reason, and the field is asked again.
TEST_F(HolidayEditor, RefusesWithTheReason) {
    struct Case {
        std::vector<const char*> typed;  // the four fields, then Right and the years and moves
        std::string message;
    } cases[] = {
        {{"W", "31.4"}, "Kein Datum: Tag 31, Monat 4"},
        {{"W", "15.1", "XY"}, "Kein Wochentag: XY"},
        {{"T", "1", "I13"}, "Kein Datum: Monat I13"},
        {{"F", "1", "1", ">", "2025-2019"}, "Jahre 2025-2019"},
        {{"F", "1", "1", ">", "SA<DD"}, "Verlegung SA<DD unbekannt"},
        {{"T", "1", "I10", ">", "2100-"}, "Tabelle I reicht bis"},
    };
    for (const Case& c : cases) {
        std::remove("FEIERTAG.DAT");
        Keys().Type(KeyEsc);
        Keys().Type(KeyF2);
        Enter("Tag");
        for (const char* field : c.typed) {
            if (std::string(field) == ">") {
                for (int i = 0; i < 4; ++i) Keys().Type(KeyRight);
                Keys().Type(KeyEnter);
                continue;
            }
            Enter(field);
        }
        EXPECT_FALSE(Finishes(HolidayFileEditor)) << c.message;
        EXPECT_NE(Row(24).find(c.message), std::string::npos) << c.message << " | " << Row(24);
        Keys().ClearScript();
    }
}

}  // namespace
}  // namespace zelo
