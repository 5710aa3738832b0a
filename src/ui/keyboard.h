// Key reading with the global keys F1, F9 and F10, key bars, messages and the status box;
// the file-open check with its retry dialog comes with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/file_dialogs.h"

namespace zelo {

// What the global keys call; app installs them at start-up. Without a hook F1 beeps (no
// help), F9 and F10 are ignored.
using GlobalKeyHook = void (*)();
struct GlobalKeyHooks {
    GlobalKeyHook help = nullptr;        // F1
    GlobalKeyHook hardcopy = nullptr;    // F9 while HardcopyEnabled
    GlobalKeyHook programEnd = nullptr;  // F10 while no dialog is open
    GlobalKeyHook dayChange = nullptr;   // the date changed while a key was awaited
};
GlobalKeyHooks& KeyHooks();

// The screen waiting for a key that shows today's date (a calendar) sets this for the time
// of its wait; GetKey calls it after the date changed, to mark the new day.
GlobalKeyHook& TodayRedraw();
// Sets TodayRedraw for its lifetime, also when the wait ends in an exception.
class TodayRedrawWhileWaiting {
public:
    explicit TodayRedrawWhileWaiting(GlobalKeyHook redraw) : previous_(TodayRedraw()) { TodayRedraw() = redraw; }
    ~TodayRedrawWhileWaiting() { TodayRedraw() = previous_; }
    TodayRedrawWhileWaiting(const TodayRedrawWhileWaiting&) = delete;
    TodayRedrawWhileWaiting& operator=(const TodayRedrawWhileWaiting&) = delete;

private:
    GlobalKeyHook previous_;
};

// Waits for a key and returns its code (0..255); handles F1, F9 and F10 on the way. Keys
// typed ahead come in order; of a text pasted meanwhile only the first key counts. A mouse
// click on a key name of a key bar counts as that key; a click on an offered area (below)
// returns KeyAreaClicked; other clicks are dropped.
int GetKey();

struct ClickArea;
// Offers areas to clicks for its lifetime (nullptr: none); ChooseKeyOrClick uses it.
class ClickAreasWhileWaiting {
public:
    explicit ClickAreasWhileWaiting(const std::vector<ClickArea>* areas);
    ~ClickAreasWhileWaiting();
    ClickAreasWhileWaiting(const ClickAreasWhileWaiting&) = delete;
    ClickAreasWhileWaiting& operator=(const ClickAreasWhileWaiting&) = delete;

private:
    const std::vector<ClickArea>* previous_;
};
// The value of the area the last KeyAreaClicked hit.
int ClickedAreaValue();
// GetKey for an input field: a pasted text arrives key by key, as if typed one after the
// other, up to its first line end; its keys are characters, never F1, F9 or F10.
int GetFieldKey();
// True when the key GetFieldKey returned last came from a paste.
bool LastKeyPasted();
// Drops what is left of a paste (a field is full or ends); true when anything was left.
bool DropPaste();
// Waits until a key of the list is pressed (others beep); returns its position 1..n.
int ChooseKey(std::string_view keyList);
// The same, answering the key's code.
int ChooseKeyCode(std::string_view keyList);
void Beep();

// Key bar on row 24; text between braces is highlighted.
void ShowKeyBar(std::string_view text);
void WaitAnyKey();
// Message box on rows 23-25 with a beep. keyList "0": any key, result 0; "": no wait;
// otherwise the result of ChooseKey. Keys typed before the message appeared do not answer it.
int ShowMessage(std::string_view text, std::string_view keyList);
// A question shown with ShowMessage that "J" or "j" answers yes and "N", "n" or ESC no; in
// English "Y" or "y" too.
bool AskYesNo(std::string_view text);
// The same question where ESC goes back instead ("{ J } { N }  Zurück { ESC }").
enum class YesNoAnswer { Yes, No, Back };
YesNoAnswer AskYesNoOrBack(std::string_view text);
// Status box on rows 23-25 that stays; "" removes it.
void ShowStatus(std::string_view text);
// The same box, taken away again by the next key that GetKey reads (which then acts as
// usual): a note that needs no answer, such as where a hardcopy was written.
void ShowNoteUntilNextKey(std::string_view text);

}  // namespace zelo
