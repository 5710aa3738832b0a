/*
 * Loads the due-date file into a schedule and reports what was wrong with it. LoadDueDates returns
 * at the first failure with failed set and the schedule left empty; TellAboutDueDateFile is meant
 * for a schedule that was loaded.
 */
#include "screens/due_date_loading.h"

#include "base/files.h"
#include "base/translation.h"
#include "ui/file_dialogs.h"
#include "ui/toolkit.h"

namespace zelo {

DueDateLoad LoadDueDates(std::string_view fileName, int year, bool nextYear) {
    DueDateLoad load;
    load.fileError = TryOpenFile(fileName, FileCheck::SilentRead);
    if (load.fileError != 0) {
        load.failed = true;
        return load;
    }
    int error = 0;
    // One byte over the limit is asked for, so that a file longer than its format can be told from
    // one of just that length.
    const auto bytes = ReadFilePrefix(std::string(fileName), MaxDueDateFileBytes + 1, &error);
    if (!bytes) {
        ShowKeyBar(FileErrorMessage(error, fileName));
        Beep();
        GetKey();
        load.failed = true;
        load.fileError = error;
        return load;
    }
    load.schedule = ScheduleDueDates(ReadDueDateFile(*bytes), year, nextYear);
    return load;
}

void TellAboutDueDateFile(const DueDateSchedule& schedule) {
    if (schedule.fileLonger)
        TellFileTooLong(DueDateFileName, static_cast<int>(schedule.entries.size()), Tr("Einträge"_cp));
    if (schedule.refused > 0)
        ShowMessage(Fill(schedule.refused == 1 ? Tr("{ %1 }  1 Eintrag mit ungültigen Zahlen wird übergangen"_cp)
                                               : Tr("{ %1 }  %2 Einträge mit ungültigen Zahlen werden übergangen"_cp),
                         {DueDateFileName, std::to_string(schedule.refused)}),
                    "0");
}

}  // namespace zelo
