/*
 * Checks that an amount in hundredths is written with a decimal comma, padded to nine characters
 * and longer when the digits need it.
 */
#include <gtest/gtest.h>

#include "calc/schedule_total.h"

namespace zelo {
namespace {

TEST(ScheduleTotal, HundredthsWithADecimalComma) {
    EXPECT_EQ(ScheduleTotalText(0), "     0,00");
    EXPECT_EQ(ScheduleTotalText(5), "     0,05");
    EXPECT_EQ(ScheduleTotalText(105000), "  1050,00");
    EXPECT_EQ(ScheduleTotalText(99999999), "999999,99");
    EXPECT_EQ(ScheduleTotalText(123456789), "1234567,89");
}

}  // namespace
}  // namespace zelo
