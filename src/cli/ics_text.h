// Content lines of iCalendar (RFC 5545): escaped text values and lines folded at 75 octets.
#pragma once

#include <string>
#include <string_view>

namespace zelo::cli {

// A TEXT value: backslash, semicolon and comma escaped, line ends as \n.
std::string EscapeText(std::string_view utf8);
// EscapeText(Cp437ToUtf8(cp437)) appended to out, in one pass without the copies.
void AppendEscapedCp437(std::string& out, std::string_view cp437);
// A content line ended by CRLF; longer than 75 octets it continues on lines that start
// with a blank, never inside a UTF-8 character.
std::string FoldLine(std::string_view utf8);
// The same, appended to out.
void AppendFoldedLine(std::string& out, std::string_view utf8);
// 16 hex digits of a 64-bit FNV-1a hash, for UIDs that stay the same from run to run.
std::string HexHash(std::string_view bytes);

}  // namespace zelo::cli
