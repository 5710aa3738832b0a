#include "ui/holiday_file_messages.h"

#include <string>

#include "ui/keyboard.h"

namespace zelo {

void ShowHolidayFileNotice(const HolidayRulesFile& file) {
    const std::string notice = HolidayFileNotice(file);
    if (!notice.empty()) ShowMessage(notice, "0");
}

void ShowHolidayFileProblems(const HolidayRulesFile& file) {
    if (file.fault.empty()) ShowHolidayFileNotice(file);
    else ShowMessage(file.fault + "  -  Kalender ohne Feiertage", "0");
}

}  // namespace zelo
