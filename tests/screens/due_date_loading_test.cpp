/*
 * Checks that loading a due date file expands its entries into the lines of one chosen year, and
 * that a missing file gives a failed but usable, empty schedule.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/due_dates.h"
#include "screens/due_date_loading.h"
#include "support/screen.h"
#include "support/workdir.h"

namespace zelo {
namespace {

std::string Dates(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& line : list) out += LineDate(line) + " ";
    return out;
}

class LoadDueDatesTest : public test::ScreenTest {
protected:
    test::WorkDir dir_;
};

TEST_F(LoadDueDatesTest, ReadsTheFileForTheSelectedYearUpToEnde) {
    dir_.Write("FAELLIG.DAT",
               "\"15.03.1992\",\"3M\",\"MIE\",\"1250,00\",\"Miete\"\r\n"
               "\"ENDE\"\r\n"
               "\"01.01.1992\",\"J\",\"X\",\"1,00\",\"after the end\"\r\n");
    // The entry starts in 1992 and recurs every three months, giving four dates in 1993. A 01.01.
    // in front would mean that reading went on past ENDE.
    const DueDateLoad read = LoadDueDates("FAELLIG.DAT", 1993);
    EXPECT_FALSE(read.failed);
    EXPECT_EQ(Dates(read.schedule.thisYear.lines), "15.03. 15.06. 15.09. 15.12. ");
    // monthEnd counts the lines up to the end of a month: one by March.
    EXPECT_EQ(read.schedule.thisYear.monthEnd[3], 1);

    std::remove("FAELLIG.DAT");
    const DueDateLoad missing = LoadDueDates("FAELLIG.DAT", 1993);
    EXPECT_TRUE(missing.failed);
    EXPECT_TRUE(missing.schedule.thisYear.lines.empty());
    EXPECT_EQ(missing.schedule.thisYear.monthEnd[12], 0);
}

}  // namespace
}  // namespace zelo
