#include "formats/holiday_format.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/cp437.h"
#include "base/items.h"
#include "base/numbers.h"

namespace zelo {

namespace {

// The next word of a field of words between blanks, from at on; empty at the end.
std::string_view NextWord(std::string_view field, std::size_t& at) {
    while (at < field.size() && field[at] == ' ') ++at;
    const std::size_t end = std::min(field.find(' ', at), field.size());
    const std::string_view word = field.substr(at, end - at);
    at = end;
    return word;
}

bool IsTerminator(std::string_view name) {
    return name.size() >= 3 && UpperAscii(name[0]) == 'E' && UpperAscii(name[1]) == 'N' && UpperAscii(name[2]) == 'D';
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

// Offset from the reference Sunday moved by the weeks: a weekday code, or a number of days.
int WeekdayOffset(const std::string& field) {
    int v = RuleFieldNumber(field);
    if (v < -100000) v = -100000;  // hand-edited nonsense must not overflow below
    if (v > 100000) v = 100000;
    if (v < 0 && v != -7) v = -v - 7;
    constexpr std::string_view Codes = "MODIMIDOFRSASO";
    std::size_t found = std::string_view::npos;
    if (field.size() <= Codes.size()) {  // a longer text cannot be found among the codes
        char upper[Codes.size()] = {};
        for (std::size_t i = 0; i < field.size(); ++i) upper[i] = UpperAscii(field[i]);
        // A plain search: the library's find costs more than the whole resolution here.
        for (std::size_t p = 0; p + field.size() <= Codes.size() && found == std::string_view::npos; ++p) {
            std::size_t i = 0;
            while (i < field.size() && Codes[p + i] == upper[i]) ++i;
            if (i == field.size()) found = p;
        }
    }
    if (found != std::string_view::npos) {
        // (p + 1) / 2 - 7 rounded, halves to even: codes start at odd positions and are exact.
        const int p = static_cast<int>(found) + 1;
        const int twice = p + 1 - 14;
        v = twice % 2 == 0 ? twice / 2 : ((twice - 1) / 2 % 2 == 0 ? (twice - 1) / 2 : (twice + 1) / 2);
    }
    return v;
}

// MO .. SO as 0 .. 6 (any letter case); -1 for anything else.
int WeekdayCode(std::string_view text) {
    constexpr std::string_view Codes[] = {"MO", "DI", "MI", "DO", "FR", "SA", "SO"};
    if (text.size() != 2) return -1;
    const char a = UpperAscii(text[0]), b = UpperAscii(text[1]);
    for (int i = 0; i < 7; ++i)
        if (Codes[i][0] == a && Codes[i][1] == b) return i;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Four digits at text[at]; -1 when they are not there.
int FourDigitYear(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return -1;
    int year = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        if (!IsDigit(text[i])) return -1;
        year = year * 10 + (text[i] - '0');
    }
    return year;
}

// "2020", "2019-", "-1994", "1995-2018", "1848-/4", "1848-2000/4"; false when the token is none.
bool ReadYears(std::string_view token, RuleValue& value) {
    std::size_t at = 0;
    int first = 0, last = NoYearLimit, step = 1;
    const int from = FourDigitYear(token, 0);
    if (from >= 0) {
        first = from;
        at = 4;
        if (at == token.size()) {
            value.firstYear = value.lastYear = from;
            return true;
        }
    }
    if (at >= token.size() || token[at] != '-') return false;
    ++at;
    const int to = FourDigitYear(token, at);
    if (to >= 0) {
        last = to;
        at += 4;
    }
    if (from < 0 && to < 0) return false;
    if (at < token.size()) {
        if (token[at] != '/' || from < 0) return false;
        const std::string_view digits = token.substr(at + 1);
        if (digits.empty() || digits.size() > 3) return false;
        step = 0;
        for (char c : digits) {
            if (!IsDigit(c)) return false;
            step = step * 10 + (c - '0');
        }
        if (step < 1) return false;
    }
    if (first > last) return false;
    value.firstYear = first;
    value.lastYear = last;
    value.yearStep = step;
    return true;
}

// "SA<FR", "SO>MO", "FT>DO", with or without a leading "+".
bool ReadMove(std::string_view token, RuleValue& value) {
    if (!token.empty() && token[0] == '+') {
        value.keepDay = true;
        token.remove_prefix(1);
    }
    if (token.size() != 5 || (token[2] != '<' && token[2] != '>')) return false;
    const std::string_view on = token.substr(0, 2);
    const int from = UpperAscii(on) == "FT" ? MoveOnHoliday : WeekdayCode(on);
    const int to = WeekdayCode(token.substr(3, 2));
    if (from < 0 || to < 0 || value.moveCount >= MaxRuleMoves) return false;
    (from == MoveOnHoliday ? value.holidayMove : value.weekdayMoves) = true;
    value.moves[static_cast<std::size_t>(value.moveCount++)] = {static_cast<std::int8_t>(from),
                                                                static_cast<std::int8_t>(to), token[2] == '>'};
    return true;
}

// The text without its lines that start with "#"; those are appended to comment, each
// ended by CR LF. What follows a Ctrl+Z is left as it is, for the reader to ignore.
std::string WithoutCommentLines(std::string_view text, std::string& comment) {
    const std::size_t eof = std::min(text.find('\x1a'), text.size());
    std::string kept;
    kept.reserve(text.size());
    std::size_t at = 0;
    while (at < eof) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos || end >= eof ? eof : end + 1;
        std::string_view line = text.substr(at, end - at);
        at = end;
        if (line[0] != '#') {
            kept += line;
            continue;
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        (comment += line) += "\r\n";
    }
    kept += text.substr(eof);
    return kept;
}

RuleKind KindOfLetter(char letter) {
    switch (UpperAscii(letter)) {
        case 'O': return RuleKind::Easter;
        case 'K': return RuleKind::Advent;
        case 'F': return RuleKind::Fixed;
        case 'W': return RuleKind::Weekday;
        case 'J': return RuleKind::OrthodoxEaster;
        case 'T': return RuleKind::OtherCalendar;
        default: return RuleKind::Unknown;
    }
}

// The letter field: the letter, then blank-separated years and moves.
void ReadLetterField(std::string_view field, RuleValue& value) {
    if (field.size() == 1) {
        value.kind = KindOfLetter(field[0]);
    } else {
        const std::size_t blank = field.find(' ');
        // Only a letter followed by a blank starts the new form; "OK" or " O" stay unknown.
        if (blank != 1) return;
        value.kind = KindOfLetter(field[0]);
        if (value.kind == RuleKind::Unknown) return;
        value.dayOff = field[0] >= 'A' && field[0] <= 'Z';
        value.plain = false;
        bool yearsSeen = false;
        std::size_t at = 1;
        for (std::string_view token = NextWord(field, at); !token.empty(); token = NextWord(field, at)) {
            if (IsDigit(token[0]) || token[0] == '-') {
                if (yearsSeen || !ReadYears(token, value)) {
                    value.problem = "Jahre " + std::string(token);
                    return;
                }
                yearsSeen = true;
            } else if (!ReadMove(token, value)) {
                value.problem = value.moveCount >= MaxRuleMoves ? "Zu viele Verlegungen"
                                                                : "Verlegung " + std::string(token) + " unbekannt";
                return;
            }
        }
    }
    if (value.kind == RuleKind::Unknown) return;
    const char letter = field[0];
    value.dayOff = letter >= 'A' && letter <= 'Z';
}

}  // namespace

const HolidayRule& RuleSlots::NoRule() {
    static const HolidayRule none;
    return none;
}

int RuleFieldNumber(std::string_view field) {
    // Below the limit nine digits stay inside an int.
    const WholeNumberPrefix read = ReadWholeNumberPrefix(field, 100000000);
    if (read.end == field.size()) return read.value;
    if (read.end == read.digitsStart && field[read.end] != '.') return 0;  // no number at all, e.g. a weekday code
    return NumericInt(field);
}

RuleValue TypeHolidayRule(const HolidayRule& rule) {
    RuleValue value;
    value.typed = true;
    ReadLetterField(rule.letter, value);
    if (!value.problem.empty()) return value;
    switch (value.kind) {
        case RuleKind::Easter:
        case RuleKind::Advent:
        case RuleKind::OrthodoxEaster:
            value.offset = 7LL * RuleFieldNumber(rule.weeksOrDay) + WeekdayOffset(rule.weekdayOrMonth);
            break;
        case RuleKind::Fixed:
            value.day = RuleFieldNumber(rule.weeksOrDay);
            value.month = RuleFieldNumber(rule.weekdayOrMonth);
            break;
        case RuleKind::Weekday: {
            // "D.M" (a closing dot is allowed); no dot leaves the month 0, which no date has.
            const std::string_view date = WithoutTrailingBlanks(rule.weeksOrDay);
            const WholeNumberPrefix day = ReadWholeNumberPrefix(date, 1000);
            value.day = day.value;
            if (day.end > day.digitsStart && day.end < date.size() && date[day.end] == '.') {
                std::string_view rest = date.substr(day.end + 1);
                if (!rest.empty() && rest.back() == '.') rest.remove_suffix(1);
                const WholeNumberPrefix month = ReadWholeNumberPrefix(rest, 1000);
                if (month.end == rest.size() && month.end > month.digitsStart && month.digitsStart == 0)
                    value.month = month.value;
            }
            value.weekday = WeekdayCode(WithoutLeadingBlanks(WithoutTrailingBlanks(rule.weekdayOrMonth)));
            break;
        }
        case RuleKind::OtherCalendar: {
            value.day = RuleFieldNumber(rule.weeksOrDay);
            const std::string_view month = WithoutLeadingBlanks(WithoutTrailingBlanks(rule.weekdayOrMonth));
            if (!month.empty()) {
                value.calendar = UpperAscii(month[0]);
                const std::string_view number = month.substr(1);
                const WholeNumberPrefix read = ReadWholeNumberPrefix(number, 1000);
                if (read.digitsStart == 0 && read.end == number.size() && read.end > 0) value.month = read.value;
            }
            break;
        }
        case RuleKind::Unknown: break;
    }
    return value;
}

LetterFieldParts SplitLetterField(std::string_view field) {
    LetterFieldParts parts;
    field = WithoutLeadingBlanks(field);
    std::size_t at = 0;
    bool first = true;
    for (std::string_view token = NextWord(field, at); !token.empty(); token = NextWord(field, at)) {
        if (first) {
            parts.letter = token;
            first = false;
        } else if (parts.years.empty() && parts.moves.empty() && (IsDigit(token[0]) || token[0] == '-')) {
            parts.years = token;
        } else {
            if (!parts.moves.empty()) parts.moves += ' ';
            parts.moves += token;
        }
    }
    return parts;
}

std::string JoinLetterField(std::string_view letter, std::string_view years, std::string_view moves) {
    std::string field(WithoutTrailingBlanks(WithoutLeadingBlanks(letter)));
    years = WithoutTrailingBlanks(WithoutLeadingBlanks(years));
    moves = WithoutTrailingBlanks(WithoutLeadingBlanks(moves));
    if (!years.empty()) (field += ' ') += years;
    if (!moves.empty()) {
        field += ' ';
        // Blanks typed between the moves stay single.
        bool blank = false;
        for (char c : moves) {
            if (c == ' ' && blank) continue;
            blank = c == ' ';
            field += c;
        }
    }
    return field;
}

bool ParseHolidayRules(std::string_view fileBytes, HolidayRules& table, bool* damaged) {
    table.count = 0;
    table.comment.clear();
    // Read where it lies, unless it is UTF-8 or has comment lines after its head.
    const std::optional<std::string_view> utf8 = DataFileUtf8(fileBytes);
    std::string converted;
    std::string_view text = fileBytes;
    if (utf8) text = converted = Utf8ToCp437(*utf8);
    const std::size_t eof = std::min(text.find('\x1a'), text.size());
    std::size_t head = 0;  // the comment lines the file starts with, as the generated files have them
    while (head < eof && text[head] == '#') {
        const std::size_t end = text.find('\n', head);
        head = end == std::string_view::npos || end >= eof ? eof : end + 1;
    }
    std::string kept;
    if (text.substr(head, eof - head).find("\n#") == std::string_view::npos) {
        WithoutCommentLines(text.substr(0, head), table.comment);
        text.remove_prefix(head);
    } else {
        text = kept = WithoutCommentLines(text, table.comment);
    }
    ItemReader reader(text);
    bool ended = reader.AtEnd();  // an empty file ends where it should
    bool cut = false;
    while (table.count < MaxHolidayRules) {
        const std::optional<std::string_view> name = reader.NextView();
        if (!name) break;
        if (IsTerminator(*name)) {
            ended = true;
            break;
        }
        const std::optional<std::string_view> letter = reader.NextView();
        const std::optional<std::string_view> weeks = reader.NextView();
        const std::optional<std::string_view> weekday = reader.NextView();
        // A month "1" may be what is left of "12": a field the end of the file cut is no field.
        if (!weekday || reader.LastItemCut()) {
            cut = true;
            break;
        }
        HolidayRule& rule = table.rules[static_cast<std::size_t>(++table.count)];
        rule.name.assign(*name);
        rule.letter.assign(*letter);
        rule.weeksOrDay.assign(*weeks);
        rule.weekdayOrMonth.assign(*weekday);
        rule.value = TypeHolidayRule(rule);
    }
    bool more = false;
    if (table.count == MaxHolidayRules && !ended) {
        const std::optional<std::string_view> next = reader.NextView();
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
        const RuleKind kind = TypeHolidayRule(rule).kind;
        const LetterFieldParts parts = SplitLetterField(rule.letter);
        if (!parts.years.empty() || !parts.moves.empty()) {
            // The years and moves are part of the rule: they stay, as far as their field takes them.
            const std::string extras = JoinLetterField("", parts.years, parts.moves).substr(1);
            rule.letter =
                JoinLetterField(parts.letter.substr(parts.letter.size() - 1), "", extras.substr(0, EditorExtrasWidth));
        } else {
            rule.letter = rule.letter.empty() ? std::string(" ") : std::string(1, rule.letter.back());
        }
        const bool wide = kind == RuleKind::Weekday || kind == RuleKind::OtherCalendar;
        rule.weeksOrDay = AlignRight(rule.weeksOrDay, wide ? EditorDayWidth : 3);
        rule.weekdayOrMonth = AlignRight(rule.weekdayOrMonth, wide ? EditorMonthWidth : 2);
        rule.value = TypeHolidayRule(rule);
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
    std::string out = table.comment;
    for (int i = 1; i <= RuleCount(table); ++i) {
        const HolidayRule& rule = table.rules[static_cast<std::size_t>(i)];
        // Without its leading blanks a name such as "  Endspiel" would end the file when
        // read again: such a name keeps them.
        const std::string_view name = WithoutLeadingBlanks(rule.name);
        AppendQuoted(out, IsTerminator(name) ? std::string_view(rule.name) : name);
        out += ',';
        AppendQuoted(out, WithoutLeadingBlanks(rule.letter));
        out += ',';
        AppendQuoted(out, WithoutLeadingBlanks(rule.weeksOrDay));
        out += ',';
        AppendQuoted(out, WithoutTrailingBlanks(rule.weekdayOrMonth));
        out += "\r\n";
    }
    out += QuotedLine("ENDE");
    return out;
}

}  // namespace zelo
