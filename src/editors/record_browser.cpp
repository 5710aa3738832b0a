/*
 * Lets the user move through a table of fixed-width text fields on the screen, edit single cells,
 * append records and delete them. Run is the key loop: it highlights the current cell, applies one
 * key to the cursor, and then Normalise pulls the cursor back into range and scrolls. Typed text
 * passes through EditCell, which takes it through the mask of CheckField and the table's own
 * callbacks before it is stored. The functions share one Browser, which refers to the caller's
 * table and count, so accepted changes take effect there at once. Records past count are kept
 * equal to the templates in record 0.
 */
#include "editors/record_browser.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "ui/toolkit.h"

namespace zelo {

// An empty layout and an empty template go in at index 0, so fields can be numbered from 1. Two
// fields and ten records give eleven rows of three strings, row 0 being the templates.
RecordTable CreateRecordTable(int maxRecords, const std::vector<FieldLayout>& fields) {
    RecordTable table;
    table.maxRecords = maxRecords;
    table.layouts.push_back(FieldLayout{});
    for (const FieldLayout& f : fields) table.layouts.push_back(f);
    std::vector<std::string> templates(1);
    for (const FieldLayout& f : fields) templates.emplace_back(static_cast<std::size_t>(f.width), ' ');
    table.records.assign(static_cast<std::size_t>(maxRecords) + 1, templates);
    return table;
}

std::string FieldCharacters(const FieldLayout& layout) {
    if (!layout.allowed.empty() || (layout.inputType != InputType::Text && layout.inputType != InputType::UpperText))
        return layout.allowed;
    // Type 4 upper-cases a-z on entry only when they are missing from the list.
    const int last = layout.inputType == InputType::Text ? 122 : 96;
    // Code 122 is 'z' and 96 lies just before 'a', so the upper-case list has no a-z. The umlauts
    // lie outside both ranges and are added separately, the small ones for either type.
    std::string list;
    for (int c = 32; c <= last; ++c)
        if (c != '"') list += static_cast<char>(c);
    list += "äöüßÄÖÜ"_cp;
    return list;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// The short forms the calculations take as well: day and month of one or two digits, a
// year of two or four ("15.2.27", "1.1.27"). Anything else is left to the mask.
bool IsShortDate(std::string_view text) {
    // For "15.2.27" the points are at 2 and 4, giving "15", "2" and "27". A third point would end
    // up in the year and fail the digit test there.
    const std::size_t first = text.find('.');
    const std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view day = text.substr(0, first), month = text.substr(first + 1, second - first - 1),
                           year = text.substr(second + 1);
    return AllDigits(day) && day.size() <= 2 && AllDigits(month) && month.size() <= 2 && AllDigits(year) &&
           (year.size() == 2 || year.size() == 4);
}

bool IsMaskLetter(char c) {
    if (IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 58 && c <= 64) return true;
    return "öäüßÖÄÜ"_cp.find(c) != std::string_view::npos;
}

}  // namespace

// The result is meant to go back into a field of the same width: the L and R kinds trim the text
// for the comparison and pad it again afterwards. An empty mask accepts the text unchanged.
CheckedField CheckField(std::string_view text, std::string_view mask) {
    const std::size_t width = text.size();
    if (mask.empty()) return {std::string(text), true};
    const char kind = mask[0];
    std::string_view pattern = mask.substr(1);
    if (kind == 'F') {
        // The mask is read by position: "F0102" gives mode 0, width 10 and 2 decimals, the last
        // character being the decimals. Without the two width digits the width of the text counts.
        const int mode = pattern.empty() ? 0 : pattern[0] - '0';
        const int fieldWidth = pattern.size() >= 3 ? NumericInt(pattern.substr(1, 2)) : static_cast<int>(width);
        const int decimals = pattern.empty() ? 0 : pattern.back() - '0';
        const float value = static_cast<float>(NumericValue(text));
        // Formatting keeps only the rightmost characters: 123456 would be stored as
        // 23456,00. A value too long for the field is refused instead.
        const std::string wide = FormatDecimal(value, fieldWidth + 16, decimals, mode);
        // Counts the characters left after the leading blanks. 123456 with two decimals needs
        // nine, "123456,00", so a field of eight refuses it. The inner min turns a result of
        // blanks alone into a count of 0.
        const std::size_t used = wide.size() - std::min(wide.find_first_not_of(' '), wide.size());
        return {FormatDecimal(value, fieldWidth, decimals, mode), used <= static_cast<std::size_t>(fieldWidth)};
    }
    std::string subject;
    if (kind == 'L' || kind == 'R') {
        subject = TrimBoth(text);
        // The pattern is cut to the length of the trimmed text, from its start for L and from its
        // end for R. With "R999" and "42" only the last two 9s are compared.
        const std::size_t length = std::min(subject.size(), pattern.size());
        pattern = kind == 'L' ? pattern.substr(0, length) : pattern.substr(pattern.size() - length);
    } else {
        // A mask without a kind letter is as wide as its field ("99.99.9999"): its first
        // character belongs to the pattern. Dropping it would shift the pattern by one, and
        // a date like 15.03.2026 would pass only when a 9 happens to stand in its year.
        subject = std::string(text);
        pattern = mask;
    }
    bool valid = false;
    // Every position may overturn the verdict of those before it: the last ones decide.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A text shorter than its pattern supplies NUL here, which fails both '9' and 'X' but
        // passes a blank in the pattern.
        const char c = i < subject.size() ? subject[i] : '\0';
        const char m = pattern[i];
        if (c == m) valid = true;
        if (m == ' ') valid = true;
        else if (m == '9') {
            // A digit leaves the verdict as it was. In 15.03.2026 against "99.99.9999" the second
            // point sets it to true and the four year digits keep it, while a letter as the last
            // character would withdraw it.
            if (!IsDigit(c)) valid = false;
        } else if (m == 'X') {
            valid = IsMaskLetter(c);
        }
    }
    if (kind == 'L') subject = PadRight(subject, static_cast<int>(width));
    else if (kind == 'R') subject = AlignRight(subject, width);
    return {subject, valid};
}

