// Frames, boxes, headers and the fixed screen layout: frame rows 1 and 25, title row 2,
// header row 3, work area rows 5-22 and columns 2-78, key bar row 24.
#pragma once

#include <string>
#include <string_view>

#include "ui/colors.h"

namespace zelo {

// Frame sets of nine characters: corners and edges clockwise from the top left, then the fill.
extern const std::string FrameDouble;
extern const std::string FrameBlock;
extern const std::string FrameShade;
extern const std::string FrameOpenBottom;
extern const std::string FrameOpenTop;

// Start column of a centred text: (79 - length) / 2, halves to even.
int CenteredColumn(int length);

void DrawBox(int top, int left, int bottom, int right, std::string_view frameSet);
void DrawJoinedBox(int top, int left, int bottom, int right);
void DrawKeyPanel();
void DrawKeyStrip();
void DrawMainFrame(ColorRole role);
void DrawTitleLine(std::string_view left, std::string_view centre, std::string_view right, ColorRole role);
void DrawHeader(std::string_view title);
void DrawHeaderBar(int row, int column, int width, std::string_view left, std::string_view centre,
                   std::string_view right);
void ClearWorkArea();
void ClearUpperWorkArea();
void ShadeRows(int firstRow, int lastRow);
void ShowKeyBarAt(int row, int column, int fg, int bg, int highlightFg, int highlightBg, std::string_view text);
void CenterLine(int row, std::string_view text);
void CenterText(int row, std::string_view text);

// Writes text at a position in the colours in force.
void WriteAt(int row, int column, std::string_view text);

}  // namespace zelo
