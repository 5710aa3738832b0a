#include "cli/cli.h"

#include <array>

#include "base/cp437.h"
#include "base/language.h"
#include "base/translation.h"
#include "cli/commands.h"
#include "cli/help_texts.h"

namespace zelo::cli {

namespace {

struct Command {
    std::string_view word;
    std::string_view englishWord;
    void (*run)(CommandContext&);
    CommandShape shape;
    HelpOptions help;
    // Why --datei and --land do not apply ("" where they do), and the flag that makes them apply.
    std::string_view holidaysUnused = {};
    std::string_view holidaysWith = {};
};

const std::vector<std::string_view> Common = {"datei", "land", "format"};

std::vector<std::string_view> With(std::vector<std::string_view> extra) {
    extra.insert(extra.end(), Common.begin(), Common.end());
    return extra;
}

constexpr HelpOptions Holidays = {true, true, false};
constexpr HelpOptions HolidaysAndDates = {true, true, true};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"feiertage", "holidays", HolidaysCommand, {With({}), {}, 0, 1, {TrNoop("JAHR")}}, Holidays},
        {"arbeitstage",
         "workdays",
         WorkingDaysCommand,
         {With({}), {}, 2, 2, {TrNoop("VON"), TrNoop("BIS")}},
         HolidaysAndDates},
        {"datum",
         "date",
         DateCommand,
         {With({}), {"arbeitstage"}, 1, 2, {TrNoop("DATUM"), TrNoop("N")}},
         HolidaysAndDates,
         TrNoop("ohne --arbeitstage zählen Feiertage nicht"),
         "arbeitstage"},
        {"tage",
         "days",
         DaysBetweenCommand,
         {With({}), {}, 2, 2, {"VON", "BIS"}},
         {false, true, true},
         TrNoop("tage zählt Kalendertage, Feiertage zählen nicht")},
        {"urlaub",
         "vacation",
         VacationCommand,
         {With({"modus"}), {}, 3, 3, {TrNoop("TAGE"), "VON", "BIS"}},
         HolidaysAndDates},
        {"termine",
         "payments",
         ScheduleCommand,
         {With({"monat", "quartal", "art", "faellig"}), {}, 0, 1, {"JAHR"}},
         {false, true, false},
         TrNoop("termine listet die Tage der Zahlungsliste, ohne Feiertage")},
        {"monat", "month", MonthCommand, {With({}), {}, 0, 1, {TrNoop("MONAT")}}, Holidays},
        {"jahr", "year", YearCommand, {With({"breite"}), {}, 0, 1, {"JAHR"}}, Holidays},
        {"ics",
         "ics",
         CalendarExportCommand,
         {With({"jahre", "ausgabe", "faellig", "erinnerung"}), {"feiertage", "termine", "notizen"}, 0, 0, {}},
         {true, false, false}},
        {"laender", "countries", CountriesCommand, {{"format"}, {}, 0, 1, {TrNoop("LAND")}}, {false, true, false}},
        {"notizen", "notes", NotesCommand, {{"format"}, {}, 0, 1, {"MONAT"}}, {false, true, false}},
        {"import", "import", ImportCommand, {{"monate"}, {}, 1, 1, {TrNoop("DATEI")}}, {false, false, false}},
    };
    return commands;
}

const Command* FindCommand(std::string_view word) {
    for (const Command& command : Commands())
        if (command.word == word || command.englishWord == word) return &command;
    return nullptr;
}

bool TakesValue(std::string_view typed) {
    const std::string_view option = CanonicalOption(typed);
    if (option == "sprache") return true;
    for (const Command& command : Commands())
        for (std::string_view name : command.shape.valueOptions)
            if (name == option) return true;
    return false;
}

