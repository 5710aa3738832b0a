#include <filesystem>

#include "support/screen.h"
#include "support/workdir.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;
using test::WorkDir;

class FileDialogsTest : public ScreenTest {
protected:
    WorkDir dir;
};

TEST_F(FileDialogsTest, FileChangedByAnotherProgramAsksBeforeItIsReplaced) {
    struct Case {
        int key;
        SaveOutcome outcome;
        const char* file;  // FEIERTAG.DAT afterwards
        bool copy;         // FEIERTAG.001 holds this run's version
    } cases[] = {
        {kKeyF2, SaveOutcome::Saved, "mine", false},
        {kKeyF3, SaveOutcome::SavedUnderOtherName, "theirs", true},
        {kKeyEsc, SaveOutcome::Cancelled, "theirs", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("FEIERTAG.001");
        dir.Write("FEIERTAG.DAT", "as read");
        FileStamp stamp = LoadFile("FEIERTAG.DAT").stamp;
        dir.Write("FEIERTAG.DAT", "theirs");

        EXPECT_TRUE(RunUntilKeysSpent([&] { SaveFileChecked("FEIERTAG.DAT", "mine", stamp); }));
        EXPECT_NE(Row(24).find("FEIERTAG.DAT  von anderem Programm geändert"), std::string::npos) << Row(24);
        keys().Type(kKeyEnter);
        EXPECT_TRUE(RunUntilKeysSpent([&] { SaveFileChecked("FEIERTAG.DAT", "mine", stamp); }));
        EXPECT_NE(Row(24).find("Überschreiben  F2    Als neue Datei  F3    Abbruch  ESC"), std::string::npos);

        keys().Type(kKeyEnter);
        keys().Type(c.key);
        if (c.copy) keys().Type(kKeyEnter);  // "Gespeichert als FEIERTAG.001"
        const SaveResult result = SaveFileChecked("FEIERTAG.DAT", "mine", stamp);
        EXPECT_EQ(result.outcome, c.outcome) << c.key;
        EXPECT_EQ(dir.Read("FEIERTAG.DAT"), c.file) << c.key;
        EXPECT_EQ(dir.Exists("FEIERTAG.001"), c.copy) << c.key;
        if (c.copy) {
            EXPECT_EQ(dir.Read("FEIERTAG.001"), "mine");
        }
        EXPECT_TRUE(keys().ScriptEmpty()) << c.key;
    }
    // After an overwrite the stamp is the saved file's: the next save asks nothing.
    dir.Write("FEIERTAG.DAT", "as read");
    FileStamp stamp = LoadFile("FEIERTAG.DAT").stamp;
    EXPECT_EQ(SaveFileChecked("FEIERTAG.DAT", "one", stamp).outcome, SaveOutcome::Saved);
    EXPECT_EQ(SaveFileChecked("FEIERTAG.DAT", "two", stamp).outcome, SaveOutcome::Saved);
    EXPECT_EQ(dir.Read("FEIERTAG.DAT"), "two");
}

}  // namespace
}  // namespace zelo
