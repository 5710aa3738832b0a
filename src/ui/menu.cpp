#include "ui/menu.h"

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/video.h"

namespace zelo {

namespace {

// Visits the cells of a rectangle in copy order; cells off the screen are skipped both ways,
// so a copy always restores what it saved.
template <typename F>
void ForEachCell(int top, int left, int bottom, int right, F&& f) {
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) f(row, col);
}

}  // namespace

std::string SaveScreenRect(int top, int left, int bottom, int right) {
    std::string copy;
    ForEachCell(top, left, bottom, right, [&](int row, int col) {
        copy += static_cast<char>(Video().CharAt(row, col));
        copy += static_cast<char>(Video().AttrAt(row, col));
    });
    return copy;
}

std::string RestoreScreenRect(int top, int left, int bottom, int right, std::string_view copy) {
    std::size_t i = 0;
    ForEachCell(top, left, bottom, right, [&](int row, int col) {
        if (i + 2 <= copy.size())
            Video().PutCell(row, col, static_cast<unsigned char>(copy[i]), static_cast<unsigned char>(copy[i + 1]));
        i += 2;
    });
    return {};
}

CellBuffer& MenuBuffer() {
    static CellBuffer buffer;
    return buffer;
}

CellBuffer& HelpBuffer() {
    static CellBuffer buffer;
    return buffer;
}

void StoreScreenArea(int top, int left, int bottom, int right, CellBuffer& buffer, int direction) {
    if (direction == 0) {
        buffer.clear();
        ForEachCell(top, left, bottom, right, [&](int row, int col) {
            buffer.push_back(Video().CharAt(row, col));
            buffer.push_back(Video().AttrAt(row, col));
        });
        return;
    }
    std::size_t i = 0;
    ForEachCell(top, left, bottom, right, [&](int row, int col) {
        if (i + 2 <= buffer.size()) Video().PutCell(row, col, buffer[i], buffer[i + 1]);
        i += 2;
    });
}

void SelectFromMenu(const MenuLayout& layout, int n, const MenuTexts& entries, const MenuTexts& helps, int& choice) {
    const int row = layout.row, column = layout.column;
    const auto entry = [&](int k) -> std::string_view {
        return k >= 0 && k < static_cast<int>(entries.size()) ? std::string_view(entries[k]) : std::string_view();
    };
    const int w = static_cast<int>(entry(1).size());
    const ColorRole role = CurrentColorRole();
    StoreScreenArea(row - 1, column - 1, row + n, column + w, MenuBuffer(), 0);
    SetColors(layout.frameFg, layout.frameBg);
    DrawBox(row - 1, column - 1, row + n, column + w, layout.frameSet);
    int sel = (choice < 1 || choice > n) ? 1 : choice;
    int result = 0;
    for (;;) {
        if (sel < 1) sel = n;
        if (sel > n) sel = 1;
        const std::string help = sel < static_cast<int>(helps.size()) ? helps[sel] : std::string();
        if (NumericValue(help) > 0) runState.helpContext = NumericInt(help);
        else if (!help.empty()) CenterLine(24, help);
        std::vector<ClickArea> areas;
        for (int k = 1; k <= n; ++k) {
            SetColorRole(k == sel ? layout.selectedRole : layout.normalRole);
            WriteAt(row + k - 1, column, entry(k));
            areas.push_back({row + k - 1, column, column + w - 1, k});
        }
        int clicked = 0;
        const int key = ChooseKeyOrClick(
            KeyList({KeyUp, KeyDown, KeyHome, KeyEnd, KeyLeft, KeyRight, KeyEnter, KeyEsc}), areas, clicked);
        if (key == 0) {  // a click chooses the entry under it
            result = clicked;
            break;
        }
        if (key == 1) --sel;
        else if (key == 2) ++sel;
        else if (key == 3) sel = 1;
        else if (key == 4) sel = n;
        else if (key == 5 || key == 6) Beep();
        else if (key == 7) {
            result = sel;
            break;
        } else {
            result = 0;
            break;
        }
    }
    SetColorRole(role);
    StoreScreenArea(row - 1, column - 1, row + n, column + w, MenuBuffer(), 1);
    choice = result;
}

