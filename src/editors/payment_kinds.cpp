#include "editors/payment_kinds.h"

#include "base/settings.h"
#include "base/translation.h"
#include "editors/edit_session.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "ui/toolkit.h"

namespace zelo {

RecordTable CreatePaymentKindTable() {
    return CreateRecordTable(MaxPaymentKinds,
                             {{3, 28, InputType::UpperText, "", "RXXX"}, {18, 34, InputType::Text, "", ""}});
}

int LoadPaymentKinds(RecordTable& table, TooLongValues* tooLong) {
    int count = 0;
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const std::string& item = PaymentKindItem(settings.paramList, k);
        const std::string code = PaymentKindCodeOf(item);
        if (!(code > "   ")) continue;  // a free slot or a blank code
        auto& record = table.records[static_cast<std::size_t>(++count)];
        record[1] = std::string(3 - code.size(), ' ') + code;
        record[2] = PadRight(PaymentKindDescriptionOf(item), 18);
        if (tooLong) tooLong->Note(RecordName(count), PaymentKindDescriptionOf(item), record[2]);
    }
    return count;
}

void StorePaymentKinds(const RecordTable& table, int count) {
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const auto& record = table.records[static_cast<std::size_t>(k)];
        PaymentKindItem(settings.paramList, k) = k <= count ? record[1] + TrimRight(record[2]) : std::string();
    }
}

void IdentifierFileEditor() {
    runState.errorContext = "KennDatei";
    RecordTable table = CreatePaymentKindTable();
    runState.helpContext = HelpPages::PaymentKinds;
    PrepareEditorScreen(Tr("KENNUNGSDATEI BEARBEITEN"), 6, 26,
                        {
                            "╔═════╤════════════════════╗"_cp,
                            Tr("║ Art │ Bezeichnung        ║"_cp),
                            "╠═════╪════════════════════╣"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "║     │                    ║"_cp,
                            "╚═════╧════════════════════╝"_cp,
                        });
    TooLongValues tooLong;
    int count = LoadPaymentKinds(table, &tooLong);
    TellTooLongValues(tooLong, "ZELOPAR.DAT");
    // Stored back only when changed: a hand-made list keeps its gaps and long descriptions.
    const RecordRows loaded = CopyRecords(table, count);
    const auto unsaved = [&] { return CopyRecords(table, KeptCount(table, count)) != loaded; };
    const auto store = [&] {
        if (unsaved()) StorePaymentKinds(table, KeptCount(table, count));
        return true;
    };
    // Named in the end question: "Änderungen an den Zahlungsarten speichern ?"
    const OpenEditorScope open(Tr("den Zahlungsarten"), unsaved, store);
    BrowseRecords(table, 9, count, 10, ColorRole::TableEntry, "12", 0);
    store();
    if (EditorMenuHooks().saveSettings) EditorMenuHooks().saveSettings();
}

}  // namespace zelo