namespace {

// A record and the screen row it stands on. The scroll position is not stored anywhere: the first
// record shown is record - (row - top), so both must change together.
struct Cell {
    int record = 1;
    int field = 1;
    int row = 0;
};

// The browser's run: the table, its place on the screen and the cursor.
struct Browser {
    RecordTable& t;
    int top, bottom, visible;
    ColorRole listRole;
    // Refers to the caller's variable, so appending and deleting update it immediately.
    int& count;
    int n;
    // One digit per field that must not stay blank: "13" means fields 1 and 3. Only fields 1 to 9
    // can be named this way.
    std::string required;
    int extraWidth;
    Cell cur, prev;
};

// The last row holding a record: three records from row 5 end at row 7, however far down the list
// area reaches. An empty list gives top - 1.
int LastRow(const Browser& b) { return std::min(b.top + b.count - 1, b.bottom); }
int Column(const Browser& b, int field) { return b.t.layouts[field].column; }

void WriteCell(Browser& b, const Cell& c, ColorRole role) {
    if (c.record < 1 || c.record > b.count || c.field < 1 || c.field > b.n) return;
    SetColorRole(role);
    WriteAt(c.row, Column(b, c.field), b.t.Field(c.record, c.field));
}

// A first record below 1 counts as 1, so callers may pass count - visible + 1 even for a short
// list. Rows below the last record are left as they are; RedrawRows blanks them first.
void DrawRows(Browser& b, int first) {
    SetColorRole(b.listRole);
    int record = std::max(first, 1);
    for (int row = b.top; row <= b.bottom && record <= b.count; ++row, ++record)
        for (int f = 1; f <= b.n; ++f) WriteAt(row, Column(b, f), b.t.Field(record, f));
}

void BlankList(Browser& b) {
    SetColorRole(b.listRole);
    for (int row = b.top; row <= b.bottom; ++row)
        for (int f = 1; f <= b.n; ++f) WriteAt(row, Column(b, f), b.t.Template(f));
}

// The list drawn anew from record first on.
void RedrawRows(Browser& b, int first) {
    BlankList(b);
    DrawRows(b, first);
}

// The first records in the list, the cursor on the first.
void ShowFirstRecords(Browser& b) {
    RedrawRows(b, 1);
    b.cur.row = b.top;
    b.cur.record = 1;
}

void StatusBar(Browser& b, std::string_view centre, std::string_view right) {
    const int column = Column(b, 1) - 2;
    // The bar spans the table; extras beside it lie outside.
    int last = b.n;
    while (last > 1 && !b.t.layouts[static_cast<std::size_t>(last)].askedWhenNew) --last;
    // The bar reaches two columns beyond the table on each side. With field 1 at column 5 and the
    // last field 8 wide at column 30, it starts at 3 and is 37 wide, ending at 39.
    const int width = static_cast<int>(b.t.Template(last).size()) + Column(b, last) + 2 - column + b.extraWidth;
    DrawHeaderBar(b.bottom + 2, column, width, "", centre, right);
}

void KeyBars() {
    const bool colour = settings.colorDisplay;
    const int fg = colour ? 15 : 7, bg = colour ? 1 : 0, hfg = colour ? 7 : 0, hbg = colour ? 4 : 7;
    ShowKeyBarAt(22, 5, fg, bg, hfg, hbg, EditorMoveKeys());
    ShowKeyBarAt(24, 5, fg, bg, hfg, hbg, Tr("Edit { ENTER }         Neu  { F2 }       Löschen { DEL }"_cp));
}

// Runs after each key action, which may have moved the cursor one step outside the list. Field
// overruns wrap round; row overruns scroll by one record or stop at the ends.
void Normalise(Browser& b) {
    const int lastRow = LastRow(b);
    if (b.cur.field < 1) {
        // Left from the first field goes to the last of a record's own fields, not to an extra.
        b.cur.field = b.n;
        while (b.cur.field > 1 && !b.t.layouts[static_cast<std::size_t>(b.cur.field)].askedWhenNew) --b.cur.field;
    } else if (b.cur.field > b.n) b.cur.field = 1;
    if (b.cur.row < b.top) {
        b.cur.row = b.top;
        // The key has already lowered the record number, so drawing from it on scrolls the list
        // down by one row.
        if (b.cur.record >= 1) DrawRows(b, b.cur.record);
        else b.cur.record = 1;
    }
    if (b.cur.row > lastRow) {
        b.cur.row = lastRow;
        // With rows 5 to 14 and the cursor on record 10 in row 14, Down gives record 11 and row
        // 15. The row goes back to 14 and the list is drawn from record 2, putting record 11 at
        // the bottom.
        if (b.cur.record <= b.count) DrawRows(b, b.cur.record - (lastRow - b.top));
        else b.cur.record -= 1;
    }
    // Keeps the record at 1 for an empty list. It also brings the cursor back to the last record
    // after a dropped new one, whose number is then one above count.
    b.cur.record = std::clamp(b.cur.record, 1, std::max(b.count, 1));
}

// False when the field was left with ESC; the stored text then stays.
bool EditCell(Browser& b, const Cell& c) {
    const FieldLayout& layout = b.t.layouts[c.field];
    // A reference into the table. It is written only after all checks pass, so a refused entry is
    // asked again starting from the old text.
    std::string& stored = b.t.Field(c.record, c.field);
    const std::string characters = FieldCharacters(layout);
    for (;;) {
        SetColorRole(b.listRole);
        const FieldResult field = EditField(c.row, layout.column, static_cast<int>(stored.size()), stored,
                                            layout.inputType, characters, KeyList({KeyEnter, KeyEsc}));
        // Exit keys are numbered by their place in the KeyList, so 2 is ESC.
        if (field.exitKey == 2) return false;
        const std::string& typed = field.text;
        if (TrimBoth(typed).empty()) return true;  // a field cannot be emptied
        // Day or month 0 names no day: refused before the repair would count back from it.
        if (layout.inputType == InputType::Date && IsZeroDayOrMonth(TrimBoth(typed))) {
            Beep();
            continue;
        }
        // A short date is normalised before the mask sees it, because the mask compares position
        // by position and the points of "15.2.27" do not stand where "99.99.9999" has them.
        const bool shortDate = layout.inputType == InputType::Date && IsShortDate(TrimBoth(typed));
        CheckedField checked = CheckField(shortDate ? NormalizeDateInput(TrimBoth(typed)) : typed, layout.mask);
        if (checked.valid && layout.accepts && !layout.accepts(checked.text)) checked.valid = false;
        if (checked.valid) {
            if (layout.inputType == InputType::Date) checked.text = NormalizeDateInput(checked.text);
            // The stored length serves as the field width in the next edit, so the text is padded
            // to it again.
            const std::string text = PadRight(checked.text, static_cast<int>(stored.size()));
            if (b.t.recordProblem) {
                // The check gets a copy with the new text in place, so the table stays untouched
                // if the record is refused.
                std::vector<std::string> record = b.t.records[static_cast<std::size_t>(c.record)];
                record[static_cast<std::size_t>(c.field)] = text;
                const std::string problem = b.t.recordProblem(record);
                if (!problem.empty()) {
                    ShowMessage("{ " + problem + " }", "0");
                    continue;
                }
            }
            stored = text;
            return true;
        }
        Beep();
    }
}

// Resets the slot before lowering count, because count is the index of the record to be cleared.
void DropNewRecord(Browser& b) {
    b.t.records[static_cast<std::size_t>(b.count)] = b.t.records[0];
    --b.count;
    RedrawRows(b, b.count - b.visible + 1);
}

void NewRecord(Browser& b) {
    if (b.count >= b.t.maxRecords) {
        Beep();
        return;
    }
    // Counted before anything is typed, so that drawing and WriteCell accept the record. Each way
    // of giving up must therefore go through DropNewRecord.
    ++b.count;
    b.t.records[static_cast<std::size_t>(b.count)] = b.t.records[0];
    b.t.newRecord = b.count;
    // Cleared on every way out, an F10 that ends the program included.
    struct Kept {
        RecordTable& t;
        ~Kept() { t.newRecord = 0; }
    } kept{b.t};
    RedrawRows(b, b.count - b.visible + 1);
    // With 10 visible rows, record 12 appears in the tenth row below records 3 to 11; with only 4
    // records it stands in the fourth row.
    b.cur = {b.count, 1, b.top + std::min(b.count, b.visible) - 1};
    // A further round, after F2 in the error message, asks the fields again with what was typed so
    // far. ESC in a field drops the whole record, not just that field.
    for (;;) {
        StatusBar(b, Tr("Neuer Datensatz"), "");
        bool escaped = false;
        for (int f = 1; f <= b.n && !escaped; ++f) {
            if (!b.t.layouts[static_cast<std::size_t>(f)].askedWhenNew) continue;
            b.cur.field = f;
            escaped = !EditCell(b, b.cur);
            WriteCell(b, b.cur, b.listRole);
        }
        b.cur.field = 1;
        if (escaped) {
            DropNewRecord(b);
            return;
        }
        bool complete = true;
        // A blank entry leaves EditCell without an error, so required fields are checked here once
        // all have been asked.
        for (char c : b.required) {
            const int f = c - '0';
            if (f >= 1 && f <= b.n && TrimRight(b.t.Field(b.count, f)).empty()) complete = false;
        }
        if (complete) break;
        const int choice =
            ShowMessage(Tr("{ Eingabefehler }    Eingabe { F2 }     Abbruch { ESC }"), KeyList({KeyF2, KeyEsc}));
        if (choice != 1) {
            DropNewRecord(b);
            return;
        }
    }
    RedrawRows(b, b.count - b.visible + 1);
}

void DeleteCurrent(Browser& b) {
    if (!AskYesNo(Tr("Eintrag Löschen ?  { J } { N }"_cp))) return;
    // Deleting record 2 of 5 moves records 3 to 5 down one number and turns slot 5 back into
    // templates. Needs at least one record: with count 0 the lines below would work on the
    // templates themselves, but Run offers Del only for a list that is not empty.
    for (int r = b.cur.record; r < b.count; ++r)
        b.t.records[static_cast<std::size_t>(r)] = b.t.records[static_cast<std::size_t>(r) + 1];
    b.t.records[static_cast<std::size_t>(b.count)] = b.t.records[0];
    --b.count;
    ShowFirstRecords(b);
}

void Run(Browser& b) {
    const ColorRole startRole = CurrentColorRole();
    runState.errorContext = "Browse";
    SetColorRole(b.listRole);
    KeyBars();
    DrawRows(b, 1);
    b.cur = {1, 1, b.top};
    b.prev = b.cur;
    const std::string keys = KeyList(
        {KeyLeft, KeyRight, KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyEnter, KeyF2, KeyEsc, KeyDel, KeyHome, KeyEnd});
    for (;;) {
        if (b.count > 0) {
            // The old cell must be written before the current one. After scrolling by one row both
            // lie on the same screen position, and the current record has to win.
            WriteCell(b, b.prev, b.listRole);
            WriteCell(b, b.cur, ColorRole::Accent);
        }
        StatusBar(b, "", RecordPosition(b.cur.record, b.count));
        int action;
        // With no records there is nothing to move through: ESC leaves and any other key starts a
        // new record.
        if (b.count == 0) action = GetKey() == KeyEsc ? KeyEsc : KeyF2;
        else action = ChooseKeyCode(keys);
        b.prev = b.cur;
        bool redrawn = false;
        switch (action) {
            case KeyLeft: --b.cur.field; break;
            case KeyRight: ++b.cur.field; break;
            case KeyUp: --b.cur.row, --b.cur.record; break;
            case KeyDown: ++b.cur.row, ++b.cur.record; break;
            case KeyPgUp:
                // PgUp and PgDn go to the first and last row on the screen without scrolling;
                // record and row change by the same amount.
                b.cur.record -= b.cur.row - b.top;
                b.cur.row = b.top;
                break;
            case KeyPgDn: {
                const int lastRow = LastRow(b);
                b.cur.record += lastRow - b.cur.row;
                b.cur.row = lastRow;
                break;
            }
            // The result is not needed here: after ESC the stored text is unchanged, and the next
            // round draws the cell either way.
            case KeyEnter: EditCell(b, b.cur); break;
            case KeyF2:
                NewRecord(b);
                redrawn = true;
                break;
            case KeyEsc: SetColorRole(startRole); return;
            case KeyDel:
                DeleteCurrent(b);
                redrawn = true;
                break;
            case KeyHome:
                ShowFirstRecords(b);
                redrawn = true;
                break;
            case KeyEnd: {
                const int lastRow = LastRow(b);
                b.cur.row = lastRow;
                // With 30 records in rows 5 to 14 the list starts at record 21, so that record 30
                // stands in the last row.
                RedrawRows(b, b.count - (lastRow - b.top));
                b.cur.record = b.count;
                b.cur.field = 1;
                redrawn = true;
                break;
            }
            default: break;
        }
        Normalise(b);
        // A redrawn list may show other records on the remembered cell's row.
        if (redrawn) b.prev = b.cur;
    }
}

}  // namespace

std::string EditorMoveKeys() {
    return Fill(Tr("Feld { %1 }           Satz { %2 PgUp PgDn Home End }           Ende { ESC }"),
                {"\x1a \x1b", "\x18 \x19"});
}

// The numbers are filled in after translation, so one translated text serves for every position.
std::string RecordPosition(int record, int count) {
    return Fill(Tr("Satz:%1■%2■"_cp), {std::to_string(record), std::to_string(count)});
}

std::string RecordName(int record) { return Fill(Tr("Satz %1"), {std::to_string(record)}); }

// The table must have room for count records, and count must not exceed its maxRecords. Ten
// visible rows from row 5 make row 14 the bottom, and the status bar goes two rows below that.
void BrowseRecords(RecordTable& table, int topRow, int& count, int visibleRows, ColorRole listRole,
                   std::string_view requiredFields, int extraWidth) {
    Browser b{table,
              topRow,
              topRow + visibleRows - 1,
              visibleRows,
              listRole,
              count,
              table.FieldCount(),
              std::string(requiredFields),
              extraWidth,
              {},
              {}};
    Run(b);
}

}  // namespace zelo
