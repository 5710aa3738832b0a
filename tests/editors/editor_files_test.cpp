// How the file editors load and save: never a write without a change, never an unreadable
// file replaced, a failed save that goes back to the edit, and the empty file on request.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "base/cp437.h"
#include "base/items.h"
#include "base/settings.h"
#include "editor_test.h"
#include "editors/editors.h"
#include "editors/printer_definition_editor.h"
#include "ui/colors.h"
#include "ui/keys.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;

// As the editor writes them, so that a save of an edit differs only by the edit.
const std::string Holidays =
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n\"Ostermontag       \",\"O\",\"1\",\"MO\"\r\n\"ENDE\"\r\n";
const std::string DueDates =
    "\"01.01.2026\",\"1M\",\"MIE\",\"500,00\",\"Miete\"\r\n\"15.03.2026\",\"J\",\" \",\"80,00\",\"Versicherung\"\r\n"
    "\"ENDE\"\r\n";

std::string PrinterFile() {
    std::string file = QuotedLine("LQ") + QuotedLine(" 1") + QuotedLine(" 1") + QuotedLine(" 24") + QuotedLine(" 0");
    for (int i = 0; i < 25; ++i) file += QuotedLine(i == 0 ? "\x1b@" : "");
    return file;
}

struct Editor {
    const char* file;
    void (*run)();
    std::string content;
};

class EditorFiles : public test::EditorTest {
protected:
    void TearDown() override {
        PrinterEditorHooks() = {};
        EditorTest::TearDown();
    }
    bool ScreenShows(std::string_view text) {
        for (int row = 1; row <= 25; ++row)
            if (Row(row).find(text) != std::string::npos) return true;
        return false;
    }
    // The two record editors over their sample files.
    static std::vector<Editor> RecordEditors() {
        return {{"FEIERTAG.DAT", HolidayFileEditor, Holidays}, {"FAELLIG.DAT", DueDateFileEditor, DueDates}};
    }
};

TEST_F(EditorFiles, NothingIsWrittenWhenNothingChanged) {
    // Hand-made files in forms the editors would write differently: unquoted, unsorted.
    const std::string holidays = "Ostermontag,O,1,MO\r\nNeujahr,F,1,1\r\n\"ENDE\"\r\n";
    const std::string dueDates = "01.01.2026,1M,MIE,500,Miete\r\nENDE\r\n";
    dir_.Write("FEIERTAG.DAT", holidays);
    dir_.Write("FAELLIG.DAT", dueDates);
    dir_.Write("DRUDEF.DAT", PrinterFile());
    // Looked at, a value edited to what it was, a new record begun and dropped.
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    Enter("Neujahr");
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(HolidayFileEditor));
    Keys().Type(KeyEnd);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(DueDateFileEditor));
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(PrinterDefinitionEditor));
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), holidays);
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), dueDates);
    EXPECT_EQ(dir_.Read("DRUDEF.DAT"), PrinterFile());
    EXPECT_EQ(settings.printerModel, 9);  // leaving the grid still selects the user printer
    EXPECT_EQ(Keys().beeps, 0);
}

TEST_F(EditorFiles, ValuesTooLongForTheirFieldAreToldAtLoadingAndKeptUnlessConfirmed) {
    const std::string file = "\"01.01.2026\",\"99999999999M\",\"MIE\",\"5,00\",\"Miete\"\r\n\"ENDE\"\r\n";
    dir_.Write("FAELLIG.DAT", file);
    EXPECT_FALSE(Finishes(DueDateFileEditor));
    EXPECT_TRUE(ScreenShows("FAELLIG.DAT   Wert zu lang für sein Feld, gekürzt: Satz 1 \"99999999999M\"")) << Row(24);
    Keys().ClearScript();

    Keys().Type(' ');     // the notice
    Keys().Type(KeyEsc);  // unchanged: the file keeps its value
    EXPECT_TRUE(Finishes(DueDateFileEditor));
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), file);

    for (const bool answer : {false, true}) {
        Keys().Type(' ');
        Keys().Type(KeyLeft);
        Keys().Type(KeyEnter);
        Enter("Wohnung");
        Keys().Type(KeyEsc);
        if (answer) Keys().Type('n');  // the cut value would replace the whole one
        EXPECT_EQ(Finishes(DueDateFileEditor), answer);
        if (!answer) {
            EXPECT_TRUE(ScreenShows("Gekürzte Werte ersetzen die der Datei  -  Speichern  J   N")) << Row(24);
        }
        Keys().ClearScript();
    }
    EXPECT_EQ(dir_.Read("FAELLIG.DAT"), file);

    // The other editors tell it the same way.
    dir_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\"123\"\r\n\"ENDE\"\r\n");
    EXPECT_FALSE(Finishes(HolidayFileEditor));
    EXPECT_TRUE(ScreenShows("FEIERTAG.DAT   Wert zu lang für sein Feld, gekürzt: Satz 1 \"123\"")) << Row(24);
    Keys().ClearScript();
    dir_.Write("DRUDEF.DAT", QuotedLine("Ein sehr langer Druckername") + PrinterFile().substr(QuotedLine("LQ").size()));
    EXPECT_FALSE(Finishes(PrinterDefinitionEditor));
    EXPECT_TRUE(ScreenShows("DRUDEF.DAT   Wert zu lang für sein Feld, gekürzt: Druckername \"Ein sehr ...\""))
        << Row(24);
}

