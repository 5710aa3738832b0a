#include "ui/payment_kind_menu.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "formats/payment_kinds.h"
#include "ui/toolkit.h"

namespace zelo {

int ChoosePaymentKind(int row, int column) {
    MenuTexts entries{std::string(Tr("  Z A H L U N G S A R T  ")), std::string(Tr("      keine Auswahl      "))};
    MenuTexts helps{"", ""};
    int n = 1;
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const std::string& item = PaymentKindItem(settings.paramList, k);
        entries.push_back(" " + PadRight(PaymentKindCodeOf(item), 3) + " - " +
                          PadRight(PaymentKindDescriptionOf(item), 18));
        helps.emplace_back();
        if (!item.empty() && !(PaymentKindCodeOf(item) < "   ")) n = k + 1;
    }
    SetColorRole(ColorRole::Normal);
    const int choice = TitledPopupMenu(row, column, n, entries, helps);
    SetColorRole(ColorRole::Normal);
    return std::max(choice - 1, 0);
}

}  // namespace zelo
