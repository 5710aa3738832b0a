// The user's notes in the monthly calendar: marked days, the notes panel on F5, a damaged file.
#include <string>
#include <utility>

#include "base/clock.h"
#include "base/settings.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "ui/video.h"
#include "views/calendar_views.h"

namespace zelo {
namespace {

class NotesInMonthlyCalendar : public test::ScreenTest {
protected:
    void Open(CivilDate today, const test::KeyScript& script = {}) {
        SetTodayForTesting(today);
        ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }, script), WaitingForKey);
    }
    static std::string Screen() {
        return std::string(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount);
    }
    test::WorkDir dir_;
    ShownYear shown_;  // as the program hands it to its screens
};

constexpr const char* Holidays = "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n";

TEST_F(NotesInMonthlyCalendar, WithoutNotesTheScreenStaysAsItWas) {
    dir_.Write("FEIERTAG.DAT", Holidays);
    Open({15, 1, 1993});
    const std::string without = Screen();
    // A file of another month, and one of this month that holds no note.
    dir_.Write(" 21993.DAT", "Titel\r\nKopf\r\n05Zahnarzt\r\n");
    dir_.Write(" 11993.DAT", "Titel\r\nKopf\r\n05   \r\n");
    Open({15, 1, 1993});
    EXPECT_EQ(Screen(), without);
    Open({15, 1, 1993}, {KeyF5});
    EXPECT_EQ(Screen(), without);
}

TEST_F(NotesInMonthlyCalendar, DaysWithNotesAreMarkedOnEveryKindOfDay) {
    dir_.Write("FEIERTAG.DAT", Holidays);
    // 1 January 1993 a holiday, the 3rd a Sunday, the 5th a working day, the 31st the last cell.
    dir_.Write("011993.DAT", "Titel\r\nKopf\r\n01Neujahrsbrunch\r\n03a\r\n05\\\\dritte\r\n31b\r\n");
    struct Case {
        bool color;
        int fg, bg;
    } cases[] = {{true, 1, 7}, {false, 15, 0}};
    for (const Case& c : cases) {
        settings = Settings{};
        settings.colorDisplay = c.color;
        Open({15, 1, 1993});
        EXPECT_EQ(Row(11, 16, 38), "              1\x04 2  3\x04 ");
        EXPECT_EQ(Row(12, 16, 38), "  4  5\x04 6  7  8  9 10  ");
        EXPECT_EQ(Row(15, 16, 38), " 25 26 27 28 29 30 31\x04 ");
        const std::pair<int, int> marks[] = {{11, 31}, {11, 37}, {12, 22}, {15, 37}};
        for (const auto& [row, column] : marks) {
            EXPECT_EQ(Fg(row, column), c.fg) << row << "," << column;
            EXPECT_EQ(Bg(row, column), c.bg) << row << "," << column;
        }
        // The marked days keep their own colours: the holiday and the Sunday stay highlighted.
        EXPECT_EQ(Fg(11, 30), c.color ? 4 : 0);
        EXPECT_EQ(Fg(11, 36), c.color ? 4 : 0);
        EXPECT_NE(Row(24).find("Notizen F5 "), std::string::npos) << Row(24);
    }
}

TEST_F(NotesInMonthlyCalendar, F5ShowsTheNotesInPlaceOfTheHolidaysPageByPageAndBack) {
    dir_.Write("FEIERTAG.DAT", Holidays);
    dir_.Write(" 11993.DAT",
               "Titel\r\nKopf\r\n"
               "05Zahnarzt 09:30\\Anruf Oma\r\n"
               "01Neujahrsbrunch bei Tante Erna im Park\r\n"
               "17a\\b\\c\r\n"
               "20\\zwei\\Zeilen\r\n"
               "21x\r\n");
    Open({15, 1, 1993});
    const std::string holidays = Row(9, 41, 68) + Row(11, 41, 68);
    EXPECT_EQ(Row(11, 41, 68), " 01.01. Neujahr             ");

    Open({15, 1, 1993}, {KeyF5});
    EXPECT_EQ(Row(9, 41, 68), "       N O T I Z E N    1/2 ");
    EXPECT_EQ(Row(11, 41, 68), " 01.01. Neujahrsbrunch bei T");
    EXPECT_EQ(Row(12, 41, 68), " 05.01. Zahnarzt 09:30      ");
    EXPECT_EQ(Row(13, 41, 68), "        Anruf Oma           ");
    EXPECT_EQ(Row(14, 41, 68), " 17.01. a                   ");
    EXPECT_EQ(Row(16, 41, 68), "        c                   ");
    EXPECT_EQ(Row(17, 41, 68), std::string(28, ' '));  // the next day does not fit whole
    EXPECT_EQ(Fg(9, 48), 14);
    EXPECT_EQ(Fg(11, 42), 0);

    Open({15, 1, 1993}, {KeyF5, KeyF5});
    EXPECT_EQ(Row(9, 41, 68), "       N O T I Z E N    2/2 ");
    EXPECT_EQ(Row(11, 41, 68), " 20.01. zwei                ");  // its first line is empty
    EXPECT_EQ(Row(12, 41, 68), "        Zeilen              ");
    EXPECT_EQ(Row(13, 41, 68), " 21.01. x                   ");
    EXPECT_EQ(Row(14, 41, 68), std::string(28, ' '));

    Open({15, 1, 1993}, {KeyF5, KeyF5, KeyF5});
    EXPECT_EQ(Row(9, 41, 68) + Row(11, 41, 68), holidays);

    // A month without notes shows its holidays and takes F5 no longer.
    Open({15, 1, 1993}, {KeyF5, KeyDown});
    EXPECT_EQ(Row(9, 41, 68), "     F E I E R T A G E      ");
    EXPECT_EQ(Row(24).find("Notizen"), std::string::npos);
}

