// The parameter file ZELOPAR.DAT: 22 quoted items, one a line, CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/files.h"

namespace zelo {

inline constexpr const char* ParamFileName = "ZELOPAR.DAT";
inline constexpr int ParamItemCount = 22;
using ParamItems = std::array<std::string, 22>;

// 22 lines of at most 255 characters: a longer file is read no further than this.
inline constexpr std::size_t ParamFileMaxBytes = ParamItemCount * (255 + 4);

// Reads up to 22 items into list; items behind the end of the file keep their values.
// Returns how many items were read.
int ReadParamItems(std::string_view bytes, ParamItems& list);
// The same for the file as loaded with at most ParamFileMaxBytes + 1 bytes; longer when
// the file holds more than its 22 items.
struct ParamFileRead {
    int items = 0;
    bool longer = false;
    bool endMarked = false;  // a Ctrl+Z ended the file
};
ParamFileRead ReadParamFile(std::string_view loaded, ParamItems& list);
std::string ParamFileBytes(const ParamItems& list);

// Settings into ParamList items 0..6, 9, 10, 21 in the file's form; the others stay.
void PutSettingsIntoParamList();
// Settings from ParamList as the file gives them (the port only when no switch chose it); a
// number item that is no number in range (1e400) leaves its setting as it is.
void TakeSettingsFromParamList();

// Until the file is read, a save reads it again and asks before replacing it: F10 in a
// dialog before the load has read it must not put this run's defaults over the file.
void ForgetParamFile();
// Loads the file into ParamList and the settings. A file that is there but cannot be read
// is reported (F2 retry, ESC goes on with the settings as they are) and is not replaced
// later unless the user agrees.
void LoadParamFile();
// After the start-up fallbacks: the settings as loaded are what later saves compare with.
void RememberParamFileSettings();
// Writes the settings and ParamList. When another program changed the file since this run
// read or wrote it, only what this run changed goes over the file as it now stands. A
// failure offers F2 retry and ESC. True when written.
bool SaveParamFile();
// The same, only when this run changed something since the last load or save, and not
// over an unread file the user chose to keep (the end asks again).
void SaveParamFileIfChanged();

}  // namespace zelo
