#include "editors/payment_kinds.h"

#include "editors/edit_session.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "ui/toolkit.h"

namespace zelo {

std::string& PaymentKindItem(int kind) { return settings.ParamList[static_cast<std::size_t>(10 + kind)]; }

namespace {

std::string CodeOf(const std::string& item) { return item.substr(0, std::min<std::size_t>(3, item.size())); }
std::string DescriptionOf(const std::string& item) { return item.size() > 3 ? item.substr(3) : std::string(); }

}  // namespace

std::string PaymentKindCode(int kind) {
    const std::string code = TrimBoth(CodeOf(PaymentKindItem(kind)));
    return std::string(3 - code.size(), ' ') + code;
}

RecordTable CreatePaymentKindTable() {
    return CreateRecordTable(MaxPaymentKinds, {{3, 28, 4, "", "RXXX"}, {18, 34, 3, "", ""}});
}

int LoadPaymentKinds(RecordTable& table, TooLongValues* tooLong) {
    int count = 0;
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const std::string& item = PaymentKindItem(k);
        const std::string code = CodeOf(item);
        if (!(code > "   ")) continue;  // a free slot or a blank code
        auto& record = table.records[static_cast<std::size_t>(++count)];
        record[1] = std::string(3 - code.size(), ' ') + code;
        record[2] = PadRight(DescriptionOf(item), 18);
        if (tooLong) tooLong->Note("Satz " + std::to_string(count), DescriptionOf(item), record[2]);
    }
    return count;
}

void StorePaymentKinds(const RecordTable& table, int count) {
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const auto& record = table.records[static_cast<std::size_t>(k)];
        PaymentKindItem(k) = k <= count ? record[1] + TrimRight(record[2]) : std::string();
    }
}

void IdentifierFileEditor() {
    settings.ErrorContext = "KennDatei";
    RecordTable table = CreatePaymentKindTable();
    settings.HelpContext = HelpPages::PaymentKinds;
    PrepareEditorScreen("KENNUNGSDATEI BEARBEITEN", 6, 26,
                        {
                            "╔═════╤════════════════════╗"_cp,
                            "║ Art │ Bezeichnung        ║"_cp,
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
    const OpenEditorScope open("den Zahlungsarten", unsaved, store);
    BrowseRecords(table, 9, count, 10, ColorRole::TableEntry, "12", 0);
    store();
    if (EditorMenuHooks().saveSettings) EditorMenuHooks().saveSettings();
}

int ChoosePaymentKind(int row, int column) {
    MenuTexts entries{"  Z A H L U N G S A R T  ", "      keine Auswahl      "};
    MenuTexts helps{"", ""};
    int n = 1;
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const std::string& item = PaymentKindItem(k);
        entries.push_back(" " + PadRight(CodeOf(item), 3) + " - " + PadRight(DescriptionOf(item), 18));
        helps.emplace_back();
        if (!item.empty() && !(CodeOf(item) < "   ")) n = k + 1;
    }
    SetColorRole(ColorRole::Normal);
    const int choice = TitledPopupMenu(row, column, n, entries, helps);
    SetColorRole(ColorRole::Normal);
    return std::max(choice - 1, 0);
}

}  // namespace zelo
