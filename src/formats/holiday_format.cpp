/*
 * Turns the bytes of a holiday file into a table of rules and back, and prepares such a table for
 * editing and sorting. Reading takes items in groups of four until a terminator name, a full table
 * or the end of the bytes. Padding and sorting change the table in place, and the writer accepts
 * it padded or not. Reader and writer share one terminator test, so that a rule's name cannot end
 * the file early.
 */
#include "formats/holiday_format.h"

#include <optional>
#include <utility>

#include "base/cp437.h"
#include "base/items.h"
#include "base/numbers.h"

namespace zelo {

namespace {

bool IsTerminator(const std::string& name) {
    return name.size() >= 3 && UpperAscii(std::string_view(name).substr(0, 3)) == "END";
}

// A quote or a line end inside a field would split it on the next reading.
void AppendQuoted(std::string& out, std::string_view field) {
    out += '"';
    for (char c : field) out += (c == '"') ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
    out += '"';
}

// Keeps every loop inside the array whatever count holds: a count of 31 would otherwise reach past
// the last entry, rules[30].
int RuleCount(const HolidayRules& table) {
    return table.count < 0 ? 0 : table.count > MaxHolidayRules ? MaxHolidayRules : table.count;
}

}  // namespace

bool ParseHolidayRules(std::string_view fileBytes, HolidayRules& table, bool* damaged) {
    table.count = 0;
    const std::string bytes = DataFileText(fileBytes);
    ItemReader reader(bytes);
    bool ended = reader.AtEnd();  // an empty file ends where it should
    bool cut = false;
    while (table.count < MaxHolidayRules) {
        std::optional<std::string> name = reader.Next();
        if (!name) break;
        if (IsTerminator(*name)) {
            ended = true;
            break;
        }
        std::optional<std::string> letter = reader.Next();
        std::optional<std::string> weeks = reader.Next();
        std::optional<std::string> weekday = reader.Next();
        // A month "1" may be what is left of "12": a field the end of the file cut is no field.
        if (!weekday || reader.LastItemCut()) {
            cut = true;
            break;
        }
        // The count rises only once all four fields are there, so a cut rule leaves no trace;
        // raising it before indexing leaves entry 0 unused.
        HolidayRule& rule = table.rules[static_cast<std::size_t>(++table.count)];
        rule.name = std::move(*name);
        rule.letter = std::move(*letter);
        rule.weeksOrDay = std::move(*weeks);
        rule.weekdayOrMonth = std::move(*weekday);
    }
    // A full table needs one more item to tell the cases apart. After 30 rules, "ENDE" means a
    // complete file, another name means more rules, and nothing at all means damage.
    bool more = false;
    if (table.count == MaxHolidayRules && !ended) {
        const std::optional<std::string> next = reader.Next();
        ended = next && IsTerminator(*next);
        more = next && !ended;
    }
    if (damaged) *damaged = cut || (!ended && !more);
    return more;
}

void PadRulesForEditing(HolidayRules& table) {
    table.count = RuleCount(table);
    for (int i = 1; i <= table.count; ++i) {
        HolidayRule& rule = table.rules[static_cast<std::size_t>(i)];
        rule.name = PadRight(rule.name, 18);
        rule.letter = rule.letter.empty() ? std::string(" ") : std::string(1, rule.letter.back());
        rule.weeksOrDay = AlignRight(rule.weeksOrDay, 3);
        rule.weekdayOrMonth = AlignRight(rule.weekdayOrMonth, 2);
    }
}

void SortRulesByLetter(HolidayRules& table) {
    // Compared as unsigned, so that codes above 127 rank highest; a rule without a letter counts
    // as 0 and sinks to the end.
    auto letterOf = [](const HolidayRule& r) -> unsigned char {
        return r.letter.empty() ? 0 : static_cast<unsigned char>(r.letter[0]);
    };
    const int n = RuleCount(table);
    for (int i = 1; i <= n; ++i) {
        // Each pass carries the smallest remaining letter to the end, so the next can stop one
        // earlier, and j + 1 stays within n. The strict comparison leaves equal letters in their
        // order.
        for (int j = 1; j <= n - i; ++j) {
            HolidayRule& a = table.rules[static_cast<std::size_t>(j)];
            HolidayRule& b = table.rules[static_cast<std::size_t>(j + 1)];
            if (letterOf(a) < letterOf(b)) std::swap(a, b);
        }
    }
}

std::string HolidayFileBytes(const HolidayRules& table) {
    std::string out;
    for (int i = 1; i <= RuleCount(table); ++i) {
        const HolidayRule& rule = table.rules[static_cast<std::size_t>(i)];
        // Without its leading blanks a name such as "  Endspiel" would end the file when
        // read again: such a name keeps them.
        const std::string_view name = WithoutLeadingBlanks(rule.name);
        AppendQuoted(out, IsTerminator(std::string(name)) ? std::string_view(rule.name) : name);
        out += ',';
        AppendQuoted(out, WithoutLeadingBlanks(rule.letter));
        out += ',';
        AppendQuoted(out, WithoutLeadingBlanks(rule.weeksOrDay));
        out += ',';
        AppendQuoted(out, WithoutTrailingBlanks(rule.weekdayOrMonth));
        out += "\r\n";
    }
    // Written for an empty table too, which the reader then takes as complete and not as damaged.
    out += QuotedLine("ENDE");
    return out;
}

}  // namespace zelo
