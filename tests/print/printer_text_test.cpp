/*
 * Checks the byte strings that ConvertForPrinter makes from code page 437 text for different
 * printer models, and the German message that PrinterErrorText gives for an error number. The
 * conversion depends on the global settings and runState, so a test sets up a printer before it
 * converts.
 */
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "print/printer_codes.h"
#include "print/printer_text.h"

namespace zelo {
namespace {

using namespace std::string_literals;

void SelectPrinter(int model) {
    settings = Settings{};
    runState = RunState{};
    settings.printerModel = model;
    ApplyPrinterModel();
    PrinterCode(0);  // as PrintStart leaves the Swift state
}

// The s suffix keeps the closing NUL, which is the set number; a plain literal would end after ESC
// R.
const std::string Usa = "\x1bR\x00"s;
const std::string German = "\x1bR\x02";

TEST(ConvertForPrinter, AsciiPrinterTable) {
    SelectPrinter(1);
    // In the German set the code of | prints ö, so a bar is sent as a switch to USA, the | and a
    // switch back: seven bytes for one character.
    const std::string bar = Usa + "|" + German;
    struct Case {
        std::string_view in;
        std::string out;
    } cases[] = {
        {"äöüÄÖÜß"_cp, "{|}[\\]~"},
        {"│║╠╣╟╢├┤"_cp, bar + bar + bar + bar + bar + bar + bar + bar},
        {"═╔╦╗╬╩╤╧╪╚╝"_cp, "==========="},
        {"─┌┐└┘┬┴"_cp, "-------"},
        {"┼╫"_cp, "++"},
        {"░▒▓"_cp, "   "},
        {"╒╕╞█é|{"_cp, std::string("╒╕╞█é|{"_cp)},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertForPrinter(c.in), c.out) << Cp437ToUtf8(c.in);
    EXPECT_EQ(ConvertForPrinter("║ä║"_cp), "\x1bR\x00|\x1bR\x02{\x1bR\x00|\x1bR\x02"s);
}

TEST(ConvertForPrinter, UserAsciiPrinterUsesItsOwnSetSwitches) {
    settings = Settings{};
    runState = RunState{};
    settings.printerModel = 9;
    settings.printerCharset = 0;
    settings.printerDefs[20] = "<US>";
    settings.printerDefs[21] = "<DT>";
    // The ö becomes a bare | because the German set is active again by then.
    EXPECT_EQ(ConvertForPrinter("a│ö"_cp), "a<US>|<DT>|");
}

TEST(ConvertForPrinter, IbmPrintersAndTheSwift) {
    SelectPrinter(2);
    const std::string_view text = "Grüße ║▒╔"_cp;
    EXPECT_EQ(ConvertForPrinter(text), text);
    SelectPrinter(3);
    EXPECT_EQ(ConvertForPrinter("Grüße"_cp), "\x47\x72\x7d\x7e\x65");
    EXPECT_EQ(ConvertForPrinter("ÄÖÜ║▒╔"_cp), "[\\]" + std::string("║▒╔"_cp));
    EXPECT_TRUE(swiftMode) << "conversion leaves the printer state alone";
}

// Numbers without a text of their own are appended with a sign position, blank for 61 and a minus
// for -3.
TEST(PrinterErrorText, TextsByNumber) {
    struct Case {
        int number;
        std::string text;
    } cases[] = {
        {24, "Drucker meldet sich nicht"},
        {25, "Drucker falsch"},
        {27, "Papier fehlt"},
        {55, "Druckerfehler"},
        {57, "Device I/O Fehler"},
        {68, std::string("Gerät nicht vorhanden"_cp)},
        {61, "Druckerfehler  61"},
        {-3, "Druckerfehler -3"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrinterErrorText(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace zelo
