#include "cli/cli.h"

#include <array>

#include "base/cp437.h"
#include "cli/commands.h"
#include "cli/help_texts.h"

namespace zelo::cli {

namespace {

struct Command {
    std::string_view word;
    void (*run)(CommandContext&);
    CommandShape shape;
};

const std::vector<std::string_view> Common = {"datei", "land", "format"};

std::vector<std::string_view> With(std::vector<std::string_view> extra) {
    extra.insert(extra.end(), Common.begin(), Common.end());
    return extra;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"feiertage", HolidaysCommand, {With({}), {}, 0, 1, {"JAHR"}}},
        {"arbeitstage", WorkingDaysCommand, {With({}), {}, 2, 2, {"VON", "BIS"}}},
        {"datum", DateCommand, {With({}), {"arbeitstage"}, 1, 2, {"DATUM", "N"}}},
        {"tage", DaysBetweenCommand, {With({}), {}, 2, 2, {"VON", "BIS"}}},
        {"urlaub", VacationCommand, {With({"modus"}), {}, 3, 3, {"TAGE", "VON", "BIS"}}},
        {"termine", ScheduleCommand, {With({"monat", "quartal", "art", "faellig"}), {}, 0, 1, {"JAHR"}}},
        {"monat", MonthCommand, {With({}), {}, 0, 1, {"MONAT"}}},
        {"jahr", YearCommand, {With({"breite"}), {}, 0, 1, {"JAHR"}}},
        {"ics",
         CalendarExportCommand,
         {With({"jahre", "ausgabe", "faellig", "erinnerung"}), {"feiertage", "termine"}, 0, 0, {}}},
    };
    return commands;
}

const Command* FindCommand(std::string_view word) {
    for (const Command& command : Commands())
        if (command.word == word) return &command;
    return nullptr;
}

}  // namespace

bool IsCommandWord(std::string_view word) { return FindCommand(word) != nullptr; }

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
    const Command* command = args.empty() ? nullptr : FindCommand(args[0]);
    if (command == nullptr) {
        result.status = 2;
        result.err = "zelo: unbekannter Befehl\n";
        return result;
    }
    const std::string prefix = "zelo " + std::string(command->word) + ": ";
    CommandContext context;
    context.surroundings = surroundings;
    context.sink = sink;
    try {
        context.arguments = ParseArguments({args.begin() + 1, args.end()}, command->shape);
        if (context.arguments.flags.count("help") > 0) {
            context.out = std::string(CommandHelp(command->word));
            context.utf8Out = true;
        } else {
            context.format = ReadFormat(context.arguments);
            command->run(context);
        }
        FlushOutput(context);
        result.out = std::move(context.collected);
        result.err = context.warnings;
    } catch (const OutputError&) {
        result.status = 1;
        result.err = context.warnings + std::string(OutputFailedMessage);
    } catch (const UsageError& e) {
        result.status = 2;
        result.err = context.warnings + prefix + e.what() + "\nHilfe: zelo " + std::string(command->word) + " --help\n";
    } catch (const FileError& e) {
        result.status = 1;
        result.err = context.warnings + prefix + e.what() + "\n";
    }
    return result;
}

}  // namespace zelo::cli
