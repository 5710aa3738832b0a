/*
 * Turns the words of a command into an Arguments record, and typed dates, years and numbers into
 * values, with a UsageError thrown for input it refuses. ParseArguments sorts the words by the
 * CommandShape and stores each option under its German name through CanonicalOption, so later
 * lookups such as the one in ReadFormat need only that name. LanguageOption scans the words on its
 * own and refuses nothing. The readers get the argument's name along with the typed text and build
 * their messages from both through ArgumentShown and Quoted.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "cli/names.h"

namespace zelo::cli {

namespace {

// A sign alone is no number: "-5" and "+12" pass, "-" and "-5a" do not. ParseArguments uses this
// to keep negative numbers apart from options.
bool IsSignedNumber(std::string_view word) {
    if (word.size() < 2 || (word[0] != '-' && word[0] != '+')) return false;
    return std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Contains(const std::vector<std::string_view>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// True for an empty text as well, so callers check the length themselves where it matters.
// ReadDate relies on this for "24.12.", whose last part is empty.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 2027-05-01, as JSON writes dates.
bool IsIsoDate(std::string_view typed) {
    // The length is tested first, which keeps the indexes and substrings in range. Only the form
    // counts here: 2027-13-01 passes and is refused by the month check in ReadDate.
    if (typed.size() != 10 || typed[4] != '-' || typed[7] != '-') return false;
    return AllDigits(typed.substr(0, 4)) && AllDigits(typed.substr(5, 2)) && AllDigits(typed.substr(8, 2));
}

// The options by their German and English names.
constexpr std::pair<std::string_view, std::string_view> EnglishOptions[] = {
    {"datei", "file"},         {"land", "country"},     {"format", "format"},  {"modus", "mode"},
    {"monat", "month"},        {"quartal", "quarter"},  {"art", "kind"},       {"faellig", "due"},
    {"breite", "width"},       {"jahre", "years"},      {"ausgabe", "output"}, {"erinnerung", "reminder"},
    {"feiertage", "holidays"}, {"termine", "payments"}, {"notizen", "notes"},  {"arbeitstage", "workdays"},
    {"monate", "months"},      {"sprache", "language"},
};

}  // namespace

std::string_view CanonicalOption(std::string_view typed) {
    for (const auto& [german, english] : EnglishOptions)
        if (typed == english) return german;
    // A German or unknown name comes back as a view of the caller's own text, so it must not
    // outlive that text. ParseArguments copies it into a string at once.
    return typed;
}

std::string OptionShown(std::string_view germanName) {
    if (CurrentLanguage() == Language::English)
        for (const auto& [german, english] : EnglishOptions)
            if (germanName == german) return "--" + std::string(english);
    return "--" + std::string(germanName);
}

LanguageRequest LanguageOption(const std::vector<std::string>& words) {
    LanguageRequest request;
    // A later occurrence overwrites an earlier one here, while ParseArguments refuses the doubled
    // option.
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (word.rfind("--", 0) != 0) continue;
        word.remove_prefix(2);
        const std::size_t equals = word.find('=');
        // Without "=" the position is npos, and substr then yields the whole word.
        if (CanonicalOption(word.substr(0, equals)) != "sprache") continue;
        request.given = true;
        // "--sprache=en" carries its value; "--sprache en" takes the next word and steps over it.
        // As the last word the option has no value, and clearing drops one left from an earlier
        // occurrence.
        if (equals != std::string_view::npos) request.value = word.substr(equals + 1);
        else if (i + 1 < words.size()) request.value = words[++i];
        else request.value.clear();
        request.language = LanguageNamed(request.value);
    }
    return request;
}

std::string Shown(std::string_view typed) {
    std::string shown;
    std::size_t characters = 0;
    // The loop has no step of its own: DecodeUtf8 moves i past the character it reads. The limit
    // is tested before decoding, so a text of exactly 40 characters appears whole and a 41st turns
    // into the ellipsis.
    for (std::size_t i = 0; i < typed.size();) {
        if (characters == MaxShownArgument) return shown + "…";
        const char32_t cp = DecodeUtf8(typed, i);
        if (IsControlCharacter(cp)) shown += '?';
        else AppendUtf8(shown, cp);
        ++characters;
    }
    return shown;
}

std::string Quoted(std::string_view typed) { return "\"" + Shown(typed) + "\""; }

// nullptr means the option was not given, which differs from an empty value as in "--datei=". The
// pointer leads into the map, so it is good only while this Arguments object keeps the entry.
const std::string* Arguments::Value(std::string_view option) const {
    const auto found = values.find(option);
    return found == values.end() ? nullptr : &found->second;
}

Arguments ParseArguments(const std::vector<std::string>& args, const CommandShape& shape) {
    Arguments result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Tested before the options, so no command has to list it. After an option that takes a
        // value it is not seen here: "--datei --help" makes "--help" the value.
        if (word == "--help" || word == "-h") {
            result.flags.insert("help");
            continue;
        }
        // A lone "-", an empty word and a signed number end up as positional words; "--" by itself
        // and "-x" are refused as unknown options.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            if (word.size() > 1 && word[0] == '-' && !IsSignedNumber(word))
                throw UsageError(Fill(TrUtf8("unbekannte Option %1"), {Shown(word)}));
            result.positional.push_back(word);
            continue;
        }
        std::string typedName = word.substr(2);
        std::string value;
        const std::size_t equals = typedName.find('=');
        const bool inlineValue = equals != std::string::npos;
        // The first "=" separates, so "--datei=a=b" gives the value "a=b". The value is copied
        // before erase cuts it off the name.
        if (inlineValue) {
            value = typedName.substr(equals + 1);
            typedName.erase(equals);
        }
        const std::string option = "--" + Shown(typedName);  // as typed, for the messages
        const std::string name(CanonicalOption(typedName));
        if (Contains(shape.valueOptions, name) || name == "sprache") {
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw UsageError(Fill(TrUtf8("%1 braucht einen Wert"), {option}));
                value = args[++i];
            }
            // The check uses the canonical name, so "--datei a --file b" counts as doubled too.
            if (result.values.count(name) > 0) throw UsageError(Fill(TrUtf8("%1 ist doppelt angegeben"), {option}));
            if (name == "sprache" && !LanguageNamed(value))
                throw UsageError(Fill(TrUtf8("%1 %2 unbekannt: erlaubt sind de und en"), {option, Quoted(value)}));
            result.values[name] = value;
        } else if (Contains(shape.flags, name)) {
            if (inlineValue) throw UsageError(Fill(TrUtf8("%1 nimmt keinen Wert"), {option}));
            result.flags.insert(name);
        } else {
            throw UsageError(Fill(TrUtf8("unbekannte Option %1"), {option}));
        }
    }
    // Help returns before the positional words are counted, so it works without the words a
    // command requires. Unknown options have already been refused in the loop.
    if (result.flags.count("help") > 0) return result;
    if (result.positional.size() < shape.minPositional) {
        // The words fill from the left, so their count is the index of the first missing one: with
        // one word given, names[1] is reported.
        const std::size_t missing = result.positional.size();
        throw UsageError(missing < shape.names.size() ? Fill(TrUtf8("%1 fehlt"), {TrUtf8(shape.names[missing])})
                                                      : std::string(TrUtf8("zu wenige Angaben")));
    }
    if (result.positional.size() > shape.maxPositional)
        throw UsageError(Fill(TrUtf8("überzählige Angabe %1"), {Quoted(result.positional[shape.maxPositional])}));
    return result;
}

Format ReadFormat(const Arguments& arguments) {
    const std::string* format = arguments.Value("format");
    // Text is the default. The comparison is exact, so "CSV" in capitals is refused.
    if (format == nullptr || *format == "text") return Format::Text;
    if (*format == "csv") return Format::Csv;
    if (*format == "json") return Format::Json;
    throw UsageError(
        Fill(TrUtf8("%1 %2 unbekannt: erlaubt sind text, csv und json"), {OptionShown("format"), Quoted(*format)}));
}

std::string ArgumentShown(std::string_view name) {
    if (name.rfind("--", 0) == 0) return OptionShown(name.substr(2));
    return std::string(TrUtf8(name));
}

DateText ReadDate(std::string_view argumentName, std::string_view typed) {
    const std::string what = ArgumentShown(argumentName) + " " + Quoted(typed);
    std::string lower(typed);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "heute" || lower == "today") return TodayText();
    // Throws every time, so the code after a check may rely on what the check established.
    const auto refuse = [&](std::string_view why) {
        throw UsageError(Fill(TrUtf8("%1 ist kein Datum: %2"), {what, why}));
    };
    const std::string_view forms =
        TrUtf8("erwartet TT.MM.JJJJ oder JJJJ-MM-TT, z. B. 1.5.27, 01.05.2027 oder 2027-05-01");
    std::string dotted;
    // The ISO form is reordered to the dotted one, 2027-05-01 to 01.05.2027, and then passes the
    // same checks. typed becomes a view of dotted, which therefore lives outside this block; what
    // was built earlier and still quotes the user's own text.
    if (IsIsoDate(typed)) {
        dotted = std::string(typed.substr(8, 2)) + "." + std::string(typed.substr(5, 2)) + "." +
                 std::string(typed.substr(0, 4));
        typed = dotted;
    }
    if (typed.empty() || typed.size() > 10) refuse(forms);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are kept: "24.12." splits into "24", "12" and "".
    for (;;) {
        const std::size_t dot = typed.find('.', start);
        parts.push_back(typed.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() > 3) refuse(forms);
    for (std::string_view part : parts)
        if (!AllDigits(part)) refuse(forms);
    if (parts[0].empty() || parts[0].size() > 2 || (parts.size() > 1 && parts[1].size() > 2))
        refuse(TrUtf8("Tag und Monat haben höchstens zwei Ziffern"));
    const int day = std::atoi(std::string(parts[0]).c_str());
    // -1 marks a month that was not typed; the comparison at the end is then skipped.
    const int month = parts.size() > 1 && !parts[1].empty() ? std::atoi(std::string(parts[1]).c_str()) : -1;
    // Only the upper bounds are tested here; zeros are left to IsZeroDayOrMonth.
    if (day > 31 || month > 12) refuse(TrUtf8("Tag 1 bis 31, Monat 1 bis 12"));
    if (parts.size() == 3 && !parts[2].empty()) {
        const std::string_view year = parts[2];
        if (year.size() != 2 && year.size() != 4) refuse(TrUtf8("das Jahr hat zwei oder vier Ziffern"));
        const int value = std::atoi(std::string(year).c_str());
        if (year.size() == 4 && (value < MinYear || value > MaxYear)) refuse(TrUtf8("Jahre von 1901 bis 2099"));
    }
    if (IsZeroDayOrMonth(typed)) refuse(TrUtf8("Tag und Monat beginnen bei 1"));
    // Normalizing carries a day beyond the month's end into the next month, so a changed day or
    // month reveals it: 31.02.2027 becomes 03.03.2027 and is refused.
    const DateText date = NormalizeDateInput(typed);
    const DateParts read = SplitDate(date);
    if (month > 0 && (read.day != day || read.month != month))
        refuse(Fill(TrUtf8("der %1 %2 hat %3 Tage"), {Utf8(MonthText(month)), std::to_string(read.year),
                                                      std::to_string(MonthLength(month, read.year))}));
    return date;
}

int ReadYear(std::string_view argumentName, std::string_view typed) {
    const std::string what = ArgumentShown(argumentName) + " " + Quoted(typed);
    if ((typed.size() != 2 && typed.size() != 4) || !AllDigits(typed))
        throw UsageError(Fill(TrUtf8("%1 ist kein Jahr: erwartet JJJJ, z. B. 2027"), {what}));
    int year = std::atoi(std::string(typed).c_str());
    // The century comes from integer division: in 2027, 2027 / 100 * 100 is 2000, and "31" becomes
    // 2031.
    if (typed.size() == 2) year += Today().year / 100 * 100;
    if (year < MinYear || year > MaxYear) throw UsageError(Fill(TrUtf8("%1: Jahre von 1901 bis 2099"), {what}));
    return year;
}

long long ReadNumber(std::string_view argumentName, std::string_view typed, long long min, long long max) {
    const std::string what = ArgumentShown(argumentName) + " " + Quoted(typed);
    std::string_view digits = typed;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // Twelve digits at most keep strtoll far from overflow. Leading zeros count towards them.
    if (digits.empty() || digits.size() > 12 || !AllDigits(digits))
        throw UsageError(Fill(TrUtf8("%1 ist keine ganze Zahl"), {what}));
    // Converts typed, not digits, so that the sign is kept.
    const long long value = std::strtoll(std::string(typed).c_str(), nullptr, 10);
    if (value < min || value > max)
        throw UsageError(Fill(TrUtf8("%1: erlaubt ist %2 bis %3"), {what, std::to_string(min), std::to_string(max)}));
    return value;
}

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

}  // namespace zelo::cli
