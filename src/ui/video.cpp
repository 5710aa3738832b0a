/*
 * Holds the text screen as one byte array, which Print, PutCell and Clear fill and CharAt, AttrAt
 * and RowText read back. The cursor may stand outside the 80 x 25 cells: Print still advances it
 * there, so text that starts off screen can run into view. Print and Clear colour their cells with
 * the attribute last set by SetColors, while PutCell takes its own and leaves the cursor alone.
 */
#include "ui/video.h"

#include <algorithm>

namespace zelo {

VideoMemory& Video() {
    static VideoMemory video;
    return video;
}

std::uint8_t VideoMemory::CharAt(int row, int col) const { return Inside(row, col) ? bytes_[Offset(row, col)] : 0; }

std::uint8_t VideoMemory::AttrAt(int row, int col) const { return Inside(row, col) ? bytes_[Offset(row, col) + 1] : 0; }

void VideoMemory::PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (!Inside(row, col)) return;
    bytes_[Offset(row, col)] = ch;
    bytes_[Offset(row, col) + 1] = attr;
}

void VideoMemory::Locate(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
}

// Packs both colours into one attribute byte. Foreground 30 on background 1 gives 14 | 0x10 | 0x80
// = 0x9E: colour 14, blinking, on 1.
void VideoMemory::SetColors(int fg, int bg) {
    // fg 16..31 is the PC's way of asking for blink.
    attribute_ = static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | ((fg & 0x10) ? 0x80 : 0));
}

void VideoMemory::Print(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            cursorRow_ += 1;
            cursorCol_ = 1;
            ++i;
            continue;
        }
        // Off-screen characters go one at a time, because the run below computes a cell address
        // that is valid only inside the screen.
        if (!Inside(cursorRow_, cursorCol_)) {
            PutCell(cursorRow_, cursorCol_, static_cast<std::uint8_t>(text[i++]), attribute_);
            if (++cursorCol_ > Cols) {
                cursorCol_ = 1;
                ++cursorRow_;
            }
            continue;
        }
        // The rest of the row, or of the line, at once: screens are built of long runs.
        std::size_t run = std::min<std::size_t>(text.size() - i, Cols - cursorCol_ + 1);
        // A line end at i itself was handled above, so run stays at least 1 and the loop advances.
        const std::size_t lineEnd = text.substr(i, run).find('\n');
        if (lineEnd != std::string_view::npos) run = lineEnd;
        std::uint8_t* cell = bytes_.data() + Offset(cursorRow_, cursorCol_);
        for (std::size_t k = 0; k < run; ++k, cell += 2) {
            cell[0] = static_cast<std::uint8_t>(text[i + k]);
            cell[1] = attribute_;
        }
        i += run;
        cursorCol_ += static_cast<int>(run);
        if (cursorCol_ > Cols) {
            cursorCol_ = 1;
            ++cursorRow_;
        }
    }
}

void VideoMemory::Clear() {
    for (int i = 0; i < ByteCount; i += 2) {
        bytes_[i] = ' ';
        bytes_[i + 1] = attribute_;
    }
    cursorRow_ = cursorCol_ = 1;
}

// Columns outside the screen come back as zero bytes, so the length stays last - first + 1; it is
// empty when last < first.
std::string VideoMemory::RowText(int row, int first, int last) const {
    std::string out;
    for (int c = first; c <= last; ++c) out += static_cast<char>(CharAt(row, c));
    return out;
}

}  // namespace zelo
