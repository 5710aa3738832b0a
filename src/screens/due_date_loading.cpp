#include "screens/due_date_loading.h"

#include <algorithm>

#include "base/files.h"
#include "base/run_state.h"
#include "calc/due_dates.h"
#include "ui/file_dialogs.h"
#include "ui/toolkit.h"

namespace zelo {

void LoadDueDates(std::string_view fileName, bool nextYear) {
    dueDateList.clear();
    monthEnd.fill(0);
    nextYearDueDateList.clear();
    nextYearMonthEnd.fill(0);
    scheduleError = false;
    scheduleFileError = 0;
    dueDatesCut = false;
    dueDateFileLonger = false;
    dueDatesRefused = 0;
    scheduleFileError = TryOpenFile(fileName, FileCheck::SilentRead);
    if (scheduleFileError != 0) {
        scheduleError = true;
        return;
    }
    int error = 0;
    const auto bytes = ReadFilePrefix(std::string(fileName), MaxDueDateFileBytes + 1, &error);
    if (!bytes) {
        ShowKeyBar(FileErrorMessage(error, fileName));
        Beep();
        GetKey();
        scheduleError = true;
        scheduleFileError = error;
        return;
    }
    DueDateFileRead read = ReadDueDateFile(*bytes);
    dueDateFileLonger = read.longer;
    loadedDueDateEntries = std::move(read.entries);
    const std::vector<DueDateEntry>& entries = loadedDueDateEntries;
    dueDatesRefused = static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const DueDateEntry& e) { return !DueDateNumbersInRange(e); }));
    dueDatesCut = !ExpandDueDates(entries, runState.selectedYear, dueDateList, monthEnd);
    if (nextYear && runState.selectedYear < MaxYear &&
        !ExpandDueDates(entries, runState.selectedYear + 1, nextYearDueDateList, nextYearMonthEnd))
        dueDatesCut = true;
}

void TellAboutDueDateFile() {
    if (dueDateFileLonger)
        TellFileTooLong(DueDateFileName, static_cast<int>(loadedDueDateEntries.size()), "Einträge"_cp);
    if (dueDatesRefused > 0)
        ShowMessage("{ " + std::string(DueDateFileName) + " }  " +
                        (dueDatesRefused == 1 ? std::string("1 Eintrag mit ungültigen Zahlen wird"_cp)
                                              : std::to_string(dueDatesRefused) +
                                                    std::string(" Einträge mit ungültigen Zahlen werden"_cp)) +
                        std::string(" übergangen"_cp),
                    "0");
}

}  // namespace zelo
