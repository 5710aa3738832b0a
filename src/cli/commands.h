// The commands behind the words of `zelo BEFEHL`: each reads its arguments, computes with
// the same functions as the screens and writes its result (CP437) in the asked format.
#pragma once

#include <string>

#include "cli/arguments.h"
#include "cli/cli.h"

namespace zelo::cli {

struct CommandContext {
    Arguments arguments;
    Format format = Format::Text;
    Surroundings surroundings;
    std::string out;  // CP437, or UTF-8 when utf8Out is set; what is not yet handed on
    bool utf8Out = false;
    std::string warnings;  // UTF-8, for standard error
    OutputSink sink;       // none: the output is collected
    std::string collected;
};

// Standard output could not be written: status 1.
struct OutputError {};

// Hands out on to the sink (or the collection) and empties it; OutputError when the sink
// failed. A command with much output calls it as it goes, so the output is never held whole.
void FlushOutput(CommandContext& context);

void HolidaysCommand(CommandContext& context);        // feiertage [JAHR]
void MonthCommand(CommandContext& context);           // monat [MM.JJJJ]
void YearCommand(CommandContext& context);            // jahr [JJJJ]
void WorkingDaysCommand(CommandContext& context);     // arbeitstage VON BIS
void DateCommand(CommandContext& context);            // datum DATUM [+N|-N] [--arbeitstage]
void DaysBetweenCommand(CommandContext& context);     // tage VON BIS
void VacationCommand(CommandContext& context);        // urlaub TAGE VON BIS [--modus 1|2]
void ScheduleCommand(CommandContext& context);        // termine [JAHR] [--monat M | --quartal Q] [--art KENNUNG]
void CalendarExportCommand(CommandContext& context);  // ics
void CountriesCommand(CommandContext& context);       // laender [LAND]
void NotesCommand(CommandContext& context);           // notizen [MM.JJJJ]
void ImportCommand(CommandContext& context);          // import DATEI.ics [--monate 2027-01..2027-12]

}  // namespace zelo::cli
