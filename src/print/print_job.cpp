#include "print/print_job.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "print/print_queue.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/file_dialogs.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace zelo {

namespace {

// One printout's bytes; a job past this size is refused as a full disk.
constexpr std::size_t MaxJobBytes = 64u << 20;
constexpr int HighestNumber = 999;

struct Job {
    bool open = false;      // between BeginPrintJob and its end
    std::string directory;  // the directory port that took the bytes; "" none yet
    std::string bytes;
    std::string name;
};
Job job;
std::string nextJobName;

struct Filing {
    Filing(int errorNumber = 0, std::string text = {}, std::vector<std::string> commandSaid = {})
        : error(errorNumber), message(std::move(text)), said(std::move(commandSaid)) {}
    int error;
    std::string message;            // what the user is told (CP437)
    std::vector<std::string> said;  // what a failed print command said, when more than fits the message
};

// The number of DRUCKnnn.PRN or DRUCKnnn.PDF in a name, else 0.
int FileNumber(const char* name) {
    const std::string upper = UpperAscii(name);
    if (upper.size() != 12 || upper.compare(0, 5, "DRUCK") != 0) return 0;
    if (upper.compare(8, 4, ".PRN") != 0 && upper.compare(8, 4, ".PDF") != 0) return 0;
    return DigitsValue(std::string_view(upper).substr(5, 3)).value_or(0);
}

int HighestFileNumber(const std::string& directory) {
    int highest = 0;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) highest = std::max(highest, FileNumber(entry->d_name));
        ::closedir(dir);
    }
    return highest;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::fsync(fd) == 0;
}

// Claims the next free number with the PRN file (created exclusively, so a second program
// printing into the same directory takes the next one), then renders the PDF beside it.
Filing FileJob(const std::string& directory, std::string_view bytes, const std::string& name) {
    int number = HighestFileNumber(directory) + 1;
    std::string stem, prn;
    int fd = -1;
    for (;; ++number) {
        if (number > HighestNumber)
            return {ErrDiskFull,
                    Fill(Tr("Drucker %1: Nummern bis %2 vergeben"), {directory, PrintFileStem(HighestNumber)})};
        stem = directory + "/" + PrintFileStem(number);
        prn = stem + ".PRN";
        fd = ::open(prn.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) break;
        if (errno != EEXIST) {
            const int error = NoteErrno(errno, FileAction::CreateInDirectory, prn);
            return {error, FileErrorMessage(error, prn)};
        }
    }
    const bool written = WriteAll(fd, bytes);
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        const int error = NoteErrno(written ? EIO : writeErrno, FileAction::Write, prn);
        ::unlink(prn.c_str());
        return {error, FileErrorMessage(error, prn)};
    }
    const std::string pdf = stem + ".PDF";
    if (pdfRenderer == nullptr) return {0, Fill(Tr("Druckdatei %1 geschrieben"), {prn})};
    PdfRenderRequest request;
    request.needles = settings.printerPins <= 9 ? 9 : 24;
    // The STAR LC 24-10 counts its line spacing in 1/216 inch.
    if (settings.printerModel == 4) request.lineSpacingSteps = 216;
    request.pageLengthLines = settings.pageLength > 0 ? settings.pageLength : 70;
    request.title = "ZELO " + (name.empty() ? stem : name + " (" + stem + ")");
    const std::string fault = pdfRenderer(bytes, request, pdf);
    if (!fault.empty()) return {ErrDeviceIo, fault};
    const PrintCommandResult queued = RunPrintCommand(directory, pdf);
    if (queued.error != 0) return {queued.error, queued.message, queued.said};
    if (queued.ran) return {0, Fill(Tr("%1 an Druckbefehl übergeben"_cp), {pdf})};
    return {0, Fill(Tr("Druckdatei %1 geschrieben"), {pdf})};
}

Filing File(Job& which) {
    Filing filing;
    if (!which.directory.empty() && !which.bytes.empty()) filing = FileJob(which.directory, which.bytes, which.name);
    which.directory.clear();
    which.bytes.clear();
    which.name.clear();
    return filing;
}

// Bytes that came outside a printout, or for another port than the running one's.
Job loose;
bool looseFiled = false;
Filing looseFiling;

