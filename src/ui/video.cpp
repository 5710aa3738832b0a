#include "ui/video.h"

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

void VideoMemory::SetColors(int fg, int bg) {
    // fg 16..31 is the PC's way of asking for blink.
    attribute_ = static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | ((fg & 0x10) ? 0x80 : 0));
}

void VideoMemory::Print(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            cursorRow_ += 1;
            cursorCol_ = 1;
            continue;
        }
        PutCell(cursorRow_, cursorCol_, static_cast<std::uint8_t>(c), attribute_);
        if (++cursorCol_ > Cols) {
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

std::string VideoMemory::RowText(int row, int first, int last) const {
    std::string out;
    for (int c = first; c <= last; ++c) out += static_cast<char>(CharAt(row, c));
    return out;
}

}  // namespace zelo
