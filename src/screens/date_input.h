// The date field of the calculation screens and how they refuse a typed value.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

// A refused input: a beep and the reason in the key bar until a key is pressed, then the
// screen's key bar again.
void RefuseInput(std::string_view message, std::string_view keyBar);

// A ten-character date field at row, column. A date confirmed with the first exit key
// (ENTER) whose day or month is 0 is refused and asked again. Stores the typed text without
// trailing blanks and returns the exit key, by its position in exitKeys.
int EditDateField(int row, int column, std::string& text, std::string_view exitKeys, std::string_view keyBar);

}  // namespace zelo