TEST_F(EditorFiles, DeletingEveryRecordAsksWhetherToSaveTheEmptyFile) {
    for (const Editor& e : RecordEditors()) {
        const auto deleteBothAndLeave = [&] {
            for (int i = 0; i < 2; ++i) {
                Keys().Type(KeyDel);
                Keys().Type('j');
            }
            Keys().Type(KeyEsc);
        };
        dir_.Write(e.file, e.content);
        deleteBothAndLeave();
        EXPECT_FALSE(Finishes(e.run)) << e.file;
        EXPECT_TRUE(ScreenShows("gelöscht  -  leere Datei speichern ?")) << Row(24);
        Keys().ClearScript();

        deleteBothAndLeave();
        Keys().Type('n');  // keeps the old file
        EXPECT_TRUE(Finishes(e.run)) << e.file;
        EXPECT_EQ(dir_.Read(e.file), e.content);
        deleteBothAndLeave();
        Keys().Type(KeyEsc);  // "N" as well
        EXPECT_TRUE(Finishes(e.run)) << e.file;
        EXPECT_EQ(dir_.Read(e.file), e.content);

        deleteBothAndLeave();
        Keys().Type('J');
        EXPECT_TRUE(Finishes(e.run)) << e.file;
        EXPECT_EQ(dir_.Read(e.file), "\"ENDE\"\r\n");
    }
}

// Files written beyond a few bytes fail, as on a full disk, while the check still passes.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { Free(); }
    void Free() {
        if (freed_) return;
        freed_ = true;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
    bool freed_ = false;
};

// A key script in which Act runs the test's action at that point (another program
// saving, the disk freed); the program never sees that key.
constexpr int Act = 1;
class ActingBackend : public HeadlessBackend {
public:
    std::function<void()> action;
    int WaitKey() override {
        int key = HeadlessBackend::WaitKey();
        if (key == Act) {
            if (action) action();
            key = HeadlessBackend::WaitKey();
        }
        return key;
    }
};

