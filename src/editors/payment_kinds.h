// The editor of the payment kinds (their items are in formats/payment_kinds.h).
#pragma once

#include <string>

#include "editors/record_browser.h"
#include "formats/payment_kinds.h"
#include "ui/data_file_editing.h"

namespace zelo {

// The editor's table of the used kinds, and storing it back (used slots first, the rest "").
// Descriptions too long for their field are noted in *tooLong.
RecordTable CreatePaymentKindTable();
int LoadPaymentKinds(RecordTable& table, TooLongValues* tooLong = nullptr);
void StorePaymentKinds(const RecordTable& table, int count);

}  // namespace zelo
