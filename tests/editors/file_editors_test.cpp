/*
 * Plays whole sessions with the holiday, due-date and payment kind editors and their menu, and
 * checks the files, settings, screen rows and beeps they leave. A test first lays out its file,
 * then queues all the keys, and then runs the editor, which takes them one by one. Finishes tells
 * how the run ended: true when the editor returned, false when it was still waiting after the last
 * key, which is how a question or message is held on the screen to be read. Several tests run an
 * editor more than once on the same file, so what one run saved, or left alone, is the start of
 * the next. The due-date file is also loaded and saved directly, with no screen between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/holiday_file.h"
#include "editor_test.h"
#include "editors/due_date_file.h"
#include "editors/editors.h"
#include "formats/payment_kinds.h"
#include "ui/keys.h"
#include "ui/payment_kind_menu.h"

namespace zelo {
namespace {

class FileEditors : public test::EditorTest {
protected:
    void Type(std::string_view text) { Keys().Type(text); }
};

// One line of the holiday file, quoted and ended with CR LF. The parts go in as given, so an
// expected saved line must bring its own padding: the editor writes names 18 characters wide, "K1"
// with 16 blanks behind it.
std::string Rule(const char* name, const char* letter, const char* a, const char* b) {
    return std::string("\"") + name + "\",\"" + letter + "\",\"" + a + "\",\"" + b + "\"\r\n";
}

// The six rules are written in mixed order, one for each letter. Saving groups them by letter,
// small letters before capitals, and the values of the untouched rules must come through
// unchanged.
TEST_F(FileEditors, HolidayRulesAreSavedInLetterOrder) {
    dir_.Write("FEIERTAG.DAT", Rule("O1", "O", "0", "SO") + Rule("f1", "f", "1", "5") + Rule("K1", "K", "-1", "MI") +
                                   Rule("o1", "o", "7", "SO") + Rule("F1", "F", "25", "12") +
                                   Rule("k1", "k", "0", "SO") + "\"ENDE\"\r\n");
    Keys().Type(KeyLeft);  // a change, so that leaving saves: O1 on Mondays
    Keys().Type(KeyEnter);
    Enter("MO");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    const std::string saved = dir_.Read("FEIERTAG.DAT");
    // 25 characters reach just past the letter: the name with its quotes is 20, a comma, the
    // quoted letter 3, and a comma.
    EXPECT_EQ(saved.substr(0, 25), "\"o1                \",\"o\",");
    std::string order;
    // Collects the letter of each rule. The first "," of a line, quotes included, ends the name,
    // so the letter is three characters on; the search then jumps to the line's end to pass over
    // the other fields. The "ENDE" line has no such separator and ends the loop.
    for (std::size_t at = 0; (at = saved.find("\",\"", at)) != std::string::npos; at = saved.find('\n', at))
        order += saved[at + 3];
    EXPECT_EQ(order, "okfOKF");
    EXPECT_NE(saved.find(Rule("K1                ", "K", "-1", "MI")), std::string::npos);
    EXPECT_NE(saved.find(Rule("F1                ", "F", "25", "12")), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 8), "\"ENDE\"\r\n");
    EXPECT_EQ(runState.helpContext, HelpPages::HolidayEditor);
    // The title is still in row 3 after the editor has returned.
    EXPECT_EQ(Row(3).find("FEIERTAGSDATEI BEARBEITEN") != std::string::npos, true);
}

// The table holds 200 rules. F2 on a full one beeps and opens no input, so the next Esc leaves the
// editor at once.
TEST_F(FileEditors, HolidayEditorRefusesATwoHundredFirstRule) {
    std::string file;
    for (int i = 1; i <= 200; ++i) file += Rule(("R" + std::to_string(i)).c_str(), "F", "1", "1");
    dir_.Write("FEIERTAG.DAT", file + "\"ENDE\"\r\n");
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(Keys().beeps, 1);
    // The names in this file are unpadded, and a save would widen them to 18 characters, so equal
    // bytes mean that no save took place.
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), file + "\"ENDE\"\r\n");  // nothing added, nothing written
}

// Reading stops at a name that begins with ENDE, in small letters too. Such a name would lose its
// own rule and those after it, so the first input is refused with a beep and the name asked again.
TEST_F(FileEditors, HolidayNamesReadBackAsTyped) {
    dir_.Write("FEIERTAG.DAT", Rule("Neujahr", "F", "1", "1") + Rule("Silvester", "f", "31", "12") + "\"ENDE\"\r\n");
    Keys().Type(KeyEnter);
    Enter("endspiel");    // refused: the file would end here when read again
    Enter("  Endspiel");  // kept with its blanks, which keep the file going
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(Keys().beeps, 1);
    const std::string saved = dir_.Read("FEIERTAG.DAT");
    HolidayRules back;
    // The saved text goes through the program's own reader, as the text alone would not show
    // whether reading stops at the new name.
    ParseHolidayRules(saved, back);
    ASSERT_EQ(back.count, 2) << saved;
    // Rules count from 1. Silvester was second in the file but is first here, because its small f
    // is saved before the capital F.
    EXPECT_EQ(back.rules[1].name, "Silvester         ");
    EXPECT_EQ(back.rules[2].name, "  Endspiel        ");
    // Every other name is written without its leading blanks, as before.
    EXPECT_NE(saved.find("\"Silvester "), std::string::npos);
}

// A rule must name a day: the field that would make it name none is refused with the reason
// and asked again. 29.02. is a real day (of leap years).
TEST_F(FileEditors, HolidayEditorRefusesRulesThatNameNoDay) {
    // Each case is typed twice: up to the refusal, to read the message, and then again with the
    // correction.
    struct Case {
        std::vector<const char*> typed;  // letter and fields up to the refused one
        const char* message;
        std::vector<const char*> fixed;  // the refused field again and the rest
        std::string saved;
    } cases[] = {
        {{"F", "31", "2"}, "Kein Datum: Tag 31, Monat 2", {"3"}, Rule("Tag               ", "F", "31", " 3")},
        {{"F", "32"}, "Kein Datum: Tag 32", {"29", "2"}, Rule("Tag               ", "F", "29", " 2")},
        {{"f", "5", "13"}, "Kein Datum: Tag 5, Monat 13", {"12"}, Rule("Tag               ", "f", "5", "12")},
        {{"o", "60"},
         "420 Tage nach Ostern: mehr als ein Jahr",
         {"6", "DO"},
         Rule("Tag               ", "o", "6", "DO")},
        {{"K", "-52", "-3"},
         "368 Tage vor dem 1. Advent: mehr als ein Jahr",
         {"SO"},
         Rule("Tag               ", "K", "-52", "SO")},
    };
    for (const Case& c : cases) {
        // Types a new rule into a missing file, as far as the field to be refused. The keys end
        // there, which leaves the message on the screen.
        auto typeRule = [&] {
            Keys().Type(KeyEsc);  // "nicht vorhanden": an empty table
            Keys().Type('x');     // the first rule
            Enter("Tag");
            for (const char* field : c.typed) Enter(field);
        };
        // The case before has saved a file. With it in place there would be no message to take the
        // first Esc, and the keys would go astray.
        std::remove("FEIERTAG.DAT");
        typeRule();
        EXPECT_FALSE(Finishes(HolidayFileEditor));
        EXPECT_NE(Row(24).find(c.message), std::string::npos) << Row(24);
        Keys().ClearScript();

        // The run above was abandoned at the message, so the whole rule has to be typed again from
        // the start.
        typeRule();
        // This key goes to the message alone and is not part of the field.
        Keys().Type('x');  // the message: the field is asked again
        for (const char* field : c.fixed) Enter(field);
        Keys().Type(KeyEsc);
        EXPECT_TRUE(Finishes(HolidayFileEditor)) << c.message;
        EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), c.saved + "\"ENDE\"\r\n") << c.message;
        Keys().ClearScript();
    }
}

// With 202 rules two don't fit the table. Loading gives notice of it, but the choice comes at
// saving: any answer but yes drops the change and keeps the long file as it was.
TEST_F(FileEditors, ALongHolidayFileIsCutOnlyWhenTheUserAgrees) {
    std::string file;
    for (int i = 1; i <= 202; ++i) file += Rule(("R" + std::to_string(i)).c_str(), "F", "1", "1");
    file += "\"ENDE\"\r\n";
    dir_.Write("FEIERTAG.DAT", file);
    // Two steps right lead from the name past the letter to the first value, where "1" becomes
    // "2". Without a real change the editor would leave without asking.
    const auto changeFirstRule = [&] {
        Keys().Type(KeyRight);
        Keys().Type(KeyRight);
        Keys().Type(KeyEnter);
        Enter("2");
    };
    Keys().Type('x');  // the notice on loading
    changeFirstRule();
    Keys().Type(KeyEsc);
    Keys().Type('n');  // keep the old file
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), file);

    // The same session without an answer, so that the question stays in row 24 to be read.
    Keys().Type('x');
    changeFirstRule();
    Keys().Type(KeyEsc);
    EXPECT_FALSE(Finishes(HolidayFileEditor));
    EXPECT_NE(Row(24).find("Regeln nach der 200. gehen verloren"), std::string::npos) << Row(24);

    Keys().Type('x');
    Keys().Type(KeyEsc);  // unchanged: nothing to save, nothing asked
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), file);

    Keys().Type('x');
    changeFirstRule();
    Keys().Type(KeyEsc);
    Keys().Type(KeyEsc);  // "N" as well
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), file);

    // Yes is taken as a capital too; the other answers above were 'n' and Esc.
    Keys().Type('x');
    changeFirstRule();
    Keys().Type(KeyEsc);
    Keys().Type('J');
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    const std::string saved = dir_.Read("FEIERTAG.DAT");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 201);  // 200 rules and "ENDE"
}

// The files break off inside a name, just after the opening quote of the last field, and after a
// whole rule but before "ENDE". The notice counts complete rules, so a half one is left out, and a
// single one is told as "1 Regel".
TEST_F(FileEditors, ADamagedHolidayFileIsToldOnLoading) {
    const std::string good = Rule("Neujahr", "F", "1", "1") + Rule("Ostern", "O", "0", "SO");
    struct Case {
        std::string file;
        const char* notice;
    } cases[] = {
        {good + "\"Weihnach", "FEIERTAG.DAT ist beschädigt   2 Regeln gelesen"},
        {good + Rule("Silvester", "F", "31", "12").substr(0, 22), "FEIERTAG.DAT ist beschädigt   2 Regeln gelesen"},
        {Rule("Neujahr", "F", "1", "1"), "FEIERTAG.DAT ist beschädigt   1 Regel gelesen"},
    };
    for (const Case& c : cases) {
        // The first run stops at the notice to read it. The second passes it with a key and
        // leaves, and must not write, or what remains of the damaged text would be lost.
        dir_.Write("FEIERTAG.DAT", c.file);
        EXPECT_FALSE(Finishes(HolidayFileEditor));
        EXPECT_NE(Row(24).find(c.notice), std::string::npos) << c.file << "\n" << Row(24);
        Keys().Type('x');
        Keys().Type(KeyEsc);  // nothing changed: the file stays as it is
        EXPECT_TRUE(Finishes(HolidayFileEditor));
        EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), c.file);
    }
    // The same two rules with their end mark: one Esc is enough to leave, so no notice stood in
    // the way.
    dir_.Write("FEIERTAG.DAT", good + "\"ENDE\"\r\n");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor)) << "a whole file asks nothing";
}

// Without a file the first Esc answers the message about it and the second leaves the empty table.
// No file may come of that, as the second half needs it missing again.
TEST_F(FileEditors, HolidayEditorWritesNothingForAnEmptyTableAndANewFileForANewRule) {
    Keys().Type(KeyEsc);  // "nicht vorhanden": start with an empty table
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    EXPECT_FALSE(dir_.Exists("FEIERTAG.DAT"));

    Keys().Type(KeyEsc);
    Keys().Type('x');  // any key opens the first rule
    Enter("Neujahr");
    Enter("F");
    Enter("1");
    Enter("1");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    // The second value is written two wide and right-aligned, " 1", while the first stays "1".
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Rule("Neujahr           ", "F", "1", " 1") + "\"ENDE\"\r\n");
}

// Each refused date leaves the start date field open, so the next one can be typed straight after
// it. The lone "0" is refused as well, not taken for an empty field.
TEST_F(FileEditors, ADueDateWithDayOrMonthZeroIsRefused) {
    Keys().Type(KeyEsc);  // no file yet
    Keys().Type(KeyF2);
    for (const char* refused : {"00.00.0000", "0.3.2027", "5.0.2027", "0"}) Enter(refused);
    Enter("1.3.2027");
    Enter("J");
    Enter("A");
    Enter("1");
    // An empty description is allowed and is saved as "".
    Keys().Type(KeyEnter);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(DueDateFileEditor));
    EXPECT_EQ(Keys().beeps, 1 + 4);  // the message of the missing file, then each refusal
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), "\"01.03.2027\",\"J\",\"A\",\"1,00\",\"\"\r\n\"ENDE\"\r\n");
}

// A day past the end of its month runs on into the next: February 1992 had 29 days, so the 31st
// becomes 2 March. Periods and kinds are put in capitals and amounts get two decimals.
TEST_F(FileEditors, DueDateFieldsAreConvertedAsTyped) {
    Keys().Type(KeyEsc);  // no file yet
    Keys().Type(KeyF2);
    Enter("31.02.1992");
    Enter("3m");
    Enter("ab");
    Enter("12");
    Enter("Miete");
    Keys().Type(KeyF2);
    Enter("1.1.1993");  // completed
    Enter("J");
    Enter(" ");  // blank: the kind stays empty
    Enter("7,5");
    Keys().Type(KeyEnter);  // no description
    Keys().Type(KeyF2);
    Enter("15.03.2026");  // a year without a 9 in it
    Enter("1M");
    Enter(" ");
    Enter("1");
    Keys().Type(KeyEnter);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(DueDateFileEditor));
    // The first entry as the table shows it: the kind right-aligned in 3 columns, the amount in 8,
    // the description filled up with blanks. \xb3 is the vertical line in CP437.
    EXPECT_EQ(Video().RowText(9, 5, 76),
              "02.03.1992 \xb3  3M \xb3  AB \xb3    12,00 \xb3 Miete" + std::string(31, ' '));
    // The padding of the table is not saved: " AB" becomes "AB" and the amount loses its leading
    // blanks. An empty kind is the exception and is written as one blank.
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"),
              "\"02.03.1992\",\"3M\",\"AB\",\"12,00\",\"Miete\"\r\n"
              "\"01.01.1993\",\"J\",\" \",\"7,50\",\"\"\r\n"
              "\"15.03.2026\",\"1M\",\" \",\"1,00\",\"\"\r\n"
              "\"ENDE\"\r\n");
    EXPECT_EQ(runState.helpContext, HelpPages::DueDateEditor);
}

// A year must have two or four digits; two are taken as 20xx, so 27 gives 2027. A missing year, or
// one of one or three digits, is refused, and so is a day of three digits.
TEST_F(FileEditors, DueDateEditorCompletesTheShortDateForms) {
    // What the start date field shows after Enter; nullptr: refused, the field typed again.
    const std::pair<const char*, const char*> cases[] = {
        {"15.2.27", "15.02.2027"}, {"1.1.27", "01.01.2027"}, {"1.12.1999", "01.12.1999"}, {"29.2.28", "29.02.2028"},
        {"1.1", nullptr},          {"1.1.2", nullptr},       {"123.1.27", nullptr},       {"1.1.202", nullptr},
    };
    // An empty but existing file: a missing one would bring up a message that beeps and takes a
    // key, and the beeps counted below must come from the date alone.
    dir_.Write("FAELLIG.DAT", "\"ENDE\"\r\n");
    for (const auto& [typed, shown] : cases) {
        Keys().Type(KeyF2);
        Enter(typed);
        // The run is dropped in the middle of the entry, so nothing is saved and the next date
        // again goes into the first table row, row 9.
        EXPECT_FALSE(Finishes(DueDateFileEditor)) << typed;
        EXPECT_EQ(Keys().beeps, shown ? 0 : 1) << typed;
        if (shown) {
            EXPECT_EQ(Video().RowText(9, 5, 14), shown) << typed;
        } else {
            EXPECT_NE(Row(20).find("Neuer Datensatz"), std::string::npos) << typed;
        }
        // Keys and beeps carry over from run to run, so both are cleared before the next date.
        Keys().ClearScript();
        Keys().beeps = 0;
    }
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), "\"ENDE\"\r\n");
}

// The entries are not in date order, and must come back in the order of the file.
TEST_F(FileEditors, DueDateFileRoundTripKeepsTheTableOrder) {
    // In CP437, as the editor writes it (a UTF-8 file is read, and then written, in CP437).
    const std::string file = Utf8ToCp437(
        "\"15.12.1992\",\"1M\",\"MIE\",\"1250,00\",\"Miete, Büro\"\r\n"
        "\"01.01.1992\",\"J\",\" \",\"100,00\",\"\"\r\n"
        "\"10.03.1992\",\"12M\",\"ST\",\"5,50\",\"Steuer\"\r\n"
        "\"ENDE\"\r\n");
    dir_.Write("FAELLIG.DAT", file);
    RecordTable table = CreateDueDateTable();
    const int count = LoadDueDateFile("FAELLIG.DAT", table);
    ASSERT_EQ(count, 3);
    // Fields are addressed by entry and column, both from 1, and are held at full width: 8 for the
    // amount, 3 for the kind, 35 for the description.
    EXPECT_EQ(table.Field(1, 4), " 1250,00");
    EXPECT_EQ(table.Field(1, 3), "MIE");
    EXPECT_EQ(table.Field(2, 3), "   ");
    EXPECT_EQ(table.Field(3, 2), "12M");
    EXPECT_EQ(table.Field(1, 5).size(), 35u);
    // With the old file gone, the text read below can only come from the save.
    std::remove("FAELLIG.DAT");
    EXPECT_EQ(SaveDueDateFile("FAELLIG.DAT", table, count), 0);
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), file);
    // An empty table leaves the file alone.
    EXPECT_EQ(SaveDueDateFile("FAELLIG.DAT", table, 0), 0);
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), file);
    // A quote in an unquoted field of a hand-made file would cut that field on saving.
    dir_.Write("FAELLIG.DAT", "01.01.1992,J,A\"B,1,Sagt \"Hallo\"\r\n\"ENDE\"\r\n");
    ASSERT_EQ(LoadDueDateFile("FAELLIG.DAT", table), 1);
    EXPECT_EQ(SaveDueDateFile("FAELLIG.DAT", table, 1), 0);
    // The double quotes have become single ones, so the quoted fields stay whole. The amount stays
    // "1": it gets its decimals when typed, not on loading or saving.
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), "\"01.01.1992\",\"J\",\"A'B\",\"1\",\"Sagt 'Hallo'\"\r\n\"ENDE\"\r\n");
}

// The due-date table holds 100 entries, so E101 doesn't fit. As with the holidays, the notice
// comes on loading and the question on saving, and only when something was changed.
TEST_F(FileEditors, ALongDueDateFileIsCutOnlyWhenTheUserAgrees) {
    std::string file;
    for (int i = 1; i <= 101; ++i) file += "\"01.01.1992\",\"J\",\"A\",\"1,00\",\"E" + std::to_string(i) + "\"\r\n";
    file += "\"ENDE\"\r\n";
    dir_.Write("FAELLIG.DAT", file);
    // One step left from the first column wraps round to the last, the description, so E1 becomes
    // "Neu".
    const auto changeFirstEntry = [&] {
        Keys().Type(KeyLeft);
        Keys().Type(KeyEnter);
        Enter("Neu");
    };
    Keys().Type(' ');  // the notice that only 100 entries are edited
    changeFirstEntry();
    Keys().Type(KeyEsc);
    EXPECT_FALSE(Finishes(DueDateFileEditor));
    EXPECT_NE(Row(24).find("Einträge nach dem 100. gehen verloren"), std::string::npos) << Row(24);
    Keys().ClearScript();

    Keys().Type(' ');
    changeFirstEntry();
    Keys().Type(KeyEsc);
    Keys().Type('n');
    EXPECT_TRUE(Finishes(DueDateFileEditor));
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), file);

    Keys().Type(' ');
    changeFirstEntry();
    Keys().Type(KeyEsc);
    Keys().Type('j');
    EXPECT_TRUE(Finishes(DueDateFileEditor));
    const std::string saved = dir_.Read("FAELLIG.DAT");
    // The cut falls exactly after the 100th entry.
    EXPECT_NE(saved.find("\"E100\""), std::string::npos);
    EXPECT_EQ(saved.find("\"E101\""), std::string::npos);
}

// Payment kinds are kept in the settings, from paramList[11] on, not in a file of their own. An
// entry is the kind, right-aligned in 3 characters, with its description directly behind: "ab" and
// "Abgaben" give " ABAbgaben".
TEST_F(FileEditors, PaymentKindsAreUpperCasedRightAlignedAndMoveUpOnDelete) {
    Keys().Type(KeyF2);
    Enter("mie");
    Enter("Wohnung");
    Keys().Type(KeyF2);
    Enter("ab");
    Enter("Abgaben");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(IdentifierFileEditor));
    EXPECT_EQ(settings.paramList[11], "MIEWohnung");
    EXPECT_EQ(settings.paramList[12], " ABAbgaben");
    EXPECT_EQ(settings.paramList[13], "");

    // The third kind is put in directly, so that deleting the first has two to move up. The slot
    // freed at the end must become empty, or " STSteuer" would stand there twice.
    settings.paramList[13] = " STSteuer";
    Keys().Type(KeyDel);
    Keys().Type('j');
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(IdentifierFileEditor));
    EXPECT_EQ(settings.paramList[11], " ABAbgaben");
    EXPECT_EQ(settings.paramList[12], " STSteuer");
    EXPECT_EQ(settings.paramList[13], "");
    EXPECT_EQ(runState.helpContext, HelpPages::PaymentKinds);
}

// The result counts the kinds from 1, with 0 for none, and is not an index into paramList. With no
// kinds defined, Esc gives 0.
TEST_F(FileEditors, ChoosePaymentKindOffersTheDefinedKinds) {
    Keys().Type(KeyEsc);
    EXPECT_EQ(ChoosePaymentKind(6, 5), 0);

    settings.paramList[11] = "MIEMiete";
    settings.paramList[12] = " STSteuer";
    settings.paramList[13] = "  AAuto";
    Keys().Type(KeyDown);
    Keys().Type(KeyDown);
    // The keys run out with the menu still open, so its rows can be read: "keine Auswahl" in row
    // 9, the three kinds in rows 10 to 12, and nothing from the empty slots after them.
    EXPECT_FALSE(Finishes([] { ChoosePaymentKind(6, 5); }));
    EXPECT_NE(Row(9).find("keine Auswahl"), std::string::npos);
    EXPECT_NE(Row(10).find(" MIE - Miete             "), std::string::npos);
    EXPECT_NE(Row(12).find("   A - Auto              "), std::string::npos);
    EXPECT_EQ(Row(13).find(" - "), std::string::npos);
    // The menu starts on "keine Auswahl", position 0, so two steps down reach the second kind,
    // which is in paramList[12] but is returned as 2.
    Keys().Type(KeyDown);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    EXPECT_EQ(ChoosePaymentKind(6, 5), 2);
}

// Counted outside the test, as the hook's lambda captures nothing; the test sets it to 0 before
// use.
int statusPanels = 0;

// The panel is drawn twice, for the menu's first showing and for its return from the editor. The
// help page must be the menu's again too, although the editor had set its own.
TEST_F(FileEditors, MenuComesBackAfterEachEditorUntilEsc) {
    statusPanels = 0;
    EditorMenuHooks().statusPanel = [] { ++statusPanels; };
    Keys().Type(KeyDown);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // " Kennungsdatei       "
    Keys().Type(KeyEsc);    // leaves the editor
    Keys().Type(KeyEsc);    // leaves the menu
    EXPECT_TRUE(Finishes([] { FileEditorMenu(14, 7); }));
    // The hook is global, so it is removed before the checks and doesn't go on counting in later
    // tests.
    EditorMenuHooks().statusPanel = nullptr;
    EXPECT_EQ(statusPanels, 2);
    EXPECT_EQ(runState.helpContext, HelpPages::FileEditorMenu);
}

}  // namespace
}  // namespace zelo
