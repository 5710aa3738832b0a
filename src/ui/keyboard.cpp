#include "ui/keyboard.h"

#include <deque>

#include "base/cp437.h"
#include "base/language.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "ui/backend.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/video.h"

namespace zelo {

GlobalKeyHooks& KeyHooks() {
    static GlobalKeyHooks hooks;
    return hooks;
}

GlobalKeyHook& TodayRedraw() {
    static GlobalKeyHook redraw = nullptr;
    return redraw;
}

void Beep() { Backend().Beep(); }

namespace {
// Keys typed before a question appeared do not answer it; as many as the PC's keyboard
// buffer held. Every other wait takes the keys typed ahead in order.
constexpr int TypedAheadDroppedBeforeAnAnswer = 16;

// Rows 23-25 under a note that the next key takes away, and the note's own cells: a screen
// that was drawn anew meanwhile (a restart) is left alone.
std::string noteSaved, noteCells;

void TakeNoteAway() {
    if (noteSaved.empty()) return;
    if (SaveScreenRect(23, 1, 25, 80) == noteCells) RestoreScreenRect(23, 1, 25, 80, noteSaved);
    noteSaved.clear();
    noteCells.clear();
}

std::deque<int> pasteKeys;  // what is left of a paste for the field that waits
bool lastKeyPasted = false;

// Takes the pasted text from the backend: a field holds one line, so the text ends at its
// first line end or other control key. Beeps when text was lost that way.
void QueuePaste() {
    bool ended = false;
    bool lost = false;
    for (const int key : Backend().TakePaste()) {
        if (ended) {
            lost = lost || key < 0 || key > ' ';
        } else if (key == KeyEnter || key == KeyTab || key == KeyEsc || key == KeyBackspace) {
            ended = true;
        } else if (key < 32 || key > 255) {
            lost = true;  // a character the code page lacks
        } else {
            pasteKeys.push_back(key);
        }
    }
    if (lost) Beep();
}

const std::vector<ClickArea>* offeredAreas = nullptr;
int clickedAreaValue = 0;

const ClickArea* AreaAt(const ScreenBackend::Click& click) {
    if (offeredAreas == nullptr) return nullptr;
    for (const ClickArea& area : *offeredAreas)
        if (area.row == click.row && click.col >= area.left && click.col <= area.right) return &area;
    return nullptr;
}

int ReadKey(bool forField) {
    for (;;) {
        lastKeyPasted = false;
        int key = 0;
        if (!pasteKeys.empty()) {
            key = pasteKeys.front();
            pasteKeys.pop_front();
            if (forField) {
                lastKeyPasted = true;
                return key;
            }
            // No field waits: the paste counts as keys typed at once, of which the first is read.
            if (DropPaste()) Beep();
        } else {
            key = Backend().WaitKey();
            if (key == KeyDayChange) {
                const ClickAreasWhileWaiting none(nullptr);
                if (KeyHooks().dayChange) KeyHooks().dayChange();
                if (TodayRedraw()) TodayRedraw()();
                continue;
            }
            if (key == KeyPaste) {
                QueuePaste();
                continue;
            }
            if (key == KeyMouseClick) {
                const ScreenBackend::Click click = Backend().LastClick();
                if (const ClickArea* area = AreaAt(click)) {
                    TakeNoteAway();
                    clickedAreaValue = area->value;
                    return KeyAreaClicked;
                }
                key = KeyBarKeyAt(click.row, click.col);
                if (key < 0) continue;
            }
        }
        TakeNoteAway();
        // The screens a hook opens (help, hardcopy, the end question) offer areas of their own.
        const ClickAreasWhileWaiting none(nullptr);
        if (key == KeyF10 && !runState.dialogOpen) {
            if (KeyHooks().programEnd) KeyHooks().programEnd();
            continue;
        }
        if (key == KeyF9 && settings.hardcopyEnabled) {
            if (KeyHooks().hardcopy) KeyHooks().hardcopy();
            continue;
        }
        if (key == KeyF1) {
            if (KeyHooks().help) KeyHooks().help();
            else Beep();
            continue;
        }
        return key;
    }
}

}  // namespace

ClickAreasWhileWaiting::ClickAreasWhileWaiting(const std::vector<ClickArea>* areas) : previous_(offeredAreas) {
    offeredAreas = areas;
}
ClickAreasWhileWaiting::~ClickAreasWhileWaiting() { offeredAreas = previous_; }
int ClickedAreaValue() { return clickedAreaValue; }

int GetKey() { return ReadKey(false); }
int GetFieldKey() { return ReadKey(true); }
bool LastKeyPasted() { return lastKeyPasted; }

bool DropPaste() {
    const bool left = !pasteKeys.empty();
    pasteKeys.clear();
    return left;
}

int ChooseKey(std::string_view keyList) {
    for (;;) {
        const char key = static_cast<char>(GetKey());
        const auto pos = keyList.find(key);
        if (pos != std::string_view::npos) return static_cast<int>(pos) + 1;
        Beep();
    }
}

int ChooseKeyCode(std::string_view keyList) { return KeyAt(keyList, ChooseKey(keyList)); }

namespace {

int BraceCount(std::string_view text) {
    int n = 0;
    for (char c : text) n += (c == '{' || c == '}');
    return n;
}

// Writes text from the cursor; braces switch between the two roles and are not written.
void WriteWithRoles(std::string_view text, ColorRole normalRole, ColorRole highlightRole) {
    for (char c : text) {
        if (c == '{') SetColorRole(highlightRole);
        else if (c == '}') SetColorRole(normalRole);
        else Video().Print(std::string_view(&c, 1));
    }
}

// Column 80 of rows 24 and 25 is blanked directly: text output there would scroll a PC screen.
void BlankColumn80() {
    Video().PrintAt(23, 80, " ");
    Video().PutCell(24, 80, ' ', 0);
    Video().PutCell(25, 80, ' ', 0);
}

std::string statusSaved;

// Tells the backend while a message waits for its answer. Messages nest (F10 pressed while
// one waits asks the end question), so the outer one still waits when the inner one ends.
class MessageWait {
public:
    MessageWait() { Backend().SetMessageWaiting(++depth > 0); }
    ~MessageWait() { Backend().SetMessageWaiting(--depth > 0); }
    MessageWait(const MessageWait&) = delete;
    MessageWait& operator=(const MessageWait&) = delete;

private:
    static inline int depth = 0;
};

void DrawStatusBox(std::string_view text) {
    const KeepColorRole keepRole;
    const bool colour = settings.colorDisplay;
    SetColors(colour ? 2 : 7, 0);
    DrawBox(23, 1, 25, 79, " ");
    BlankColumn80();
    SetColors(colour ? 7 : 0, colour ? 4 : 7);
    CenterText(24, text);
}

// A key bar's or message's text centred in row 24 over a blank row, its braces marking keys.
void WriteBarText(std::string_view text, ColorRole role) {
    SetColorRole(role);
    const int start = CenteredColumn(static_cast<int>(text.size()) - BraceCount(text));
    WriteAt(24, 2, std::string(77, ' '));
    Video().Locate(24, start);
    WriteWithRoles(text, role, ColorRole::KeyHighlight);
    NoteKeyBar(24, start, text);
}

}  // namespace

void ShowKeyBar(std::string_view text) {
    const KeepColorRole keepRole;
    WriteBarText(text, ColorRole::KeyBar);
}

void WaitAnyKey() {
    ShowKeyBar(Tr("{ Weiter - beliebige Taste drücken }"_cp));
    GetKey();
}

int ShowMessage(std::string_view text, std::string_view keyList) {
    std::string saved = SaveScreenRect(23, 1, 25, 80);
    const ColorRole role = CurrentColorRole();
    SetColorRole(ColorRole::Message);
    const bool visible = CursorVisible();
    SetCursor(false);
    DrawBox(23, 1, 25, 79, " ");
    BlankColumn80();
    WriteBarText(text, ColorRole::Message);
    Beep();
    int result = 0;
    if (!keyList.empty()) {
        const MessageWait wait;
        Backend().DiscardTypedAhead(TypedAheadDroppedBeforeAnAnswer);
        if (keyList == "0") GetKey();
        else result = ChooseKey(keyList);
    }
    SetColorRole(role);
    Video().Locate(runState.fieldCursorRow, runState.fieldCursorCol);
    SetCursor(visible);
    saved = RestoreScreenRect(23, 1, 25, 80, saved);
    return result;
}

YesNoAnswer AskYesNoOrBack(std::string_view text) {
    // In English Y answers yes, and J still does for those used to it.
    const bool english = CurrentLanguage() == Language::English;
    const int answer = english ? ShowMessage(text, KeyList({'y', 'Y', 'j', 'J', 'n', 'N', KeyEsc}))
                               : ShowMessage(text, KeyList({'j', 'J', 'n', 'N', KeyEsc})) + 2;
    return answer <= 4 ? YesNoAnswer::Yes : answer <= 6 ? YesNoAnswer::No : YesNoAnswer::Back;
}

bool AskYesNo(std::string_view text) { return AskYesNoOrBack(text) == YesNoAnswer::Yes; }

void ShowStatus(std::string_view text) {
    if (text.empty()) {
        if (!statusSaved.empty()) statusSaved = RestoreScreenRect(23, 1, 25, 80, statusSaved);
        return;
    }
    statusSaved = SaveScreenRect(23, 1, 25, 80);
    DrawStatusBox(text);
}

void ShowNoteUntilNextKey(std::string_view text) {
    TakeNoteAway();
    noteSaved = SaveScreenRect(23, 1, 25, 80);
    DrawStatusBox(text);
    noteCells = SaveScreenRect(23, 1, 25, 80);
}

}  // namespace zelo
