/*
 * Draws frames, boxes, title lines and key bars at text positions counted from 1, nearly all of it
 * through WriteAt. Boxes and clearing routines use the colours in force, so the caller selects a
 * role first. Routines that hold a KeepColorRole give the caller's role back at the end; colours
 * the caller had set directly with SetColors are replaced by those of that role.
 */
#include "ui/draw.h"

#include "base/cp437.h"
#include "base/numbers.h"
#include "ui/colors.h"
#include "ui/mouse.h"
#include "ui/video.h"

namespace zelo {

const std::string FrameDouble(std::string("╔═╗║╝═╚║ "_cp));
const std::string FrameBlock(std::string("█▀███▄██ "_cp));
const std::string FrameShade(std::string("░░░░░░░░░"_cp));
const std::string FrameOpenBottom(std::string("╔═╗║╣═╠║ "_cp));
const std::string FrameOpenTop(std::string("╠═╣║╝═╚║ "_cp));

namespace {

// A count of zero or less writes nothing; cast to size_t, a negative one would become a huge
// length.
void Repeat(int row, int column, char c, int count) {
    if (count > 0) WriteAt(row, column, std::string(static_cast<std::size_t>(count), c));
}

// Text with braces: "{" and "}" switch to the highlight colours and back, unwritten.
void WriteBraced(std::string_view text, int fg, int bg, int highlightFg, int highlightBg) {
    for (char c : text) {
        if (c == '{') SetColors(highlightFg, highlightBg);
        else if (c == '}') SetColors(fg, bg);
        else Video().Print(std::string_view(&c, 1));
    }
}

}  // namespace

void WriteAt(int row, int column, std::string_view text) { Video().PrintAt(row, column, text); }

// Since halves go to the even column, lengths 10, 11 and 12 (34.5, 34 and 33.5) all start at
// column 34.
int CenteredColumn(int length) { return RoundToInt((79.0 - length) / 2.0); }

void DrawBox(int top, int left, int bottom, int right, std::string_view frameSet) {
    std::string set(frameSet);
    // A set of fewer than nine characters supplies only the fill: the eight border characters of
    // the double frame go in front and its last character fills the box.
    if (set.size() < 9) set = std::string("╔═╗║╝═╚║"_cp) + set;
    const char fill = set.back();
    // Inner size without the border: the key panel (21, 1, 25, 79) has w = 77 and h = 3, so the
    // loop draws rows 22 to 24.
    const int w = right - left - 1;
    const int h = bottom - top - 1;
    std::string line;
    line += set[0];
    if (w > 0) line.append(static_cast<std::size_t>(w), set[1]);
    line += set[2];
    WriteAt(top, left, line);
    for (int row = top + 1; row <= top + h; ++row) {
        line.assign(1, set[7]);
        if (w > 0) line.append(static_cast<std::size_t>(w), fill);
        line += set[3];
        WriteAt(row, left, line);
    }
    line.assign(1, set[6]);
    if (w > 0) line.append(static_cast<std::size_t>(w), set[5]);
    line += set[4];
    WriteAt(bottom, left, line);
}

void DrawJoinedBox(int top, int left, int bottom, int right) { DrawBox(top, left, bottom, right, FrameOpenTop); }

// Columns 1 and 79 and row 25 coincide with the main frame, so the upper corners of the open-top
// set join its sides.
void DrawKeyPanel() { DrawJoinedBox(21, 1, 25, 79); }

void DrawKeyStrip() { DrawJoinedBox(23, 1, 25, 79); }

void DrawMainFrame(ColorRole role) {
    const KeepColorRole keepRole;
    SetColorRole(role);
    Video().Clear();
    const std::string edge(77, "═"_cp[0]);
    WriteAt(1, 1, "╔"_cp);
    WriteAt(1, 2, edge);
    WriteAt(1, 79, "╗"_cp);
    const std::string middle = std::string("║"_cp) + std::string(77, ' ') + std::string("║"_cp);
    for (int row = 2; row <= 24; ++row) WriteAt(row, 1, middle);
    WriteAt(25, 1, "╚"_cp);
    WriteAt(25, 2, edge);
    WriteAt(25, 79, "╝"_cp);
    // Must follow the loop over the rows, which puts plain sides into rows 4 and 23; the junctions
    // replace them.
    for (int row : {4, 23}) {
        WriteAt(row, 1, "╠"_cp);
        WriteAt(row, 2, edge);
        WriteAt(row, 79, "╣"_cp);
    }
}

void DrawTitleLine(std::string_view left, std::string_view centre, std::string_view right, ColorRole role) {
    const KeepColorRole keepRole;
    SetColorRole(role);
    Repeat(2, 2, ' ', 77);
    Repeat(3, 2, ' ', 77);
    WriteAt(2, 3, left);
    WriteAt(2, CenteredColumn(static_cast<int>(centre.size())), centre);
    // The text ends at column 77, one blank before the frame: five characters start at 73. It is
    // written last and wins where the texts overlap.
    WriteAt(2, 78 - static_cast<int>(right.size()), right);
}

void DrawHeader(std::string_view title) {
    const std::string padded = " " + std::string(title) + " ";
    const int start = 2 + (79 - static_cast<int>(padded.size())) / 2;
    const KeepColorRole keepRole;
    SetColorRole(ColorRole::TitleLine);
    Repeat(3, 2, ' ', 77);
    SetColorRole(ColorRole::HeaderText);
    WriteAt(3, start, padded);
}

// Unlike the other title routines this one leaves the role Normal in force, whatever the caller
// had selected.
void DrawHeaderBar(int row, int column, int width, std::string_view left, std::string_view centre,
                   std::string_view right) {
    SetColors(0, 7);
    Repeat(row, column, ' ', width);
    WriteAt(row, column + 1, left);
    WriteAt(row, RoundToInt(column + (width - static_cast<int>(centre.size())) / 2.0), centre);
    WriteAt(row, column + width - 1 - static_cast<int>(right.size()), right);
    SetColorRole(ColorRole::Normal);
}

void ClearWorkArea() {
    for (int row = 5; row <= 22; ++row) Repeat(row, 2, ' ', 77);
}

// Stops at row 20 so that a key panel, which begins at row 21, stays on the screen.
void ClearUpperWorkArea() {
    for (int row = 5; row <= 20; ++row) Repeat(row, 2, ' ', 77);
}

void ShadeRows(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) Repeat(row, 2, "░"_cp[0], 77);
}

void ShowKeyBarAt(int row, int column, int fg, int bg, int highlightFg, int highlightBg, std::string_view text) {
    const KeepColorRole keepRole;
    SetColorRole(ColorRole::KeyBar);
    SetColors(fg, bg);
    Repeat(row, 2, ' ', 77);
    // WriteBraced prints from the cursor on, so the cursor has to be placed after the row was
    // blanked.
    Video().Locate(row, column);
    WriteBraced(text, fg, bg, highlightFg, highlightBg);
    NoteKeyBar(row, column, text);
}

// Blanks the row first so that nothing of a longer earlier text remains; CenterText leaves the
// rest of the row as it is.
void CenterLine(int row, std::string_view text) {
    Repeat(row, 2, ' ', 77);
    CenterText(row, text);
}

void CenterText(int row, std::string_view text) { WriteAt(row, CenteredColumn(static_cast<int>(text.size())), text); }

}  // namespace zelo
