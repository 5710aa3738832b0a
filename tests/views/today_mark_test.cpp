// Today's date marked in the monthly and yearly calendars, readable over the highlight and
// on monochrome displays, and moved on when the date changes while a calendar waits.
#include <string>

#include "app/main_loop.h"
#include "base/clock.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/video.h"
#include "views/calendar_views.h"

namespace zelo {
namespace {

// December 2026 in Bavaria: Friday 25th a holiday, Sunday 27th, Wednesday 23rd a plain day.
constexpr const char* Christmas =
    "\"1. Weihnachtstag  \",\"F\",\"25\",\"12\"\r\n"
    "\"(Heiligabend)     \",\"f\",\"24\",\"12\"\r\n"
    "\"ENDE\"\r\n";

class TodayMark : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir_.Write("FEIERTAG.DAT", Christmas);
    }
    void TearDown() override {
        KeyHooks() = {};
        ScreenTest::TearDown();
    }
    static std::string Colours(int row, int col) {
        return std::to_string(Fg(row, col)) + "/" + std::to_string(Bg(row, col));
    }
    test::WorkDir dir_;
    ShownYear shown_;  // as the program hands it to its screens
};

TEST_F(TodayMark, MonthlyCalendarOnEachKindOfDayAndDisplay) {
    struct Case {
        int day;
        int colorDisplay;
        int adapter;
        int row;
        int col;             // the day's first digit column
        const char* mark;    // both digits of today
        const char* before;  // the cell's blank before the digits keeps the grid colours
    } cases[] = {
        {23, 1, 1, 14, 23, "15/1", "0/7"},  // a working day: white on blue
        {25, 1, 1, 14, 29, "15/4", "0/7"},  // a holiday: white on red
        {27, 1, 1, 14, 35, "15/4", "0/7"},  // a Sunday
        {24, 1, 1, 14, 26, "15/1", "0/7"},  // listed only: no day off
        {23, 0, 2, 14, 23, "9/0", "7/0"},   // monochrome: bright underlined
        {27, 0, 2, 14, 35, "9/7", "7/0"},   // and inverse on a highlighted day
        {27, 0, 1, 14, 35, "15/0", "7/0"},  // monochrome colours on a colour screen: bright
        {1, 1, 1, 11, 20, "15/1", "0/7"},   // a one-digit day: its blank and digit
    };
    for (const Case& c : cases) {
        settings.colorDisplay = c.colorDisplay;
        settings.videoAdapter = c.adapter;
        SetTodayForTesting({c.day, 12, 2026});
        ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
        EXPECT_EQ(Colours(c.row, c.col), c.mark) << c.day << " " << c.colorDisplay << c.adapter;
        EXPECT_EQ(Colours(c.row, c.col + 1), c.mark) << c.day;
        EXPECT_EQ(Colours(c.row, c.col - 1), c.before) << c.day;
        EXPECT_NE(Colours(c.row, c.col + 2), c.mark) << c.day;
    }
    // Another month shows no mark.
    SetTodayForTesting({23, 12, 2026});
    Keys().Type(KeyUp);
    ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    for (int row = 11; row <= 16; ++row)
        for (int col = 16; col <= 36; ++col) EXPECT_NE(Colours(row, col), "15/1") << row << "," << col;
}

TEST_F(TodayMark, YearlyCalendarMarksTodayInItsMonthOnly) {
    SetTodayForTesting({25, 12, 2026});
    ASSERT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(14, 53, 73), " 21 22 23 24 25 26 27");
    EXPECT_EQ(Colours(14, 66), "15/4");
    EXPECT_EQ(Colours(14, 67), "15/4");
    EXPECT_EQ(Colours(14, 63), "0/7");
    EXPECT_EQ(Colours(15, 37), "0/7");  // 25 November
    Keys().Type(KeyDown);               // the first quarter: no mark
    ASSERT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    for (int row = 11; row <= 16; ++row)
        for (int col = 7; col <= 74; ++col) EXPECT_NE(Fg(row, col), 15) << row << "," << col;
}

TEST_F(TodayMark, MidnightMovesTheMarkAndTheTitleDate) {
    KeyHooks().dayChange = TakeNewDay;
    SetTodayForTesting({24, 12, 2026});
    runState.startDate = "24.12.2026";
    SetColorRole(ColorRole::TitleLine);
    DrawTitleLine("ZELO 2.20", "", runState.startDate, ColorRole::TitleLine);
    Keys().TypeDayChange({25, 12, 2026});
    ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    EXPECT_EQ(Colours(14, 26), "0/7");
    EXPECT_EQ(Colours(14, 29), "15/4");
    EXPECT_EQ(Row(2, 68, 77), "25.12.2026");
    EXPECT_EQ(Colours(2, 68), "7/4");
    EXPECT_EQ(runState.startDate, "25.12.2026");

    // New Year's Eve to New Year in the yearly calendar, which stays in the quarter shown.
    SetTodayForTesting({31, 12, 2026});
    Keys().TypeDayChange({1, 1, 2027});
    ASSERT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(6, 35, 46), " 2  0  2  6 ");
    EXPECT_EQ(Colours(15, 63), "0/7");  // 31 December no longer marked
    EXPECT_EQ(Row(2, 68, 77), "01.01.2027");
}

}  // namespace
}  // namespace zelo
