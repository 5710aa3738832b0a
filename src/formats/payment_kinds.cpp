#include "formats/payment_kinds.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/settings.h"
#include "ui/toolkit.h"

namespace zelo {

std::string& PaymentKindItem(int kind) { return settings.paramList[static_cast<std::size_t>(10 + kind)]; }

std::string PaymentKindCodeOf(const std::string& item) { return item.substr(0, std::min<std::size_t>(3, item.size())); }
std::string PaymentKindDescriptionOf(const std::string& item) {
    return item.size() > 3 ? item.substr(3) : std::string();
}

std::string PaymentKindCode(int kind) {
    const std::string code = TrimBoth(PaymentKindCodeOf(PaymentKindItem(kind)));
    return std::string(3 - code.size(), ' ') + code;
}

int ChoosePaymentKind(int row, int column) {
    MenuTexts entries{"  Z A H L U N G S A R T  ", "      keine Auswahl      "};
    MenuTexts helps{"", ""};
    int n = 1;
    for (int k = 1; k <= MaxPaymentKinds; ++k) {
        const std::string& item = PaymentKindItem(k);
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
