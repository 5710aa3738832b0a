// Code page 437: the one table for both directions, and compile-time conversion of
// UTF-8 literals, so program texts are CP437 bytes from the start.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelo {

// Unicode code point of every CP437 byte; 0..31 are the PC's graphic symbols.
inline constexpr std::array<char32_t, 256> Cp437ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, ' ',    '!',    '"',    '#',    '$',    '%',    '&',    '\'',   '(',    ')',
    '*',    '+',    ',',    '-',    '.',    '/',    '0',    '1',    '2',    '3',    '4',    '5',    '6',    '7',
    '8',    '9',    ':',    ';',    '<',    '=',    '>',    '?',    '@',    'A',    'B',    'C',    'D',    'E',
    'F',    'G',    'H',    'I',    'J',    'K',    'L',    'M',    'N',    'O',    'P',    'Q',    'R',    'S',
    'T',    'U',    'V',    'W',    'X',    'Y',    'Z',    '[',    '\\',   ']',    '^',    '_',    '`',    'a',
    'b',    'c',    'd',    'e',    'f',    'g',    'h',    'i',    'j',    'k',    'l',    'm',    'n',    'o',
    'p',    'q',    'r',    's',    't',    'u',    'v',    'w',    'x',    'y',    'z',    '{',    '|',    '}',
    '~',    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// CP437 byte of a code point; -1 when the code page has none. Control characters map to
// themselves, so program texts may hold line ends and escape codes.
constexpr int UnicodeToCp437(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 128; i < 256; ++i)
        if (Cp437ToUnicode[i] == cp) return i;
    if (cp == 0x03B2) return 0xE1;  // Greek beta shares the cell of sharp s
    return -1;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Malformed bytes give U+FFFD.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// UTF-8 to CP437 at run time (terminal input, test fixtures); unknown characters become '?'.
std::string Utf8ToCp437(std::string_view utf8);
// CP437 to UTF-8, for the terminal and for messages on standard error.
std::string Cp437ToUtf8(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t cp);

// The text of a data file a user may have edited (holiday rules, due dates, month notes) in
// CP437: a file that is valid UTF-8 and holds characters beyond ASCII (what a Linux editor
// writes, a leading byte-order mark allowed) is decoded from UTF-8, characters the code
// page lacks becoming '?'; any other file is CP437 already and stays as it is.
std::string DataFileText(std::string_view bytes);
// The UTF-8 text that DataFileText decodes (without its byte-order mark), or nothing when the
// bytes stay as they are: a reader may decode item by item instead of copying the whole file.
std::optional<std::string_view> DataFileUtf8(std::string_view bytes);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <std::size_t N>
struct Cp437Text {
    char text[N]{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval Cp437Text<N> ToCp437(const char (&utf8)[N]) {
    Cp437Text<N> out;
    std::string_view s(utf8, N - 1);
    std::size_t i = 0;
    while (i < s.size()) {
        const int b = UnicodeToCp437(DecodeUtf8(s, i));
        if (b < 0) throw "character not in code page 437";  // a compile error
        out.text[out.size++] = static_cast<char>(b);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto Cp437Literal = ToCp437(S.text);
}  // namespace detail

// "Blattlänge"_cp: the literal as CP437 bytes, converted by the compiler.
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
    return {detail::Cp437Literal<S>.text, detail::Cp437Literal<S>.size};
}

}  // namespace zelo
