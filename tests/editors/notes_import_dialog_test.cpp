// The notes editor's import key: the file asked on the key bar row, its events of the month
// added to the notes, and one message that tells what was taken.
#include <gtest/gtest.h>

#include <string>

#include "editor_test.h"
#include "editors/notes_import_dialog.h"
#include "formats/notes_import.h"
#include "ui/keys.h"

namespace zelo {
namespace {

// The reader stands in for libical: what it found in any file that starts with "BEGIN".
CalendarRead PhoneCalendar(std::string_view bytes, const MonthSpan& span) {
    CalendarRead read;
    if (!bytes.starts_with("BEGIN")) {
        read.fault = "Keine iCalendar-Datei: BEGIN:VCALENDAR fehlt";
        return read;
    }
    read.readable = true;
    read.eventsTaken = 2;
    read.eventsOutside = 1;
    read.unreadLines = {60, 61};
    if (bytes.find("lang") != std::string_view::npos)
        for (int line = 100; line < 130; ++line) read.unreadLines.push_back(line);
    if (span.Contains(2027, 5))
        read.notes = {{2027, 5, 4, EventKey("zahnarzt"), "09:30 Zahnarzt"},
                      {2027, 5, 13, EventKey("ostsee"), "Ostsee"}};
    return read;
}

class NotesImportDialogTest : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CalendarReaderHook() = PhoneCalendar;
        dir_.Write("telefon.ics", "BEGIN:VCALENDAR\r\n");
        dir_.Write("brief.txt", "Liebe Anna\r\n");
    }
    void TearDown() override {
        CalendarReaderHook() = nullptr;
        EditorTest::TearDown();
    }
    bool imported_ = false;
    MonthNotes notes_;
    void Import() { imported_ = ImportNotesInteractive(5, 2027, notes_); }
};

TEST_F(NotesImportDialogTest, TheEventsOfTheMonthAreAddedOnceAndTold) {
    notes_.days[4] = {"Kontrolle", "", ""};
    Enter("telefon.ics");
    ASSERT_EQ(RunScreen([this] { Import(); }), WaitingForKey);
    EXPECT_NE(Row(24).find("Import: 2 eingetragen, 0 schon da, 1 außerhalb, Zeilen 60,61 nicht lesbar"), std::string::npos)
        << Row(24);
    EXPECT_EQ(notes_.days[4], (DayNotes{"Kontrolle", "09:30 Zahnarzt", ""}));
    EXPECT_EQ(notes_.days[13], (DayNotes{"Ostsee", "", ""}));
    notes_ = MonthNotes{};
    Keys().Type(KeyEnter);  // the file named last is offered again
    Keys().Type(KeyEnter);
    ASSERT_EQ(RunScreen([this] { Import(); }), Returned);
    EXPECT_TRUE(imported_);
    // Nothing is added twice.
    const MonthNotes once = notes_;
    Keys().Type(KeyEnter);
    ASSERT_EQ(RunScreen([this] { Import(); }), WaitingForKey);
    EXPECT_NE(Row(24).find("0 eingetragen, 2 schon da"), std::string::npos) << Row(24);
    Keys().Type(KeyEnter);
    Keys().Type(KeyEnter);
    ASSERT_EQ(RunScreen([this] { Import(); }), Returned);
    EXPECT_FALSE(imported_);
    EXPECT_EQ(notes_.days, once.days);
    // Many lines not read: the first ones, as many as the box holds.
    dir_.Write("lang.ics", "BEGIN:VCALENDAR lang\r\n");
    for (int i = 0; i < 60; ++i) Keys().Type(KeyBackspace);
    Enter("lang.ics");
    ASSERT_EQ(RunScreen([this] { Import(); }), WaitingForKey);
    EXPECT_NE(Row(24).find("Import: 0 eingetragen, 2 schon da, 1 außerhalb, Zeilen 60... nicht lesbar   ║"),
              std::string::npos)
        << Row(24);
}

TEST_F(NotesImportDialogTest, NothingIsAddedFromAFileThatIsNoCalendarOrMissingOrOnEsc) {
    const struct {
        const char* typed;
        const char* told;
    } cases[] = {
        {"brief.txt", "Keine iCalendar-Datei: BEGIN:VCALENDAR fehlt  Nichts übernommen"},
        {"fehlt.ics", "fehlt.ics"},
    };
    for (const auto& c : cases) {
        Keys().Type(KeyEnd);
        for (int i = 0; i < 60; ++i) Keys().Type(KeyBackspace);
        Enter(c.typed);
        ASSERT_EQ(RunScreen([this] { Import(); }), WaitingForKey) << c.typed;
        EXPECT_NE(Row(24).find(c.told), std::string::npos) << Row(24);
        EXPECT_FALSE(imported_);
    }
    Keys().Type(KeyEsc);
    ASSERT_EQ(RunScreen([this] { Import(); }), Returned);
    EXPECT_FALSE(imported_);
    EXPECT_TRUE(notes_.Empty());
}

}  // namespace
}  // namespace zelo
