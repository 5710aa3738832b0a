// ics: holidays and due dates as an iCalendar file (RFC 5545) that phone and desktop
// calendars import; UIDs depend only on the day and what it is, so a second import updates.
// A payment that the schedule repeats the same way every year is one event with a rule, so
// a calendar shows the series as one item; the others are an event for each due date. The
// file is written as it is made: a long range of years never lies whole in memory.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calc/due_dates.h"
#include "calendar/holidays.h"
#include "cli/commands.h"
#include "cli/ics_text.h"
#include "cli/schedule.h"
#include "cli/sources.h"
#include "formats/month_notes.h"

namespace zelo::cli {

namespace {

// The schedule shows the first 35 characters of a description.
constexpr std::size_t ShownDescription = 35;

// YYYYMMDD of a real day; other texts take the long way, which fails as ever.
std::string CompactDate(std::string_view date) {
    const DateParts p = SplitDate(date);
    if (date.size() == 10 && p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= MonthLength(p.month, p.year) &&
        p.year >= 1 && p.year <= 9999) {
        const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
        return {digit(p.year / 1000), digit(p.year / 100), digit(p.year / 10), digit(p.year),
                digit(p.month / 10),  digit(p.month),      digit(p.day / 10),  digit(p.day)};
    }
    const std::string iso = IsoDate(date);
    return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
}

struct YearRange {
    int first = 0;
    int last = 0;
};

YearRange ReadYears(const Arguments& arguments) {
    const std::string* typed = arguments.Value("jahre");
    if (typed == nullptr) return {Today().year, Today().year};
    const std::size_t dash = typed->find('-');
    YearRange range;
    range.first = ReadYear("--jahre", typed->substr(0, dash));
    range.last = dash == std::string::npos ? range.first : ReadYear("--jahre", typed->substr(dash + 1));
    if (range.last < range.first)
        throw UsageError(
            Fill(TrUtf8("%1 \"%2\": das letzte Jahr liegt vor dem ersten"), {OptionShown("jahre"), *typed}));
    return range;
}

// The reminder of a payment: days before its day, at nine in the morning; -1 none.
int ReadReminder(const Arguments& arguments) {
    const std::string* typed = arguments.Value("erinnerung");
    return typed == nullptr ? -1 : static_cast<int>(ReadNumber("--erinnerung", *typed, 0, 365));
}

// How a due-date entry repeats in the schedule: every `months` months from its start, on
// its day or the last day of a shorter month. 0: not the same in every year.
struct Repetition {
    int months = 0;
    int day = 0;
    int month = 0;  // of the start
    int year = 0;
};

// The first due date of a repetition within the years; "" when there is none.
DateText FirstDueDate(const Repetition& r, const YearRange& years) {
    const int year = std::max(years.first, r.year);
    if (year > years.last) return {};
    const int month = year == r.year ? r.month : (r.month - 1) % r.months + 1;
    return MakeDateText(std::min(r.day, MonthLength(month, year)), month, year);
}

// Whether a due day of the repetition can lie beyond the end of a month.
bool FallsShort(const Repetition& r) { return r.day > 28 && (r.months != 12 || r.month == 2); }

// The rule of a repetition; a day beyond the end of a month falls on its last day, as in
// the schedule: the last of the days from the 28th up to it that the month has.
std::string RecurrenceRule(const Repetition& r, int lastYear) {
    std::string rule = r.months == 12 ? "RRULE:FREQ=YEARLY" : "RRULE:FREQ=MONTHLY";
    if (r.months != 12 && r.months > 1) rule += ";INTERVAL=" + std::to_string(r.months);
    if (FallsShort(r)) {
        if (r.months == 12) rule += ";BYMONTH=2";
        rule += ";BYMONTHDAY=28";
        for (int day = 29; day <= r.day; ++day) rule += "," + std::to_string(day);
        rule += ";BYSETPOS=-1";
    }
    return rule + ";UNTIL=" + std::to_string(lastYear) + "1231";
}

// The text of the calendar, handed on in pieces as it grows.
class CalendarWriter {
public:
    CalendarWriter(std::string stamp, const PieceWriter& write)
        : stampLine_(FoldLine("DTSTAMP:" + stamp)), write_(write) {}

