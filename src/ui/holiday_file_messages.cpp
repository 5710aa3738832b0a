#include "ui/holiday_file_messages.h"

#include <string>

#include "calendar/holiday_file.h"
#include "ui/keyboard.h"

namespace zelo {

void ShowHolidayFileNotice() {
    const std::string notice = HolidayFileNotice();
    if (!notice.empty()) ShowMessage(notice, "0");
}

void ShowHolidayFileProblems() {
    if (HolidayFileFault().empty()) ShowHolidayFileNotice();
    else ShowMessage(HolidayFileFault() + "  -  Kalender ohne Feiertage", "0");
}

}  // namespace zelo
