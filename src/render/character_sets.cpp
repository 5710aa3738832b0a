/*
 * Turns a printer byte into the Unicode character it prints. NationalCharacter finds the byte in
 * Positions and uses that index in the row of the chosen set; IbmTableCharacter sends the lower
 * half there and looks the upper half up in the code page table. The tables are constant, so calls
 * share no changing state and may come in any order.
 */
#include "render/character_sets.h"

#include <array>

#include "base/cp437.h"

namespace zelo::render {

namespace {

constexpr std::array<unsigned char, 12> Positions = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D,
                                                     0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

// number is the set's code, not its index in Sets: 64 stands in the fifteenth row, so a set has to
// be searched for.
struct NationalSet {
    int number;
    std::array<char32_t, 12> characters;
};

// In the order of Positions.
constexpr std::array<NationalSet, 15> Sets = {{
    {0, {U'#', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},   // USA
    {1, {U'#', U'$', U'à', U'°', U'ç', U'§', U'^', U'`', U'é', U'ù', U'è', U'¨'}},    // France
    {2, {U'#', U'$', U'§', U'Ä', U'Ö', U'Ü', U'^', U'`', U'ä', U'ö', U'ü', U'ß'}},    // Germany
    {3, {U'£', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},   // UK
    {4, {U'#', U'$', U'@', U'Æ', U'Ø', U'Å', U'^', U'`', U'æ', U'ø', U'å', U'~'}},    // Denmark I
    {5, {U'#', U'¤', U'É', U'Ä', U'Ö', U'Å', U'Ü', U'é', U'ä', U'ö', U'å', U'ü'}},    // Sweden
    {6, {U'#', U'$', U'@', U'°', U'\\', U'é', U'^', U'ù', U'à', U'ò', U'è', U'ì'}},   // Italy
    {7, {U'₧', U'$', U'@', U'¡', U'Ñ', U'¿', U'^', U'`', U'¨', U'ñ', U'}', U'~'}},    // Spain I
    {8, {U'#', U'$', U'@', U'[', U'¥', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},    // Japan
    {9, {U'#', U'¤', U'É', U'Æ', U'Ø', U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'}},    // Norway
    {10, {U'#', U'$', U'É', U'Æ', U'Ø', U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'}},   // Denmark II
    {11, {U'#', U'$', U'á', U'¡', U'Ñ', U'¿', U'é', U'`', U'í', U'ñ', U'ó', U'ú'}},   // Spain II
    {12, {U'#', U'$', U'á', U'¡', U'Ñ', U'¿', U'é', U'ü', U'í', U'ñ', U'ó', U'ú'}},   // Latin America
    {13, {U'#', U'$', U'@', U'[', U'₩', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},   // Korea
    {64, {U'#', U'$', U'§', U'°', U'\'', U'"', U'¶', U'`', U'©', U'®', U'†', U'™'}},  // Legal
}};

}  // namespace

// For set 2 and byte 0x5B, the byte is at index 3 of Positions, and index 3 of that set's row is
// Ä.
char32_t NationalCharacter(int set, unsigned char byte) {
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        if (Positions[i] != byte) continue;
        for (const NationalSet& s : Sets)
            if (s.number == set) return s.characters[i];
        // The fallback takes row 0, so the US set has to stay first.
        return Sets[0].characters[i];
    }
    return byte;
}

char32_t IbmTableCharacter(int set, unsigned char byte) {
    if (byte < 0x80) return NationalCharacter(set, byte);
    // Indexed by the whole byte, not by its distance from 0x80.
    return Cp437ToUnicode[byte];
}

}  // namespace zelo::render
