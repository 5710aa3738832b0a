#include "base/items.h"

#include <array>

#include "base/cp437.h"

namespace zelo {

namespace {

// The bytes that end an item: a table look-up per byte is the cheapest test of three.
struct Stops {
    std::array<bool, 256> quoted{};    // '"', CR, LF
    std::array<bool, 256> unquoted{};  // ',', CR, LF
    constexpr Stops() {
        for (unsigned char c : {'"', '\r', '\n'}) quoted[c] = true;
        for (unsigned char c : {',', '\r', '\n'}) unquoted[c] = true;
    }
};
constexpr Stops ItemStops;

std::size_t NextStop(std::string_view bytes, std::size_t from, const std::array<bool, 256>& stops) {
    while (from < bytes.size() && !stops[static_cast<unsigned char>(bytes[from])]) ++from;
    return from;
}

}  // namespace

ItemReader::ItemReader(std::string_view bytes) : bytes_(bytes) {
    const auto eof = bytes_.find('\x1a');
    if (eof != std::string_view::npos) {
        bytes_ = bytes_.substr(0, eof);
        endMarked_ = true;
    }
}

ItemReader ItemReader::OfDataFile(std::string_view fileBytes) {
    // Every byte that parts items is ASCII, which UTF-8 and the decoding leave alone: the
    // items of the UTF-8 text, decoded one by one, are those of the decoded text.
    const std::optional<std::string_view> utf8 = DataFileUtf8(fileBytes);
    ItemReader reader(utf8 ? *utf8 : fileBytes);
    reader.decodeUtf8_ = utf8.has_value();
    return reader;
}

bool ItemReader::AtEnd() const { return pos_ >= bytes_.size(); }

// After an item: drop the rest up to and including the next comma or line end.
void ItemReader::SkipDelimiter() {
    while (pos_ < bytes_.size()) {
        const char c = bytes_[pos_];
        if (c == ',') {
            ++pos_;
            return;
        }
        if (c == '\r' || c == '\n') {
            ++pos_;
            if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
            return;
        }
        ++pos_;
    }
}

std::optional<std::string> ItemReader::Next() {
    const std::optional<std::string_view> item = NextView();
    if (!item) return std::nullopt;
    return std::string(*item);
}

std::optional<std::string_view> ItemReader::NextView() {
    if (AtEnd()) return std::nullopt;
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
    std::string_view item;
    lastItemCut_ = false;
    if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
        ++pos_;
        const std::size_t stop = NextStop(bytes_, pos_, ItemStops.quoted);
        item = bytes_.substr(pos_, stop - pos_);
        pos_ = stop;
        if (pos_ < bytes_.size() && bytes_[pos_] == '"') ++pos_;
        else lastItemCut_ = pos_ >= bytes_.size();
    } else {
        const std::size_t stop = NextStop(bytes_, pos_, ItemStops.unquoted);
        item = bytes_.substr(pos_, stop - pos_);
        pos_ = stop;
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    }
    SkipDelimiter();
    if (!decodeUtf8_) return item;
    decoded_ = Utf8ToCp437(item);
    return std::string_view(decoded_);
}

bool ItemReader::OnlyBlanksLeft() const { return bytes_.find_first_not_of(" \t\r\n", pos_) == std::string_view::npos; }

BoundedText WholeLinesWithin(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return {bytes, false};
    // A line the bound cuts through would read as a different, shorter item. A Ctrl+Z that
    // ends the file stays, so that the reader knows nothing followed.
    const std::size_t lineEnd = bytes.substr(0, maxBytes).find_last_of("\r\n\x1a");
    return {bytes.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd + 1), true};
}

std::string QuotedLine(std::string_view item) {
    std::string line;
    line.reserve(item.size() + 4);
    line += '"';
    line += item;
    line += "\"\r\n";
    return line;
}

std::string ItemLine(std::string_view item) {
    if (item.find('"') == std::string_view::npos) return QuotedLine(item);
    const bool readsBackUnquoted = item.front() != '"' && item.front() != ' ' && item.front() != '\t' &&
                                   item.back() != ' ' && item.back() != '\t' &&
                                   item.find_first_of(",\r\n") == std::string_view::npos;
    if (readsBackUnquoted) return std::string(item) + "\r\n";
    std::string text(item);
    for (char& c : text)
        if (c == '"') c = '\'';
    return QuotedLine(text);
}

}  // namespace zelo
