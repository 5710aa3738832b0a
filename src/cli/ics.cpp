// ics: holidays and due dates as an iCalendar file (RFC 5545) that phone and desktop
// calendars import; UIDs depend only on the day and what it is, so a second import updates.
#include <cstdint>
#include <cstdio>
#include <map>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/files.h"
#include "base/settings.h"
#include "calc/due_dates.h"
#include "calendar/holidays.h"
#include "cli/commands.h"
#include "cli/ics_text.h"
#include "cli/schedule.h"
#include "cli/sources.h"

namespace zelo::cli {

namespace {

std::string CompactDate(std::string_view date) {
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
    if (range.last < range.first) throw UsageError("--jahre \"" + *typed + "\": das letzte Jahr liegt vor dem ersten");
    return range;
}

class Calendar {
public:
    explicit Calendar(std::string stamp) : stamp_(std::move(stamp)) {}

    // An all-day event; texts in CP437.
    void AddDay(std::string_view kind, std::string_view date, std::string_view summary, std::string_view description,
                std::string_view category, bool busy, std::string_view identity) {
        const std::string day = CompactDate(date);
        std::string uid = std::string(kind) + "-" + day + "-" + HexHash(Cp437ToUtf8(identity));
        if (const int seen = uids_[uid]++; seen > 0) uid += "-" + std::to_string(seen + 1);
        const DateText next = DateFromDayNumber(DayNumber(date) + 1);
        body_ += "BEGIN:VEVENT\r\n";
        body_ += FoldLine("UID:" + uid + "@zelo");
        body_ += FoldLine("DTSTAMP:" + stamp_);
        body_ += FoldLine("DTSTART;VALUE=DATE:" + day);
        body_ += FoldLine("DTEND;VALUE=DATE:" + CompactDate(next));
        body_ += FoldLine("SUMMARY:" + EscapeText(Cp437ToUtf8(summary)));
        if (!description.empty()) body_ += FoldLine("DESCRIPTION:" + EscapeText(Cp437ToUtf8(description)));
        body_ += FoldLine("CATEGORIES:" + EscapeText(Cp437ToUtf8(category)));
        body_ += busy ? "TRANSP:OPAQUE\r\n" : "TRANSP:TRANSPARENT\r\n";
        body_ += "END:VEVENT\r\n";
        ++events_;
    }

    std::string Text(std::string_view name) const {
        std::string text = "BEGIN:VCALENDAR\r\n";
        text += "VERSION:2.0\r\n";
        text += FoldLine("PRODID:-//ZELO//ZELO " + settings.versionText + "//DE");
        text += "CALSCALE:GREGORIAN\r\n";
        text += "METHOD:PUBLISH\r\n";
        text += FoldLine("X-WR-CALNAME:" + EscapeText(Cp437ToUtf8(name)));
        text += body_;
        text += "END:VCALENDAR\r\n";
        return text;
    }

private:
    std::string stamp_;
    std::string body_;
    std::map<std::string, int> uids_;
    int events_ = 0;
};

void AddHolidays(Calendar& calendar, const YearRange& years, const HolidayRules& rules) {
    YearHolidays built;
    for (int year = years.first; year <= years.last; ++year) {
        BuildYearInto(year, rules, built);
        for (int i = 1; i <= built.holidays.count; ++i) {
            const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
            if (h.holidayDateText == UnresolvedHolidayDateText || h.dayNumber < 1 || h.dayNumber > LastDayNumber)
                continue;
            std::string_view name = WithoutTrailingBlanks(h.holidayName);
            if (!h.dayOff && name.size() >= 2 && name.front() == '(' && name.back() == ')')
                name = name.substr(1, name.size() - 2);
            const DateText date = DateFromDayNumber(h.dayNumber);
            calendar.AddDay("feiertag", date, name, h.dayOff ? "arbeitsfrei" : "nur genannt, kein freier Tag",
                            h.dayOff ? "Feiertag" : "Gedenktag", h.dayOff, name);
        }
    }
}

void AddDueDates(Calendar& calendar, const YearRange& years, const std::vector<DueDateEntry>& entries,
                 std::string& warnings) {
    for (int year = years.first; year <= years.last; ++year) {
        ScheduleRequest request;
        request.year = year;
        const ScheduleResult result = ListDueDates(entries, request);
        if (result.cut)
            warnings += "Hinweis: " + std::to_string(year) + " hat mehr als " + std::to_string(MaxDueDateLines) +
                        " Termine; exportiert sind die ersten.\n";
        for (const DueDate& due : result.dates) {
            const std::string kind(WithoutLeadingBlanks(LineKind(due.line)));
            const std::string description(WithoutTrailingBlanks(LineDescription(due.line)));
            const std::string amount = DecimalComma(due.hundredths);
            std::string summary = description.empty() ? "Zahlung" : description;
            summary += " (" + amount + ")";
            std::string text = "Betrag: " + amount;
            if (!kind.empty()) text += "\nArt: " + kind;
            if (LineDate(due.line) != due.date.substr(0, 6))
                text += std::string("\nfällig laut Liste am "_cp) + LineDate(due.line);
            calendar.AddDay("zahlung", due.date, summary, text, "Zahlungstermin", false, kind + "|" + description);
        }
    }
}

std::string TodayStamp() {
    const CivilDate today = Today();
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02dT000000Z", today.year, today.month, today.day);
    return text;
}

}  // namespace

void CalendarExportCommand(CommandContext& c) {
    const YearRange years = ReadYears(c.arguments);
    const bool holidays = c.arguments.Has("feiertage") || !c.arguments.Has("termine");
    const bool dueDates = c.arguments.Has("termine") || !c.arguments.Has("feiertage");
    // Without a word about due dates they come along only where there is a due-date file.
    const bool dueDatesAsked = c.arguments.Has("termine") || c.arguments.Has("faellig");
    if (c.format != Format::Text) throw UsageError("--format gilt hier nicht: ics schreibt immer iCalendar");
    Calendar calendar(TodayStamp());
    std::string name = "ZELO";
    if (holidays) {
        AddHolidays(calendar, years, LoadHolidayRules(c.arguments, &c.warnings));
        name += " Feiertage";
    }
    if (dueDates) {
        bool have = true;
        const std::vector<DueDateEntry> entries =
            LoadDueDateEntries(c.arguments, dueDatesAsked ? nullptr : &have, &c.warnings);
        if (have) {
            AddDueDates(calendar, years, entries, c.warnings);
            name += holidays ? " und Zahlungstermine" : " Zahlungstermine";
        }
    }
    const std::string text = calendar.Text(name);
    if (const std::string* path = c.arguments.Value("ausgabe")) {
        if (path->empty()) throw UsageError("--ausgabe braucht einen Dateinamen");
        if (const int error = WriteFileAtomically(*path, text); error != 0)
            throw FileError(FileFaultText(error, *path));
        return;
    }
    c.out = text;
    c.utf8Out = true;
}

}  // namespace zelo::cli
