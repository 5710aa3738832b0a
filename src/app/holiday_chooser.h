// Choosing a shipped holiday file: the menu that a screen needing FEIERTAG.DAT offers when
// the file is missing, and the start switch /LAND=code (--land code) that takes one without
// asking.
#pragma once

#include <string>
#include <string_view>

#include "calendar/holiday_regions.h"

namespace zelo {

// Country, then state or canton, of the installed files; nullptr for ESC or when no file
// is installed.
const HolidayRegion* ChooseHolidayRegion();

// Once a run, when FEIERTAG.DAT does not exist: the menu above, and the chosen file copied
// into the working directory. ESC goes on without one.
void OfferShippedHolidayFile();
// A new run of the program offers again.
void ResetHolidayFileOffer();

// The code of a "/LAND=code" switch in the command tail, "" without one.
std::string LandSwitchCode(std::string_view commandTail);

// Takes the region's file as FEIERTAG.DAT when there is none yet or it is an unchanged
// shipped file; a file the user has changed is kept. Returns a message for the user in the
// run's language, "" when all went well.
std::string ApplyLandSwitch(std::string_view code);

}  // namespace zelo
