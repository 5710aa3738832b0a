#include "ui/data_file_editing.h"

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "ui/field.h"
#include "ui/file_dialogs.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {

int SaveEditedFile(const std::string& fileName, std::string_view bytes, FileStamp& stamp) {
    // Saved beside the file when another program changed it is saved all the same: the
    // user was told where.
    const SaveResult result = SaveFileChecked(fileName, bytes, stamp);
    if (result.outcome != SaveOutcome::Cancelled) return 0;
    return result.error != 0 ? result.error : ErrChangedMeanwhile;
}

void TooLongValues::Note(std::string_view where, std::string_view original, std::string_view fitted) {
    const std::string whole = TrimBoth(original);
    if (whole == TrimBoth(fitted)) return;
    if (count++ > 0) return;
    // The message box holds one line: a long value is shown by its beginning.
    constexpr std::size_t Shown = 12;
    const std::string shown = whole.size() > Shown ? whole.substr(0, Shown - 3) + "..." : whole;
    first = std::string(where) + " \"" + shown + "\"";
}

void TellTooLongValues(const TooLongValues& values, std::string_view fileName) {
    if (values.count == 0) return;
    const std::string what = values.count == 1
                                 ? std::string(Tr("Wert zu lang für sein Feld"_cp))
                                 : Fill(Tr("%1 Werte zu lang für ihr Feld"_cp), {std::to_string(values.count)});
    ShowMessage(Fill(Tr("{ %1 }  %2, gekürzt: %3"_cp), {fileName, what, values.first}), "0");
}

bool ConfirmSaveDespiteLosses(const EditingLoad& load, std::string_view recordsLost) {
    std::string loss;
    if (load.recordsLeftOut) loss = std::string(recordsLost);
    else if (load.tooLong.count > 0) loss = std::string(Tr("Gekürzte Werte ersetzen die der Datei"_cp));
    else return true;
    return AskYesNo(Fill(Tr("%1  -  Speichern { J } { N }"), {loss}));
}

}  // namespace zelo