// The refusals that the options given make before the command computes anything.
void CheckOptions(const Command& command, const Arguments& arguments) {
    for (std::string_view option : {"land", "datei"}) {
        if (!arguments.Has(option) || command.holidaysUnused.empty()) continue;
        if (!command.holidaysWith.empty() && arguments.Has(command.holidaysWith)) continue;
        throw UsageError(Fill(TrUtf8("%1 gilt hier nicht: %2"), {OptionShown(option), TrUtf8(command.holidaysUnused)}));
    }
    for (std::string_view option : {"datei", "faellig"})
        if (const std::string* path = arguments.Value(option); path != nullptr && path->empty())
            throw UsageError(Fill(TrUtf8("%1 \"\": der Dateiname ist leer"), {OptionShown(option)}));
}

// The words of the commands in the current language.
std::string_view Word(const Command& command) {
    return CurrentLanguage() == Language::English ? command.englishWord : command.word;
}

std::string CommandList() {
    std::string list;
    for (const Command& command : Commands()) list += " " + std::string(Word(command));
    return list;
}

}  // namespace

bool IsCommandWord(std::string_view word) { return FindCommand(word) != nullptr; }

std::optional<std::vector<std::string>> CommandLineWords(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.rfind('-', 0) == 0) {
            if (word.rfind("--", 0) == 0 && word.find('=') == std::string::npos && TakesValue(word.substr(2))) ++i;
            continue;
        }
        if (word.rfind('/', 0) == 0) return std::nullopt;
        std::vector<std::string> words{word};
        words.insert(words.end(), args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
        words.insert(words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        return words;
    }
    return std::nullopt;
}

std::string CommandOverview() { return std::string(OverviewHelp()); }

void FlushOutput(CommandContext& c) {
    if (c.out.empty()) return;
    std::string text = c.utf8Out ? std::move(c.out) : Cp437ToUtf8(c.out);
    c.out.clear();
    if (!c.sink) {
        c.collected += text;
        return;
    }
    if (!c.sink(text)) throw OutputError{};
}

CommandResult RunCommand(const std::vector<std::string>& args, const Surroundings& surroundings,
                         const OutputSink& sink) {
    CommandResult result;
    // Before anything is read, so that every message is in the language asked for; a value
    // that is no language is refused with the other options.
    if (const LanguageRequest asked = LanguageOption(args); asked.language) SetLanguage(*asked.language);
    const Command* command = args.empty() ? nullptr : FindCommand(args[0]);
    if (command == nullptr) {
        result.status = 2;
        result.err = Fill(TrUtf8("zelo: unbekannter Befehl %1\nBefehle:%2\nHilfe: zelo --help\n"),
                          {Quoted(args.empty() ? std::string() : args[0]), CommandList()});
        return result;
    }
    // Messages and help name the command as the language does, whichever name was typed.
    const std::string word(Word(*command));
    const std::string prefix = "zelo " + word + ": ";
    CommandContext context;
    context.surroundings = surroundings;
    context.sink = sink;
    try {
        context.arguments = ParseArguments({args.begin() + 1, args.end()}, command->shape);
        if (context.arguments.flags.count("help") > 0) {
            context.out = CommandHelp(command->word, command->help);
            context.utf8Out = true;
        } else {
            CheckOptions(*command, context.arguments);
            context.format = ReadFormat(context.arguments);
            command->run(context);
        }
        FlushOutput(context);
        result.out = std::move(context.collected);
        result.err = PrintableMessage(context.warnings);
    } catch (const OutputError&) {
        result.status = 1;
        result.err = PrintableMessage(context.warnings) + std::string(TrUtf8(OutputFailedMessage));
    } catch (const UsageError& e) {
        result.status = 2;
        result.err =
            PrintableMessage(context.warnings + prefix + e.what() + Fill(TrUtf8("\nHilfe: zelo %1 --help\n"), {word}));
    } catch (const FileError& e) {
        result.status = 1;
        result.err = PrintableMessage(context.warnings + prefix + e.what() + "\n");
    }
    return result;
}

}  // namespace zelo::cli
