// The calendars in English: the English texts in the places of the German ones, every frame
// line where the German run draws it.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "support/languages.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "ui/shown_year.h"
#include "views/calendar_views.h"

namespace zelo {
namespace {

class CalendarViewInEnglish : public test::LanguageScreenTest {
protected:
    void SetUp() override {
        LanguageScreenTest::SetUp();
        dir_.Write("FEIERTAG.DAT",
                   "\"Karfreitag        \",\"O\",\"0\",\"FR\"\r\n"
                   "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
                   "\"ENDE\"\r\n");
    }
    // Both languages of a view opened on the day with the keys; each run waits for a key.
    void Both(void (*view)(ShownYear&), CivilDate today, const test::KeyScript& script = {}) {
        SetTodayForTesting(today);
        german_ = RunIn(
            Language::German, [&] { view(shown_); }, script);
        ASSERT_EQ(lastEnd_, WaitingForKey);
        english_ = RunIn(
            Language::English, [&] { view(shown_); }, script);
        ASSERT_EQ(lastEnd_, WaitingForKey);
        EXPECT_TRUE(test::SameFrame(german_, english_));
    }
    test::WorkDir dir_;
    ShownYear shown_;
    test::ScreenDump german_, english_;
};

TEST_F(CalendarViewInEnglish, Monthly) {
    Both(MonthlyCalendar, {15, 1, 1993});
    EXPECT_EQ(english_.Row(3, 27, 55), " M O N T H   C A L E N D A R ");
    EXPECT_EQ(english_.Row(7, 13, 68), std::string(21, ' ') + "January 1993" + std::string(23, ' '));
    EXPECT_EQ(english_.Row(9, 12, 69), "║Wk│ Mo Tu We Th Fr Sa Su  ║       H O L I D A Y S       ║");
    EXPECT_EQ(english_.Row(11, 12, 69), "║53│              1  2  3  ║  01.01. Neujahr             ║");
    EXPECT_EQ(english_.Row(19, 12, 69), "║     Working days: 20           Holidays (Mo-Fr):  1    ║");
    EXPECT_EQ(english_.Row(24, 2, 78),
              "  Month  \x18\x19    Year  PgUp PgDn Home    Pick  F4    Print  F7    Back  ESC    ");
    EXPECT_EQ(german_.Row(7, 13, 68), std::string(21, ' ') + "Januar 1993" + std::string(24, ' '));

    // F4: month and year typed in the key bar's row, at the German fields.
    Both(MonthlyCalendar, {15, 1, 1993}, {KeyF4});
    EXPECT_EQ(english_.Row(24, 29, 48), "Month 1    Year 1993");
    EXPECT_EQ(german_.Row(24, 29, 48), "Monat 1    Jahr 1993");
}

TEST_F(CalendarViewInEnglish, YearlyAndItsHolidayList) {
    Both(YearlyCalendar, {15, 2, 1996});
    EXPECT_EQ(english_.Row(3, 28, 54), " Y E A R   C A L E N D A R ");
    EXPECT_EQ(english_.Row(6, 58, 69), " Leap year  ");
    EXPECT_EQ(english_.Row(8, 6, 74), "▒▒▒▒▒▒▒▒ January ▒▒▒▒▒▒│▒▒▒▒▒▒ February ▒▒▒▒▒▒│▒▒▒▒▒▒▒ March ▒▒▒▒▒▒▒▒");
    EXPECT_EQ(english_.Row(10, 6, 74), "  Mo Tu We Th Fr Sa Su │ Mo Tu We Th Fr Sa Su │ Mo Tu We Th Fr Sa Su ");
    EXPECT_EQ(english_.Row(18, 22, 59), " Weekend days (Saturday/Sunday) : 104 ");
    EXPECT_EQ(english_.Row(19, 22, 59), " Holidays     (Monday to Friday):   2 ");
    EXPECT_EQ(english_.Row(20, 22, 59), " Working days ..................: 260 ");
    EXPECT_EQ(english_.Row(22, 2, 78),
              " Quarter   \x18 \x19       Year  PgDn PgUp      10 years  \x1b \x1a       Today  HOME    ");
    EXPECT_EQ(english_.Row(24, 2, 78), " Holidays  F2    Pick  F4    Print  F7   Print (Wk)  F8    Back  ESC         ");

    Both(YearlyCalendar, {15, 2, 1997}, {KeyF2});
    EXPECT_NE(english_.Row(3).find("H O L I D A Y S  1997"), std::string::npos) << english_.Text();
    EXPECT_EQ(english_.Row(10, 6, 30), "01.01. (We) Neujahr      ");
    EXPECT_EQ(german_.Row(10, 6, 30), "01.01. (Mi) Neujahr      ");
    EXPECT_EQ(english_.Row(10, 45, 66), "28.03. (Fr) Karfreitag");

    Both(YearlyCalendar, {15, 2, 1996}, {KeyF4});
    EXPECT_EQ(english_.Row(23, 30, 46), "Choose year  1996");
}

// The weekday of a holiday's date in the run's language, at the same place.
TEST(ShownHolidayDateText, TakesTheWeekdayOfTheLanguage) {
    ASSERT_TRUE(test::UseBuiltCatalog());
    const struct {
        std::string_view german;
        std::string_view english;
    } cases[] = {
        {"01.01. (Mi)", "01.01. (We)"}, {"24.12. (So)", "24.12. (Su)"},
        {"06.01. (Di)", "06.01. (Tu)"}, {"01.05. (Do)", "01.05. (Th)"},
        {"29.02. (Sa)", "29.02. (Sa)"}, {UnresolvedHolidayDateText, UnresolvedHolidayDateText},
        {"01.01. (Xy)", "01.01. (Xy)"}, {"01.01.", "01.01."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownHolidayDateText(c.german), c.german);
        const test::InLanguage english(Language::English);
        EXPECT_EQ(ShownHolidayDateText(c.german), c.english) << c.german;
    }
}

}  // namespace
}  // namespace zelo