TEST_F(EditorFiles, AFailedSaveGoesBackToTheEditWhichASecondLeavingSaves) {
    auto backend = std::make_unique<ActingBackend>();
    ActingBackend& acting = *backend;
    SetBackend(std::move(backend));
    for (const Editor& e : RecordEditors()) {
        const auto fullDiskRun = [&] {
            FullDisk disk;
            acting.action = [&] { disk.Free(); };
            const bool finished = Finishes(e.run);
            acting.action = nullptr;
            return finished;
        };
        dir_.Write(e.file, e.content);
        Keys().Type(KeyDel);
        Keys().Type('j');  // the first record goes
        Keys().Type(KeyEsc);
        Keys().Type(KeyF2);  // the fault lasts: asked again
        EXPECT_FALSE(fullDiskRun());
        EXPECT_TRUE(ScreenShows("Wiederholen  F2    Abbruch  ESC")) << e.file << Row(24);
        Keys().ClearScript();

        Keys().Type(KeyDel);
        Keys().Type('j');
        Keys().Type(KeyEsc);
        Keys().Type(KeyEsc);  // back to the table, the deletion still there
        EXPECT_FALSE(fullDiskRun());
        EXPECT_TRUE(ScreenShows("Satz:1■1■")) << e.file << Row(20);
        EXPECT_EQ(dir_.Read(e.file), e.content);
        for (const auto& entry : fs::directory_iterator("."))  // no temporary file left
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        Keys().ClearScript();

        // Leaving again asks first; "N" leaves without saving.
        Keys().Type(KeyDel);
        Keys().Type('j');
        Keys().Type(KeyEsc);
        Keys().Type(KeyEsc);
        Keys().Type(KeyEsc);
        Keys().Type('n');
        EXPECT_TRUE(fullDiskRun()) << e.file;
        EXPECT_EQ(dir_.Read(e.file), e.content);

        // "J" once there is room again saves the edit; so does a retry.
        for (const bool retry : {false, true}) {
            dir_.Write(e.file, e.content);
            Keys().Type(KeyDel);
            Keys().Type('j');
            Keys().Type(KeyEsc);
            Keys().Type(Act);  // the disk has room again
            if (retry) {
                Keys().Type(KeyF2);
            } else {
                Keys().Type(KeyEsc);
                Keys().Type(KeyEsc);
                Keys().Type('j');
            }
            EXPECT_TRUE(fullDiskRun()) << e.file << retry;
            EXPECT_EQ(dir_.Read(e.file), e.content.substr(e.content.find('\n') + 1)) << e.file << retry;
        }
    }
}

TEST_F(EditorFiles, EverySaveNoticesAFileChangedByAnotherProgram) {
    auto backend = std::make_unique<ActingBackend>();
    ActingBackend& acting = *backend;
    SetBackend(std::move(backend));
    const std::vector<Editor> editors = {{"FEIERTAG.DAT", HolidayFileEditor, Holidays},
                                         {"FAELLIG.DAT", DueDateFileEditor, DueDates},
                                         {"DRUDEF.DAT", PrinterDefinitionEditor, PrinterFile()}};
    for (const Editor& e : editors) {
        const std::string theirs = e.content + "\r\n";
        acting.action = [&] { dir_.Write(e.file, theirs); };
        for (const bool answered : {false, true}) {
            dir_.Write(e.file, e.content);
            const bool grid = std::string_view(e.file) == "DRUDEF.DAT";
            if (grid) Keys().Type(KeyF2);
            Keys().Type(KeyDel);
            if (!grid) Keys().Type('j');
            Keys().Type(Act);  // meanwhile another program saves the file
            Keys().Type(KeyEsc);
            if (answered) {
                Keys().Type(' ');
                Keys().Type(KeyEsc);  // cancel: back to the edit, their file stays
            }
            EXPECT_FALSE(Finishes(e.run)) << e.file;
            if (!answered) {
                EXPECT_TRUE(ScreenShows("von anderem Programm geändert")) << e.file << Row(24);
            } else {
                EXPECT_TRUE(ScreenShows(grid ? "Satz:1■25■" : "Satz:1■1■")) << e.file << Row(20);
                EXPECT_EQ(dir_.Read(e.file), theirs) << e.file;
            }
            Keys().ClearScript();
        }
        fs::remove(e.file);
    }
}

TEST_F(EditorFiles, AFailedSaveOfThePrinterDefinitionGoesBackToTheGrid) {
    dir_.Write("DRUDEF.DAT", PrinterFile());
    settings.printerModel = 2;
    Keys().Type(KeyF2);
    Keys().Type(KeyDel);  // Reset emptied
    Keys().Type(KeyEsc);
    Keys().Type(KeyEsc);  // cancel the save
    bool finished = true;
    {
        FullDisk disk;
        finished = Finishes(PrinterDefinitionEditor);
    }
    EXPECT_FALSE(finished);
    EXPECT_TRUE(ScreenShows("S T E U E R C O D E S")) << Row(3);
    EXPECT_EQ(Row(8, 25, 27), "   ");
    EXPECT_EQ(dir_.Read("DRUDEF.DAT"), PrinterFile());
    EXPECT_EQ(settings.printerModel, 2);
}

