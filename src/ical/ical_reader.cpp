#include "ical/ical_reader.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/translation.h"

namespace zelo {

namespace {

constexpr int FirstYear = 1901, LastYear = 2099;
// A rule that repeats every second or minute would otherwise run for minutes: the series
// is walked from two days before the months, and three notes a day fill a year long before
// this many instances.
constexpr int MaxInstancesPerRule = 20000;
constexpr int MaxStepsPerRule = 500000;
// One step of libical's iterator walks every moment of the rule's frequency until one
// passes the rule's BY parts, and where none ever does (an hourly rule of 30 February, a
// numbered weekday in an hourly rule) it walks to the end of time: such a walk ends with
// the months asked for, and a rule with BY parts whose walk there would pass more moments
// than this (some seconds of work) is not walked; its first instance stays.
constexpr long long MaxMomentsPerRule = 500000;

bool HasByParts(const icalrecurrencetype& rule) {
    for (const short* part : {rule.by_second, rule.by_minute, rule.by_hour, rule.by_day, rule.by_month_day,
                              rule.by_year_day, rule.by_week_no, rule.by_month, rule.by_set_pos})
        if (part[0] != ICAL_RECURRENCE_ARRAY_MAX) return true;
    return false;
}

long long SecondsOfStep(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
        case ICAL_SECONDLY_RECURRENCE: return 1;
        case ICAL_MINUTELY_RECURRENCE: return 60;
        case ICAL_HOURLY_RECURRENCE: return 3600;
        case ICAL_DAILY_RECURRENCE: return 86400;
        case ICAL_WEEKLY_RECURRENCE: return 7 * 86400;
        case ICAL_MONTHLY_RECURRENCE: return 28 * 86400;
        default: return 365 * 86400;
    }
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DayNumber(int year, int month, int day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;                                          // [0, 399]
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                     // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct CivilDay {
    int year, month, day;
};

CivilDay FromDayNumber(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;                                       // [0, 146096]
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const long long mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

// A moment as this computer's clock shows it: day number and minute of the day.
struct LocalTime {
    long long day = 0;
    int minute = 0;
};

LocalTime ToLocal(icaltimetype t) {
    const long long day = DayNumber(t.year, t.month, t.day);
    if (t.is_date) return {day, 0};
    // Zoned times (UTC or a TZID) become local time; floating ones are local already.
    // time_t conversion is defined from 1902 on; earlier times keep their wall clock.
    if (t.zone != nullptr && t.year >= 1902) {
        const time_t when = icaltime_as_timet_with_zone(t, t.zone);
        std::tm local{};
        if (localtime_r(&when, &local) != nullptr)
            return {DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                    local.tm_hour * 60 + local.tm_min};
    }
    return {day, t.hour * 60 + t.minute};
}

// What identifies an instance among the dates of a rule, an EXDATE or a RECURRENCE-ID.
long long InstanceKey(icaltimetype t) {
    if (t.is_date) return DayNumber(t.year, t.month, t.day) * 86400;
    if (t.zone != nullptr && t.year >= 1902) return static_cast<long long>(icaltime_as_timet_with_zone(t, t.zone));
    return DayNumber(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::string NoteText(const char* summary) {
    std::string text = Utf8ToCp437(summary != nullptr ? summary : "");
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    text = TrimBoth(text);
    return text.empty() ? std::string(Tr("(ohne Titel)")) : text;
}

struct Instance {
    icaltimetype start;
    icalcomponent* event;  // where summary and duration come from
};

struct Collected {
    CalendarNote note;
    long long order;  // day, then all-day before timed, then the time
    std::size_t sequence;
};

class Reader {
public:
    explicit Reader(const MonthSpan& span)
        : firstDay_(DayNumber(std::max(span.fromYear, FirstYear), span.fromMonth, 1)),
          lastDay_(LastDayOf(std::min(span.toYear, LastYear), span.toMonth)) {}

    void Event(const std::string& uid, const std::vector<icalcomponent*>& parts, CalendarRead& read) {
        const std::size_t before = notes_.size();
        std::set<long long> replaced;  // instances of the series that a part of their own changes or cancels
        for (icalcomponent* part : parts)
            if (icalproperty* id = icalcomponent_get_first_property(part, ICAL_RECURRENCEID_PROPERTY))
                replaced.insert(InstanceKey(icalproperty_get_datetime_with_component(id, part)));
        const std::string key = EventKey(uid);
        for (icalcomponent* part : parts) {
            if (icalcomponent_get_status(part) == ICAL_STATUS_CANCELLED) continue;
            const icaltimetype start = icalcomponent_get_dtstart(part);
            if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) continue;
            const bool series = icalcomponent_get_first_property(part, ICAL_RECURRENCEID_PROPERTY) == nullptr;
            for (const Instance& instance : Instances(part, start, series ? replaced : std::set<long long>{}))
                Notes(instance, start, key);
        }
        if (notes_.size() > before) ++read.eventsTaken;
        else ++read.eventsOutside;
    }

    // In the order of days and times; an event gives a day one note, its first there.
    std::vector<CalendarNote> Sorted() {
        std::stable_sort(notes_.begin(), notes_.end(), [](const Collected& a, const Collected& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        std::vector<CalendarNote> notes;
        notes.reserve(notes_.size());
        std::set<std::pair<long long, std::string>> given;
        for (Collected& c : notes_)
            if (given.emplace(c.order / 2000, c.note.key).second) notes.push_back(std::move(c.note));
        return notes;
    }

private:
    static long long LastDayOf(int year, int month) {
        return month == 12 ? DayNumber(year + 1, 1, 1) - 1 : DayNumber(year, month + 1, 1) - 1;
    }

    // The instances of an event that may touch the months: the series of its rules and
    // dates without the excluded and the changed ones, or its one start.
    std::vector<Instance> Instances(icalcomponent* event, icaltimetype start, const std::set<long long>& replaced) {
        std::set<long long> excluded = replaced;
        std::set<long long> excludedDays;  // an EXDATE given as a date takes the whole day
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_datetime_with_component(p, event);
            if (icaltime_is_null_time(t)) continue;
            if (t.is_date && !start.is_date) excludedDays.insert(DayNumber(t.year, t.month, t.day));
            else excluded.insert(InstanceKey(t));
        }
        std::vector<Instance> instances;
        std::set<long long> seen;
        auto add = [&](icaltimetype t) {
            const long long key = InstanceKey(t);
            if (excluded.count(key) || excludedDays.count(DayNumber(t.year, t.month, t.day))) return;
            if (seen.insert(key).second) instances.push_back({t, event});
        };
        const long long span = SpanDays(event, start);
        add(start);
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.freq == ICAL_NO_RECURRENCE) continue;
            // The series ends for this reading the day after the months.
            icaltimetype until = start;
            const CivilDay after = FromDayNumber(lastDay_ + 2);
            until.year = after.year;
            until.month = after.month;
            until.day = after.day;
            if (icaltime_is_null_time(rule.until) || icaltime_compare(until, rule.until) < 0) rule.until = until;
            std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> it(icalrecur_iterator_new(rule, start),
                                                                                  icalrecur_iterator_free);
            if (!it) continue;
            // Without a count the series can start at the months (less the event's length)
            // instead of walking every instance since DTSTART.
            long long walkFrom = DayNumber(start.year, start.month, start.day);
            if (rule.count == 0) {
                icaltimetype from = start;
                const CivilDay first = FromDayNumber(firstDay_ - span - 1);
                from.year = first.year;
                from.month = first.month;
                from.day = first.day;
                if (icaltime_compare(from, start) > 0 && icalrecur_iterator_set_start(it.get(), from))
                    walkFrom = firstDay_ - span - 1;
            }
            const long long moments =
                (lastDay_ + 2 - walkFrom) * 86400 / (SecondsOfStep(rule.freq) * std::max<long long>(rule.interval, 1));
            if (HasByParts(rule) && moments > MaxMomentsPerRule) continue;
            int taken = 0;
            for (int step = 0; step < MaxStepsPerRule && taken < MaxInstancesPerRule; ++step) {
                const icaltimetype t = icalrecur_iterator_next(it.get());
                if (icaltime_is_null_time(t)) break;
                const long long day = DayNumber(t.year, t.month, t.day);
                if (day > lastDay_ + 1) break;
                if (day + span + 1 < firstDay_ || ToLocal(t).day + span < firstDay_) continue;
                add(t);
                ++taken;
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start
                                                               : icalproperty_get_datetime_with_component(p, event);
            if (icaltime_is_null_time(t)) continue;
            if (t.zone == nullptr && !t.is_date) t.zone = start.zone;
            add(t);
        }
        return instances;
    }

    // Whole days an instance reaches beyond its first (an upper bound, for the rule's start).
    static long long SpanDays(icalcomponent* event, icaltimetype start) {
        const icaltimetype end = icalcomponent_get_dtend(event);
        if (icaltime_is_null_time(end)) return 0;
        return std::max(0LL, DayNumber(end.year, end.month, end.day) - DayNumber(start.year, start.month, start.day));
    }

    void Notes(const Instance& instance, icaltimetype seriesStart, const std::string& key) {
        icalcomponent* event = instance.event;
        const icaltimetype start = instance.start;
        const LocalTime from = ToLocal(start);
        LocalTime to = from;
        // The instance lasts as long as the event: DTEND (or DURATION) less DTSTART.
        const icaltimetype end = icalcomponent_get_dtend(event);
        if (!icaltime_is_null_time(end) && icaltime_is_valid_time(end)) {
            if (start.is_date) {
                const long long days = DayNumber(end.year, end.month, end.day) -
                                       DayNumber(seriesStart.year, seriesStart.month, seriesStart.day);
                to.day = from.day + std::max(0LL, days - 1);  // DTEND is the day after the last
            } else {
                const long long seconds = InstanceKey(end) - InstanceKey(seriesStart);
                if (seconds > 0) {
                    icaltimetype last = start;
                    icaltime_adjust(&last, 0, 0, 0, static_cast<int>(std::min<long long>(seconds - 1, 1LL << 30)));
                    to = ToLocal(last);
                }
            }
        }
        const std::string summary = NoteText(icalcomponent_get_summary(event));
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d ", from.minute / 60 % 100, from.minute % 60);
        for (long long day = std::max(from.day, firstDay_); day <= std::min(to.day, lastDay_); ++day) {
            const CivilDay civil = FromDayNumber(day);
            const bool timed = !start.is_date && day == from.day;
            std::string text = timed ? time + summary : summary;
            if (text.size() > MonthNoteLength) text.resize(MonthNoteLength);
            const long long order = day * 2000 + (timed ? 1 + from.minute : 0);
            notes_.push_back({{civil.year, civil.month, civil.day, key, std::move(text)}, order, notes_.size()});
        }
    }

    long long firstDay_, lastDay_;
    std::vector<Collected> notes_;
};

// Feeds the file to libical's parser line by line, the folded lines joined (RFC 5545 3.1),
// so that a line it cannot parse is known by its number.
std::vector<icalcomponent*> Parse(std::string_view bytes, CalendarRead& read) {
    std::vector<icalcomponent*> roots;
    icalparser* parser = icalparser_new();
    std::string logical;
    int logicalLine = 0, lineNumber = 0, lastLine = 0;
    std::vector<std::string> open;  // the names of the components begun and not yet ended
    auto feed = [&] {
        if (logicalLine == 0) return;
        const std::string upper = UpperAscii(logical);
        if (upper.starts_with("BEGIN:")) {
            open.push_back(upper.substr(6));
        } else if (upper.starts_with("END:")) {
            const auto at = std::find(open.rbegin(), open.rend(), upper.substr(4));
            if (at != open.rend()) open.erase(std::prev(at.base()), open.end());
        }
        icalerror_clear_errno();
        if (icalcomponent* root = icalparser_add_line(parser, logical.data())) roots.push_back(root);
        if (icalparser_get_state(parser) == ICALPARSER_ERROR) read.unreadLines.push_back(logicalLine);
        logicalLine = 0;
        logical.clear();
    };
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && logicalLine != 0) {
            logical.append(line.substr(1));
            continue;
        }
        feed();
        // libical reads a text up to its first NUL: such a line cannot be read.
        if (line.find('\0') != std::string_view::npos) {
            read.unreadLines.push_back(lineNumber);
            continue;
        }
        if (line.empty()) continue;
        logical.assign(line);
        logicalLine = lineNumber;
        lastLine = lineNumber;
    }
    feed();
    // A file cut short: the components still open are closed, so that what was complete
    // is taken; its end is named as not read.
    if (!open.empty()) {
        if (lastLine > 0) read.unreadLines.push_back(lastLine);
        while (!open.empty()) {
            logical = "END:" + open.back();
            open.pop_back();
            if (icalcomponent* root = icalparser_add_line(parser, logical.data())) roots.push_back(root);
        }
    }
    icalparser_free(parser);
    std::sort(read.unreadLines.begin(), read.unreadLines.end());
    read.unreadLines.erase(std::unique(read.unreadLines.begin(), read.unreadLines.end()), read.unreadLines.end());
    return roots;
}

}  // namespace

CalendarRead ReadICalendar(std::string_view fileBytes, const MonthSpan& span) {
    CalendarRead read;
    icalerror_set_errors_are_fatal(0);
    std::vector<icalcomponent*> roots = Parse(fileBytes, read);
    std::vector<icalcomponent*> calendars;
    for (icalcomponent* root : roots) {
        if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) calendars.push_back(root);
        else icalcomponent_free(root);
    }
    if (calendars.empty()) {
        read.fault = Tr("Keine iCalendar-Datei: BEGIN:VCALENDAR fehlt");
        read.unreadLines.clear();
        return read;
    }
    read.readable = true;
    Reader reader(span);
    for (icalcomponent* calendar : calendars) {
        // The parts of one event (its series and its changed instances) share a UID.
        std::map<std::string, std::vector<icalcomponent*>> byUid;
        std::vector<std::string> order;
        std::size_t anonymous = 0;
        for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event != nullptr; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const char* uid = icalcomponent_get_uid(event);
            std::string name;
            if (uid != nullptr && uid[0] != '\0') {
                name = std::string("U") + uid;
            } else {
                // Without a UID an event is known by its start and summary.
                const icaltimetype start = icalcomponent_get_dtstart(event);
                const char* summary = icalcomponent_get_summary(event);
                name = "A" + std::to_string(anonymous++) + "\n" +
                       (icaltime_is_null_time(start) ? "" : icaltime_as_ical_string(start)) + "\n" +
                       (summary ? summary : "");
            }
            auto& parts = byUid[name];
            if (parts.empty()) order.push_back(name);
            parts.push_back(event);
        }
        for (const std::string& name : order) {
            const std::string uid =
                name[0] == 'U' ? name.substr(1) : name.substr(name.find('\n') + 1);  // the count is not part of it
            reader.Event(uid, byUid[name], read);
        }
        icalcomponent_free(calendar);
    }
    read.notes = reader.Sorted();
    return read;
}

}  // namespace zelo
