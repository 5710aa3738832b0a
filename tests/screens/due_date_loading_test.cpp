#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/run_state.h"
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
    runState.selectedYear = 1993;
    LoadDueDates("FAELLIG.DAT");
    EXPECT_FALSE(scheduleError);
    EXPECT_EQ(Dates(dueDateList), "15.03. 15.06. 15.09. 15.12. ");
    EXPECT_EQ(monthEnd[3], 1);

    std::remove("FAELLIG.DAT");
    LoadDueDates("FAELLIG.DAT");
    EXPECT_TRUE(scheduleError);
    EXPECT_TRUE(dueDateList.empty());
    EXPECT_EQ(monthEnd[12], 0);
}

}  // namespace
}  // namespace zelo