    void Begin(std::string_view name) {
        text_ += "BEGIN:VCALENDAR\r\n";
        text_ += "VERSION:2.0\r\n";
        text_ += FoldLine("PRODID:-//ZELO//ZELO " + settings.versionText + "//DE");
        text_ += "CALSCALE:GREGORIAN\r\n";
        text_ += "METHOD:PUBLISH\r\n";
        text_ += FoldLine("X-WR-CALNAME:" + EscapeText(Cp437ToUtf8(name)));
    }

    // An all-day event; texts in CP437. A rule (without its line end) makes it a series;
    // reminder: days before, -1 none.
    struct Event {
        std::string_view kind;
        std::string_view date;
        std::string_view summary;
        std::string_view description;
        std::string_view category;
        bool busy = false;
        std::string_view identity;
        std::string_view rule;
        int reminder = -1;
        std::string_view uidDate = {};  // the day the UID names, when not the first one
    };

    // The texts of an event as the file holds them: UTF-8 and escaped, the identity as its
    // hash. Made once, they serve every event of the same texts.
    struct Texts {
        std::string_view summary;
        std::string_view description;
        std::string_view category;
        std::string_view identity;
    };

    // The text of the file: UTF-8 and escaped.
    static std::string Value(std::string_view cp437) {
        std::string value;
        AppendEscapedCp437(value, cp437);
        return value;
    }
    static std::string Identity(std::string_view cp437) { return HexHash(Cp437ToUtf8(cp437)); }

    void Add(const Event& e) {
        if (failed_) return;  // nothing more can reach the file
        const std::string summary = Value(e.summary);
        const std::string description = e.description.empty() ? std::string() : Value(e.description);
        Add(e, {summary, description, Value(e.category), Identity(e.identity)});
    }

    // An event with its texts made already: those of e are not read.
    void Add(const Event& e, const Texts& texts) {
        if (failed_) return;
        const std::string day = CompactDate(e.date);
        uid_.assign(e.kind);
        uid_ += '-';
        uid_ += e.uidDate.empty() ? day : CompactDate(e.uidDate);
        uid_ += '-';
        uid_ += texts.identity;
        if (const int seen = uids_[uid_]++; seen > 0) {
            uid_ += '-';
            uid_ += std::to_string(seen + 1);
        }
        text_ += "BEGIN:VEVENT\r\n";
        Line("UID:", uid_, "@zelo");
        text_ += stampLine_;
        Line("DTSTART;VALUE=DATE:", day);
        Line("DTEND;VALUE=DATE:", CompactDate(DateFromDayNumber(DayNumber(e.date) + 1)));
        if (!e.rule.empty()) AppendFoldedLine(text_, e.rule);
        Line("SUMMARY:", texts.summary);
        if (!texts.description.empty()) Line("DESCRIPTION:", texts.description);
        Line("CATEGORIES:", texts.category);
        text_ += e.busy ? "TRANSP:OPAQUE\r\n" : "TRANSP:TRANSPARENT\r\n";
        if (e.reminder >= 0) {
            // At nine in the morning: an all-day event starts at midnight.
            text_ += "BEGIN:VALARM\r\nACTION:DISPLAY\r\n";
            if (e.reminder == 0) {
                text_ += "TRIGGER:PT9H\r\n";
            } else if (e.reminder == 1) {
                text_ += "TRIGGER:-PT15H\r\n";
            } else {
                text_ += "TRIGGER:-P";
                text_ += std::to_string(e.reminder - 1);
                text_ += "DT15H\r\n";
            }
            Line("DESCRIPTION:", texts.summary);
            text_ += "END:VALARM\r\n";
        }
        text_ += "END:VEVENT\r\n";
        if (text_.size() >= PieceSize) Flush();
    }

