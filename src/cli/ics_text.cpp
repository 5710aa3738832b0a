#include "cli/ics_text.h"

#include <cstdint>
#include <cstdio>

namespace zelo::cli {

std::string EscapeText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += ' ';  // no other control character may stand in a value
        } else {
            out += c;
        }
    }
    return out;
}

std::string FoldLine(std::string_view utf8) {
    constexpr std::size_t Limit = 75;
    std::string out;
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 1;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (i + length > utf8.size()) length = utf8.size() - i;
        if (lineLength + length > Limit) {
            out += "\r\n ";
            lineLength = 1;
        }
        out.append(utf8.substr(i, length));
        lineLength += length;
        i += length;
    }
    out += "\r\n";
    return out;
}

std::string HexHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace zelo::cli
