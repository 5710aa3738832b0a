/*
 * Runs a date field for the calculation screens: EditDateField repeats EditField and, when ENTER
 * confirms a day or month of 0, calls RefuseInput and asks again with the typed text kept.
 */
#include "screens/date_input.h"

#include "calendar/date_values.h"
#include "ui/toolkit.h"

namespace zelo {

void RefuseInput(std::string_view message, std::string_view keyBar) {
    Beep();
    ShowKeyBar(message);
    GetKey();
    ShowKeyBar(keyBar);
}

int EditDateField(int row, int column, std::string& text, std::string_view exitKeys, std::string_view keyBar) {
    for (;;) {
        const FieldResult field = EditField(row, column, 10, text, InputType::Decimal, "", exitKeys);
        text = TrimRight(field.text);
        // Other exit keys leave at once, so an unfinished date does not hold the user in the
        // field.
        if (field.exitKey != 1 || !IsZeroDayOrMonth(text)) return field.exitKey;
        RefuseInput(ZeroDateMessage, keyBar);
    }
}

}  // namespace zelo
