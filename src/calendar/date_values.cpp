#include "calendar/date_values.h"

#include <cmath>

#include "base/clock.h"
#include "base/numbers.h"

namespace zelo {

DateText TodayText() {
    const CivilDate today = Today();
    return MakeDateText(today.day, today.month, today.year);
}

std::string_view ShownMonthName(int month) {
    return month >= 1 && month <= 12 ? Tr(MonthNames[static_cast<std::size_t>(month)]) : std::string_view();
}

std::string_view ShownWeekdayName(int weekday) { return Tr(WeekdayNames[static_cast<std::size_t>(weekday % 7)]); }

std::string ShownHolidayDateText(std::string_view text) {
    std::string shown(text);
    if (shown.size() != 11 || shown[7] != '(' || shown[10] != ')') return shown;
    for (std::string_view weekday : WeekdayShortNames) {
        if (shown.compare(8, 2, weekday) != 0) continue;
        const std::string_view translated = Tr(weekday);
        if (translated.size() == 2) shown.replace(8, 2, translated);  // the name after it keeps its column
        break;
    }
    return shown;
}

namespace {

// A day or month part of one character, or one that starts with a blank, gets a leading zero.
std::string WithLeadingZero(std::string part) {
    if (part.size() == 1 || (!part.empty() && part.front() == ' ')) return std::string("0") + part.back();
    return part;
}

// The day, month and year parts of a typed date, trailing blanks removed; a text without
// two points has no month and year part.
struct TypedParts {
    std::string day, month, year;
};

TypedParts SplitTypedDate(std::string_view typed) {
    const std::string text = TrimRight(typed);
    TypedParts parts;
    const std::size_t p1 = text.size() > 1 ? text.find('.', 1) : std::string::npos;
    const std::size_t p2 = p1 == std::string::npos ? std::string::npos : text.find('.', p1 + 1);
    if (p1 != std::string::npos) {
        parts.day = text.substr(0, p1);
    } else {
        // The whole text as a number, whole part without sign; anything above 31 ends as 31.
        const double whole = std::fabs(std::trunc(NumericValue(text)));
        parts.day = std::to_string(whole > 99 ? 99 : static_cast<int>(whole));
    }
    if (p1 != std::string::npos && p2 != std::string::npos) {
        parts.month = text.substr(p1 + 1, p2 - p1 - 1);
        parts.year = text.substr(p2 + 1);
    }
    return parts;
}

}  // namespace

bool IsZeroDayOrMonth(std::string_view typed) {
    if (typed.find_last_not_of(' ') == std::string_view::npos) return false;  // today
    const TypedParts parts = SplitTypedDate(typed);
    return NumericInt(parts.day) < 1 || (!parts.month.empty() && NumericInt(parts.month) < 1);
}

DateText NormalizeDateInput(std::string_view typed) {
    if (typed.find_last_not_of(' ') == std::string_view::npos) return TodayText();
    TypedParts parts = SplitTypedDate(typed);
    std::string& dayPart = parts.day;
    std::string& monthPart = parts.month;
    std::string& yearPart = parts.year;

    dayPart = WithLeadingZero(dayPart);
    monthPart = WithLeadingZero(monthPart);
    if (NumericValue(dayPart) > 31) dayPart = "31";
    if (NumericValue(monthPart) > 12) monthPart = "12";

    // The clock only when the year needs it: a file of dates is normalised line by line.
    if (yearPart.size() == 2) yearPart = std::to_string(Today().year).substr(0, 2) + yearPart;
    if (yearPart.size() < 4) yearPart = std::to_string(Today().year);
    if (yearPart < "1901") yearPart = "1901";
    if (yearPart > "2099") yearPart = "2099";

    // The parts are taken by their values, so that odd texts such as "005" or a year of
    // five digits or with letters still end inside the year range.
    int year = NumericInt(yearPart);
    if (year < MinYear) year = MinYear;
    if (year > MaxYear) year = MaxYear;
    int number = DayNumber(NumericInt(dayPart), NumericInt(monthPart), year);
    // Day 0 is the documented 00.01.1901; a negative day before 1901 has no year to go to.
    if (number < 0) number = 1;
    if (number > LastDayNumber) number = LastDayNumber;
    return DateFromDayNumber(number);
}

}  // namespace zelo
