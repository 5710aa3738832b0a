#include "help/help_source.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/files.h"
#include "help/help_file.h"

namespace zelo {
namespace {

using Lines = std::vector<std::string>;

TEST(HelpSource, ConvertsPagesToCp437) {
    const std::string text =
        "# comment\r\n"
        "@width 30\r\n"
        "@page 2 Titel\r\n"
        "Blättern ↓ ↑   \r\n"
        "# not shown\r\n"
        "\r\n"
        "  eingerückt\r\n"
        "\r\n"
        "\r\n"
        "@page 4\n"
        "x\n";
    HelpSource source;
    std::string error;
    ASSERT_TRUE(ParseHelpSource(text, source, error)) << error;
    EXPECT_EQ(30, source.width);
    ASSERT_EQ(5u, source.pages.size());
    EXPECT_EQ((Lines{std::string("Bl\x84ttern \x19 \x18"), "",
                     "  einger\x81"
                     "ckt"}),
              source.pages[2]);
    EXPECT_TRUE(source.pages[3].empty());
    EXPECT_EQ(Lines{"x"}, source.pages[4]);
}

TEST(HelpSource, RefusesFaultySources) {
    const std::string longPage = [] {
        std::string s = "@width 30\n@page 1\n";
        for (int i = 0; i < 121; ++i) s += "z\n";
        return s;
    }();
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"@page 1\nx\n", "line 1: @width must come before the first page"},
        {"x\n", "line 1: text before the first @page"},
        {"@width 20\n", "line 1: width must lie in 21..75"},
        {"@width 76\n", "line 1: width must lie in 21..75"},
        {"@width 30\n@width 30\n", "line 2: @width must come once, before the pages"},
        {"@width abc\n", "line 1: @width needs a number"},
        {"@width 30\n@page 0\n", "line 2: @page needs a number 1..999"},
        {"@width 30\n@page 1000\n", "line 2: @page needs a number 1..999"},
        {"@width 30\n@page x\n", "line 2: @page needs a number 1..999"},
        {"@width 30\n@page 1\na\n@page 1\nb\n", "line 4: page 1 given twice"},
        {"@width 30\n@page 1\n\n\n@page 2\nb\n", "line 2: page 1 has no text"},
        {"@width 21\n@page 1\n" + std::string(22, 'a') + "\n", "line 3: line longer than 21 characters"},
        {"@width 30\n@page 1\n5 €\n", "line 3: character outside code page 437 or a control character"},
        {"@width 30\n@page 1\na\tb\n", "line 3: character outside code page 437 or a control character"},
        {longPage, "line 2: page 1 longer than 120 lines"},
        {"", "line 0: no @width"},
    };
    for (const auto& c : cases) {
        HelpSource source;
        std::string error;
        EXPECT_FALSE(ParseHelpSource(c.text, source, error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
    }
}

// Every help context the program sets has its page, and the file the build ships is the
// compiled source.
TEST(HelpSource, ShippedHelpCoversEveryContext) {
    const auto text = ReadWholeFile(ZELO_TEST_DATA "/help/zelo_hilfe.txt");
    ASSERT_TRUE(text);
    HelpSource source;
    std::string error;
    ASSERT_TRUE(ParseHelpSource(*text, source, error)) << error;
    const std::string compiled = BuildHelpFile(source.width, source.pages);

    const auto shipped = ReadWholeFile(FindResourceFile("ZELO.HLP"));
    ASSERT_TRUE(shipped) << "ZELO.HLP was not built";
    EXPECT_EQ(compiled, *shipped) << "ZELO.HLP is older than its source";

    for (int context : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 22}) {
        const auto page = ReadHelpPage(*shipped, context);
        ASSERT_TRUE(page) << "no help page " << context;
        EXPECT_GE(page->lines.size(), 10u) << "page " << context;
        EXPECT_EQ(source.pages[context], page->lines) << "page " << context;
        for (const auto& line : page->lines) EXPECT_LE(static_cast<int>(line.size()), page->width);
    }
    EXPECT_EQ(70, source.width);
}

// Claims the program no longer bears out: settings are written when a dialog or the
// payment kinds are left, and every J/N question takes both cases and ESC.
TEST(HelpSource, ShippedHelpMakesNoOutdatedClaims) {
    const auto text = ReadWholeFile(ZELO_TEST_DATA "/help/zelo_hilfe.txt");
    ASSERT_TRUE(text);
    std::string flowing;  // lines joined, so a claim broken over two lines is found
    for (const char c : *text) {
        const char blank = c == '\n' ? ' ' : c;
        if (blank != ' ' || (!flowing.empty() && flowing.back() != ' ')) flowing += blank;
    }
    for (const char* claim : {"beim Programmende gespeichert", "werden beim Programmende in",
                              "wird beim Programmende in", "Nur die kleinen Buchstaben"})
        EXPECT_EQ(flowing.find(claim), std::string::npos) << claim;
}

// Where the terminal takes F10 for itself, the help names the other ways to the end.
TEST(HelpSource, ShippedHelpNamesTheWaysOutBesideF10) {
    const auto text = ReadWholeFile(ZELO_TEST_DATA "/help/zelo_hilfe.txt");
    ASSERT_TRUE(text);
    std::string flowing;
    for (const char c : *text) {
        const char blank = c == '\n' ? ' ' : c;
        if (blank != ' ' || (!flowing.empty() && flowing.back() != ' ')) flowing += blank;
    }
    for (const char* way : {"beenden Sie ZELO mit ESC im Hauptmenü", "Strg+C wie F10"})
        EXPECT_NE(flowing.find(way), std::string::npos) << way;
}

}  // namespace
}  // namespace zelo
