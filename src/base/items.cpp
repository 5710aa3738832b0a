#include "base/items.h"

namespace zelo {

ItemReader::ItemReader(std::string_view bytes) : bytes_(bytes) {
    const auto eof = bytes_.find('\x1a');
    if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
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
    if (AtEnd()) return std::nullopt;
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
    std::string item;
    lastItemCut_ = false;
    if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
        ++pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '"' && bytes_[pos_] != '\r' &&
               bytes_[pos_] != '\n')
            item += bytes_[pos_++];
        if (pos_ < bytes_.size() && bytes_[pos_] == '"') ++pos_;
        else lastItemCut_ = pos_ >= bytes_.size();
    } else {
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' &&
               bytes_[pos_] != '\n')
            item += bytes_[pos_++];
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
    }
    SkipDelimiter();
    return item;
}

std::string QuotedLine(std::string_view item) {
    std::string line;
    line.reserve(item.size() + 4);
    line += '"';
    line += item;
    line += "\"\r\n";
    return line;
}

}  // namespace zelo
