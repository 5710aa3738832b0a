// The arguments of one command: positional words, options with a value (--datei X or
// --datei=X), plain flags; and the readers of dates, years and numbers as a user types them.
// Every refusal names the argument and becomes exit status 2.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/language.h"
#include "calendar/date_values.h"
#include "cli/formats.h"

namespace zelo::cli {

// Bad input: the message (UTF-8) goes to standard error, the status is 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A file that could not be read or written: status 1.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a command accepts.
struct CommandShape {
    std::vector<std::string_view> valueOptions;  // without the leading "--"
    std::vector<std::string_view> flags;
    std::size_t minPositional = 0;
    std::size_t maxPositional = 0;
    std::vector<std::string_view> names;  // of the positional words, for the messages
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    bool Has(std::string_view option) const { return values.count(option) > 0 || flags.count(option) > 0; }
    const std::string* Value(std::string_view option) const;
};

// The German name of an option typed in either language (without "--": "file" is "datei");
// the name itself when it has no English one.
std::string_view CanonicalOption(std::string_view typed);
// An option as the messages and the help of the current language name it: "--datei", "--file".
std::string OptionShown(std::string_view germanName);
// What --sprache (--language) asks for among the words, when they hold one.
struct LanguageRequest {
    bool given = false;
    std::optional<Language> language;  // nothing: the value is neither de nor en
    std::string value;                 // as typed
};
LanguageRequest LanguageOption(const std::vector<std::string>& words);

// args without the command word. "--help" is always a flag; a word of a sign and digits
// (-5) is positional, not an option. Options are taken by their German or English names and
// kept by the German one; --sprache (--language) de|en is taken by every command.
Arguments ParseArguments(const std::vector<std::string>& args, const CommandShape& shape);

Format ReadFormat(const Arguments& arguments);

// A date as typed in the program's fields (1.5.27, 01.05.2027, 24.12., "heute" or "today") or as the JSON
// output writes it (2027-05-01). A day the month lacks (31.02.) is refused, not counted on into
// the next month as the fields do: a script must not compute with another date than it gave.
DateText ReadDate(std::string_view argumentName, std::string_view typed);
// The name of a word or an option in a message, in the current language ("JAHR", "--breite").
std::string ArgumentShown(std::string_view name);
// A year 1901..2099; two digits take the current century.
int ReadYear(std::string_view argumentName, std::string_view typed);
// A whole number within min..max; leading + or - allowed.
long long ReadNumber(std::string_view argumentName, std::string_view typed, long long min, long long max);

// A typed argument (UTF-8) as a message shows it: control characters as '?', and cut after
// MaxShownArgument characters, so a message neither acts on the terminal nor floods it.
inline constexpr std::size_t MaxShownArgument = 40;
std::string Shown(std::string_view typed);
// The same in double quotes.
std::string Quoted(std::string_view typed);

// UTF-8 of a CP437 text.
std::string Utf8(std::string_view cp437);

}  // namespace zelo::cli
