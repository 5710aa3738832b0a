// A walk through the program's screens in English, each beside the German run of the same
// keys: a word of the English screen that stands on the German one too, and is neither a word
// of an English translation nor of the files the walk reads, is a German text left over.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/functions.h"
#include "base/language.h"
#include "base/translation.h"
#include "support/languages.h"
#include "support/program.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::KeyScript;

// Holiday names, payment kinds and descriptions the same in both languages.
constexpr std::string_view Holidays =
    "\"Alpha             \",\"F\",\"1\",\" 1\"\r\n"
    "\"Beta              \",\"O\",\"1\",\"MO\"\r\n"
    "\"Gamma             \",\"F\",\"25\",\"12\"\r\n"
    "\"ENDE\"\r\n";
constexpr std::string_view DueDates =
    "\"01.01.2026\",\"1M\",\"ABC\",\"100,00\",\"Delta\"\r\n"
    "\"15.03.2026\",\"J\",\"XYZ\",\"20,50\",\"Epsilon\"\r\n"
    "\"ENDE\"\r\n";
// The program's own names and the keys' names, which no language changes.
constexpr std::string_view OwnNames =
    "ZELO FEIERTAG FAELLIG ZELOPAR DRUDEF DAT HLP LPT ENTER ESC SPACE DEL HOME Home PgUp PgDn";

// The words of a UTF-8 text: runs of letters (German ones too), two or more.
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (word.size() >= 2) words.insert(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += static_cast<char>(c);
        } else if (c == 0xC3 && i + 1 < text.size() &&
                   std::string_view("\x84\x96\x9C\xA4\xB6\xBC\x9F").find(text[i + 1]) != std::string_view::npos) {
            word += text.substr(i, 2);  // Ä Ö Ü ä ö ü ß
            ++i;
        } else {
            flush();
        }
    }
    flush();
    return words;
}

// Every word of the English translations in the catalog's source.
std::set<std::string> EnglishWords() {
    std::ifstream po(std::string(ZELO_TEST_SOURCE_DIR) + "/../po/en.po");
    std::set<std::string> words;
    std::string line;
    bool inMsgstr = false;
    while (std::getline(po, line)) {
        if (line.rfind("msgstr ", 0) == 0) inMsgstr = true;
        else if (line.rfind("msgid ", 0) == 0 || line.empty()) inMsgstr = false;
        if (!inMsgstr) continue;
        const std::set<std::string> found = Words(line.substr(line.find('"')));
        words.insert(found.begin(), found.end());
    }
    return words;
}

struct Walk {
    const char* screen;
    KeyScript keys;  // from the main menu
};

class EnglishWalk : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir_.Write("FEIERTAG.DAT", std::string(Holidays));
        dir_.Write("FAELLIG.DAT", std::string(DueDates));
    }
    void TearDown() override {
        Functions() = DefaultFunctions();
        SetLanguage(Language::German);
        UseCatalogFile("");
        ScreenTest::TearDown();
    }
    // The screen the program shows after the keys, started in the language.
    test::ScreenDump Run(Language language, const KeyScript& keys) {
        ScreenTest::SetUp();
        SetTodayForTesting({20, 5, 2026});
        Functions() = DefaultFunctions();
        UseCatalogFile(ZELO_TEST_CATALOG);
        Type(keys);
        test::RunProgramWith(language == Language::English ? "/SPRACHE=EN" : "/SPRACHE=DE");
        SetLanguage(Language::German);
        return test::DumpScreen();
    }
    test::WorkDir dir_;
};

TEST_F(EnglishWalk, NoGermanWordIsLeftAndNoFrameMovesOnAnyScreen) {
    const Walk walks[] = {
        {"main menu", {}},
        {"yearly calendar", {KeyEnter}},
        {"monthly calendar", {KeyDown, KeyEnter}},
        {"calculations", {KeyDown, KeyDown, KeyEnter}},
        {"a calculation", {KeyDown, KeyDown, KeyEnter, '4', "01.01.2026", KeyEnter, "31.03.2026", KeyEnter}},
        {"vacation planner", {KeyDown, KeyDown, KeyDown, KeyEnter}},
        {"vacation plan",
         {KeyDown, KeyDown, KeyDown, KeyEnter, "5", KeyEnter, "01.04.2026", KeyEnter, "30.04.2026", KeyEnter, '1'}},
        {"payment schedule", {KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}},
        {"payment schedule, a quarter", {KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter, KeyF4}},
        {"payment schedule, pay days", {KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter, KeyF3, KeyF8}},
        {"payment kinds", {KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter, KeyF6}},
        {"file editor menu", {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}},
        {"configuration menu", {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}},
        {"information", {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}},
        {"help viewer", {KeyF1}},
        {"end question", {KeyEsc}},
    };
    std::set<std::string> allowed = EnglishWords();
    ASSERT_FALSE(allowed.empty()) << "no English words read from po/en.po";
    // The files' words, and what a popup leaves of them beside itself.
    for (const std::string_view data : {Holidays, DueDates, OwnNames})
        for (const std::string& word : Words(std::string(data)))
            for (std::size_t first = 0; first + 2 <= word.size(); ++first) allowed.insert(word.substr(first));
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.screen);
        const test::ScreenDump german = Run(Language::German, walk.keys);
        const test::ScreenDump english = Run(Language::English, walk.keys);
        const std::set<std::string> germanWords = Words(german.Text());
        std::string leftovers;
        for (const std::string& word : Words(english.Text()))
            if (germanWords.count(word) && !allowed.count(word)) leftovers += " " + word;
        EXPECT_TRUE(leftovers.empty()) << "German words left on the English screen:" << leftovers << "\n"
                                       << english.Text();
        EXPECT_NE(german.Text(), english.Text()) << "the walk showed the same screen in both languages";
        // Every frame, box and column line stands where the German screen has it.
        EXPECT_TRUE(test::SameFrame(german, english));
    }
}

}  // namespace
}  // namespace zelo
