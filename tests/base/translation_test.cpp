// The choice of the language from the locale variables, the reader of gettext catalogs (as
// untrusted bytes) and the texts that come back in each language.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/files.h"
#include "base/language.h"
#include "base/translation.h"
#include "support/workdir.h"

namespace zelo {
namespace {

TEST(LanguageOfLocale, FollowsGettextsOrderOfTheVariables) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Language E = Language::English;
    const Language D = Language::German;
    const Case cases[] = {
        {"", "", "", "", D},  // nothing set: C
        {"", "", "", "en_US.UTF-8", E},
        {"", "", "", "en", E},
        {"", "", "", "en@quot", E},
        {"", "", "", "de_DE.UTF-8", D},
        {"", "", "", "fr_FR.UTF-8", D},             // no catalog of its own: the German texts
        {"", "", "", "eng", D},                     // no language "en"
        {"", "de_DE.UTF-8", "", "en_US.UTF-8", D},  // LC_ALL before LANG
        {"", "", "en_GB.UTF-8", "de_DE.UTF-8", E},  // LC_MESSAGES before LANG
        {"", "C", "en_GB.UTF-8", "en_GB.UTF-8", D},
        {"en", "", "", "de_DE.UTF-8", E},           // LANGUAGE before the locale
        {"fr:en_GB:de", "", "", "de_DE.UTF-8", E},  // its first entry of en or de
        {"de:en", "", "", "en_US.UTF-8", D},
        {"fr", "", "", "en_US.UTF-8", D},  // a list without either leaves the texts German
        {"::", "", "", "en_US.UTF-8", E},  // an empty list counts as none
        {"en", "", "", "", D},             // ... and only outside the C locale
        {"en", "C.UTF-8", "", "", D},
        {"en", "POSIX", "", "", D},
        {"en", "", "", "C", D},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.language << " | " << c.lcAll << " | " << c.lcMessages << " | " << c.lang;
}

TEST(LanguageNamed, TakesDeAndEnInAnyCase) {
    EXPECT_EQ(LanguageNamed("en"), Language::English);
    EXPECT_EQ(LanguageNamed("EN"), Language::English);
    EXPECT_EQ(LanguageNamed("De"), Language::German);
    for (const char* other : {"", "e", "fr", "eng", "en_US", "deutsch"}) EXPECT_FALSE(LanguageNamed(other)) << other;
}

TEST(Fill, PutsTheValuesWhereThePatternSays) {
    EXPECT_EQ(Fill("%1 bis %2: %3 Tage", {"01.01.2027", "24.12.2027", "357"}), "01.01.2027 bis 24.12.2027: 357 Tage");
    EXPECT_EQ(Fill("%2 before %1", {"a", "b"}), "b before a");
    // A value is put in as it is, a placeholder without a value stays.
    EXPECT_EQ(Fill("%1 und %3", {"%2", "x"}), "%2 und %3");
    EXPECT_EQ(Fill("100% sicher, 50%", {"x"}), "100% sicher, 50%");
}

// A catalog as msgfmt lays it out: header, the two tables, then the texts.
std::string Word(std::uint32_t value, bool bigEndian) {
    std::string bytes(4, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[static_cast<std::size_t>(bigEndian ? 3 - k : k)] = static_cast<char>(value >> (8 * k) & 0xFF);
    return bytes;
}

std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * n;
    std::string header = Word(0x950412de, bigEndian) + Word(0, bigEndian) + Word(n, bigEndian) +
                         Word(originals, bigEndian) + Word(translations, bigEndian) + Word(0, bigEndian) +
                         Word(0, bigEndian);
    std::string tables[2];
    std::string texts;
    std::uint32_t at = translations + 8 * n;
    for (int side = 0; side < 2; ++side) {
        for (const auto& entry : entries) {
            const std::string& text = side == 0 ? entry.first : entry.second;
            tables[side] += Word(static_cast<std::uint32_t>(text.size()), bigEndian) + Word(at, bigEndian);
            texts += text + '\0';
            at += static_cast<std::uint32_t>(text.size()) + 1;
        }
    }
    return header + tables[0] + tables[1] + texts;
}

const std::vector<std::pair<std::string, std::string>> Entries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Feiertage %1\n", "Holidays %1\n"},
    {"Januar", "January"},
    {"März", "March"},
    {"Tschüß", "Bye – ¡adiós!"},  // the dash has no cell in CP437
    {"leer", ""},
};

TEST(Catalog, FindsTheTranslationsInEitherByteOrderAndInCp437) {
    for (bool big : {false, true}) {
        const auto catalog = Catalog::Read(MoFile(Entries, big));
        ASSERT_TRUE(catalog) << big;
        EXPECT_EQ(catalog->Size(), Entries.size());
        EXPECT_EQ(catalog->Find("Januar").value_or("-"), "January");
        EXPECT_EQ(catalog->Find("Feiertage %1\n").value_or("-"), "Holidays %1\n");
        EXPECT_EQ(catalog->FindCp437("M\x84rz").value_or("-"), "March");
        EXPECT_EQ(catalog->FindCp437("Tsch\x81\xE1").value_or("-"),
                  "Bye ? \xAD"
                  "adi\xA2s!");
        EXPECT_EQ(catalog->Find("Tschüß").value_or("-"), "Bye – ¡adiós!");
        for (const char* none : {"", "leer", "Juni", "januar", "Januar "}) EXPECT_FALSE(catalog->Find(none)) << none;
    }
}

TEST(Catalog, RefusesEveryDamagedCatalog) {
    const std::string good = MoFile(Entries);
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        bytes.replace(at, 4, Word(value, false));
        return bytes;
    };
    const std::size_t firstText = 28 + 16 * Entries.size();
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {good.substr(0, 27), "header cut"},
        {patched(0, 0x12345678), "no magic"},
        {patched(4, 2u << 16), "a later major revision"},
        {patched(8, 0x20000000), "more entries than bytes"},
        {patched(12, static_cast<std::uint32_t>(good.size())), "originals beyond the end"},
        {patched(16, 0xFFFFFFF0), "translations far beyond"},
        {patched(28 + 8, 0xFFFFFFFF), "a length beyond the end"},
        {patched(28 + 12, static_cast<std::uint32_t>(good.size())), "an offset at the end"},
        {patched(28 + 8, 3), "a text without its zero byte"},
        {MoFile({{"b", "B"}, {"a", "A"}}), "originals not sorted"},
        {MoFile({{"a", "A"}, {"a", "A"}}), "an original twice"},
        {MoFile({{"a", "\x1b[2J"}}), "a control character"},
        {MoFile({{"a", "\xC3"}}), "no UTF-8"},
        {good.substr(0, firstText + 5), "texts cut"},
    };
    for (const auto& [bytes, what] : cases) EXPECT_FALSE(Catalog::Read(bytes)) << what;
    // Whatever a cut leaves, the reader answers without reading past it.
    for (std::size_t size = 0; size < good.size(); ++size) Catalog::Read(good.substr(0, size));
    EXPECT_TRUE(Catalog::Read(good));
}

