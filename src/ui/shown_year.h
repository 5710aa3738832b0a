// The year the screens show and the holiday rules it is built from, as one value: the
// calendar views and their printouts, the date calculations, the vacation planner and the
// payment schedule take it by reference from the program's start (app), which makes a fresh
// one at every start and restart. Nothing of it is built before a screen asks for it, so the
// command line never pays for it.
#pragma once

#include "calendar/holiday_file.h"
#include "calendar/holidays.h"

namespace zelo {

struct ShownYear {
    int year = 0;           // the year shown, or the one a calculation counted in last
    HolidayRulesFile file;  // the rules as read last, with what was wrong in FEIERTAG.DAT
    YearHolidays built;     // year built from file.rules by BuildShownYear

    const HolidayRules& Rules() const { return file.rules; }
};

// What the program offers for a missing FEIERTAG.DAT (the holiday file chooser); none: nothing.
using MissingHolidayFileHook = void (*)();
MissingHolidayFileHook& MissingHolidayFileHandler();
// Calls the handler when FEIERTAG.DAT does not exist (for a screen that checks the file
// with its own dialog before reading it).
void OfferMissingHolidayFile();
// ReadShownHolidayFile, a missing file offered first through the handler and read after it.
HolidayRulesFile ReadOfferedHolidayFile();

// Reads FEIERTAG.DAT into shown.file (ReadOfferedHolidayFile).
void ReadShownRules(ShownYear& shown);
// Makes year the shown year and builds it from the rules as they stand: its day table with
// the days off, its holiday list and its month statistics.
void BuildShownYear(ShownYear& shown, int year);
// A screen that read the rules forgets them when it closes: the next one reads them again.
void ForgetShownRules(ShownYear& shown);

}  // namespace zelo
