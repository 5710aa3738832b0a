// Key reading with the global keys F1, F9 and F10, key bars, messages, the status box and
// the file-open check with its retry dialog.
#pragma once

#include <string>
#include <string_view>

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

// Waits for a key and returns its code (0..255); handles F1, F9 and F10 on the way. Of a
// text pasted meanwhile only the first key counts, as of keys typed all at once.
int GetKey();
// GetKey for an input field: a pasted text arrives key by key, as if typed one after the
// other, up to its first line end; its keys are characters, never F1, F9 or F10.
int GetFieldKey();
// True when the key GetFieldKey returned last came from a paste.
bool LastKeyPasted();
// Drops what is left of a paste (a field is full or ends); true when anything was left.
bool DropPaste();
// Waits until a key of the list is pressed (others beep); returns its position 1..n.
int ChooseKey(std::string_view keyList);
void Beep();

// Key bar on row 24; text between braces is highlighted.
void ShowKeyBar(std::string_view text);
void WaitAnyKey();
// Message box on rows 23-25 with a beep. keyList "0": any key, result 0; "": no wait;
// otherwise the result of ChooseKey.
int ShowMessage(std::string_view text, std::string_view keyList);
// A question shown with ShowMessage that "J" or "j" answers yes and "N", "n" or ESC no.
bool AskYesNo(std::string_view text);
// Status box on rows 23-25 that stays; "" removes it.
void ShowStatus(std::string_view text);

// Checks that a file can be opened. Prefix "1": write check, "9": silent read check,
// none: read check; the two with a dialog offer F2 retry and ESC. Returns 0 or the error.
int TryOpenFile(std::string_view fileSpec);

// Messages of the file check, also used where files are written.
std::string FileErrorMessage(int errorNumber, std::string_view fileName);

}  // namespace zelo
