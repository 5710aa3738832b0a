#include "ui/shown_year.h"

#include <string>

#include "base/errors.h"
#include "base/files.h"

namespace zelo {

MissingHolidayFileHook& MissingHolidayFileHandler() {
    static MissingHolidayFileHook handler = nullptr;
    return handler;
}

void OfferMissingHolidayFile() {
    if (MissingHolidayFileHandler() && CheckReadable(std::string(HolidayFileName)) == ErrFileNotFound)
        MissingHolidayFileHandler()();
}

HolidayRulesFile ReadOfferedHolidayFile() {
    HolidayRulesFile file = ReadShownHolidayFile();
    if (file.error == ErrFileNotFound && MissingHolidayFileHandler()) {
        MissingHolidayFileHandler()();
        file = ReadShownHolidayFile();
    }
    return file;
}

void ReadShownRules(ShownYear& shown) { shown.file = ReadOfferedHolidayFile(); }

void BuildShownYear(ShownYear& shown, int year) {
    shown.year = year;
    BuildYearInto(year, shown.file.rules, shown.built);
}

void ForgetShownRules(ShownYear& shown) {
    shown.file.rules.count = 0;
    shown.file.invalid = 0;  // what a notice tells follows the rules as they stand
}

}  // namespace zelo
