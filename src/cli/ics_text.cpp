#include "cli/ics_text.h"

#include <cstdint>

#include "base/cp437.h"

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

void AppendEscapedCp437(std::string& out, std::string_view cp437) {
    // Code page 437 keeps ASCII as it is, so EscapeText's cases are the same bytes here.
    std::size_t plain = 0;  // start of the run of characters that go on as they are
    const auto flush = [&](std::size_t to) { out.append(cp437.substr(plain, to - plain)); };
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(cp437[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != ';' && c != ',') continue;
        flush(i);
        plain = i + 1;
        if (c >= 0x80) {
            AppendUtf8(out, Cp437ToUnicode[c]);
        } else if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            if (i + 1 < cp437.size() && cp437[i + 1] == '\n') continue;
            out += "\\n";
        } else {
            out += ' ';  // no other control character may stand in a value
        }
    }
    flush(cp437.size());
}

std::string FoldLine(std::string_view utf8) {
    std::string out;
    AppendFoldedLine(out, utf8);
    return out;
}

void AppendFoldedLine(std::string& out, std::string_view utf8) {
    constexpr std::size_t Limit = 75;
    // Nearly every line fits: it goes on whole.
    if (utf8.size() <= Limit) {
        out.append(utf8);
        out.append("\r\n");
        return;
    }
    // The pieces go on whole: the characters are only counted.
    std::size_t lineLength = 0;
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 1;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (i + length > utf8.size()) length = utf8.size() - i;
        if (lineLength + length > Limit) {
            out.append(utf8.substr(pieceStart, i - pieceStart));
            out.append("\r\n ");
            pieceStart = i;
            lineLength = 1;
        }
        lineLength += length;
        i += length;
    }
    out.append(utf8.substr(pieceStart));
    out.append("\r\n");
}

std::string HexHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    std::string text(16, '0');
    for (std::size_t i = 16; i-- > 0; hash >>= 4) text[i] = "0123456789abcdef"[hash & 0xF];
    return text;
}

}  // namespace zelo::cli
