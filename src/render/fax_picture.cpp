#include "render/fax_picture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zelo::render {

namespace {

struct Code {
    std::uint16_t bits;
    std::uint8_t length;
};

// The run lengths' codes of the fax standard: runs of 0 to 63, then the multiples of 64.
constexpr Code WhiteRuns[64] = {
    {0x35, 8}, {0x07, 6}, {0x07, 4}, {0x08, 4}, {0x0b, 4}, {0x0c, 4}, {0x0e, 4}, {0x0f, 4}, {0x13, 5}, {0x14, 5},
    {0x07, 5}, {0x08, 5}, {0x08, 6}, {0x03, 6}, {0x34, 6}, {0x35, 6}, {0x2a, 6}, {0x2b, 6}, {0x27, 7}, {0x0c, 7},
    {0x08, 7}, {0x17, 7}, {0x03, 7}, {0x04, 7}, {0x28, 7}, {0x2b, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x02, 8},
    {0x03, 8}, {0x1a, 8}, {0x1b, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2a, 8}, {0x2b, 8}, {0x2c, 8}, {0x2d, 8}, {0x04, 8}, {0x05, 8}, {0x0a, 8}, {0x0b, 8}, {0x52, 8},
    {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8}, {0x59, 8}, {0x5a, 8}, {0x5b, 8}, {0x4a, 8},
    {0x4b, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8},
};
constexpr Code WhiteMakeUp[27] = {
    {0x1b, 5}, {0x12, 5}, {0x17, 6}, {0x37, 7}, {0x36, 8}, {0x37, 8}, {0x64, 8}, {0x65, 8}, {0x68, 8},
    {0x67, 8}, {0xcc, 9}, {0xcd, 9}, {0xd2, 9}, {0xd3, 9}, {0xd4, 9}, {0xd5, 9}, {0xd6, 9}, {0xd7, 9},
    {0xd8, 9}, {0xd9, 9}, {0xda, 9}, {0xdb, 9}, {0x98, 9}, {0x99, 9}, {0x9a, 9}, {0x18, 6}, {0x9b, 9},
};
constexpr Code BlackRuns[64] = {
    {0x37, 10}, {0x02, 3},  {0x03, 2},  {0x02, 2},  {0x03, 3},  {0x03, 4},  {0x02, 4},  {0x03, 5},
    {0x05, 6},  {0x04, 6},  {0x04, 7},  {0x05, 7},  {0x07, 7},  {0x04, 8},  {0x07, 8},  {0x18, 9},
    {0x17, 10}, {0x18, 10}, {0x08, 10}, {0x67, 11}, {0x68, 11}, {0x6c, 11}, {0x37, 11}, {0x28, 11},
    {0x17, 11}, {0x18, 11}, {0xca, 12}, {0xcb, 12}, {0xcc, 12}, {0xcd, 12}, {0x68, 12}, {0x69, 12},
    {0x6a, 12}, {0x6b, 12}, {0xd2, 12}, {0xd3, 12}, {0xd4, 12}, {0xd5, 12}, {0xd6, 12}, {0xd7, 12},
    {0x6c, 12}, {0x6d, 12}, {0xda, 12}, {0xdb, 12}, {0x54, 12}, {0x55, 12}, {0x56, 12}, {0x57, 12},
    {0x64, 12}, {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12}, {0x38, 12}, {0x27, 12},
    {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2b, 12}, {0x2c, 12}, {0x5a, 12}, {0x66, 12}, {0x67, 12},
};
constexpr Code BlackMakeUp[27] = {
    {0x0f, 10}, {0xc8, 12}, {0xc9, 12}, {0x5b, 12}, {0x33, 12}, {0x34, 12}, {0x35, 12}, {0x6c, 13}, {0x6d, 13},
    {0x4a, 13}, {0x4b, 13}, {0x4c, 13}, {0x4d, 13}, {0x72, 13}, {0x73, 13}, {0x74, 13}, {0x75, 13}, {0x76, 13},
    {0x77, 13}, {0x52, 13}, {0x53, 13}, {0x54, 13}, {0x55, 13}, {0x5a, 13}, {0x5b, 13}, {0x64, 13}, {0x65, 13},
};
// Runs of 1792 to 2560, the same for both colours.
constexpr Code LongMakeUp[13] = {
    {0x08, 11}, {0x0c, 11}, {0x0d, 11}, {0x12, 12}, {0x13, 12}, {0x14, 12}, {0x15, 12},
    {0x16, 12}, {0x17, 12}, {0x1c, 12}, {0x1d, 12}, {0x1e, 12}, {0x1f, 12},
};
constexpr Code Pass = {0x1, 4};
constexpr Code Horizontal = {0x1, 3};
// a1 three to the left of b1 up to three to the right.
constexpr Code Vertical[7] = {{0x02, 7}, {0x02, 6}, {0x02, 3}, {0x1, 1}, {0x03, 3}, {0x03, 6}, {0x03, 7}};
constexpr Code EndOfLine = {0x1, 12};

class BitWriter {
public:
    explicit BitWriter(std::size_t maxBytes) : maxBytes_(maxBytes) {}
    void Put(Code code) {
        pending_ = (pending_ << code.length) | code.bits;
        count_ += code.length;
        if (count_ < 32) return;
        count_ -= 32;
        const auto word = static_cast<std::uint32_t>(pending_ >> count_);
        const char bytes[4] = {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
                               static_cast<char>(word >> 8), static_cast<char>(word)};
        out_.append(bytes, 4);
    }
    void Run(int length, bool black) {
        const Code* runs = black ? BlackRuns : WhiteRuns;
        const Code* makeUp = black ? BlackMakeUp : WhiteMakeUp;
        for (; length > 2560; length -= 2560) Put(LongMakeUp[12]);
        if (length >= 1792) Put(LongMakeUp[length / 64 - 28]);
        else if (length >= 64) Put(makeUp[length / 64 - 1]);
        Put(runs[length % 64]);
    }
    bool Full() const { return out_.size() > maxBytes_; }
    std::string Finish() {
        for (; count_ >= 8; count_ -= 8) out_ += static_cast<char>((pending_ >> (count_ - 8)) & 0xff);
        if (count_ > 0) out_ += static_cast<char>((pending_ << (8 - count_)) & 0xff);
        count_ = 0;
        return Full() ? std::string() : std::move(out_);
    }

private:
    std::size_t maxBytes_;
    std::string out_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

// The columns where a row changes colour (starting from paper before the first), then
// the row's width four times over, as a row's end is found by the coder.
void Changes(const unsigned char* row, int width, std::vector<int>& changes) {
    changes.clear();
    const int bytes = (width + 7) / 8;
    std::uint64_t previous = 0;  // the colour left of the chunk, in its lowest bit
    for (int at = 0; at < bytes; at += 8) {
        std::uint64_t dots = 0;
        if (std::endian::native == std::endian::little && at + 8 <= bytes) {
            std::memcpy(&dots, row + at, 8);
        } else {
            for (int k = 0; k < 8 && at + k < bytes; ++k) {
                std::uint8_t byte = row[at + k];
                if constexpr (std::endian::native == std::endian::big)  // reversed: the first dot lowest
                    byte = static_cast<std::uint8_t>(
                        ((byte * 0x0802u & 0x22110u) | (byte * 0x8020u & 0x88440u)) * 0x10101u >> 16);
                dots |= std::uint64_t{byte} << (8 * k);
            }
        }
        if (dots == 0 && previous == 0) continue;
        const int first = at * 8;
        const int count = width - first < 64 ? width - first : 64;
        std::uint64_t turns = dots ^ ((dots << 1) | previous);
        if (count < 64) turns &= (std::uint64_t{1} << count) - 1;
        while (turns) {
            changes.push_back(first + std::countr_zero(turns));
            turns &= turns - 1;
        }
        previous = (dots >> (count - 1)) & 1;
    }
    changes.insert(changes.end(), 4, width);
}

}  // namespace

std::string FaxGroup4(const unsigned char* rows, int stride, int width, int height, std::size_t maxBytes) {
    if (width <= 0 || height <= 0) return {};
    BitWriter out(maxBytes);
    // The line above the first is paper.
    std::vector<int> reference(4, width), coding;
    coding.reserve(64);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    for (int y = 0; y < height && !out.Full(); ++y) {
        const unsigned char* row = rows + static_cast<std::size_t>(y) * stride;
        // Most rows repeat the one above: every change is then straight below its own.
        if (y > 0 && std::memcmp(row, row - stride, rowBytes) == 0) {
            for (std::size_t n = reference.size() - 3; n > 0; n -= std::min<std::size_t>(n, 16))
                out.Put({static_cast<std::uint16_t>((1u << std::min<std::size_t>(n, 16)) - 1),
                         static_cast<std::uint8_t>(std::min<std::size_t>(n, 16))});
            continue;
        }
        Changes(row, width, coding);
        int a0 = -1;
        std::size_t i = 0;  // coding[i] is a1; its parity is a0's colour
        std::size_t j = 0;  // the first change of the reference line right of a0
        while (a0 < width) {
            const int a1 = coding[i];
            while (reference[j] <= a0) ++j;
            // b1 changes to the colour opposite a0's.
            const std::size_t b = j + ((j ^ i) & 1);
            const int b1 = reference[b], b2 = reference[b + 1];
            if (b2 < a1) {
                out.Put(Pass);
                a0 = b2;
            } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
                out.Put(Vertical[a1 - b1 + 3]);
                a0 = a1;
                ++i;
            } else {
                const int a2 = coding[i + 1];
                const bool black = i & 1;
                out.Put(Horizontal);
                out.Run(a1 - (a0 < 0 ? 0 : a0), black);
                out.Run(a2 - a1, !black);
                a0 = a2;
                i += 2;
            }
        }
        reference.swap(coding);
    }
    out.Put(EndOfLine);
    out.Put(EndOfLine);
    return out.Finish();
}

}  // namespace zelo::render
