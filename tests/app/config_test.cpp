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
        {0, 1, {kKeyUp, kKeyEnter}, 4},    // five entries: Up wraps to STAR LC 24-10
        {1, 1, {kKeyUp, kKeyEnter}, 9},    // six: to the user-defined printer
        {1, 1, {kKeyDown, kKeyDown, kKeyEnter}, 5},  // EPSON LX-800
        {0, 2, {kKeyEsc}, 2},              // ESC keeps the model
        // The menu opens on the printer in use: Enter keeps it, and ESC, Down, Enter no
        // longer changes it by accident.
        {0, 5, {kKeyEnter}, 5},
        {1, 9, {kKeyEnter}, 9},
        {0, 3, {kKeyDown, kKeyEnter}, 4},
        {0, 0, {kKeyEnter}, 1},            // none chosen yet: the first entry
        {0, 9, {kKeyEnter}, 1},            // the user printer is not offered
    };
    for (const auto& c : cases) {
        settings.PrinterDefined = c.defined;
        settings.PrinterDefs[1] = "Mein Drucker";
        settings.UserPrinterName = "Mein Drucker";
        settings.PrinterModel = c.model;
        settings.PrinterName = "";
        for (int k : c.keys) keys().Type(k);
        PrinterMenu(14, 7);
        EXPECT_EQ(settings.PrinterModel, c.chosen) << "in use " << c.model;
        EXPECT_FALSE(settings.PrinterName.empty());  // applied, also after ESC
    }
}

TEST_F(ConfigTest, AutomaticMonitorFollowsTheAdapter) {
    struct Case {
        int adapter, entry, colorDisplay;
    } cases[] = {{1, 2, 0}, {1, 1, 1}, {2, 1, 0}};
    for (const auto& c : cases) {
        settings.VideoAdapter = c.adapter;
        if (c.entry == 2) keys().Type(kKeyDown);
        keys().Type(kKeyEnter);
        MonitorMenu(14, 7);
        EXPECT_EQ(settings.ColorDisplay, c.colorDisplay);
        EXPECT_EQ(settings.MonitorSetting, c.entry - 1);
    }
}

TEST_F(ConfigTest, FirstPrintLineField) {
    struct Case {
        std::vector<int> keys;
        int offset;
    } cases[] = {
        {{kKeyDel, kKeyDel}, 0},  // all blank: line 1
        {{'7'}, 6},              // "7 " is line 7
        {{'0'}, 0},              // line 0 is not below the first line
        {{kKeyEsc, '4', '2'}, 41},  // ESC neither ends nor enters
    };
    for (const auto& c : cases) {
        settings.FirstLineOffset = 11;
        keys().Type(kKeyEnd);
        keys().Type(kKeyEnter);
        for (int k : c.keys) keys().Type(k);
        keys().Type(kKeyEnter);
        PaperMenu(14, 7);
        EXPECT_EQ(settings.FirstLineOffset, c.offset);
    }
    EXPECT_EQ(Row(15, 7, 29), "║ Erste Druckzeile 42 ║");
}

}  // namespace
}  // namespace zelo
