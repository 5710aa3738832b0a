/*
 * Shows what reading the holiday file found in a message box; a fault takes the place of the
 * notice, so at most one box appears.
 */
#include "ui/holiday_file_messages.h"

#include <string>

#include "base/translation.h"
#include "ui/keyboard.h"

namespace zelo {

void ShowHolidayFileNotice(const HolidayRulesFile& file) {
    const std::string notice = HolidayFileNotice(file);
    if (!notice.empty()) ShowMessage(notice, "0");
}

void ShowHolidayFileProblems(const HolidayRulesFile& file) {
    if (file.fault.empty()) ShowHolidayFileNotice(file);
    else ShowMessage(Fill(Tr("%1  -  Kalender ohne Feiertage"), {file.fault}), "0");
}

}  // namespace zelo
