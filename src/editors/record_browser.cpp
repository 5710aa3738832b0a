#include "editors/record_browser.h"

#include <algorithm>

#include "calendar/date_values.h"
#include "ui/toolkit.h"

namespace zelo {

RecordTable CreateRecordTable(int maxRecords, const std::vector<FieldLayout>& fields) {
    RecordTable table;
    table.MaxRecords = maxRecords;
    table.layouts.push_back(FieldLayout{});
    for (const FieldLayout& f : fields) table.layouts.push_back(f);
    std::vector<std::string> templates(1);
    for (const FieldLayout& f : fields) templates.emplace_back(static_cast<std::size_t>(f.width), ' ');
    table.records.assign(static_cast<std::size_t>(maxRecords) + 1, templates);
    return table;
}

std::string FieldCharacters(const FieldLayout& layout) {
    if (!layout.allowed.empty() || (layout.inputType != 3 && layout.inputType != 4))
        return layout.allowed;
    // Type 4 upper-cases a-z on entry only when they are missing from the list.
    const int last = layout.inputType == 3 ? 122 : 96;
    std::string list;
    for (int c = 32; c <= last; ++c)
        if (c != '"') list += static_cast<char>(c);
    list += "äöüßÄÖÜ"_cp;
    return list;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsMaskLetter(char c) {
    if (IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 58 && c <= 64) return true;
    return "öäüßÖÄÜ"_cp.find(c) != std::string_view::npos;
}

// Right alignment keeps the last characters of a longer text.
std::string AlignRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace

CheckedField CheckField(std::string_view text, std::string_view mask) {
    const std::size_t width = text.size();
    if (mask.empty()) return {std::string(text), true};
    const char kind = mask[0];
    std::string_view pattern = mask.substr(1);
    if (kind == 'F') {
        const int mode = pattern.empty() ? 0 : pattern[0] - '0';
        const int fieldWidth = pattern.size() >= 3 ? NumericInt(pattern.substr(1, 2)) : static_cast<int>(width);
        const int decimals = pattern.empty() ? 0 : pattern.back() - '0';
        return {FormatDecimal(static_cast<float>(NumericValue(text)), fieldWidth, decimals, mode), true};
    }
    std::string subject;
    if (kind == 'L' || kind == 'R') {
        subject = TrimBoth(text);
        const std::size_t length = std::min(subject.size(), pattern.size());
        pattern = kind == 'L' ? pattern.substr(0, length) : pattern.substr(pattern.size() - length);
    } else {
        subject = std::string(text);
    }
    bool valid = false;
    // Every position may overturn the verdict of those before it: the last ones decide.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = i < subject.size() ? subject[i] : '\0';
        const char m = pattern[i];
        if (c == m) valid = true;
        if (m == ' ') valid = true;
        else if (m == '9') {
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

struct Cell {
    int record = 1;
    int field = 1;
    int row = 0;
};

class Browser {
public:
    Browser(RecordTable& table, int topRow, int& count, int visibleRows, int listRole,
            std::string_view requiredFields, int extraWidth)
        : t_(table), top_(topRow), bottom_(topRow + visibleRows - 1), visible_(visibleRows),
          listRole_(listRole), count_(count), n_(table.FieldCount()), required_(requiredFields),
          extraWidth_(extraWidth) {}

    void Run();

private:
    int LastRow() const { return std::min(top_ + count_ - 1, bottom_); }
    int Column(int field) const { return t_.layouts[field].column; }
    void WriteCell(const Cell& c, int role);
    void DrawRows(int first);
    void BlankList();
    void StatusBar(std::string_view centre, std::string_view right);
    void KeyBars();
    void Normalise();
    bool EditCell(const Cell& c);
    void NewRecord();
    void DropNewRecord();
    void DeleteCurrent();

    RecordTable& t_;
    const int top_, bottom_, visible_, listRole_;
    int& count_;
    const int n_;
    const std::string required_;
    const int extraWidth_;
    Cell cur_, prev_;
};

void Browser::WriteCell(const Cell& c, int role) {
    if (c.record < 1 || c.record > count_ || c.field < 1 || c.field > n_) return;
    SetColorRole(role);
    WriteAt(c.row, Column(c.field), t_.Field(c.record, c.field));
}

void Browser::DrawRows(int first) {
    SetColorRole(listRole_);
    int record = std::max(first, 1);
    for (int row = top_; row <= bottom_ && record <= count_; ++row, ++record)
        for (int f = 1; f <= n_; ++f) WriteAt(row, Column(f), t_.Field(record, f));
}

void Browser::BlankList() {
    SetColorRole(listRole_);
    for (int row = top_; row <= bottom_; ++row)
        for (int f = 1; f <= n_; ++f) WriteAt(row, Column(f), t_.Template(f));
}

void Browser::StatusBar(std::string_view centre, std::string_view right) {
    const int column = Column(1) - 2;
    const int width = static_cast<int>(t_.Template(n_).size()) + Column(n_) + 2 - column + extraWidth_;
    DrawHeaderBar(bottom_ + 2, column, width, "", centre, right);
}

void Browser::KeyBars() {
    const bool colour = settings.ColorDisplay == 1;
    const int fg = colour ? 15 : 7, bg = colour ? 1 : 0, hfg = colour ? 7 : 0, hbg = colour ? 4 : 7;
    const std::string fields = "\x1a \x1b";
    const std::string records = "\x18 \x19";
    ShowKeyBarAt(22, 5, fg, bg, hfg, hbg,
                 "Feld { " + fields + " }           Satz { " + records + " PgUp PgDn Home End }" +
                     std::string(11, ' ') + "Ende { ESC }");
    ShowKeyBarAt(24, 5, fg, bg, hfg, hbg, "Edit { ENTER }         Neu  { F2 }       Löschen { DEL }"_cp);
}

void Browser::Normalise() {
    const int lastRow = LastRow();
    if (cur_.field < 1) cur_.field = n_;
    else if (cur_.field > n_) cur_.field = 1;
    if (cur_.row < top_) {
        cur_.row = top_;
        if (cur_.record >= 1) DrawRows(cur_.record);
        else cur_.record = 1;
    }
    if (cur_.row > lastRow) {
        cur_.row = lastRow;
        if (cur_.record <= count_) DrawRows(cur_.record - (lastRow - top_));
        else cur_.record -= 1;
    }
    cur_.record = std::clamp(cur_.record, 1, std::max(count_, 1));
}

// False when the field was left with ESC; the stored text then stays.
bool Browser::EditCell(const Cell& c) {
    const FieldLayout& layout = t_.layouts[c.field];
    std::string& stored = t_.Field(c.record, c.field);
    const std::string characters = FieldCharacters(layout);
    for (;;) {
        SetColorRole(listRole_);
        const std::string typed = EditField(c.row, layout.column, static_cast<int>(stored.size()), stored,
                                            layout.inputType, characters, KeyList({kKeyEnter, kKeyEsc}));
        if (settings.lastExitKey == 2) return false;
        if (TrimBoth(typed).empty()) return true;  // a field cannot be emptied
        CheckedField checked = CheckField(typed, layout.mask);
        if (checked.valid) {
            if (layout.inputType == 9) checked.text = NormalizeDateInput(checked.text);
            stored = PadRight(checked.text, static_cast<int>(stored.size()));
            return true;
        }
        Beep();
    }
}

void Browser::DropNewRecord() {
    t_.records[static_cast<std::size_t>(count_)] = t_.records[0];
    --count_;
    BlankList();
    DrawRows(count_ - visible_ + 1);
}

void Browser::NewRecord() {
    if (count_ >= t_.MaxRecords) {
        Beep();
        return;
    }
    ++count_;
    t_.records[static_cast<std::size_t>(count_)] = t_.records[0];
    BlankList();
    DrawRows(count_ - visible_ + 1);
    cur_ = {count_, 1, top_ + std::min(count_, visible_) - 1};
    for (;;) {
        StatusBar("Neuer Datensatz", "");
        bool escaped = false;
        for (int f = 1; f <= n_ && !escaped; ++f) {
            cur_.field = f;
            escaped = !EditCell(cur_);
            WriteCell(cur_, listRole_);
        }
        cur_.field = 1;
        if (escaped) {
            DropNewRecord();
            return;
        }
        bool complete = true;
        for (char c : required_) {
            const int f = c - '0';
            if (f >= 1 && f <= n_ && TrimRight(t_.Field(count_, f)).empty()) complete = false;
        }
        if (complete) break;
        const int choice = ShowMessage("{ Eingabefehler }    Eingabe { F2 }     Abbruch { ESC }",
                                       KeyList({kKeyF2, kKeyEsc}));
        if (choice != 1) {
            DropNewRecord();
            return;
        }
    }
    BlankList();
    DrawRows(count_ - visible_ + 1);
}

void Browser::DeleteCurrent() {
    const int answer = ShowMessage("Eintrag Löschen ?  { J } { N }"_cp, "jJnN");
    if (answer != 1 && answer != 2) return;
    for (int r = cur_.record; r < count_; ++r)
        t_.records[static_cast<std::size_t>(r)] = t_.records[static_cast<std::size_t>(r) + 1];
    t_.records[static_cast<std::size_t>(count_)] = t_.records[0];
    --count_;
    BlankList();
    DrawRows(1);
    cur_.row = top_;
    cur_.record = 1;
}

void Browser::Run() {
    const int startRole = CurrentColorRole();
    settings.ErrorContext = "Browse";
    SetColorRole(listRole_);
    KeyBars();
    DrawRows(1);
    cur_ = {1, 1, top_};
    prev_ = cur_;
    const std::string keys = KeyList({kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyPgUp, kKeyPgDn, kKeyEnter,
                                      kKeyF2, kKeyEsc, kKeyDel, kKeyHome, kKeyEnd});
    enum { kLeft = 1, kRight, kUp, kDown, kPgUp, kPgDn, kEnter, kNew, kLeave, kDelete, kHome, kEnd };
    for (;;) {
        if (count_ > 0) {
            WriteCell(prev_, listRole_);
            WriteCell(cur_, 1);
        }
        StatusBar("", "Satz:" + std::to_string(cur_.record) + "\xfe" + std::to_string(count_) + "\xfe");
        int action;
        if (count_ == 0) action = GetKey() == kKeyEsc ? kLeave : kNew;
        else action = ChooseKey(keys);
        prev_ = cur_;
        bool redrawn = false;
        switch (action) {
            case kLeft: --cur_.field; break;
            case kRight: ++cur_.field; break;
            case kUp: --cur_.row, --cur_.record; break;
            case kDown: ++cur_.row, ++cur_.record; break;
            case kPgUp:
                cur_.record -= cur_.row - top_;
                cur_.row = top_;
                break;
            case kPgDn: {
                const int lastRow = LastRow();
                cur_.record += lastRow - cur_.row;
                cur_.row = lastRow;
                break;
            }
            case kEnter: EditCell(cur_); break;
            case kNew:
                NewRecord();
                redrawn = true;
                break;
            case kLeave: SetColorRole(startRole); return;
            case kDelete:
                DeleteCurrent();
                redrawn = true;
                break;
            case kHome:
                BlankList();
                DrawRows(1);
                cur_.row = top_;
                cur_.record = 1;
                redrawn = true;
                break;
            case kEnd: {
                const int lastRow = LastRow();
                cur_.row = lastRow;
                BlankList();
                DrawRows(count_ - (lastRow - top_));
                cur_.record = count_;
                cur_.field = 1;
                redrawn = true;
                break;
            }
            default: break;
        }
        Normalise();
        // A redrawn list may show other records on the remembered cell's row.
        if (redrawn) prev_ = cur_;
    }
}

}  // namespace

void BrowseRecords(RecordTable& table, int topRow, int& count, int visibleRows, int listRole,
                   std::string_view requiredFields, int extraWidth) {
    Browser(table, topRow, count, visibleRows, listRole, requiredFields, extraWidth).Run();
}

}  // namespace zelo
