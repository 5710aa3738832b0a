#include "app/config.h"
#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class ConfigTest : public ScreenTest {};

TEST_F(ConfigTest, PrinterMenuOffersTheUserPrinterOnlyWhenDefined) {
    struct Case {
        int defined;
        int model;  // in use when the menu opens
        std::vector<int> keys;
        int chosen;
    } cases[] = {
        {0, 1, {KeyUp, KeyEnter}, 4},             // five entries: Up wraps to STAR LC 24-10
        {1, 1, {KeyUp, KeyEnter}, 9},             // six: to the user-defined printer
        {1, 1, {KeyDown, KeyDown, KeyEnter}, 5},  // EPSON LX-800
        {0, 2, {KeyEsc}, 2},                      // ESC keeps the model
        // The menu opens on the printer in use: Enter keeps it, and ESC, Down, Enter no
        // longer changes it by accident.
        {0, 5, {KeyEnter}, 5},
        {1, 9, {KeyEnter}, 9},
        {0, 3, {KeyDown, KeyEnter}, 4},
        {0, 0, {KeyEnter}, 1},  // none chosen yet: the first entry
        {0, 9, {KeyEnter}, 1},  // the user printer is not offered
    };
    for (const auto& c : cases) {
        settings.printerDefined = c.defined;
        settings.printerDefs[1] = "Mein Drucker";
        settings.userPrinterName = "Mein Drucker";
        settings.printerModel = c.model;
        settings.printerName = "";
        for (int k : c.keys) Keys().Type(k);
        PrinterMenu(14, 7);
        EXPECT_EQ(settings.printerModel, c.chosen) << "in use " << c.model;
        EXPECT_FALSE(settings.printerName.empty());  // applied, also after ESC
    }
}

TEST_F(ConfigTest, AutomaticMonitorFollowsTheAdapter) {
    struct Case {
        int adapter, entry, colorDisplay;
    } cases[] = {{1, 2, 0}, {1, 1, 1}, {2, 1, 0}};
    for (const auto& c : cases) {
        settings.videoAdapter = c.adapter;
        if (c.entry == 2) Keys().Type(KeyDown);
        Keys().Type(KeyEnter);
        MonitorMenu(14, 7);
        EXPECT_EQ(settings.colorDisplay, c.colorDisplay);
        EXPECT_EQ(settings.monitorSetting, c.entry - 1);
    }
}

TEST_F(ConfigTest, FirstPrintLineField) {
    struct Case {
        std::vector<int> keys;
        int offset;
    } cases[] = {
        {{KeyDel, KeyDel}, 0},     // all blank: line 1
        {{'7'}, 6},                // "7 " is line 7
        {{'0'}, 0},                // line 0 is not below the first line
        {{KeyEsc, '4', '2'}, 41},  // ESC neither ends nor enters
    };
    for (const auto& c : cases) {
        settings.firstLineOffset = 11;
        Keys().Type(KeyEnd);
        Keys().Type(KeyEnter);
        for (int k : c.keys) Keys().Type(k);
        Keys().Type(KeyEnter);
        PaperMenu(14, 7);
        EXPECT_EQ(settings.firstLineOffset, c.offset);
    }
    EXPECT_EQ(Row(15, 7, 29), "║ Erste Druckzeile 42 ║");
}

}  // namespace
}  // namespace zelo