    // UIDs name their day: those of days already written can no longer recur.
    void ForgetUids() { uids_.clear(); }

    // Ends the calendar; false when a piece could not be written.
    bool End() {
        text_ += "END:VCALENDAR\r\n";
        Flush();
        return !failed_;
    }

private:
    // Small pieces: the memory they take is the most of what the export holds.
    static constexpr std::size_t PieceSize = 1 << 14;

    // A content line of a name and its value, folded onto the text.
    void Line(std::string_view name, std::string_view value, std::string_view end = {}) {
        line_.assign(name);
        line_ += value;
        line_ += end;
        AppendFoldedLine(text_, line_);
    }

    void Flush() {
        if (!failed_ && !text_.empty()) failed_ = !write_(text_);
        text_.clear();
    }

    std::string stampLine_;
    const PieceWriter& write_;
    std::string text_;
    std::string line_;
    std::string uid_;
    std::unordered_map<std::string, int> uids_;
    bool failed_ = false;
};

void AddHolidays(CalendarWriter& calendar, const YearRange& years, const HolidayRules& rules) {
    YearHolidays built;
    for (int year = years.first; year <= years.last; ++year) {
        calendar.ForgetUids();
        BuildYearInto(year, rules, built);
        for (int i = 1; i <= built.holidays.count; ++i) {
            const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
            if (h.holidayDateText == UnresolvedHolidayDateText || h.dayNumber < 1 || h.dayNumber > LastDayNumber)
                continue;
            std::string_view name = WithoutTrailingBlanks(h.holidayName);
            if (!h.dayOff && name.size() >= 2 && name.front() == '(' && name.back() == ')')
                name = name.substr(1, name.size() - 2);
            const DateText date = DateFromDayNumber(h.dayNumber);
            calendar.Add({"feiertag",
                          date,
                          name,
                          h.dayOff ? "arbeitsfrei" : "nur genannt, kein freier Tag",
                          h.dayOff ? "Feiertag" : "Gedenktag",
                          h.dayOff,
                          name,
                          {},
                          -1});
        }
    }
}

std::string PaymentSummary(std::string_view description, std::string_view amount) {
    std::string summary(description.empty() ? std::string_view("Zahlung") : description);
    summary += " (";
    summary += amount;
    summary += ')';
    return summary;
}

// The due-date file as the export needs it, one payment of a few numbers per entry and its
// texts in one piece: a full file costs little more than its texts, and the numbers of a
// start date are worked out once, not in every year.
class Payments {
public:
    // The texts as the schedule shows them: the kind right-aligned in 3 without its blanks,
    // 35 characters of the description without trailing blanks.
    struct Payment {
        std::uint32_t text = 0;        // kind, then description
        std::uint32_t hundredths = 0;  // of the amount right-aligned in 8, as the schedule adds it up
        std::uint16_t year = 0;        // of the start
        // Bit m - 1: due in month m in the year of the start, and in every later year; none
        // for a series.
        std::uint16_t startMonths = 0;
        std::uint16_t laterMonths = 0;
        std::uint8_t day = 0;
        std::uint8_t month = 0;
        std::uint8_t kindLength = 0;
        std::uint8_t descriptionLength = 0;
        std::uint8_t every = 0;  // months between the due dates of a series
        bool Series() const { return startMonths == 0; }
        std::uint16_t MonthsIn(int inYear) const {
            return inYear < year ? 0 : inYear == year ? startMonths : laterMonths;
        }
    };

    Payments() {
        // At most this many entries are read: room once, never grown by copying.
        list_.reserve(MaxDueDateFileEntries);
        texts_.reserve(MaxDueDateFileEntries * (3 + ShownDescription));
    }

