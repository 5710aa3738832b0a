#include "ui/data_file_editing.h"

#include "base/cp437.h"
#include "base/files.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {

int SaveFileWithRetry(std::string_view fileName, std::string_view bytes) {
    const std::string name(fileName);
    for (;;) {
        // The check's own dialog already offers the retry; giving up there ends the save.
        int error = TryOpenFile("1" + name);
        if (error != 0) return error;
        error = WriteFileAtomically(name, bytes);
        if (error == 0) return 0;
        const std::string message = FileErrorMessage(error, name) + "    Wiederholen { F2 }   Abbruch { ESC }";
        if (ShowMessage(message, KeyList({kKeyF2, kKeyEsc})) == 2) return error;
    }
}

void TooLongValues::Note(std::string_view where, std::string_view original, std::string_view fitted) {
    const std::string whole = TrimBoth(original);
    if (whole == TrimBoth(fitted)) return;
    if (count++ > 0) return;
    // The message box holds one line: a long value is shown by its beginning.
    constexpr std::size_t kShown = 12;
    const std::string shown = whole.size() > kShown ? whole.substr(0, kShown - 3) + "..." : whole;
    first = std::string(where) + " \"" + shown + "\"";
}

void TellTooLongValues(const TooLongValues& values, std::string_view fileName) {
    if (values.count == 0) return;
    const std::string what = values.count == 1 ? std::string("Wert zu lang für sein Feld"_cp)
                                               : std::to_string(values.count) + std::string(" Werte zu lang für ihr Feld"_cp);
    ShowMessage("{ " + std::string(fileName) + " }  " + what + std::string(", gekürzt: "_cp) + values.first, "0");
}

bool ConfirmSaveDespiteLosses(const EditingLoad& load, std::string_view recordsLost) {
    std::string loss;
    if (load.recordsLeftOut) loss = std::string(recordsLost);
    else if (load.tooLong.count > 0) loss = "Gekürzte Werte ersetzen die der Datei";
    else return true;
    return ShowMessage(loss + "  -  Speichern { J } { N }", "jJnN") <= 2;
}

}  // namespace zelo
