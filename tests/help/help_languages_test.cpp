// The German and the English help file: the same pages for every help context, each line
// within the width, and the shipped files compiled from their sources.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/help_pages.h"
#include "base/settings.h"
#include "help/help_file.h"
#include "help/help_source.h"

namespace zelo {
namespace {

struct Language {
    bool english;
    const char* source;
};
constexpr Language Languages[] = {{false, "zelo_hilfe.txt"}, {true, "zelo_help_en.txt"}};

HelpSource ParsedSource(const char* name) {
    HelpSource source;
    const auto text = ReadWholeFile(std::string(ZELO_TEST_DATA "/help/") + name);
    EXPECT_TRUE(text) << name;
    std::string error;
    EXPECT_TRUE(text && ParseHelpSource(*text, source, error)) << name << ": " << error;
    return source;
}

std::set<int> PagesOf(const HelpSource& source) {
    std::set<int> pages;
    for (std::size_t k = 1; k < source.pages.size(); ++k)
        if (!source.pages[k].empty()) pages.insert(static_cast<int>(k));
    return pages;
}

// The text of a source with its lines joined by single blanks, so that a sentence broken
// over two lines is found.
std::string Flowing(const char* name) {
    const auto text = ReadWholeFile(std::string(ZELO_TEST_DATA "/help/") + name);
    std::string flowing;
    for (const char c : text.value_or("")) {
        const char blank = c == '\n' ? ' ' : c;
        if (blank != ' ' || (!flowing.empty() && flowing.back() != ' ')) flowing += blank;
    }
    return flowing;
}

TEST(HelpLanguages, BothFilesHaveThePagesOfEveryContext) {
    const HelpSource german = ParsedSource(Languages[0].source);
    const HelpSource english = ParsedSource(Languages[1].source);
    EXPECT_EQ(PagesOf(german), PagesOf(english));
    EXPECT_EQ(german.width, english.width);
    for (int context :
         {HelpPages::YearlyCalendar, HelpPages::MonthlyCalendar, HelpPages::DateCalculations,
          HelpPages::VacationPlanner, HelpPages::FileEditorMenu, HelpPages::Configuration, HelpPages::Information,
          HelpPages::ProgramEnd, HelpPages::PrinterProperties, HelpPages::PrinterCodes, HelpPages::HolidayEditor,
          HelpPages::DueDateEditor, HelpPages::PaymentSchedule, HelpPages::PaymentKinds, HelpPages::HolidayChooser,
          HelpPages::MonitorMenu, HelpPages::NotesEditor})
        EXPECT_TRUE(PagesOf(english).count(context)) << "no English page " << context;
    // No page is left in German.
    for (int page : PagesOf(english)) {
        if (page < static_cast<int>(german.pages.size())) {
            EXPECT_NE(german.pages[page], english.pages[page]) << page;
        }
    }
}

// The build compiles each source with helpc into the file the language names, every line
// within the width of its window.
TEST(HelpLanguages, ShippedFilesAreTheCompiledSources) {
    for (const Language& language : Languages) {
        const HelpSource source = ParsedSource(language.source);
        const std::string name(HelpFileName(language.english));
        const auto shipped = ReadWholeFile(FindResourceFile(name));
        ASSERT_TRUE(shipped) << name << " was not built";
        EXPECT_TRUE(BuildHelpFile(source.width, source.pages) == *shipped) << name << " is older than its source";
        for (int context : PagesOf(source)) {
            const auto page = ReadHelpPage(*shipped, context);
            ASSERT_TRUE(page) << name << " page " << context;
            EXPECT_EQ(source.pages[context], page->lines) << name << " page " << context;
            for (const auto& line : page->lines)
                EXPECT_LE(static_cast<int>(line.size()), page->width) << name << ": " << line;
        }
    }
    EXPECT_EQ(HelpFileName(false), Settings{}.helpFileName);
    EXPECT_NE(HelpFileName(false), HelpFileName(true));
}

// The main menu's rows of doc/english-terms.md: German and English entry.
std::vector<std::pair<std::string, std::string>> MainMenuTerms() {
    const auto text = ReadWholeFile(ZELO_TEST_DATA "/../doc/english-terms.md");
    EXPECT_TRUE(text);
    std::vector<std::pair<std::string, std::string>> terms;
    const std::string all = text.value_or("");
    const std::size_t section = all.find("\n## Main menu\n");
    if (section == std::string::npos) return terms;
    const std::size_t next = all.find("\n## ", section + 1);
    std::string_view table = std::string_view(all).substr(section, next - section);
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (!line.starts_with("| ") || line.starts_with("| German")) continue;
        const std::size_t bar = line.find(" | ", 2);
        const std::size_t bar2 = line.find(" | ", bar + 3);
        terms.emplace_back(line.substr(2, bar - 2), line.substr(bar + 3, bar2 - bar - 3));
    }
    return terms;
}

// The information page lists the main menu with the terms the table gives, each fitting the
// menu's 15 cells; the English help says what the German one says of the ways out, and
// names no German screen text.
TEST(HelpLanguages, EnglishPagesNameTheEnglishTerms) {
    const auto terms = MainMenuTerms();
    EXPECT_EQ(9u, terms.size());
    const HelpSource germanSource = ParsedSource(Languages[0].source);
    const HelpSource englishSource = ParsedSource(Languages[1].source);
    const auto listed = [](const HelpSource& source, const std::string& utf8) {
        HelpSource entry;
        std::string error;
        EXPECT_TRUE(ParseHelpSource("@width 70\n@page 1\n" + utf8 + "\n", entry, error)) << error;
        for (const auto& line : source.pages[HelpPages::Information])
            if (line.starts_with("  " + entry.pages[1][0] + " ")) return true;
        return false;
    };
    for (const auto& [german, english] : terms) {
        EXPECT_TRUE(listed(germanSource, german)) << german;
        EXPECT_TRUE(listed(englishSource, english)) << english;
        EXPECT_LE(english.size(), 15u) << english;
    }

    const std::string english = Flowing(Languages[1].source);
    for (const char* text :
         {"end ZELO with ESC in the main menu", "Ctrl+C like F10", "\"Quit program\"", "/SPRACHE=EN"})
        EXPECT_NE(english.find(text), std::string::npos) << text;
    for (const char* german : {"Hauptmenü", "Jahreskalender", "Drucker nicht bereit", "Strg+", "beenden", "zurück"})
        EXPECT_EQ(english.find(german), std::string::npos) << german;
}

}  // namespace
}  // namespace zelo
