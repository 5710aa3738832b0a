#include "calendar/holiday_file.h"

#include <optional>

#include "base/errors.h"
#include "base/files.h"
#include "base/items.h"
#include "base/numbers.h"
#include "base/cp437.h"
#include "ui/keyboard.h"

namespace zelo {

namespace {

bool IsTerminator(const std::string& name) {
    return name.size() >= 3 && UpperAscii(std::string_view(name).substr(0, 3)) == "END";
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A quote or a line end inside a field would split it on the next reading.
void AppendQuoted(std::string& out, std::string_view field) {
    out += '"';
    for (char c : field) out += (c == '"') ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
    out += '"';
}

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
        HolidayRule& rule = table.rules[static_cast<std::size_t>(++table.count)];
        rule.name = std::move(*name);
        rule.letter = std::move(*letter);
        rule.weeksOrDay = std::move(*weeks);
        rule.weekdayOrMonth = std::move(*weekday);
    }
    bool more = false;
    if (table.count == MaxHolidayRules && !ended) {
        const std::optional<std::string> next = reader.Next();
        ended = next && IsTerminator(*next);
        more = next && !ended;
    }
    if (damaged) *damaged = cut || (!ended && !more);
    return more;
}

namespace {
// What the last reading of the views found.
bool lastFileDamaged = false;
bool lastFileTooLong = false;
}  // namespace

MissingHolidayFileHook& MissingHolidayFileHandler() {
    static MissingHolidayFileHook handler = nullptr;
    return handler;
}

void OfferMissingHolidayFile() {
    if (MissingHolidayFileHandler() && CheckReadable(std::string(HolidayFileName)) == kErrFileNotFound)
        MissingHolidayFileHandler()();
}

void ReadHolidayRules() {
    HolidayRuleTable.count = 0;
    lastFileDamaged = false;
    lastFileTooLong = false;
    int error = 0;
    std::optional<std::string> bytes = ReadFilePrefix(std::string(HolidayFileName), MaxHolidayFileBytes, &error);
    if (!bytes && error == kErrFileNotFound && MissingHolidayFileHandler()) {
        MissingHolidayFileHandler()();
        bytes = ReadFilePrefix(std::string(HolidayFileName), MaxHolidayFileBytes);
    }
    if (!bytes) return;
    lastFileTooLong = ParseHolidayRules(*bytes, HolidayRuleTable, &lastFileDamaged);
}

std::string DamagedHolidayFileText(int rulesRead) {
    return "{ " + std::string(HolidayFileName) + std::string(" ist beschädigt }  "_cp) + std::to_string(rulesRead) +
           (rulesRead == 1 ? " Regel" : " Regeln") + " gelesen";
}

std::string HolidayFileNotice() {
    const int count = RuleCount(HolidayRuleTable);
    int invalid = 0;
    for (int i = 1; i <= count; ++i)
        invalid += !HolidayRuleProblem(HolidayRuleTable.rules[static_cast<std::size_t>(i)]).empty();
    const std::string file = "{ " + std::string(HolidayFileName);
    if (lastFileDamaged) {
        std::string text = DamagedHolidayFileText(count);
        if (invalid > 0) text += ", davon " + std::to_string(invalid) + std::string(" ungültig"_cp);
        return text;
    }
    if (lastFileTooLong) {
        std::string text = file + std::string(" }  nur die ersten "_cp) + std::to_string(MaxHolidayRules) + " Regeln gelesen";
        if (invalid > 0) text += ", davon " + std::to_string(invalid) + std::string(" ungültig"_cp);
        return text;
    }
    if (invalid == 0) return {};
    return file + " }  " + std::to_string(invalid) +
           std::string(invalid == 1 ? " ungültige Regel"_cp : " ungültige Regeln"_cp) +
           std::string(", für sie ist kein Tag markiert"_cp);
}

void ShowHolidayFileNotice() {
    const std::string notice = HolidayFileNotice();
    if (!notice.empty()) ShowMessage(notice, "0");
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
    auto letterOf = [](const HolidayRule& r) -> unsigned char {
        return r.letter.empty() ? 0 : static_cast<unsigned char>(r.letter[0]);
    };
    const int n = RuleCount(table);
    for (int i = 1; i <= n; ++i) {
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
        const std::string_view name = TrimLeft(rule.name);
        AppendQuoted(out, IsTerminator(std::string(name)) ? std::string_view(rule.name) : name);
        out += ',';
        AppendQuoted(out, TrimLeft(rule.letter));
        out += ',';
        AppendQuoted(out, TrimLeft(rule.weeksOrDay));
        out += ',';
        AppendQuoted(out, TrimRight(rule.weekdayOrMonth));
        out += "\r\n";
    }
    out += QuotedLine("ENDE");
    return out;
}

}  // namespace zelo