class Translation : public ::testing::Test {
protected:
    void TearDown() override {
        SetLanguage(Language::German);
        UseCatalogFile("");
    }
    test::WorkDir dir_;
};

TEST_F(Translation, GermanTextsComeBackAsTheyAre) {
    dir_.Write("zelo.mo", MoFile(Entries));
    UseCatalogFile((dir_.Path() / "zelo.mo").string());
    const std::string_view german = "Januar";
    EXPECT_EQ(Tr(german).data(), german.data());  // the text itself, no copy
    EXPECT_EQ(TrUtf8(german).data(), german.data());
    EXPECT_EQ(CurrentLanguage(), Language::German);
}

TEST_F(Translation, EnglishComesFromTheCatalogAndWhatItLacksStaysGerman) {
    dir_.Write("zelo.mo", MoFile(Entries));
    UseCatalogFile((dir_.Path() / "zelo.mo").string());
    SetLanguage(Language::English);
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(Tr("M\x84rz"), "March");
    EXPECT_EQ(TrUtf8("März"), "March");
    EXPECT_EQ(Fill(Tr("Feiertage %1\n"), {"2027"}), "Holidays 2027\n");
    EXPECT_EQ(Tr("Juni"), "Juni");
    EXPECT_EQ(Tr(""), "");
}

TEST_F(Translation, WithoutAReadableCatalogEverythingIsGerman) {
    dir_.Write("damaged.mo", MoFile(Entries).substr(0, 100));
    for (const char* name : {"damaged.mo", "missing.mo"}) {
        UseCatalogFile((dir_.Path() / name).string());
        SetLanguage(Language::English);
        EXPECT_EQ(CurrentLanguage(), Language::German) << name;
        EXPECT_EQ(TrUtf8("März"), "März") << name;
    }
}

TEST(ShippedCatalog, IsReadAndTranslatesTheCommandLine) {
    const std::optional<std::string> bytes = ReadWholeFile(ZELO_TEST_CATALOG);
    ASSERT_TRUE(bytes) << ZELO_TEST_CATALOG;
    const auto catalog = Catalog::Read(*bytes);
    ASSERT_TRUE(catalog);
    EXPECT_GT(catalog->Size(), 100u);
    EXPECT_EQ(catalog->FindCp437("M\x84rz").value_or("-"), "March");
    EXPECT_EQ(catalog->FindCp437("KW Mo Di Mi Do Fr Sa So ").value_or("-"), "Wk Mo Tu We Th Fr Sa Su ");
}

}  // namespace
}  // namespace zelo
