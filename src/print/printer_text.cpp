#include "print/printer_text.h"

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "print/printer_codes.h"

namespace zelo {

namespace {

// German national set positions of the umlauts and sharp s; 0 for other characters.
char UmlautReplacement(unsigned char c) {
    switch (c) {
        case 0x84: return '{';   // ä
        case 0x94: return '|';   // ö
        case 0x81: return '}';   // ü
        case 0x8E: return '[';   // Ä
        case 0x99: return '\\';  // Ö
        case 0x9A: return ']';   // Ü
        case 0xE1: return '~';   // ß
        default: return 0;
    }
}

// Replacement of a frame or shading character on an ASCII printer; 0 keeps it, '|' means
// the vertical line with its character-set switches.
char FrameReplacement(unsigned char c) {
    switch (c) {
        case 0xB3:
        case 0xBA:
        case 0xCC:
        case 0xB9:
        case 0xC7:
        case 0xB6:
        case 0xC3:
        case 0xB4: return '|';
        case 0xCD:
        case 0xC9:
        case 0xCB:
        case 0xBB:
        case 0xCE:
        case 0xCA:
        case 0xD1:
        case 0xCF:
        case 0xD8:
        case 0xC8:
        case 0xBC: return '=';
        case 0xC4:
        case 0xDA:
        case 0xBF:
        case 0xC0:
        case 0xD9:
        case 0xC2:
        case 0xC1: return '-';
        case 0xC5:
        case 0xD7: return '+';
        case 0xB0:
        case 0xB1:
        case 0xB2: return ' ';
        default: return 0;
    }
}

}  // namespace

std::string ConvertForPrinter(std::string_view text) {
    if (settings.printerCharset == 1 && !swiftMode) return std::string(text);
    std::string out;
    out.reserve(text.size());
    if (settings.printerCharset == 1) {
        for (unsigned char c : text) {
            const char r = UmlautReplacement(c);
            out += r ? r : static_cast<char>(c);
        }
        return out;
    }
    // The German set the initialisation selected prints 7C as an umlaut, so a line
    // switches to the US set for its one character. Looked up once: PrinterCode resets the
    // Swift state, and these calls must not change what the caller sees afterwards.
    std::string usa, german;
    bool switchesKnown = false;
    for (unsigned char c : text) {
        if (const char r = UmlautReplacement(c)) {
            out += r;
            continue;
        }
        const char f = FrameReplacement(c);
        if (f == '|') {
            if (!switchesKnown) {
                const bool savedSwiftMode = swiftMode;
                const std::string savedExtra = extraInitSequence, savedReset = swiftResetSequence;
                usa = PrinterCode(PrintFunction::CharsetUsa);
                german = PrinterCode(PrintFunction::CharsetGermany);
                swiftMode = savedSwiftMode;
                extraInitSequence = savedExtra;
                swiftResetSequence = savedReset;
                switchesKnown = true;
            }
            out += usa;
            out += '|';
            out += german;
        } else {
            out += f ? f : static_cast<char>(c);
        }
    }
    return out;
}

std::string PrinterErrorText(int number) {
    switch (number) {
        case 24: return std::string(Tr("Drucker meldet sich nicht"));
        case 25: return std::string(Tr("Drucker falsch"));
        case 27: return std::string(Tr("Papier fehlt"));
        case 55: return std::string(Tr("Druckerfehler"));
        case 57: return std::string(Tr("Device I/O Fehler"));
        case 68: return std::string(Tr("Gerät nicht vorhanden"_cp));
        default: return Fill(Tr("Druckerfehler %1"), {NumberText(number)});
    }
}

}  // namespace zelo
