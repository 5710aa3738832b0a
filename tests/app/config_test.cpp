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
        std::vector<int> keys;
        int model;
    } cases[] = {
        {0, {kKeyUp, kKeyEnter}, 4},    // five entries: Up wraps to STAR LC 24-10
        {1, {kKeyUp, kKeyEnter}, 9},    // six: to the user-defined printer
        {1, {kKeyDown, kKeyDown, kKeyEnter}, 5},  // EPSON LX-800
        {0, {kKeyEsc}, 2},              // ESC keeps the model
    };
    for (const auto& c : cases) {
        settings.PrinterDefined = c.defined;
        settings.PrinterDefs[1] = "Mein Drucker";
        settings.UserPrinterName = "Mein Drucker";
        settings.PrinterModel = 2;
        settings.PrinterName = "";
        for (int k : c.keys) keys().Type(k);
        PrinterMenu(14, 7);
        EXPECT_EQ(settings.PrinterModel, c.model);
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
