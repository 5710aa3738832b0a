// The 80 x 25 text screen: one cell = CP437 character then attribute byte (fg bits 0-3,
// bg bits 4-6, blink bit 7), row-major, 160 bytes a row. Every drawing routine writes here;
// a backend shows it. Writes outside the screen are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelo {

class VideoMemory {
public:
    static constexpr int Rows = 25;
    static constexpr int Cols = 80;
    static constexpr int ByteCount = Rows * Cols * 2;

    // Cells; positions are row 1..25, column 1..80.
    std::uint8_t CharAt(int row, int col) const;
    std::uint8_t AttrAt(int row, int col) const;
    void PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr);
    static bool Inside(int row, int col) { return row >= 1 && row <= Rows && col >= 1 && col <= Cols; }
    static int Offset(int row, int col) { return (row - 1) * Cols * 2 + (col - 1) * 2; }
    const std::uint8_t* Bytes() const { return bytes_.data(); }
    std::uint8_t* Bytes() { return bytes_.data(); }

    // Text output at the cursor in the current colours. Writing advances the cursor; past
    // column 80 it wraps to the next row; a line end ("\n") moves to column 1 of the next row.
    void Locate(int row, int col);
    int CursorRow() const { return cursorRow_; }
    int CursorCol() const { return cursorCol_; }
    void SetColors(int fg, int bg);
    int Foreground() const { return attribute_ & 0x8F; }
    int Background() const { return (attribute_ >> 4) & 0x07; }
    std::uint8_t Attribute() const { return attribute_; }
    void Print(std::string_view text);
    void PrintAt(int row, int col, std::string_view text) {
        Locate(row, col);
        Print(text);
    }
    // All cells blank in the current colours; cursor to 1,1.
    void Clear();

    // Text of columns first..last of a row, for tests and for reading the screen back.
    std::string RowText(int row, int first = 1, int last = Cols) const;

    // Cursor shape and visibility, shown by the backend.
    bool cursorVisible = false;

private:
    std::array<std::uint8_t, ByteCount> bytes_{};
    int cursorRow_ = 1;
    int cursorCol_ = 1;
    std::uint8_t attribute_ = 0x07;
};

VideoMemory& Video();

}  // namespace zelo
