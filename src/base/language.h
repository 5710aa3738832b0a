// The language of the program's texts: German, as they stand in the code, or English from
// the catalog (base/translation.h). Chosen once at the start from the environment as
// gettext reads it, and by the switches /SPRACHE= and --sprache (--language); never stored.
#pragma once

#include <optional>
#include <string_view>

namespace zelo {

enum class Language { German, English };

// The language the texts are in. English only while its catalog can be read: a missing or
// damaged catalog gives German throughout, never a mix (the catalog is read on the first
// question in English).
Language CurrentLanguage();
// What the start chose; German until then (tests, a restart keep it).
void SetLanguage(Language language);

// The language of the locale variables, in gettext's order: LANGUAGE (a list separated by
// ":", its first entry of en or de decides, a list without either is German) counts only
// when the locale is not C or POSIX; otherwise the first set one of LC_ALL, LC_MESSAGES,
// LANG. English for en, en_GB.UTF-8, en@..., German for everything else.
Language LanguageOfLocale(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                          std::string_view lang);
// The same from the environment.
Language LanguageOfEnvironment();

// "de" or "en" as a switch or option gives it, in any case; nothing for other values.
std::optional<Language> LanguageNamed(std::string_view value);

}  // namespace zelo
