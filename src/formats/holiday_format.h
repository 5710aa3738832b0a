// The holiday file FEIERTAG.DAT: four fields per rule (name, rule letter, weeks or day,
// weekday or month), at most 200 rules, ended by a name starting with "END" in any case.
// The second field is the letter, then optionally the years and the moves, separated by
// blanks ("F 2019-", "F +SA<FR SO>MO"). Lines starting with "#" are comments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zelo {

inline constexpr std::string_view HolidayFileName = "FEIERTAG.DAT";
// 200 rules of short fields take about 10 KB; a huge file is read no further than this.
inline constexpr std::size_t MaxHolidayFileBytes = 1 << 20;

inline constexpr int MaxHolidayRules = 200;

enum class RuleKind : std::uint8_t {
    Unknown,         // no letter of the language: listed, names no day
    Easter,          // O: weeks and weekday from Easter Sunday
    Advent,          // K: the same from the first Sunday of Advent
    Fixed,           // F: day and month
    Weekday,         // W: the first given weekday on or after D.M
    OrthodoxEaster,  // J: as O from the Easter Sunday of the Julian computus
    OtherCalendar,   // T: a day of a month of another calendar
};

// A move: when the day falls on a weekday (or on a day of another rule of the file), the
// next or the previous given weekday instead.
inline constexpr int MoveOnHoliday = 7;
struct RuleMove {
    std::int8_t on = 0;  // weekday 0 = Monday .. 6 = Sunday, or MoveOnHoliday
    std::int8_t to = 0;  // weekday 0 .. 6
    bool later = false;  // ">": the next such weekday; "<": the one before
};
inline constexpr int MaxRuleMoves = 8;
inline constexpr int NoYearLimit = 9999;

// A rule read into what it means, once. Fields that a kind does not use stay 0.
struct RuleValue {
    bool typed = false;  // made from the texts; a rule put together in code is typed when resolved
    RuleKind kind = RuleKind::Unknown;
    bool dayOff = false;   // upper-case letter
    bool plain = true;     // no years, no moves: an O, K or F rule lists and counts as it always did
    char calendar = 0;     // T: I Islamic, H Hebrew, C Chinese, P Persian, B Bengali, S solar term
    int day = 0;           // F, W, T
    int month = 0;         // F, W, T (for S the term 1..24)
    int weekday = -1;      // W: 0 = Monday .. 6 = Sunday, -1 none
    long long offset = 0;  // O, K, J: days from the reference Sunday
    int firstYear = 0;     // the years the rule holds in
    int lastYear = NoYearLimit;
    int yearStep = 1;
    bool keepDay = false;       // "+": the day stays and the moved day is added as a substitute
    bool weekdayMoves = false;  // a move by the day's weekday
    bool holidayMove = false;   // FT: a move away from another rule's day
    int moveCount = 0;
    std::array<RuleMove, MaxRuleMoves> moves{};
    std::string problem;  // what is wrong in the letter field ("" when nothing)
    bool HoldsIn(int year) const {
        return year >= firstYear && year <= lastYear && (yearStep <= 1 || (year - firstYear) % yearStep == 0);
    }
};

// Four text fields as read from the file, and what they mean. letter: O relative to Easter
// Sunday, K relative to the first Sunday of Advent, F fixed day and month, W, J, T; lower
// case letters are listed only.
struct HolidayRule {
    std::string name;
    std::string letter;
    std::string weeksOrDay;
    std::string weekdayOrMonth;
    RuleValue value{};
};

// The meaning of a rule's texts. Checks the letter field (letter, years, moves) and reads
// the numbers; whether the numbers name a day is the calendar's to tell (HolidayRuleProblem).
RuleValue TypeHolidayRule(const HolidayRule& rule);
// The whole-number value of a field as the rules read it (0 for no number).
int RuleFieldNumber(std::string_view field);
// The letter field's parts: the letter, the years ("" none) and the moves ("" none), each
// without blanks around it. The years are the token after the letter when it starts with a
// digit or "-"; everything after them is the moves, single blanks between.
struct LetterFieldParts {
    std::string letter;
    std::string years;
    std::string moves;
};
LetterFieldParts SplitLetterField(std::string_view field);
std::string JoinLetterField(std::string_view letter, std::string_view years, std::string_view moves);

// rules[0..MaxHolidayRules] as an array holds them, put on the heap a block of rules at a
// time at the first write into the block: an empty table costs nothing at start-up, a file
// of 25 rules touches two blocks rather than the whole table, and a table is moved without
// copying its rules. A rule once written stays where it is until the table goes.
class RuleSlots {
public:
    RuleSlots() = default;
    RuleSlots(const RuleSlots& other) { CopyFrom(other); }
    RuleSlots& operator=(const RuleSlots& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    RuleSlots(RuleSlots&&) noexcept = default;
    RuleSlots& operator=(RuleSlots&&) noexcept = default;
    HolidayRule& operator[](std::size_t i) {
        std::unique_ptr<Block>& block = blocks_[i / BlockSize];
        if (!block) block = std::make_unique_for_overwrite<Block>();  // each rule starts empty
        return (*block)[i % BlockSize];
    }
    const HolidayRule& operator[](std::size_t i) const {
        const std::unique_ptr<Block>& block = blocks_[i / BlockSize];
        return block ? (*block)[i % BlockSize] : NoRule();
    }
    static constexpr std::size_t size() { return MaxHolidayRules + 1; }

private:
    static constexpr std::size_t BlockSize = 16;
    using Block = std::array<HolidayRule, BlockSize>;
    void CopyFrom(const RuleSlots& other) {
        for (std::size_t b = 0; b < blocks_.size(); ++b)
            blocks_[b] = other.blocks_[b] ? std::make_unique<Block>(*other.blocks_[b]) : nullptr;
    }
    static const HolidayRule& NoRule();
    std::array<std::unique_ptr<Block>, (MaxHolidayRules + BlockSize) / BlockSize> blocks_;
};

// rules[1..count]; entry 0 is unused. comment: the file's comment lines, each with its line end.
struct HolidayRules {
    int count = 0;
    RuleSlots rules;
    std::string comment;
};

// Rules of a file image, fields exactly as read and typed. Stops at the terminator, after the 200th
// rule, or at the end; a last rule cut short by the end of the file is dropped. Returns
// true when the file holds more rules than the table takes. damaged tells whether the
// file ended inside a rule or without its terminator (an empty file is no damage).
bool ParseHolidayRules(std::string_view bytes, HolidayRules& table, bool* damaged = nullptr);

// Editor form of the rules: name padded or cut to 18 characters, the letter's last character
// (a blank if none), weeks or day right-aligned in 3 and weekday or month in 2 characters.
// A letter field with years or moves keeps them after its letter (as far as EditorExtrasWidth
// takes them), and the day and month of a W or T rule are right-aligned in EditorDayWidth and
// EditorMonthWidth.
void PadRulesForEditing(HolidayRules& table);
inline constexpr int EditorDayWidth = 5;      // "15.11", "-354"
inline constexpr int EditorMonthWidth = 3;    // "I10", "S24"
inline constexpr int EditorExtrasWidth = 12;  // years and moves: "+SA<FR SO>MO"

// Stable sort by rule letter, descending: w, t, o, k, j, f, then W, T, O, K, J, F.
void SortRulesByLetter(HolidayRules& table);

// The file as the writer writes it: the comment lines, one line of four quoted fields per
// rule, then "ENDE".
std::string HolidayFileBytes(const HolidayRules& table);

}  // namespace zelo
