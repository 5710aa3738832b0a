// The payment kinds: items 11..20 of the parameter file (settings.paramList), kind k being
// item 10 + k, each "" (free) or a code of three characters, right-aligned, followed by a
// description. The menu that chooses one is ui/payment_kind_menu.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

namespace zelo {

inline constexpr int MaxPaymentKinds = 10;
using PaymentKindList = std::array<std::string, MaxPaymentKinds>;

// The identifier item of kind k (1..10) among the parameter file's items.
std::string& PaymentKindItem(std::span<std::string> paramItems, int kind);
// The code of kind k as the payment schedule filters by it: trimmed, right-aligned in 3.
std::string PaymentKindCode(std::span<const std::string> paramItems, int kind);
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
