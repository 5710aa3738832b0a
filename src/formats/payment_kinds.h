// The payment kinds: settings.paramList items 11..20, kind k being item 10 + k, each ""
// (free) or a code of three characters, right-aligned, followed by a description. The menu
// that chooses one is ui/payment_kind_menu.h.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace zelo {

inline constexpr int MaxPaymentKinds = 10;
using PaymentKindList = std::array<std::string, MaxPaymentKinds>;

// The identifier item of kind k (1..10).
std::string& PaymentKindItem(int kind);
// The code of kind k as the payment schedule filters by it: trimmed, right-aligned in 3.
std::string PaymentKindCode(int kind);
// The parts of an item: its first three characters, and the description after them.
std::string PaymentKindCodeOf(const std::string& item);
std::string PaymentKindDescriptionOf(const std::string& item);

// The list after two runs each changed it from base: the kinds, known by their codes, that
// either run added, deleted or described anew, the used ones first. Nothing when both
// changed one kind differently, a code stands twice, or more than ten kinds would result.
// A list that only one run changed is taken as it stands.
std::optional<PaymentKindList> MergePaymentKinds(const PaymentKindList& base, const PaymentKindList& ours,
                                                 const PaymentKindList& theirs);

}  // namespace zelo
