#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/month_notes.h"
#include "support/workdir.h"

namespace zelo {
namespace {

TEST(MonthNotesFile, WhatIsWrongIsNamedByLine) {
    struct Case {
        std::string bytes;
        std::vector<int> skipped;
        bool moreLines;
    } cases[] = {
        {"Titel\r\nKopf\r\n05eins\r\n", {}, false},
        {"", {}, false},
        {"Titel\r\nKopf\r\n\r\n05eins\r\n   \r\n", {}, false},  // empty lines are no damage
        {"Titel\r\nKopf\r\n32falsch\r\n05eins\r\n00null\r\nxxText\r\n", {3, 5, 6}, false},
        {"Titel\nKopf\n 7sieben\nx7 Text\n", {4}, false},
    };
    // The 32nd day line is not read; that it is there is said.
    std::string longFile = "Titel\r\nKopf\r\n";
    for (int i = 0; i < 31; ++i) longFile += "01eins\r\n";
    const std::string withMore = longFile + "02zwei\r\n";
    const std::string withEmptyMore = longFile + "\r\n\r\n";
    for (const Case& c : cases) {
        const MonthNotesRead read = ReadMonthNotes(c.bytes);
        EXPECT_EQ(read.skippedLines, c.skipped) << c.bytes;
        EXPECT_EQ(read.moreLines, c.moreLines) << c.bytes;
        EXPECT_EQ(read.Damaged(), !c.skipped.empty() || c.moreLines) << c.bytes;
    }
    EXPECT_FALSE(ReadMonthNotes(longFile).Damaged());
    EXPECT_TRUE(ReadMonthNotes(withMore).moreLines);
    EXPECT_EQ(ReadMonthNotes(withMore).notes.days[2][0], "");
    EXPECT_FALSE(ReadMonthNotes(withEmptyMore).Damaged());

    EXPECT_EQ(MonthNotesDamageText(" 52027.DAT", ReadMonthNotes("T\nK\nxx\n")),
              "{  52027.DAT ist besch\x84"
              "digt }  Zeile 3 \x81"
              "bergangen");
    EXPECT_EQ(MonthNotesDamageText("X", ReadMonthNotes("T\nK\nx\n\nx\nx\nx\nx\n01a\n")),
              "{ X ist besch\x84"
              "digt }  Zeilen 3, 5, 6, 7 und 1 weitere \x81"
              "bergangen");
    EXPECT_EQ(MonthNotesDamageText("X", ReadMonthNotes(withMore)),
              "{ X ist besch\x84"
              "digt }  ab Zeile 34 nicht gelesen");
    EXPECT_EQ(MonthNotesDamageText("X", ReadMonthNotes("T\nK\nxx\n" + longFile.substr(13))),
              "{ X ist besch\x84"
              "digt }  Zeile 3 \x81"
              "bergangen, ab Zeile 34 nicht gelesen");
}

// One read after another into the same notes, as the monthly calendar reads its months: each
// gives what a fresh read gives, and nothing of the file before stays.
TEST(MonthNotesFile, ReadIntoAnEarlierReadLeavesNothingOfIt) {
    std::string full = "Titel\r\nKopf  \r\n";
    for (int day = 1; day <= 31; ++day)
        full += (day < 10 ? "0" : "") + std::to_string(day) + "erste Zeile\\zweite Zeile\\dritte Zeile\r\n";
    const std::string files[] = {
        full + "#ICS 0123456789abcdef 01 10\r\n02mehr\r\n",
        "T\r\nK\r\n 7sieben\r\nxx\r\n08\\zwei\r\n",
        "",
        "nur Titel",
        "M\xC3\xBCller\r\nKopf\r\n05Zahnarzt Dr. M\xC3\xBCller\r\n",  // UTF-8
        "M\x81ller\r\nKopf\r\n05Zahnarzt Dr. M\x81ller\r\n",          // CP437
        "\xEF\xBB\xBFTitel\nKopf\n5 f\xC3\xBCnf\n",
        full,
    };
    MonthNotesRead read;
    for (const std::string& file : files) {
        ReadMonthNotes(file, read);
        const MonthNotesRead fresh = ReadMonthNotes(file);
        EXPECT_EQ(read.notes.title, fresh.notes.title) << file;
        EXPECT_EQ(read.notes.heading, fresh.notes.heading) << file;
        EXPECT_EQ(read.notes.days, fresh.notes.days) << file;
        EXPECT_EQ(read.notes.importRecords, fresh.notes.importRecords) << file;
        EXPECT_EQ(read.skippedLines, fresh.skippedLines) << file;
        EXPECT_EQ(read.moreLines, fresh.moreLines) << file;
        EXPECT_EQ(read.firstUnreadLine, fresh.firstUnreadLine) << file;
    }
    // What a fresh read gives, written out.
    ReadMonthNotes(files[0], read);
    ReadMonthNotes(files[1], read);
    EXPECT_EQ(read.notes.title, "T");
    EXPECT_EQ(read.notes.days[7], (DayNotes{"sieben", "", ""}));
    EXPECT_EQ(read.notes.days[8], (DayNotes{"", "zwei", ""}));
    EXPECT_EQ(read.notes.days[1], DayNotes{});
    EXPECT_TRUE(read.notes.importRecords.empty());
    EXPECT_EQ(read.skippedLines, std::vector<int>{4});
    EXPECT_FALSE(read.moreLines);
    ReadMonthNotes(files[4], read);
    EXPECT_EQ(read.notes.days[5][0], "Zahnarzt Dr. M\x81ller");
    EXPECT_TRUE(ReadMonthNotes(files[0]).moreLines);
}

TEST(MonthNotesFile, DaysWithNotes) {
    const MonthNotes notes = ParseMonthNotes("T\r\nK\r\n05  \\ \\\r\n06\\\\x\r\n07a\r\n");
    EXPECT_FALSE(notes.HasNotes(5));  // blanks only
    EXPECT_TRUE(notes.HasNotes(6));
    EXPECT_TRUE(notes.HasNotes(7));
    EXPECT_FALSE(notes.HasNotes(8));
    EXPECT_FALSE(notes.HasNotes(0));
    EXPECT_FALSE(notes.HasNotes(32));
    EXPECT_FALSE(notes.Empty());
    EXPECT_TRUE(ParseMonthNotes("T\r\nK\r\n05  \r\n").Empty());
}

TEST(MonthNotesFile, WrittenAsTheFormatAndReadBackTheSame) {
    MonthNotes notes;
    notes.title = "Notizen Mai 2027";
    notes.heading = "Termine";
    notes.days[1] = {"Neujahr", "", ""};
    notes.days[5] = {"09:30 Zahnarzt", "Anruf Oma", ""};
    notes.days[17] = {"", "", "dritte"};
    notes.days[20] = {"   ", "", ""};  // blanks only: no day line
    notes.days[31] = {std::string(39, 'a'), std::string(39, 'b'), std::string(39, 'c')};
    const std::string expected =
        "Notizen Mai 2027\r\nTermine\r\n"
        "01Neujahr\r\n"
        "0509:30 Zahnarzt\\Anruf Oma\r\n"
        "17\\\\dritte\r\n"
        "31" +
        std::string(39, 'a') + "\\" + std::string(39, 'b') + "\\" + std::string(39, 'c') + "\r\n";
    EXPECT_EQ(MonthNotesFileText(notes), expected);
    const MonthNotesRead back = ReadMonthNotes(expected);
    EXPECT_FALSE(back.Damaged());
    EXPECT_EQ(back.notes.title, notes.title);
    EXPECT_EQ(back.notes.heading, notes.heading);
    for (int day : {1, 5, 17, 31}) EXPECT_EQ(back.notes.days[day], notes.days[day]) << day;
    EXPECT_EQ(back.notes.days[20], DayNotes{});
    EXPECT_EQ(MonthNotesFileText(MonthNotes{}), "\r\n\r\n");
}

TEST(MonthNotesFile, DayTextsReadBackTheSame) {
    const std::string a39(39, 'a'), b39(39, 'b');
    struct Case {
        DayNotes notes;
        std::string text;
    } cases[] = {
        {{"eins", "", ""}, "eins"},
        {{"eins", "zwei", ""}, "eins\\zwei"},
        {{"", "zwei", ""}, "\\zwei"},
        // Without the closing backslash the reader would take the last character as the third line.
        {{a39, b39, ""}, a39 + "\\" + b39 + "\\"},
        {{a39 + "x", "", ""}, a39 + "x\\"},            // a long first line stays whole, as the reader takes it
        {{"a\\b", "c\\d", "e\\f"}, "a/b\\c/d\\e\\f"},  // only the last line may hold a backslash
        {{"a", b39 + "zu lang", ""}, "a\\" + b39},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinNoteText(c.notes), c.text) << c.text;
        DayNotes expected = c.notes;
        for (int k = 0; k < 2; ++k) std::replace(expected[k].begin(), expected[k].end(), '\\', '/');
        if (expected[1].size() > 39) expected[1].resize(39);
        EXPECT_EQ(SplitNoteText(JoinNoteText(c.notes)), expected) << c.text;
    }
}

TEST(MonthNotesFile, FoundAsThePrintoutLooksItUp) {
    const test::WorkDir dir;
    EXPECT_EQ(FindMonthNotesFile(5, 2027), "");
    EXPECT_EQ(MonthNotesFileToWrite(5, 2027), " 52027.DAT");
    dir.Write("052027.DAT", "T\r\nK\r\n");
    EXPECT_EQ(FindMonthNotesFile(5, 2027), "052027.DAT");
    EXPECT_EQ(MonthNotesFileToWrite(5, 2027), "052027.DAT");
    dir.Write(" 52027.DAT", "T\r\nK\r\n");
    EXPECT_EQ(FindMonthNotesFile(5, 2027), " 52027.DAT");  // the name as built comes first
    EXPECT_EQ(MonthNotesFileToWrite(12, 2027), "122027.DAT");
}

}  // namespace
}  // namespace zelo