TEST_F(EditorFiles, AFileThatCannotBeReadIsNeverReplacedAndEscLeaves) {
    const std::vector<Editor> editors = {{"FEIERTAG.DAT", HolidayFileEditor, ""},
                                         {"FAELLIG.DAT", DueDateFileEditor, ""},
                                         {"DRUDEF.DAT", PrinterDefinitionEditor, ""}};
    for (const Editor& e : editors) {
        // A directory fails the check; a link to a file that opens but fails to read, the read.
        for (const bool directory : {true, false}) {
            if (directory) fs::create_directory(e.file);
            else fs::create_symlink("/proc/self/mem", e.file);
            Keys().Type(KeyF2);  // retry while the fault lasts: told again
            EXPECT_FALSE(Finishes(e.run)) << e.file;
            EXPECT_TRUE(ScreenShows("Wiederholen  F2    Abbruch  ESC")) << e.file << Row(24);
            Keys().ClearScript();
            Keys().Type(KeyEsc);
            EXPECT_TRUE(Finishes(e.run)) << e.file << directory;
            EXPECT_TRUE(directory ? fs::is_directory(e.file) : fs::is_symlink(e.file)) << e.file;
            fs::remove(e.file);
        }
    }
}

TEST_F(EditorFiles, APrinterDefinitionThatIsNoneIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string damaged = QuotedLine(" LQ") + PrinterFile().substr(QuotedLine("LQ").size());
    dir_.Write("DRUDEF.DAT", damaged);
    Keys().Type('n');
    EXPECT_TRUE(Finishes(PrinterDefinitionEditor));
    EXPECT_EQ(dir_.Read("DRUDEF.DAT"), damaged);

    Keys().Type('j');  // a new definition
    Keys().Type(' ');
    Enter("Neu");
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Finishes(PrinterDefinitionEditor));
    EXPECT_EQ(dir_.Read("DRUDEF.DAT").substr(0, QuotedLine("Neu").size()), QuotedLine("Neu"));
}

TEST_F(EditorFiles, APrinterDefinitionWithMoreSequencesThanRowsIsCutOnlyWhenConfirmed) {
    std::string file = PrinterFile();
    for (int i = 0; i < 6; ++i) file += QuotedLine("\x1b" + std::string(1, static_cast<char>('A' + i)));
    dir_.Write("DRUDEF.DAT", file);
    settings.printerModel = 2;
    EXPECT_FALSE(Finishes(PrinterDefinitionEditor));
    EXPECT_TRUE(ScreenShows("DRUDEF.DAT   nur die ersten 29 Steuercodes werden bearbeitet")) << Row(24);
    Keys().ClearScript();
    for (const bool answer : {false, true}) {
        Keys().Type(' ');  // the notice
        Keys().Type(KeyF2);
        Keys().Type(KeyDel);  // Reset emptied
        Keys().Type(KeyEsc);
        if (answer) Keys().Type('n');
        EXPECT_EQ(Finishes(PrinterDefinitionEditor), answer);
        if (!answer) {
            EXPECT_TRUE(ScreenShows("Steuercodes nach dem 29. gehen verloren  -  Speichern  J   N")) << Row(24);
        }
        Keys().ClearScript();
    }
    EXPECT_EQ(dir_.Read("DRUDEF.DAT"), file);
    EXPECT_EQ(settings.printerModel, 2);  // kept as when the editor is cancelled
}

TEST_F(EditorFiles, TheCodeGridDrawsOnlyItsHeaderAndFrame) {
    dir_.Write("DRUDEF.DAT", PrinterFile());
    SetColorRole(ColorRole::Normal);  // as the file editor menu leaves it
    EXPECT_FALSE(Finishes(PrinterDefinitionEditor));
    const int workFg = Fg(5, 2), workBg = Bg(5, 2), panelFg = Fg(21, 1), panelBg = Bg(21, 1);
    Keys().Type(KeyF2);
    SetColorRole(ColorRole::Normal);
    EXPECT_FALSE(Finishes(PrinterDefinitionEditor));
    for (const auto& [row, col] : {std::pair{5, 2}, {6, 40}, {20, 2}, {20, 78}})
        EXPECT_EQ(std::pair(Fg(row, col), Bg(row, col)), std::pair(workFg, workBg)) << row << "," << col;
    for (const auto& [row, col] : {std::pair{21, 1}, {21, 40}, {23, 1}, {25, 79}})
        EXPECT_EQ(std::pair(Fg(row, col), Bg(row, col)), std::pair(panelFg, panelBg)) << row << "," << col;
    EXPECT_TRUE(ScreenShows("S T E U E R C O D E S  - LQ"));
    EXPECT_EQ(Row(7, 8, 9), "╔═");
}

}  // namespace
}  // namespace zelo