    // An entry as read; those that are never due (no numbers to count with, no known
    // period) are left out.
    void Take(const DueDateEntry& entry) {
        if (!DueDateNumbersInRange(entry)) return;
        const char unit = entry.period.empty() ? ' ' : UpperAscii(entry.period.back());
        if (unit != 'M' && unit != 'J' && unit != 'E') return;
        const DateParts start = SplitDate(NormalizeDateInput(entry.startDate));
        Payment payment;
        payment.year = static_cast<std::uint16_t>(start.year);
        payment.day = static_cast<std::uint8_t>(start.day);
        payment.month = static_cast<std::uint8_t>(start.month);
        const int every = unit == 'M' ? std::max(NumericInt(entry.period), 1) : 12;
        if (12 % every == 0) {
            payment.every = static_cast<std::uint8_t>(every);
        } else {
            // As the schedule counts them.
            payment.startMonths = DueMonthBits(entry, start, start.year);
            payment.laterMonths = DueMonthBits(entry, start, start.year + 1);
        }
        payment.hundredths = static_cast<std::uint32_t>(AmountHundredths(AlignRight(entry.amount, 8)));
        const std::string alignedKind = AlignRight(entry.kind, 3);
        const std::string_view kind = WithoutLeadingBlanks(alignedKind);
        const std::string_view description =
            WithoutTrailingBlanks(std::string_view(entry.description).substr(0, ShownDescription));
        payment.text = static_cast<std::uint32_t>(texts_.size());
        payment.kindLength = static_cast<std::uint8_t>(kind.size());
        payment.descriptionLength = static_cast<std::uint8_t>(description.size());
        texts_.append(kind).append(description);
        list_.push_back(payment);
    }

    const std::vector<Payment>& List() const { return list_; }
    std::string_view Kind(const Payment& p) const { return std::string_view(texts_).substr(p.text, p.kindLength); }
    std::string_view Description(const Payment& p) const {
        return std::string_view(texts_).substr(p.text + p.kindLength, p.descriptionLength);
    }

private:
    std::vector<Payment> list_;
    std::string texts_;
};
static_assert(MaxDueDateFileEntries <= 0xFFFF, "a due date's key holds the payment's place in 16 bits");

// The texts of a payment's events, made in buffers that serve every event: the amount and
// the description in CP437, the summary escaped, the identity hashed.
struct PaymentTexts {
    std::string amount, text, summary, identity, scratch;

    void Make(const Payments& payments, const Payments::Payment& p) {
        const std::string_view kind = payments.Kind(p);
        const std::string_view description = payments.Description(p);
        amount = DecimalComma(p.hundredths);
        text.assign("Betrag: ").append(amount);
        if (!kind.empty()) text.append("\nArt: ").append(kind);
        scratch.assign(description.empty() ? std::string_view("Zahlung") : description);
        scratch.append(" (").append(amount).append(")");
        summary.clear();
        AppendEscapedCp437(summary, scratch);
        scratch.assign(kind).append("|").append(description);
        identity = HexHash(Utf8Of(scratch));
    }

