#include "formats/payment_kinds.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"

namespace zelo {

namespace {

std::size_t ItemOfKind(int kind) { return static_cast<std::size_t>(10 + kind); }

}  // namespace

std::string& PaymentKindItem(std::span<std::string> paramItems, int kind) { return paramItems[ItemOfKind(kind)]; }

std::string PaymentKindCodeOf(const std::string& item) { return item.substr(0, std::min<std::size_t>(3, item.size())); }
std::string PaymentKindDescriptionOf(const std::string& item) {
    return item.size() > 3 ? item.substr(3) : std::string();
}

std::string PaymentKindCode(std::span<const std::string> paramItems, int kind) {
    const std::string code = TrimBoth(PaymentKindCodeOf(paramItems[ItemOfKind(kind)]));
    return std::string(3 - code.size(), ' ') + code;
}

namespace {

// The used kinds of a list in their order, each with its code; nothing when a code stands twice.
struct Kind {
    std::string code;
    std::string item;
};
std::optional<std::vector<Kind>> KindsOf(const PaymentKindList& list) {
    std::vector<Kind> kinds;
    for (const std::string& item : list) {
        if (item.empty()) continue;
        std::string code = TrimBoth(PaymentKindCodeOf(item));
        for (const Kind& k : kinds)
            if (k.code == code) return std::nullopt;
        kinds.push_back({std::move(code), item});
    }
    return kinds;
}

const std::string* Find(const std::vector<Kind>& kinds, const std::string& code) {
    for (const Kind& k : kinds)
        if (k.code == code) return &k.item;
    return nullptr;
}

}  // namespace

std::optional<PaymentKindList> MergePaymentKinds(const PaymentKindList& base, const PaymentKindList& ours,
                                                 const PaymentKindList& theirs) {
    if (ours == base || ours == theirs) return theirs;
    if (theirs == base) return ours;
    const auto baseKinds = KindsOf(base), ourKinds = KindsOf(ours), theirKinds = KindsOf(theirs);
    if (!baseKinds || !ourKinds || !theirKinds) return std::nullopt;
    // In the order of the file as it stands; what this run added follows the kind it follows here.
    std::vector<Kind> merged;
    for (const Kind& k : *theirKinds) {
        const std::string* was = Find(*baseKinds, k.code);
        const std::string* mine = Find(*ourKinds, k.code);
        if (was == nullptr) {
            if (mine != nullptr && *mine != k.item) return std::nullopt;  // both added it, differently
            merged.push_back(k);
        } else if (mine == nullptr) {
            if (k.item != *was) return std::nullopt;  // deleted here, changed there
        } else if (*mine == *was || *mine == k.item) {
            merged.push_back(k);
        } else if (k.item == *was) {
            merged.push_back({k.code, *mine});
        } else {
            return std::nullopt;
        }
    }
    std::size_t at = 0;
    for (const Kind& k : *ourKinds) {
        const auto placed = std::find_if(merged.begin(), merged.end(), [&](const Kind& m) { return m.code == k.code; });
        if (placed != merged.end()) {
            at = static_cast<std::size_t>(placed - merged.begin()) + 1;
            continue;
        }
        if (const std::string* was = Find(*baseKinds, k.code)) {
            if (*was != k.item) return std::nullopt;  // changed here, deleted there
            continue;
        }
        merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(at++), k);
    }
    if (merged.size() > MaxPaymentKinds) return std::nullopt;
    PaymentKindList list{};
    for (std::size_t i = 0; i < merged.size(); ++i) list[i] = merged[i].item;
    return list;
}

}  // namespace zelo
