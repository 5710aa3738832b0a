/*
 * Reads a single page out of a help file held in memory, and builds such a file from pages given
 * as lines. Reading goes from the page's directory entry to its first record and then from record
 * to record, checking positions and lengths against the file size before using them. Building runs
 * the other way: it reserves the directory first and fills in an entry when the page's place is
 * known.
 */
#include "help/help_file.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "base/numbers.h"

namespace zelo {

namespace {

bool ReadInt16(std::string_view file, std::size_t offset, int& value) {
    // Written as a subtraction because offset + 2 could wrap for a huge offset; the first test
    // keeps the subtraction itself from wrapping.
    if (offset > file.size() || file.size() - offset < 2) return false;
    const auto lo = static_cast<std::uint8_t>(file[offset]);
    const auto hi = static_cast<std::uint8_t>(file[offset + 1]);
    // The cast to a signed type makes the bytes FF FF into -1, which ReadHelpPage can then refuse
    // as a count or length.
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    return true;
}

bool ReadSingle(std::string_view file, std::size_t offset, float& value) {
    if (offset > file.size() || file.size() - offset < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(file[offset + i]);
    value = std::bit_cast<float>(bits);
    return true;
}

void AppendInt16(std::string& out, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

void PutSingle(std::string& out, std::size_t offset, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<HelpPage> ReadHelpPage(std::string_view file, int page) {
    HelpPage result;
    if (page < 1 || !ReadInt16(file, 2, result.width)) return std::nullopt;
    if (result.width < MinHelpWidth || result.width > MaxHelpWidth) return std::nullopt;

    // Page 3 has its entry at 4 + 12 = 16: the position in bytes 16 to 19, the line count in 20
    // and 21.
    const std::size_t entry = 4 + 6 * static_cast<std::size_t>(page - 1);
    float position = 0;
    int count = 0;
    if (!ReadSingle(file, entry, position) || !ReadInt16(file, entry + 4, count)) return std::nullopt;
    // Written this way round so that NaN fails too; below 0.5 rounds to 0, no page.
    if (!(position >= 0.5f && position < 2147483648.0f) || count < 0) return std::nullopt;
    const long long start = RoundHalfEven(position);
    if (static_cast<unsigned long long>(start) > file.size()) return std::nullopt;

    // Positions count from 1, so position 17 is offset 16. The rounded position is at least 1
    // here, and start - 1 cannot go below 0.
    std::size_t at = static_cast<std::size_t>(start - 1);
    const int wanted = count < MaxHelpLines ? count : MaxHelpLines;
    for (int i = 0; i < wanted; ++i) {
        int length = 0;
        if (!ReadInt16(file, at, length) || length < 0) break;
        at += 2;
        if (file.size() - at < static_cast<std::size_t>(length)) break;
        const std::size_t shown = length < result.width ? length : result.width;
        result.lines.emplace_back(file.substr(at, shown));
        // Moves on by the stored length, not the shown one, or the rest of an overlong line would
        // be read as the next record.
        at += static_cast<std::size_t>(length);
    }
    return result;
}

std::string BuildHelpFile(int width, const std::vector<std::vector<std::string>>& pages) {
    const int entries = pages.empty() ? 0 : static_cast<int>(pages.size()) - 1;
    std::string out;
    AppendInt16(out, entries);
    AppendInt16(out, width);
    // The zeros leave position 0 for pages without lines. The directory must be in place before
    // the first record, since positions are taken from the size of out.
    out.append(6 * static_cast<std::size_t>(entries), '\0');
    for (int k = 1; k <= entries; ++k) {
        const auto& lines = pages[k];
        if (lines.empty()) continue;
        const std::size_t entry = 4 + 6 * static_cast<std::size_t>(k - 1);
        // The page's first record goes to the present end. With two entries the header takes 4 +
        // 12 = 16 bytes, so the first page written gets position 17.
        PutSingle(out, entry, static_cast<float>(out.size() + 1));
        const auto bits = static_cast<std::uint16_t>(lines.size());
        out[entry + 4] = static_cast<char>(bits & 0xFF);
        out[entry + 5] = static_cast<char>(bits >> 8);
        for (const auto& line : lines) {
            AppendInt16(out, static_cast<int>(line.size()));
            out += line;
        }
    }
    return out;
}

}  // namespace zelo