    // The text in UTF-8, in a buffer of its own.
    std::string_view Utf8Of(std::string_view cp437) {
        utf8_.clear();
        for (const char c : cp437) {
            if (static_cast<unsigned char>(c) < 0x80) utf8_ += c;
            else AppendUtf8(utf8_, Cp437ToUnicode[static_cast<unsigned char>(c)]);
        }
        return utf8_;
    }

private:
    std::string utf8_;
};

// Series first, one event per repeating entry; then, year by year, the due dates of the
// entries that do not repeat alike every year, as the schedule lists them.
void AddDueDates(CalendarWriter& calendar, const YearRange& years, const Payments& payments, int reminder,
                 std::string& warnings) {
    const std::vector<Payments::Payment>& list = payments.List();
    PaymentTexts made;
    for (const Payments::Payment& p : list) {
        if (!p.Series()) continue;
        Repetition r;
        r.months = p.every;
        r.day = p.day;
        r.month = p.month;
        r.year = p.year;
        const DateText first = FirstDueDate(r, years);
        if (first.empty()) continue;
        made.Make(payments, p);
        std::string& text = made.text;
        if (FallsShort(r))
            text += std::string("\nfällig laut Liste am "_cp) + std::to_string(r.day) +
                    std::string("., in kürzeren Monaten am letzten Tag"_cp);
        made.scratch.assign(payments.Kind(p)).append("|").append(payments.Description(p));
        // The series keeps its UID whatever years are exported: it names the entry's start.
        calendar.Add({"zahlungen", first, PaymentSummary(payments.Description(p), made.amount), text, "Zahlungstermin",
                      false, made.scratch, RecurrenceRule(r, years.last), reminder,
                      MakeDateText(r.day, r.month, r.year)});
    }
    const std::string category = CalendarWriter::Value("Zahlungstermin");
    // A due date as the list sorts it: MMDD, then the entry's place.
    std::vector<std::uint32_t> keys;
    std::string escaped;
    for (int year = years.first; year <= years.last; ++year) {
        calendar.ForgetUids();
        std::size_t count = 0;
        for (const Payments::Payment& p : list) count += static_cast<std::size_t>(std::popcount(p.MonthsIn(year)));
        if (count == 0) continue;
        // As many as the schedule lists, the first ones in file order.
        const std::size_t most = std::min(count, static_cast<std::size_t>(MaxDueDateLines));
        keys.clear();
        keys.reserve(most);
        for (std::size_t index = 0; index < list.size() && keys.size() < most; ++index) {
            const Payments::Payment& p = list[index];
            for (std::uint16_t months = p.MonthsIn(year); months != 0 && keys.size() < most;
                 months &= static_cast<std::uint16_t>(months - 1)) {
                const int month = std::countr_zero(months) + 1;
                keys.push_back(static_cast<std::uint32_t>(month * 100 + p.day) << 16 |
                               static_cast<std::uint32_t>(index));
            }
        }
        if (count > most)
            warnings += Fill(TrUtf8("Hinweis: %1 hat mehr als %2 Termine; exportiert sind die ersten.\n"),
                             {std::to_string(year), std::to_string(MaxDueDateLines)});
        std::sort(keys.begin(), keys.end());
        DateText previous;
        for (const std::uint32_t key : keys) {
            const Payments::Payment& p = list[key & 0xFFFF];
            const int month = static_cast<int>(key >> 16) / 100;
            const int shown = std::clamp(static_cast<int>(p.day), 1, MonthLength(month, year));
            const DateText date = MakeDateText(shown, month, year);
            // The list runs by date: UIDs of days gone by can no longer recur.
            if (date != previous) calendar.ForgetUids();
            previous = date;
            made.Make(payments, p);
            escaped.clear();
            AppendEscapedCp437(escaped, made.text);
            const CalendarWriter::Event event{"zahlung", date, {}, {}, {}, false, {}, {}, reminder};
            CalendarWriter::Texts texts{made.summary, escaped, category, made.identity};
            if (shown == p.day) {
                calendar.Add(event, texts);
                continue;
            }
            // The day the list names, beyond the end of the month. The note escaped alone
            // reads as in the whole text, but for a carriage return at the text's end: with
            // the note's line end it is one, already written.
            if (made.text.back() == '\r') escaped.resize(escaped.size() - 2);
            const DateText listed = MakeDateText(p.day, month, year);
            escaped += CalendarWriter::Value(std::string("\nfällig laut Liste am "_cp) + listed.substr(0, 6));
            texts.description = escaped;
            calendar.Add(event, texts);
        }
    }
}

// The days with notes, one all-day event each: its lines in the summary, one after another,
// and in the description line by line. The UID names the day alone, so a changed note
// updates its event.
void AddNotes(CalendarWriter& calendar, const YearRange& years, std::string& warnings) {
    for (int year = years.first; year <= years.last; ++year) {
        calendar.ForgetUids();
        for (int month = 1; month <= 12; ++month) {
            const std::string name = FindMonthNotesFile(month, year);
            if (name.empty()) continue;
            const FileLoad load = LoadFile(name, MaxMonthNotesFileBytes);
            if (load.error != 0) throw FileError(FileFaultText(load.error, name));
            const MonthNotesRead read = ReadMonthNotes(load.bytes);
            if (read.Damaged()) warnings += Fill(TrUtf8("Hinweis: %1\n"), {Utf8(MonthNotesDamageText(name, read))});
            for (int day = 1; day <= MonthLength(month, year); ++day) {
                if (!read.notes.HasNotes(day)) continue;
                std::string summary, description;
                for (const std::string& line : read.notes.days[static_cast<std::size_t>(day)]) {
                    const std::string text = TrimBoth(line);
                    if (text.empty()) continue;
                    summary += (summary.empty() ? "" : " / ") + text;
                    description += (description.empty() ? "" : "\n") + text;
                }
                if (description.find('\n') == std::string::npos) description.clear();
                calendar.Add(
                    {"notiz", MakeDateText(day, month, year), summary, description, "Notiz", false, "", {}, -1});
            }
        }
    }
}

std::string TodayStamp() {
    const CivilDate today = Today();
    return CompactDate(MakeDateText(today.day, today.month, today.year)) + "T000000Z";
}

}  // namespace

void CalendarExportCommand(CommandContext& c) {
    const YearRange years = ReadYears(c.arguments);
    // Without a choice: holidays and due dates; the notes only when asked for.
    const bool chosen = c.arguments.Has("feiertage") || c.arguments.Has("termine") || c.arguments.Has("notizen");
    const bool holidays = c.arguments.Has("feiertage") || !chosen;
    const bool dueDates = c.arguments.Has("termine") || !chosen;
    const bool notes = c.arguments.Has("notizen");
    // Without a word about due dates they come along only where there is a due-date file.
    const bool dueDatesAsked = c.arguments.Has("termine") || c.arguments.Has("faellig");
    if (c.format != Format::Text)
        throw UsageError(Fill(TrUtf8("%1 gilt hier nicht: ics schreibt immer iCalendar"), {OptionShown("format")}));
    const int reminder = ReadReminder(c.arguments);
    if (reminder >= 0 && !dueDates)
        throw UsageError(Fill(TrUtf8("%1 gilt nur für Zahlungstermine"), {OptionShown("erinnerung")}));
    const std::string* path = c.arguments.Value("ausgabe");
    if (path != nullptr && path->empty())
        throw UsageError(Fill(TrUtf8("%1 braucht einen Dateinamen"), {OptionShown("ausgabe")}));

    HolidayRules rules;
    if (holidays) rules = LoadHolidayRules(c.arguments, &c.warnings);
    bool have = false;
    Payments payments;
    if (dueDates) {
        have = true;
        const auto take = [&payments](DueDateEntry& e) { payments.Take(e); };
        LoadDueDateEntries(c.arguments, take, dueDatesAsked ? nullptr : &have, &c.warnings);
    }
    std::string name = "ZELO";
    if (holidays) name += " Feiertage";
    if (have) name += holidays ? " und Zahlungstermine" : " Zahlungstermine";
    if (notes) name += holidays || have ? " und Notizen" : " Notizen";

    const auto write = [&](const PieceWriter& piece) {
        CalendarWriter calendar(TodayStamp(), piece);
        calendar.Begin(name);
        if (holidays) AddHolidays(calendar, years, rules);
        if (have) AddDueDates(calendar, years, payments, reminder, c.warnings);
        if (notes) AddNotes(calendar, years, c.warnings);
        return calendar.End();
    };
    if (path != nullptr && *path != "-") {
        if (const int error = WriteFileAtomically(*path, [&](const PieceWriter& piece) { write(piece); }); error != 0)
            throw FileError(FileFaultText(error, *path));
        return;
    }
    c.utf8Out = true;
    const PieceWriter toOutput = [&c](std::string_view piece) {
        // Straight to the sink: a copy of each piece would hold it twice.
        if (c.sink && c.out.empty()) {
            if (!c.sink(piece)) throw OutputError{};
            return true;
        }
        c.out.append(piece);
        FlushOutput(c);
        return true;
    };
    write(toOutput);
}

}  // namespace zelo::cli
