// Key reading with the global keys F1, F9 and F10, key bars, messages and the status box;
// the file-open check with its retry dialog comes with it.
#pragma once

#include <string>
#include <string_view>

#include "ui/file_dialogs.h"

namespace zelo {

// What the global keys call; app installs them at start-up. Without a hook F1 beeps (no
// help), F9 and F10 are ignored.
using GlobalKeyHook = void (*)();
struct GlobalKeyHooks {
    GlobalKeyHook help = nullptr;          // F1
    GlobalKeyHook hardcopy = nullptr;      // F9 while HardcopyEnabled
    GlobalKeyHook programEnd = nullptr;    // F10 while no dialog is open
};
GlobalKeyHooks& KeyHooks();

// Waits for a key and returns its code (0..255); handles F1, F9 and F10 on the way.
int GetKey();
// Waits until a key of the list is pressed (others beep); returns its position 1..n.
int ChooseKey(std::string_view keyList);
void Beep();

// Key bar on row 24; text between braces is highlighted.
void ShowKeyBar(std::string_view text);
void WaitAnyKey();
// Message box on rows 23-25 with a beep. keyList "0": any key, result 0; "": no wait;
// otherwise the result of ChooseKey.
int ShowMessage(std::string_view text, std::string_view keyList);
// Status box on rows 23-25 that stays; "" removes it.
void ShowStatus(std::string_view text);

}  // namespace zelo