// Rows of a print command's words above the message box, each at most SaidWidth wide.
constexpr std::size_t SaidWidth = 75;
constexpr std::size_t MostSaidRows = 8;

std::vector<std::string> SaidRows(const std::vector<std::string>& said) {
    std::vector<std::string> rows;
    for (const std::string& line : said) {
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = std::min(line.size(), start + SaidWidth);
            // Lines break between words where a word leaves room.
            if (end < line.size()) {
                const std::size_t blank = line.rfind(' ', end);
                if (blank != std::string::npos && blank > start) end = blank;
            }
            rows.push_back(line.substr(start, end - start));
            start = line.find_first_not_of(' ', end);
            if (start == std::string::npos) break;
        }
    }
    if (rows.size() > MostSaidRows) {
        rows.resize(MostSaidRows);
        std::string& last = rows.back();
        last = last.substr(0, std::min(last.size(), SaidWidth - 4)) + " ...";
    }
    return rows;
}

// The message on its line, and what the command said whole in a box above it.
void ShowWithSaid(const Filing& filing) {
    const std::vector<std::string> rows = SaidRows(filing.said);
    const int bottom = 22;
    const int top = bottom - static_cast<int>(rows.size()) - 1;
    std::string saved = SaveScreenRect(top, 1, bottom, 80);
    {
        const KeepColorRole keepRole;
        SetColorRole(ColorRole::Message);
        DrawBox(top, 1, bottom, 79, " ");
        for (std::size_t i = 0; i < rows.size(); ++i) WriteAt(top + 1 + static_cast<int>(i), 3, rows[i]);
    }
    ShowMessage("{ " + filing.message + " }", "0");
    saved = RestoreScreenRect(top, 1, bottom, 80, saved);
}

// After a printout the screen below is drawn anew, so the word waits for a key.
void Tell(const Filing& filing) {
    if (!filing.said.empty()) {
        ShowWithSaid(filing);
        return;
    }
    if (filing.error != 0) {
        // File messages highlight the file's name themselves.
        const bool braced = filing.message.find('{') != std::string::npos;
        ShowMessage(braced ? filing.message : "{ " + filing.message + " }", "0");
        return;
    }
    ShowStatus(filing.message + std::string(Tr("  - weiter mit beliebiger Taste")));
    GetKey();
    ShowStatus("");
}

}  // namespace

std::string PrintFileStem(int number) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "DRUCK%03d", number);
    return stem;
}

void NamePrintJob(std::string_view name) { nextJobName = name; }

void BeginPrintJob() {
    AbandonPrintJob();  // a printout left without its end is filed first
    job.open = true;
    job.name = std::move(nextJobName);
    nextJobName.clear();
}

int EndPrintJob() {
    const bool collected = !job.directory.empty() && !job.bytes.empty();
    const Filing filing = File(job);
    job.open = false;
    if (!collected) return 0;
    Tell(filing);
    return filing.error;
}

void AbandonPrintJob() {
    File(job);
    job.open = false;
}

int TellFiledPrintout() {
    if (!looseFiled) return 0;
    looseFiled = false;
    // The F9 hardcopy returns to the key wait it interrupted, so the screen stays as it is
    // and a note that the next key takes away is enough.
    if (looseFiling.error == 0) ShowNoteUntilNextKey(" " + looseFiling.message + " ");
    else Tell(looseFiling);
    return looseFiling.error;
}

bool IsDirectoryPort(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that cannot take the files is told when the printout is filed, with the
// cause, rather than as a printer fault at its first line.
int CollectOpen(const std::string& directory, int& channel) {
    if (job.open && (job.directory.empty() || job.directory == directory)) {
        job.directory = directory;
        channel = JobChannel;
    } else {
        loose.directory = directory;
        channel = LooseChannel;
    }
    return 0;
}

int CollectWrite(int channel, std::string_view bytes, std::size_t& taken) {
    taken = 0;
    std::string& into = channel == JobChannel ? job.bytes : loose.bytes;
    if (into.size() + bytes.size() > MaxJobBytes) return ErrDiskFull;
    into.append(bytes);
    taken = bytes.size();
    return 0;
}

int CollectClose(int channel) {
    if (channel == LooseChannel && !loose.bytes.empty()) {
        looseFiling = File(loose);
        looseFiled = true;
    }
    return 0;
}

}  // namespace zelo
