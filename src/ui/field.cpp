/*
 * Runs a one-line input field and formats numbers as fixed-point text. Each pass of EditField
 * draws the whole buffer, waits for a key, looks it up among the exit keys, applies it to the
 * buffer and brings the cursor position back into the field. Cursor place and exit key are also
 * put into runState as the loop runs. FormatDecimal is independent of the field and shares no
 * state with it.
 */
#include "ui/field.h"

#include <cmath>

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {

namespace {

bool IsUmlaut(int key) { return "äöüßÄÖÜ"_cp.find(static_cast<char>(key)) != std::string_view::npos; }

// The character a key enters under an input type, or -1 when the type refuses it.
int FilterByType(int key, int type) {
    // Without the limit of 128 a larger key code could pass by its low byte: 304 (0x130) would
    // count as "0".
    const auto in = [key](std::string_view set) {
        return key < 128 && set.find(static_cast<char>(key)) != std::string_view::npos;
    };
    switch (type) {
        case InputType::Digits: return in("0123456789") ? key : -1;
        case InputType::Decimal:
        case InputType::Date:
            if (!in("0123456789.,")) return -1;
            return key == ',' ? '.' : key;
        case InputType::SignedDecimal:
            if (!in("0123456789.,+-")) return -1;
            return key == ',' ? '.' : key;
        case InputType::Text: return (key >= 32 && key <= 122) || IsUmlaut(key) ? key : -1;
        case InputType::UpperText:
            if (!((key >= 32 && key <= 122) || IsUmlaut(key))) return -1;
            return static_cast<unsigned char>(UpperAscii(static_cast<char>(key)));
        default: return key;
    }
}

// The key as typed is tried before its upper case: the list "JN" turns j into J, while a list that
// holds j itself keeps it.
int FilterByList(int key, std::string_view allowed) {
    const char c = static_cast<char>(key);
    if (allowed.find(c) != std::string_view::npos) return key;
    const char upper = UpperAscii(c);
    if (allowed.find(upper) != std::string_view::npos) return static_cast<unsigned char>(upper);
    return -1;
}

// Position counts from 1. The blank added at the end keeps the buffer at its width: deleting
// position 2 of "ABC " gives "AC  ".
void DeleteAt(std::string& buffer, int pos) {
    buffer.erase(static_cast<std::size_t>(pos - 1), 1);
    buffer += ' ';
}

}  // namespace

FieldResult EditField(int row, int column, int width, std::string_view initial, int type, std::string_view allowed,
                      std::string_view exitKeys) {
    std::string buffer(initial);
    for (char& c : buffer)
        if (c == ',') c = '.';
    buffer = PadRight(buffer, width);
    runState.lastExitKey = 0;
    if (width <= 0) return {buffer, 0};
    int pos = 1;
    int exitKey = 0;
    // While this is set, a character entered at position 1 replaces the whole initial value: 7
    // typed on "125" leaves "7". After moving right, a character overwrites just the one under the
    // cursor.
    bool fresh = true;
    bool pasteFilledField = false;  // a pasted character went into the last position
    const ColorRole role = CurrentColorRole();
    for (;;) {
        SetColorRole(ColorRole::Field);
        WriteAt(row, column, buffer);
        SetColorRole(role);
        runState.fieldCursorRow = row;
        runState.fieldCursorCol = column + pos - 1;
        Video().Locate(runState.fieldCursorRow, runState.fieldCursorCol);
        SetCursor(true);
        const int key = GetFieldKey();
        SetCursor(false);
        const bool pasted = LastKeyPasted();
        if (!pasted) {
            pasteFilledField = false;
        } else if (pasteFilledField) {
            // Typing on would overwrite the last character again and again; a paste ends
            // where the field does.
            DropPaste();
            Beep();
            continue;
        }
        // The exit key is counted from 1, with 0 for none. The loop ends only at its foot, so an
        // exit key still passes through the editing steps below, and one that the filter accepts
        // also goes into the buffer.
        const auto exit = exitKeys.find(static_cast<char>(key));
        exitKey = exit == std::string_view::npos ? 0 : static_cast<int>(exit) + 1;
        runState.lastExitKey = exitKey;

        int character = -1;
        if (key == KeyBackspace) {
            --pos;
            if (pos >= 1) DeleteAt(buffer, pos);
        } else if (key == KeyLeft) {
            --pos;
        } else if (key == KeyRight) {
            ++pos;
        } else if (key == KeyDel) {
            DeleteAt(buffer, pos);
        }
        if (key != KeyLeft && key != KeyRight)
            character = allowed.empty() ? FilterByType(key, type) : FilterByList(key, allowed);
        if (character >= 0) {
            if (fresh && pos == 1) {
                buffer.assign(static_cast<std::size_t>(width), ' ');
                fresh = false;
            }
            if (pos <= width) {
                buffer[static_cast<std::size_t>(pos - 1)] = static_cast<char>(character);
                // Has to be decided before pos moves on, as it asks whether the position just
                // written was the last.
                pasteFilledField = pasted && pos == width;
                ++pos;
            }
        }
        // Backspace or Left at the first position gives 0, and filling the last one gives width +
        // 1; both are brought back here, so the next pass can index the buffer with pos - 1.
        if (pos < 1) pos = 1;
        if (pos > width) pos = width;
        if (exitKey > 0) break;
    }
    // The rest of a paste belonged to this field, not to what comes next.
    if (DropPaste()) Beep();
    return {buffer, exitKey};
}

std::string FormatDecimal(float value, int width, int decimals, int mode) {
    if (mode != 3 && mode != 4) return {};
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    std::string digits;
    const double v = value;
    // Values too small to show become plain zeros; with two decimals the digits are " 000", the
    // blank standing in the sign's place.
    if (std::fabs(v) < TenToThe(-(decimals + 1))) {
        digits = " " + std::string(static_cast<std::size_t>(decimals + 1), '0');
    } else {
        // The value is scaled to a whole number and zeros go in behind the sign until one digit
        // remains before the comma: 0.05 with two decimals is " 5", then " 005", and ends as
        // "0,05".
        digits = NumberText(RoundToInt(v * TenToThe(decimals)));
        while (static_cast<int>(digits.size()) - 1 < decimals + 1) digits.insert(1, "0");
    }
    const char sign = digits[0];
    const std::string body = digits.substr(1);
    std::string integer = body.substr(0, body.size() - static_cast<std::size_t>(decimals));
    if (integer.empty()) integer = "0";
    const std::string fraction = body.substr(body.size() - static_cast<std::size_t>(decimals));
    std::string text(static_cast<std::size_t>(std::max(width, 0)), ' ');
    // Mode 3 leaves the sign out, so -3.5 and 3.5 give the same text.
    if (mode == 4) text += sign;
    text += integer;
    if (decimals >= 1) text += "," + fraction;
    // The text is right-aligned by keeping its last width characters; one that is too long loses
    // its front, so "1234,50" at width 5 becomes "34,50".
    return width <= 0 ? std::string() : text.substr(text.size() - static_cast<std::size_t>(width));
}

}  // namespace zelo
