// The characters a printer prints for a byte: the twelve positions each national set
// (ESC R) replaces, the IBM PC table (code page 437) and the italic table.
#pragma once

namespace zelo::render {

// The national set n's character at one of the positions 23, 24, 40, 5B-5E, 60, 7B-7E;
// every other byte, and an unknown set, gives the US character.
char32_t NationalCharacter(int set, unsigned char byte);

// A printable byte (32-126 or 128-255) in the IBM table with national set `set`.
char32_t IbmTableCharacter(int set, unsigned char byte);

}  // namespace zelo::render
