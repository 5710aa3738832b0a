// The payment kinds: settings.ParamList items 11..20, kind k being item 10 + k, each ""
// (free) or a code of three characters, right-aligned, followed by a description.
#pragma once

#include <string>

#include "editors/record_browser.h"
#include "ui/data_file_editing.h"

namespace zelo {

inline constexpr int MaxPaymentKinds = 10;

// The identifier item of kind k (1..10).
std::string& PaymentKindItem(int kind);
// The code of kind k as the payment schedule filters by it: trimmed, right-aligned in 3.
std::string PaymentKindCode(int kind);

// The editor's table of the used kinds, and storing it back (used slots first, the rest "").
// Descriptions too long for their field are noted in *tooLong.
RecordTable CreatePaymentKindTable();
int LoadPaymentKinds(RecordTable& table, TooLongValues* tooLong = nullptr);
void StorePaymentKinds(const RecordTable& table, int count);

}  // namespace zelo
