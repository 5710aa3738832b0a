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
    std::string out;  // CP437, or UTF-8 when utf8Out is set
    bool utf8Out = false;
    std::string warnings;  // UTF-8, for standard error
};

void HolidaysCommand(CommandContext& context);        // feiertage [JAHR]
void MonthCommand(CommandContext& context);           // monat [MM.JJJJ]
void YearCommand(CommandContext& context);            // jahr [JJJJ]
void WorkingDaysCommand(CommandContext& context);     // arbeitstage VON BIS
void DateCommand(CommandContext& context);            // datum DATUM [+N|-N] [--arbeitstage]
void DaysBetweenCommand(CommandContext& context);     // tage VON BIS
void VacationCommand(CommandContext& context);        // urlaub TAGE VON BIS [--modus 1|2]
void ScheduleCommand(CommandContext& context);        // termine [JAHR] [--monat M | --quartal Q] [--art KENNUNG]
void CalendarExportCommand(CommandContext& context);  // ics

}  // namespace zelo::cli
