// The parameter file ZELOPAR.DAT: 22 quoted items, one a line, CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelo {

inline constexpr const char* kParamFileName = "ZELOPAR.DAT";
inline constexpr int kParamItems = 22;

// Reads up to 22 items into list; items behind the end of the file keep their values.
// Returns how many items were read.
int ReadParamItems(std::string_view bytes, std::array<std::string, 22>& list);
std::string ParamFileBytes(const std::array<std::string, 22>& list);

// Settings into ParamList items 0..6, 9, 10, 21 in the file's form; the others stay.
void PutSettingsIntoParamList();
// Settings from ParamList as the file gives them (the port only when no switch chose it).
void TakeSettingsFromParamList();

}  // namespace zelo
