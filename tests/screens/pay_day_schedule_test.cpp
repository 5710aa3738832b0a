// The payment schedule on pay days (F8), and its printout.
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/due_dates.h"
#include "print/fake_port.h"
#include "print/printer_codes.h"
#include "screens/payment_schedule.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo {
namespace {

class PayDaySchedule : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        runState.startDate = "15.01.2026";
        SetTodayForTesting({15, 1, 2026});
        dir_.Write("FEIERTAG.DAT", *ReadWholeFile(std::string(ZELO_TEST_DATA) + "/holidays/FEIERTAG.BY"));
        dir_.Write("FAELLIG.DAT",
                   "\"31.01.2026\",\"1M\",\"MIE\",\"850,00\",\"Miete\"\r\n"
                   "\"04.04.2026\",\"J\",\"VER\",\"120,00\",\"Versicherung\"\r\n\"ENDE\"\r\n");
        ForgetDaysOff();
    }
    void TearDown() override {
        ForgetDaysOff();
        ScreenTest::TearDown();
    }
    test::ScreenEnd Run(const test::KeyScript& script) {
        return RunScreen([this] { RunPaymentSchedule(shown_); }, script);
    }
    ShownYear shown_;
    static std::string Dates(int first = 10, int last = 19) {
        std::string dates;
        for (int row = first; row <= last; ++row) dates += Row(row, 11, 17) + "|";
        return dates;
    }
    test::WorkDir dir_;
};

TEST_F(PayDaySchedule, F8ShowsPayDaysMarkedWhereMovedAndBack) {
    EXPECT_EQ(Run({KeyF4}), WaitingForKey);  // the first quarter as in the file
    EXPECT_EQ(Dates(10, 13), "31.01. |31.02. |31.03. |       |");
    EXPECT_NE(Row(24).find("Druck  F7       Zahltage  F8            Hauptmenü  ESC"), std::string::npos) << Row(24);
    EXPECT_EQ(Row(8, 10, 17), "  Tag   ");

    EXPECT_EQ(Run({KeyF4, KeyF8}), WaitingForKey);
    // 31 January 2026 is a Saturday: paid on Monday 2 February; 28 February a Saturday too.
    EXPECT_EQ(Dates(10, 13), "02.02.*|02.03.*|31.03. |       |");
    EXPECT_EQ(Row(8, 10, 17), " Zahltag");
    EXPECT_NE(Row(24).find("Druck  F7       Stichtage  F8           Hauptmenü  ESC"), std::string::npos) << Row(24);
    EXPECT_EQ(Row(6, 10, 71).find("1. Quartal 2026") != std::string::npos, true);

    EXPECT_EQ(Run({KeyF3, KeyF8}), WaitingForKey);  // January: its rent has moved to February
    EXPECT_EQ(Dates(10, 11), "       |       |");
    EXPECT_EQ(Run({KeyF4, KeyF8, KeyDown}), WaitingForKey);  // second quarter
    EXPECT_EQ(Dates(10, 13), "07.04.*|30.04. |01.06.*|30.06. |");
    EXPECT_EQ(Run({KeyF4, KeyF8, KeyF8}), WaitingForKey);  // back to the file's days
    EXPECT_EQ(Dates(10, 13), "31.01. |31.02. |31.03. |       |");
}

TEST_F(PayDaySchedule, PrintoutFollowsThePayDays) {
    test::InstallFakePort();
    settings.printerModel = 2;
    ApplyPrinterModel();
    settings.printerNLQ = 0;
    EXPECT_EQ(Run({KeyF3, KeyDown, KeyF8, KeyF7, KeyF2}), WaitingForKey);  // February on pay days
    const std::string& printed = test::fakePort.received;
    EXPECT_NE(printed.find(std::string("│ 02.02.*│   850,00 │ MIE │ Miete"_cp)), std::string::npos);
    EXPECT_EQ(printed.find(std::string("│ 02.03.*│"_cp)), std::string::npos);  // March's line, shown in March
    EXPECT_NE(printed.find("Summe      850,00\r\n"), std::string::npos);
    EXPECT_NE(printed.find(std::string("  * auf den nächsten Arbeitstag verschoben\r\n"_cp)), std::string::npos);
    test::RemoveFakePort();
}

// A schedule left on pay days by an error starts again on the file's days, its key bar too.
TEST_F(PayDaySchedule, AnInterruptedRunOnPayDaysLeavesNothingBehind) {
    EXPECT_EQ(Run({KeyF4, KeyF8}), WaitingForKey);
    Keys().ClearScript();
    EXPECT_EQ(Run({KeyF4}), WaitingForKey);
    EXPECT_EQ(Row(8, 10, 17), "  Tag   ");
    EXPECT_EQ(Dates(10, 13), "31.01. |31.02. |31.03. |       |");
    EXPECT_NE(Row(24).find("Druck  F7       Zahltage  F8            Hauptmenü  ESC"), std::string::npos) << Row(24);
}

}  // namespace
}  // namespace zelo
