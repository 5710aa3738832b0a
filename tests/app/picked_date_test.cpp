// A day clicked in the monthly calendar fills the first date field of the date
// calculations the next time they open; "/MAUS=0" turns the mouse off.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "base/clock.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "screens/calculations.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "views/calendar_views.h"

namespace zelo {
namespace {

class PickedDate : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Backend().SetMouse(true);
        dir_.Write("FEIERTAG.DAT", "\"ENDE\"\r\n");
        SetTodayForTesting({10, 12, 2026});
    }
    test::WorkDir dir_;
    ShownYear shown_;  // as the program hands it to its screens
};

TEST_F(PickedDate, ADayOfTheMonthGoesIntoTheNextCalculation) {
    Keys().TypeClick(14, 29);  // Friday 25 December 2026, its blank before the digits
    Keys().TypeClick(14, 40);  // beside the grid: nothing
    Keys().Type(KeyEsc);
    EXPECT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), test::ScreenEnd::Returned);
    EXPECT_EQ(runState.pickedDate, "25.12.2026");

    Keys().TypeClick(14, 32);  // Saturday 26th, a later click wins
    EXPECT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    EXPECT_NE(Row(24).find("26.12.2026 für \"Berechnen\" übernommen"), std::string::npos) << Row(24);
    EXPECT_EQ(runState.pickedDate, "26.12.2026");

    Keys().Type('2');  // days between two dates: the first field holds the date
    EXPECT_EQ(RunScreen([this] { RunDateCalculations(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(15, 22, 31), "26.12.2026");
    EXPECT_EQ(runState.pickedDate, "");

    Keys().Type('1');  // taken once only
    EXPECT_EQ(RunScreen([this] { RunDateCalculations(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(15, 28, 37), "          ");
}

TEST_F(PickedDate, ACalculationIsChosenByAClickToo) {
    Keys().TypeClick(10, 30);  // "Anzahl Tage zwischen Daten"
    EXPECT_EQ(RunScreen([this] { RunDateCalculations(shown_); }), WaitingForKey);
    EXPECT_NE(Row(9).find("Anzahl Tage zwischen Daten"), std::string::npos) << Row(9);
}

TEST(MouseSwitch, OffWithMaus0WhichOpensNoView) {
    struct Case {
        const char* tail;
        int mouse;
        int view;
    } cases[] = {{"", 1, 0},        {"/MAUS=0", 0, 0},     {"/maus=0 /J", 0, 1},
                 {"/MAUS=1", 1, 0}, {"/LAND=BY /M", 1, 2}, {"/LAND=CH-SZ", 1, 0}};
    for (const Case& c : cases) {
        settings = Settings{};
        runState = RunState{};
        ApplySwitches(c.tail);
        EXPECT_EQ(settings.mouseSwitch, c.mouse) << c.tail;
        EXPECT_EQ(settings.startView, c.view) << c.tail;
    }
    settings = Settings{};
    runState = RunState{};
}

}  // namespace
}  // namespace zelo
