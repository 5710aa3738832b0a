// The calendars as the program opens them: from the main menu and by the start switches.
#include <string>

#include "app/functions.h"
#include "app/program.h"
#include "base/clock.h"
#include "calendar/holiday_file.h"
#include "support/program.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/shown_year.h"

namespace zelo {
namespace {

// Each test queues its keys first, runs the program with a command tail, then reads the screen
// left behind. The date is fixed at 15 January 1993, so the expected month and year do not depend
// on the day the tests run.
class CalendarsInTheProgram : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Functions() = DefaultFunctions();
        SetTodayForTesting({15, 1, 1993});
    }
    void TearDown() override {
        // Hooks and handler are reached through global accessors and outlast the fixture; emptying
        // them keeps one test's program run from affecting the next.
        KeyHooks() = {};
        MissingHolidayFileHandler() = nullptr;
        ScreenTest::TearDown();
    }
    void Run(const char* tail) { test::RunProgramWith(tail); }
    test::WorkDir dir_;
};

TEST_F(CalendarsInTheProgram, StartSwitchesOpenTheViews) {
    dir_.Write("FEIERTAG.DAT", "\"ENDE\"\r\n");  // else the calendar first offers a shipped file
    Run("/M");
    EXPECT_NE(Row(3).find("M O N A T S K A L E N D E R"), std::string::npos);
    EXPECT_NE(Row(7).find("Januar 1993"), std::string::npos);
    Run("/J");
    EXPECT_NE(Row(3).find("J A H R E S K A L E N D E R"), std::string::npos);
    EXPECT_EQ(Row(6, 35, 46), " 1  9  9  3 ");
}

TEST_F(CalendarsInTheProgram, MainMenuOpensTheMonthlyCalendarAndEscReturns) {
    dir_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    Run("");
    // The holiday record's day "1" and month " 1" appear as 01.01.
    EXPECT_NE(Row(11).find("01.01. Neujahr"), std::string::npos);
    // The same path again, with Esc added: the menu entry showing in row 14 proves the calendar
    // has closed.
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    Keys().Type(KeyEsc);
    Run("");
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
}

}  // namespace
}  // namespace zelo