// The notes are read into the same place month after month and opening after opening: a
// month shows only its own, and a file another program changed shows as it is now.
TEST_F(NotesInMonthlyCalendar, EachMonthShowsOnlyItsOwnNotesAsTheFileIsNow) {
    dir_.Write("FEIERTAG.DAT", Holidays);
    std::string full = "Titel\r\nKopf\r\n";
    for (int day = 1; day <= 31; ++day) full += (day < 10 ? "0" : "") + std::to_string(day) + "a\\b\\c\r\n";
    dir_.Write(" 11993.DAT", full);
    dir_.Write(" 21993.DAT", "Titel\r\nKopf\r\n03Zahnarzt\r\n");
    Open({15, 1, 1993});
    EXPECT_EQ(Row(12, 16, 38),
              "  4\x04 5\x04 6\x04 7\x04 8\x04 9\x04"
              "10\x04 ");
    Open({15, 1, 1993}, {KeyDown, KeyF5});
    EXPECT_EQ(Row(11, 16, 38), "  1  2  3\x04 4  5  6  7  ");
    EXPECT_EQ(Row(11, 41, 68), " 03.02. Zahnarzt            ");
    EXPECT_EQ(Row(12, 41, 68), std::string(28, ' '));
    Open({15, 1, 1993}, {KeyDown, KeyDown});  // March has no file
    EXPECT_EQ(Row(11, 16, 38).find('\x04'), std::string::npos) << Row(11, 16, 38);
    EXPECT_EQ(Row(24).find("Notizen"), std::string::npos) << Row(24);

    // Another program writes January anew, of the same size: the next opening shows it.
    std::string changed = full;
    changed.replace(changed.find("05a"), 3, "05 ");
    changed.replace(changed.find("\\b\\c", changed.find("05 ")), 4, "    ");
    ASSERT_EQ(changed.size(), full.size());
    dir_.Write(" 11993.DAT", changed);
    Open({15, 1, 1993});
    EXPECT_EQ(Row(12, 16, 38),
              "  4\x04 5  6\x04 7\x04 8\x04 9\x04"
              "10\x04 ");
    dir_.Write(" 11993.DAT", "Titel\r\nKopf\r\n");
    Open({15, 1, 1993});
    EXPECT_EQ(Row(12, 16, 38), "  4  5  6  7  8  9 10  ");
}

TEST_F(NotesInMonthlyCalendar, OnePageWithoutNumber) {
    dir_.Write(" 51993.DAT", "Titel\r\nKopf\r\n05eins\r\n");
    Open({15, 5, 1993}, {KeyF5});
    EXPECT_EQ(Row(9, 41, 68), "       N O T I Z E N        ");
    EXPECT_EQ(Row(11, 41, 68), " 05.05. eins                ");
}

TEST_F(NotesInMonthlyCalendar, ADamagedFileIsSaidOnce) {
    dir_.Write(" 11993.DAT", "Titel\r\nKopf\r\n05eins\r\nkaputt\r\n");
    Open({15, 1, 1993});
    EXPECT_NE(Row(24).find(" 11993.DAT ist beschädigt   Zeile 4 übergangen"), std::string::npos) << Row(24);
    // What could be read is shown.
    EXPECT_EQ(Row(12, 16, 38), "  4  5\x04 6  7  8  9 10  ");
    Open({15, 1, 1993}, {' ', KeyDown, KeyUp});
    EXPECT_NE(Row(24).find("Notizen"), std::string::npos) << Row(24);
    EXPECT_EQ(Row(24).find("beschädigt"), std::string::npos);
}

}  // namespace
}  // namespace zelo
