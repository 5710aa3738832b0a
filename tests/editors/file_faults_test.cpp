// The editors' saves and loads with every file call failing in turn, as a user who answers
// each retry dialog with F2: the file is never damaged, each failed write step is told, and
// the retry saves the edit (or, for a load, reads the whole file).
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "base/file_calls.h"
#include "base/files.h"
#include "calendar/holiday_file.h"
#include "editors/due_date_file.h"
#include "editors/edit_session.h"
#include "editors/printer_definition_editor.h"
#include "support/retrying_user.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/holiday_file_editing.h"
#include "ui/keys.h"

namespace zelo {
namespace {

using test::RetryingUser;

class EditorFileFaultsTest : public test::ScreenTest {
protected:
    void TearDown() override {
        ResetFileCalls();
        ScreenTest::TearDown();
    }
    test::WorkDir dir_;
};

const std::string OldHolidays = "\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"ENDE\"\r\n";
const std::string NewHolidays =
    "\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"Ostermontag\",\"O\",\"1\",\"MO\"\r\n\"Heiligabend\",\"F\",\"24\",\"12\"\r\n\"ENDE\"\r\n";
const std::string OldDueDates = "\"01.01.2026\",\"1M\",\"MIE\",\"500,00\",\"Miete\"\r\n\"ENDE\"\r\n";
const std::string NewDueDates =
    "\"01.01.2026\",\"1M\",\"MIE\",\"550,00\",\"Miete\"\r\n\"15.03.2026\",\"J\",\" \",\"80,00\",\"Versicherung\"\r\n"
    "\"ENDE\"\r\n";

std::string PrinterFile(const char* name) {
    std::string file;
    for (const char* item : {name, " 1", " 1", " 24", " 0"}) file += "\"" + std::string(item) + "\"\r\n";
    for (int i = 0; i < 25; ++i) file += i == 0 ? "\"27,64\"\r\n" : "\"\"\r\n";
    return file;
}

struct SavePath {
    const char* file;
    std::string oldBytes;
    std::function<int(FileStamp*)> save;  // the edit, saved against the stamp of the old file
};

TEST_F(EditorFileFaultsTest, EverySaveLeavesTheOldOrTheNewFileAndRetries) {
    // The edits: each table loaded from its new content.
    dir_.Write("NEU.DAT", NewHolidays);
    HolidayRules holidays;
    ASSERT_EQ(LoadHolidayFileForEditing("NEU.DAT", holidays), 3);
    dir_.Write("NEU.DAT", NewDueDates);
    RecordTable dueDates = CreateDueDateTable();
    const int dueCount = LoadDueDateFile("NEU.DAT", dueDates);
    ASSERT_EQ(dueCount, 2);
    dir_.Write("DRUDEF.DAT", PrinterFile("Neu"));
    PrinterCodeTable printer;
    ASSERT_TRUE(LoadPrinterTable(printer));

    const SavePath paths[] = {
        {"FEIERTAG.DAT", OldHolidays,
         [&](FileStamp* stamp) {
             HolidayRules table = holidays;  // the save sorts its table
             return SaveHolidayFileFromEditing("FEIERTAG.DAT", table, stamp);
         }},
        {"FAELLIG.DAT", OldDueDates,
         [&](FileStamp* stamp) { return SaveDueDateFile("FAELLIG.DAT", dueDates, dueCount, stamp); }},
        {"DRUDEF.DAT", PrinterFile("Alt"), [&](FileStamp* stamp) { return SavePrinterDefinition(printer, stamp); }},
    };
    int runs = 0;
    for (const SavePath& path : paths) {
        dir_.Write(path.file, path.oldBytes);
        FileStamp stamp = LoadFile(path.file).stamp;
        ResetFileCalls();
        ASSERT_EQ(path.save(&stamp), 0) << path.file;
        const std::string newBytes = dir_.Read(path.file);
        ASSERT_NE(newBytes, path.oldBytes);
        const auto clean = FileCallCounts();
        for (int kind = 0; kind < FileCallKinds; ++kind) {
            const auto call = static_cast<FileCall>(kind);
            for (int n = 1; n <= clean[static_cast<std::size_t>(kind)]; ++n) {
                const std::string where = std::string(path.file) + ", " + FileCallName(call) + " " + std::to_string(n);
                dir_.Write(path.file, path.oldBytes);
                stamp = LoadFile(path.file).stamp;
                auto owned = std::make_unique<RetryingUser>(path.file, path.oldBytes, newBytes);
                RetryingUser& user = *owned;
                SetBackend(std::move(owned));
                ResetFileCalls();
                FailFileCall(call, n, call == FileCall::Write ? ENOSPC : EIO);
                int result = -1;
                EXPECT_EQ(RunScreen([&] { result = path.save(&stamp); }), Returned) << where << "\n" << Row(24);
                ++runs;
                EXPECT_EQ(result, 0) << where;
                EXPECT_EQ(dir_.Read(path.file), newBytes) << where;
                EXPECT_EQ(user.damaged, 0) << where;
                if (call != FileCall::Close) {
                    EXPECT_GE(user.told, 1) << where;
                }
            }
        }
    }
    RecordProperty("runs", runs);
}

TEST_F(EditorFileFaultsTest, EveryLoadGetsTheWholeFileAfterTheRetry) {
    dir_.Write("FEIERTAG.DAT", NewHolidays);
    dir_.Write("FAELLIG.DAT", NewDueDates);
    dir_.Write("DRUDEF.DAT", PrinterFile("Neu"));
    // Through the editors' load with its retry dialogs.
    const auto editing = [](const char* name, int (*read)(EditedFile&)) {
        EditedFile file;
        file.name = name;
        file.table = CreateDueDateTable();
        return LoadForEditing(file, read) ? file.count : -1;
    };
    const std::function<int()> loads[] = {
        [&] {
            return editing("FEIERTAG.DAT", [](EditedFile& file) {
                HolidayRules rules;
                return LoadHolidayFileForEditing(file.name, rules, &file.load);
            });
        },
        [&] {
            return editing("FAELLIG.DAT",
                           [](EditedFile& file) { return LoadDueDateFile(file.name, file.table, &file.load); });
        },
        [] {
            PrinterCodeTable table;
            return LoadPrinterTable(table) ? table.count : -1;
        },
    };
    int runs = 0;
    for (const auto& load : loads) {
        ResetFileCalls();
        const int records = load();
        ASSERT_GT(records, 0);
        const auto clean = FileCallCounts();
        for (int kind = 0; kind < FileCallKinds; ++kind) {
            const auto call = static_cast<FileCall>(kind);
            for (int n = 1; n <= clean[static_cast<std::size_t>(kind)]; ++n) {
                SetBackend(std::make_unique<RetryingUser>("none", "", ""));
                ResetFileCalls();
                FailFileCall(call, n, EIO);
                int result = -2;
                EXPECT_EQ(RunScreen([&] { result = load(); }), Returned) << FileCallName(call) << " " << n;
                ++runs;
                EXPECT_EQ(result, records) << FileCallName(call) << " " << n;
            }
        }
    }
    RecordProperty("runs", runs);
}

}  // namespace
}  // namespace zelo
