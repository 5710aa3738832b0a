#include "base/language.h"

#include <cstdlib>

#include "base/translation.h"

namespace zelo {

namespace {
Language chosen = Language::German;

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// "en", "en_GB.UTF-8", "en@quot": the language part of a locale name, as gettext splits it.
std::string_view LanguagePart(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0 || locale.rfind("C@", 0) == 0;
}
}  // namespace

Language CurrentLanguage() {
    // The catalog decides: without it, German throughout.
    if (chosen == Language::English && !EnglishCatalogReadable()) return Language::German;
    return chosen;
}

void SetLanguage(Language language) { chosen = language; }

Language LanguageOfLocale(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                          std::string_view lang) {
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (locale.empty()) locale = "C";
    if (!IsCLocale(locale)) {
        bool named = false;
        for (std::size_t start = 0; start < language.size();) {
            std::size_t end = language.find(':', start);
            if (end == std::string_view::npos) end = language.size();
            const std::string_view entry = LanguagePart(language.substr(start, end - start));
            named = named || !entry.empty();
            if (entry == "en") return Language::English;
            if (entry == "de") return Language::German;
            start = end + 1;
        }
        // A list that names neither leaves the texts untranslated, as gettext does.
        if (named) return Language::German;
    }
    return LanguagePart(locale) == "en" ? Language::English : Language::German;
}

Language LanguageOfEnvironment() {
    return LanguageOfLocale(Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

std::optional<Language> LanguageNamed(std::string_view value) {
    if (value.size() != 2) return std::nullopt;
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const char a = lower(value[0]);
    const char b = lower(value[1]);
    if (a == 'd' && b == 'e') return Language::German;
    if (a == 'e' && b == 'n') return Language::English;
    return std::nullopt;
}

}  // namespace zelo
