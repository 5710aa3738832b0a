#include "app/param_file.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/items.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "formats/payment_kinds.h"
#include "ui/file_dialogs.h"
#include "ui/keyboard.h"

namespace zelo {

namespace {

// What this run knows of the file: its stamp, the items it holds as this run last read or
// wrote them, and this run's own items at that moment (a change is a difference to these).
struct ParamFileState {
    FileStamp stamp;
    ParamItems onDisk{};
    ParamItems baseline{};
    bool unread = false;
    bool keepUnread = false;  // the user said to keep it: asked again only at the end
    bool longer = false;      // it holds more than its 22 lines, which a save would cut off
    bool keepLonger = false;  // the same answer for that
};
ParamFileState paramFile;

void PutSettingsInto(ParamItems& p) {
    p[0] = NumberText(settings.monitorSetting);
    p[1] = NumberText(settings.printerModel);
    p[2] = NumberText(settings.printerGraphicFrames);
    p[3] = NumberText(settings.printerNLQ);
    p[4] = NumberText(settings.printerCharset);
    p[5] = NumberText(settings.printerPins);
    p[6] = settings.printerName;
    p[9] = NumberText(settings.firstLineOffset);
    p[10] = NumberText(settings.pageLength);
    p[21] = settings.printerPort;
}

// The items of the file as it now stands; false when it cannot be read.
bool ItemsAsTheyStand(const FileLoad& load, const ParamItems& ours, ParamItems& theirs) {
    if (load.Unreadable()) return false;
    theirs = ours;  // a short file leaves the rest as this run has them
    paramFile.longer = load.error == 0 && ReadParamFile(load.bytes, theirs).longer;
    return true;
}

constexpr std::size_t FirstKindItem = 11;

PaymentKindList KindsOf(const ParamItems& items) {
    PaymentKindList kinds;
    std::copy_n(items.begin() + FirstKindItem, MaxPaymentKinds, kinds.begin());
    return kinds;
}

void PutKinds(const PaymentKindList& kinds, ParamItems& items) {
    std::copy(kinds.begin(), kinds.end(), items.begin() + FirstKindItem);
}

// The payment kinds go as one list: item by item, a deletion in one run would shift the
// other run's kinds onto different slots. When both runs changed the same kind, the user
// chooses whose list is kept.
PaymentKindList MergedKinds(const ParamItems& ours, const ParamItems& theirs) {
    if (const auto merged = MergePaymentKinds(KindsOf(paramFile.baseline), KindsOf(ours), KindsOf(theirs)))
        return *merged;
    return AskYesNo(Tr("{ Zahlungsarten } von anderem Programm geändert - eigene speichern { J } { N }"_cp))
               ? KindsOf(ours)
               : KindsOf(theirs);
}

}  // namespace

namespace {

ParamFileRead ReadItems(std::string_view bytes, ParamItems& list) {
    ItemReader reader(bytes);
    ParamFileRead read;
    while (read.items < ParamItemCount) {
        auto item = reader.Next();
        if (!item) break;
        list[static_cast<std::size_t>(read.items++)] = std::move(*item);
    }
    read.longer = !reader.OnlyBlanksLeft();
    read.endMarked = reader.EndMarked();
    return read;
}

}  // namespace

int ReadParamItems(std::string_view bytes, ParamItems& list) { return ReadItems(bytes, list).items; }

ParamFileRead ReadParamFile(std::string_view loaded, ParamItems& list) {
    const BoundedText bounded = WholeLinesWithin(loaded, ParamFileMaxBytes);
    ParamFileRead read = ReadItems(bounded.text, list);
    read.longer = read.longer || (bounded.cut && !read.endMarked);
    return read;
}

std::string ParamFileBytes(const ParamItems& list) {
    std::string bytes;
    for (const auto& item : list) bytes += ItemLine(item);
    return bytes;
}

void PutSettingsIntoParamList() { PutSettingsInto(settings.paramList); }

namespace {

void TakeNumber(const std::string& item, int& setting) {
    if (const std::optional<double> value = NumericValueInRange(item)) setting = RoundToInt(*value);
}

}  // namespace

void TakeSettingsFromParamList() {
    const auto& p = settings.paramList;
    TakeNumber(p[0], settings.monitorSetting);
    TakeNumber(p[1], settings.printerModel);
    TakeNumber(p[2], settings.printerGraphicFrames);
    TakeNumber(p[3], settings.printerNLQ);
    TakeNumber(p[4], settings.printerCharset);
    TakeNumber(p[5], settings.printerPins);
    // A damaged file must not push the name out of the status panel or make a printout
    // feed billions of blank lines: the dialogs never store more than these.
    settings.printerName = p[6].substr(0, 15);
    TakeNumber(p[9], settings.firstLineOffset);
    settings.firstLineOffset = std::clamp(settings.firstLineOffset, 0, 98);
    TakeNumber(p[10], settings.pageLength);
    if (!settings.portFromCommandLine) settings.printerPort = p[21];
}

void ForgetParamFile() {
    RememberParamFileSettings();
    paramFile.stamp = FileStamp{};
    paramFile.unread = true;
    paramFile.keepUnread = false;
    paramFile.longer = false;
    paramFile.keepLonger = false;
}

void LoadParamFile() {
    ForgetParamFile();
    const FileLoad load = LoadFileWithRetry(ParamFileName, ParamFileMaxBytes + 1);
    bool longer = false;
    if (load.error == 0) {
        longer = ReadParamFile(load.bytes, settings.paramList).longer;
        TakeSettingsFromParamList();
    }
    paramFile.stamp = load.stamp;
    paramFile.unread = load.Unreadable();
    paramFile.longer = longer;
    if (longer) TellFileTooLong(ParamFileName, ParamItemCount, Tr("Zeilen"));
}

void RememberParamFileSettings() {
    ParamItems items = settings.paramList;
    PutSettingsInto(items);
    paramFile.onDisk = items;
    paramFile.baseline = items;
}

bool SaveParamFile() {
    PutSettingsIntoParamList();
    const ParamItems& ours = settings.paramList;
    ParamItems theirs = paramFile.onDisk;
    FileStamp expected = paramFile.stamp;
    int merges = 0;
    bool replaceLonger = false;
    for (;;) {
        if (paramFile.unread) {
            // It may read now; if it still does not, it is replaced only when the user says so.
            const FileLoad load = LoadFile(ParamFileName, ParamFileMaxBytes + 1);
            if (ItemsAsTheyStand(load, ours, theirs)) {
                expected = load.stamp;
            } else {
                // A directory or device in its place is no content to lose: the save says why it fails.
                if (load.error != ErrBadFileName && !ConfirmReplacingUnreadFile(ParamFileName)) {
                    paramFile.keepUnread = true;
                    return false;
                }
                theirs = ours;
                expected = FileStamp{};
            }
            paramFile.unread = false;
        }
        if (paramFile.longer && !replaceLonger) {
            if (!AskYesNo(Fill(Tr("{ %1 }  Zeilen nach der %2. gehen verloren  -  Speichern { J } { N }"),
                               {ParamFileName, std::to_string(ParamItemCount)}))) {
                paramFile.keepLonger = true;
                return false;
            }
            replaceLonger = true;
        }
        ParamItems items;
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = ours[i] != paramFile.baseline[i] ? ours[i] : theirs[i];
        const PaymentKindList kinds = MergedKinds(ours, theirs);
        PutKinds(kinds, items);
        PutKinds(kinds, settings.paramList);  // this run goes on with the list as saved
        FileStamp now;
        const int error = ReplaceFile(ParamFileName, ParamFileBytes(items), &expected, &now);
        // A file that changes again at every attempt is left to the user's retry.
        if (error == ErrChangedMeanwhile && ++merges <= 8) {
            const FileLoad load = LoadFile(ParamFileName, ParamFileMaxBytes + 1);
            if (ItemsAsTheyStand(load, ours, theirs)) expected = load.stamp;
            else paramFile.unread = true;
            continue;
        }
        // A failed flush of the directory comes after the file is in place.
        if (now.taken && error != ErrChangedMeanwhile) {
            paramFile.longer = false;
            paramFile.stamp = now;
            paramFile.onDisk = items;
            paramFile.baseline = ours;
            theirs = items;
            expected = now;
        }
        if (error == 0) return true;
        if (!AskFileRetry(error, ParamFileName)) return false;
        merges = 0;
    }
}

void SaveParamFileIfChanged() {
    PutSettingsIntoParamList();
    const bool kept = (paramFile.unread && paramFile.keepUnread) || (paramFile.longer && paramFile.keepLonger);
    if (settings.paramList != paramFile.baseline && !kept) SaveParamFile();
}

}  // namespace zelo
