// The three output forms of the commands: text for people, CSV for German spreadsheets
// (";" between fields, a header row) and JSON with ISO 8601 dates. Texts go in as CP437.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "calendar/date_values.h"

namespace zelo::cli {

enum class Format { Text, Csv, Json };

// One CSV line: fields separated by ";", quoted where they hold ";", a quote or a line end.
std::string CsvLine(const std::vector<std::string>& fields);

// JSON values written as text.
std::string JsonText(std::string_view cp437);
// The same at the end of out.
void AppendJsonText(std::string& out, std::string_view cp437);
std::string JsonNumber(long long value);
std::string JsonBool(bool value);
inline constexpr std::string_view JsonNull = "null";
// {"key":value,...}; values already written as JSON.
std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& members);
// [value,...], one element per line.
std::string JsonArray(const std::vector<std::string>& elements);

// C0, DEL and C1: what a terminal acts on instead of showing it.
constexpr bool IsControlCharacter(char32_t cp) { return cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0); }

// A text from a data file (CP437) with its control characters as '?': a holiday name or a
// payment text must not retitle or clear the terminal it is listed on. Every format lists
// the same text.
std::string Printable(std::string_view cp437);
// A message (UTF-8) with its control characters, but not its line ends, as '?'.
std::string PrintableMessage(std::string_view utf8);

// YYYY-MM-DD of a date text; "" for no real date.
std::string IsoDate(std::string_view date);
// Hundredths as 1250,00 (CSV, text) or 1250.00 (JSON).
std::string DecimalComma(long long hundredths);
std::string DecimalPoint(long long hundredths);

}  // namespace zelo::cli
