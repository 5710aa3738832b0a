/*
 * Runs a screen in a chosen language and compares what two such runs drew. BeginRun saves the
 * settings and run state, clears the screen and switches the language; after the screen has been
 * dumped, EndRun puts them back and returns to German. The dumps are copies, so the German one
 * outlives the English run. InLanguage does the switch alone, for a scope.
 */
#include "support/languages.h"

#include <sstream>

#include "base/cp437.h"
#include "base/translation.h"
#include "ui/backend.h"
#include "ui/colors.h"

#ifndef ZELO_TEST_CATALOG
#error "tests/support is built with the path of the build tree's catalog"
#endif

namespace zelo::test {

std::string ScreenDump::Row(int row, int first, int last) const {
    std::string text;
    // Gathers the CP437 bytes first and converts them together; the UTF-8 result can be longer
    // than the number of columns.
    for (int col = first; col <= last; ++col) text += static_cast<char>(CharAt(row, col));
    return Cp437ToUtf8(text);
}

std::string ScreenDump::Text() const {
    std::string text;
    for (int row = 1; row <= VideoMemory::Rows; ++row) text += Row(row) + "\n";
    return text;
}

ScreenDump DumpScreen() {
    ScreenDump dump;
    const std::uint8_t* bytes = Video().Bytes();
    std::copy(bytes, bytes + VideoMemory::ByteCount, dump.bytes.begin());
    return dump;
}

::testing::AssertionResult SameFrame(const ScreenDump& german, const ScreenDump& english) {
    std::ostringstream differences;
    int count = 0;
    for (int row = 1; row <= VideoMemory::Rows; ++row) {
        for (int col = 1; col <= VideoMemory::Cols; ++col) {
            const std::uint8_t de = german.CharAt(row, col);
            const std::uint8_t en = english.CharAt(row, col);
            // Letters may differ between the languages. A cell counts only when the two differ and
            // at least one is a frame character, so ║ against ═ counts as well.
            if (de == en || (!IsFrameCharacter(de) && !IsFrameCharacter(en))) continue;
            // All differences are counted, but only the first eight are described.
            if (++count <= 8)
                differences << "  row " << row << ", column " << col << ": German '"
                            << Cp437ToUtf8(std::string(1, static_cast<char>(de))) << "', English '"
                            << Cp437ToUtf8(std::string(1, static_cast<char>(en))) << "'\n";
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " frame cells differ:\n"
                                         << differences.str() << "German:\n"
                                         << german.Text() << "English:\n"
                                         << english.Text();
}

bool UseBuiltCatalog() {
    UseCatalogFile(ZELO_TEST_CATALOG);
    return EnglishCatalogReadable();
}

InLanguage::InLanguage(Language language) : before_(CurrentLanguage()) {
    // Inside an English scope the catalog in use stays as it is.
    if (language == Language::English && before_ != Language::English) UseBuiltCatalog();
    SetLanguage(language);
}

InLanguage::~InLanguage() {
    SetLanguage(before_);
    // Only the scope that came from German lets go of the catalog; an inner one must leave it to
    // the English scope around it.
    if (before_ == Language::German) UseCatalogFile("");
}

void LanguageScreenTest::SetUp() {
    ScreenTest::SetUp();
    ASSERT_TRUE(UseBuiltCatalog()) << ZELO_TEST_CATALOG;
}

void LanguageScreenTest::TearDown() {
    SetLanguage(Language::German);
    UseCatalogFile("");
    ScreenTest::TearDown();
}

void LanguageScreenTest::BeginRun(Language language) {
    // There is one place for the saved values, so runs must follow each other and not nest.
    savedSettings_ = settings;
    savedRunState_ = runState;
    SetBackend(nullptr);
    SetCursor(false);
    SetColorRole(ColorRole::Normal);
    Video().SetColors(7, 0);
    Video().Clear();
    if (language == Language::English) UseBuiltCatalog();
    SetLanguage(language);
}

void LanguageScreenTest::EndRun() {
    settings = savedSettings_;
    runState = savedRunState_;
    SetLanguage(Language::German);
}

}  // namespace zelo::test
