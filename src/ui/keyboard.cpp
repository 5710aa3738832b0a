#include "ui/keyboard.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "ui/backend.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/video.h"

namespace zelo {

GlobalKeyHooks& KeyHooks() {
    static GlobalKeyHooks hooks;
    return hooks;
}

void Beep() { Backend().Beep(); }

namespace {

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
        } else if (key == kKeyEnter || key == kKeyTab || key == kKeyEsc || key == kKeyBackspace) {
            ended = true;
        } else if (key < 32 || key > 255) {
            lost = true;  // a character the code page lacks
        } else {
            pasteKeys.push_back(key);
        }
    }
    if (lost) Beep();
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
            // Keys typed ahead are thrown away, as the PC's keyboard buffer was emptied.
            for (int i = 0; i < 10; ++i) Backend().PollKey();
            key = Backend().WaitKey();
            if (key == kKeyPaste) {
                QueuePaste();
                continue;
            }
        }
        if (key == kKeyF10 && settings.DialogOpen == 0) {
            if (KeyHooks().programEnd) KeyHooks().programEnd();
            continue;
        }
        if (key == kKeyF9 && settings.HardcopyEnabled == 1) {
            if (KeyHooks().hardcopy) KeyHooks().hardcopy();
            continue;
        }
        if (key == kKeyF1) {
            if (KeyHooks().help) KeyHooks().help();
            else Beep();
            continue;
        }
        return key;
    }
}

}  // namespace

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

namespace {

int BraceCount(std::string_view text) {
    int n = 0;
    for (char c : text) n += (c == '{' || c == '}');
    return n;
}

// Writes text from the cursor; braces switch between the two roles and are not written.
void WriteWithRoles(std::string_view text, int normalRole, int highlightRole) {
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
    MessageWait() { Backend().SetMessageWaiting(++depth_ > 0); }
    ~MessageWait() { Backend().SetMessageWaiting(--depth_ > 0); }
    MessageWait(const MessageWait&) = delete;
    MessageWait& operator=(const MessageWait&) = delete;

private:
    static inline int depth_ = 0;
};

}  // namespace

void ShowKeyBar(std::string_view text) {
    const int role = CurrentColorRole();
    SetColorRole(11);
    const int start = CenteredColumn(static_cast<int>(text.size()) - BraceCount(text));
    WriteAt(24, 2, std::string(77, ' '));
    Video().Locate(24, start);
    WriteWithRoles(text, 11, 12);
    SetColorRole(role);
}

void WaitAnyKey() {
    ShowKeyBar("{ Weiter - beliebige Taste drücken }"_cp);
    GetKey();
}

int ShowMessage(std::string_view text, std::string_view keyList) {
    std::string saved = SaveScreenRect(23, 1, 25, 80);
    const int role = CurrentColorRole();
    SetColorRole(21);
    const int visible = CursorVisible();
    SetCursor(0);
    DrawBox(23, 1, 25, 79, " ");
    BlankColumn80();
    SetColorRole(21);
    const int start = CenteredColumn(static_cast<int>(text.size()) - BraceCount(text));
    WriteAt(24, 2, std::string(77, ' '));
    Video().Locate(24, start);
    WriteWithRoles(text, 21, 12);
    Beep();
    int result = 0;
    if (!keyList.empty()) {
        const MessageWait wait;
        if (keyList == "0") GetKey();
        else result = ChooseKey(keyList);
    }
    SetColorRole(role);
    Video().Locate(settings.FieldCursorRow, settings.FieldCursorCol);
    SetCursor(visible);
    saved = RestoreScreenRect(23, 1, 25, 80, saved);
    return result;
}

bool AskYesNo(std::string_view text) { return ShowMessage(text, KeyList({'j', 'J', 'n', 'N', kKeyEsc})) <= 2; }

void ShowStatus(std::string_view text) {
    if (text.empty()) {
        if (!statusSaved.empty()) statusSaved = RestoreScreenRect(23, 1, 25, 80, statusSaved);
        return;
    }
    const int role = CurrentColorRole();
    statusSaved = SaveScreenRect(23, 1, 25, 80);
    const bool colour = settings.ColorDisplay == 1;
    SetColors(colour ? 2 : 7, 0);
    DrawBox(23, 1, 25, 79, " ");
    BlankColumn80();
    SetColors(colour ? 7 : 0, colour ? 4 : 7);
    CenterText(24, text);
    SetColorRole(role);
}

std::string FileErrorMessage(int errorNumber, std::string_view fileName) {
    if (errorNumber == kErrFileNotFound) return "Datei { " + std::string(fileName) + " } nicht vorhanden";
    if (errorNumber == kErrPermissionDenied) return "{ Schreibschutz entfernen }";
    return "Fehler" + NumberText(errorNumber);
}

namespace {

std::string DirectoryOf(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// The write check opens without truncating, and removes a file it had to create, so a
// caller that then decides not to write leaves everything as it was. The directory must be
// writable too, because saving replaces the file by a renamed temporary one.
int CheckWritable(const std::string& name) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(name.c_str());
        return 0;
    }
    if (errno != EEXIST) return ErrorNumberFromErrno(errno);
    struct stat st{};
    if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrBadFileName;
    fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ErrorNumberFromErrno(errno);
    ::close(fd);
    if (::access(DirectoryOf(name).c_str(), W_OK) != 0) return ErrorNumberFromErrno(errno);
    return 0;
}

int CheckReadable(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ErrorNumberFromErrno(errno);
    // A directory, pipe or device is no data file: the readers could not take it.
    struct stat st{};
    const bool plainFile = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return plainFile ? 0 : kErrBadFileName;
}

}  // namespace

int TryOpenFile(std::string_view fileSpec) {
    int mode = 0;
    std::string name(fileSpec);
    if (!name.empty() && name[0] >= '1' && name[0] <= '9') {
        mode = name[0] - '0';
        name.erase(0, 1);
    }
    for (;;) {
        const int error = name.empty() ? kErrBadFileName
                          : (mode == 0 || mode == 9) ? CheckReadable(name)
                                                     : CheckWritable(name);
        if (error == 0) return 0;
        if (mode == 9) return error;
        const std::string message =
            FileErrorMessage(error, name) + "    Wiederholen { F2 }   Abbruch { ESC }";
        if (ShowMessage(message, KeyList({kKeyF2, kKeyEsc})) == 2) return error;
    }
}

}  // namespace zelo