int TitledMenu(int row, int column, int n, const MenuTexts& entries, const MenuTexts& helps, int initial) {
    if (settings.colorDisplay) SetColors(14, 0);
    else SetColors(15, 0);
    const int frameFg = settings.colorDisplay ? 14 : 15;
    const std::string title = entries.empty() ? std::string() : entries[0];
    const int t = static_cast<int>(title.size());
    WriteAt(row, column,
            std::string("╔"_cp) + std::string(static_cast<std::size_t>(t), "═"_cp[0]) + std::string("╗"_cp));
    WriteAt(row + 1, column, std::string("║"_cp) + std::string(static_cast<std::size_t>(t), ' ') + std::string("║"_cp));
    SetColorRole(ColorRole::Accent);
    WriteAt(row + 1, column + 1, title);
    int choice = initial;
    SelectFromMenu({.row = row + 3, .column = column + 1, .frameSet = FrameOpenTop, .frameFg = frameFg}, n, entries,
                   helps, choice);
    return choice;
}

int TitledPopupMenu(int row, int column, int n, const MenuTexts& entries, const MenuTexts& helps) {
    const int t = entries.empty() ? 0 : static_cast<int>(entries[0].size());
    std::string saved = SaveScreenRect(row, column, row + 2, column + t + 1);
    const int choice = TitledMenu(row, column, n, entries, helps);
    saved = RestoreScreenRect(row, column, row + 2, column + t + 1, saved);
    return choice;
}

// A double frame with its title centred on an accent line and a rule beneath it, as the
// choices drawn over the screen have; leaves the accent colours in force.
void DrawTitledBox(int top, int left, int bottom, int right, std::string_view title) {
    const int inner = right - left - 1;
    SetColors(settings.colorDisplay ? 14 : 15, 0);
    DrawBox(top, left, bottom, right, FrameDouble);
    WriteAt(top + 2, left,
            std::string("╠"_cp) + std::string(static_cast<std::size_t>(inner), "═"_cp[0]) + std::string("╣"_cp));
    SetColorRole(ColorRole::Accent);
    WriteAt(top + 1, left + 1, std::string(static_cast<std::size_t>(inner), ' '));
    WriteAt(top + 1, left + 1 + (inner - static_cast<int>(title.size())) / 2, title);
}

int SelectFromColumns(std::string_view title, const MenuTexts& entries, int rowsPerColumn) {
    const int n = static_cast<int>(entries.size()) - 1;
    if (n < 1 || rowsPerColumn < 1) return 0;
    const int w = static_cast<int>(entries[1].size());
    const int columns = (n + rowsPerColumn - 1) / rowsPerColumn;
    const int inner = 2 + columns * w + (columns - 1) * 2;
    const int top = 5 + (18 - (rowsPerColumn + 4)) / 2;
    const int left = (80 - (inner + 2)) / 2 + 1;
    const int bottom = top + rowsPerColumn + 3;
    const int right = left + inner + 1;
    const auto rowOf = [&](int k) { return top + 3 + (k - 1) % rowsPerColumn; };
    const auto columnOf = [&](int k) { return left + 2 + (k - 1) / rowsPerColumn * (w + 2); };

    const ColorRole role = CurrentColorRole();
    std::string saved = SaveScreenRect(top, left, bottom, right);
    DrawTitledBox(top, left, bottom, right, title);
    int sel = 1;
    int result = 0;
    for (;;) {
        std::vector<ClickArea> areas;
        for (int k = 1; k <= n; ++k) {
            SetColorRole(k == sel ? ColorRole::SelectedEntry : ColorRole::MenuEntry);
            WriteAt(rowOf(k), columnOf(k), entries[static_cast<std::size_t>(k)]);
            areas.push_back({rowOf(k), columnOf(k), columnOf(k) + w - 1, k});
        }
        int clicked = 0;
        const int key = ChooseKeyOrClick(
            KeyList({KeyUp, KeyDown, KeyHome, KeyEnd, KeyLeft, KeyRight, KeyEnter, KeyEsc}), areas, clicked);
        if (key == 0) {
            result = clicked;
            break;
        }
        if (key == 1) sel = sel == 1 ? n : sel - 1;
        else if (key == 2) sel = sel == n ? 1 : sel + 1;
        else if (key == 3) sel = 1;
        else if (key == 4) sel = n;
        else if (key == 5 || key == 6) {
            const int next = sel + (key == 5 ? -rowsPerColumn : rowsPerColumn);
            if (next >= 1 && next <= n) sel = next;
            else Beep();
        } else {
            result = key == 7 ? sel : 0;
            break;
        }
    }
    SetColorRole(role);
    saved = RestoreScreenRect(top, left, bottom, right, saved);
    return result;
}

}  // namespace zelo
