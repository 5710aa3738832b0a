// The pop-up menu that chooses one of the payment kinds (formats/payment_kinds.h).
#pragma once

namespace zelo {

// Popup menu of the payment kinds at (row, column): 0 for "keine Auswahl" or ESC, else the
// kind 1..10.
int ChoosePaymentKind(int row, int column);

}  // namespace zelo
