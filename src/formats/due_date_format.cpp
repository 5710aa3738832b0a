#include "formats/due_date_format.h"

#include "base/cp437.h"
#include "base/items.h"
#include "base/numbers.h"

namespace zelo {

namespace {

// Why reading ended: at the end of the bytes, at the end marker (the "ENDE" line or a
// Ctrl+Z), or at the entry limit.
enum class ReadEnd { Bytes, Marker, Limit };

// The entry is handed on as read and its texts then reused: a caller keeps what it needs.
template <typename Take>
ReadEnd ReadEntries(std::string_view fileBytes, std::size_t maxEntries, Take take) {
    ItemReader reader = ItemReader::OfDataFile(fileBytes);
    DueDateEntry e;
    std::size_t count = 0;
    while (auto first = reader.Next()) {
        const std::optional<double> value = NumericValueInRange(*first);
        if (value && *value == 0) return ReadEnd::Marker;
        if (maxEntries > 0 && count >= maxEntries) return ReadEnd::Limit;
        e.startDate = std::move(*first);
        e.period = reader.Next().value_or("");
        e.kind = reader.Next().value_or("");
        e.amount = reader.Next().value_or("");
        e.description = reader.Next().value_or("");
        ++count;
        take(e);
    }
    return reader.EndMarked() ? ReadEnd::Marker : ReadEnd::Bytes;
}

ReadEnd ReadEntries(std::string_view fileBytes, std::size_t maxEntries, std::vector<DueDateEntry>& entries) {
    return ReadEntries(fileBytes, maxEntries, [&](DueDateEntry& e) { entries.push_back(std::move(e)); });
}

// Every number NormalizeDateInput or the period's count would take from the text: the one
// at its start and the one after each point.
bool NumbersInRange(std::string_view text) {
    for (std::size_t from = 0;; ++from) {
        if (!NumericValueInRange(text.substr(from))) return false;
        from = text.find('.', from);
        if (from == std::string_view::npos) return true;
    }
}

// An amount the schedule would show as typed but add up as other digits (the digits of
// its first five characters and its last two): one with an exponent (1e3, 2,5e2) or one
// that reads as nan or inf.
bool AmountCountsOtherwise(std::string_view amount) {
    const std::string_view text = WithoutLeadingBlanks(amount);
    const std::string_view word = text.substr(!text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0);
    const std::string start = UpperAscii(word.substr(0, 3));
    if (start == "NAN" || start == "INF") return true;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char e = UpperAscii(text[i]);
        if (e != 'E' && e != 'D') continue;
        const char before = text[i - 1];
        if (!isDigit(before) && before != '.' && before != ',') continue;
        std::size_t after = i + 1;
        if (text[after] == '+' || text[after] == '-') ++after;
        if (after < text.size() && isDigit(text[after])) return true;
    }
    return false;
}

}  // namespace

std::vector<DueDateEntry> ReadDueDateEntries(std::string_view fileBytes, std::size_t maxEntries, bool* moreFollow) {
    std::vector<DueDateEntry> entries;
    const ReadEnd end = ReadEntries(fileBytes, maxEntries, entries);
    if (moreFollow) *moreFollow = end == ReadEnd::Limit;
    return entries;
}

DueDateFileRead ReadDueDateFile(std::string_view loaded, std::size_t maxEntries) {
    DueDateFileRead read;
    read.longer = ReadDueDateFile(
        loaded, [&](DueDateEntry& e) { read.entries.push_back(std::move(e)); }, maxEntries);
    return read;
}

bool ReadDueDateFile(std::string_view loaded, const std::function<void(DueDateEntry&)>& take, std::size_t maxEntries) {
    const BoundedText bounded = WholeLinesWithin(loaded, MaxDueDateFileBytes);
    const ReadEnd end = ReadEntries(bounded.text, maxEntries, take);
    return end == ReadEnd::Limit || (end == ReadEnd::Bytes && bounded.cut);
}

bool DueDateNumbersInRange(const DueDateEntry& entry) {
    return NumbersInRange(entry.startDate) && NumbersInRange(entry.period) && !AmountCountsOtherwise(entry.amount);
}

}  // namespace zelo
