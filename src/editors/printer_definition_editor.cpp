#include "editors/printer_definition_editor.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/items.h"
#include "print/printer_codes.h"
#include "formats/printer_definition.h"
#include "editors/edit_session.h"
#include "editors/editors.h"
#include "ui/data_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

PrinterDefinitionEditorHooks& PrinterEditorHooks() {
    static PrinterDefinitionEditorHooks hooks;
    return hooks;
}

namespace {

constexpr int kLabelWidth = 15;
constexpr int kFields = 1 + kPrinterTableCells;
const std::string kEmptyCell = "   ";
constexpr std::string_view kFileName = "DRUDEF.DAT";

// Rows after the 25 functions: labels of rows no printer function uses.
std::string RowLabel(int record) {
    if (record <= static_cast<int>(kPrinterFunctions.size()))
        return std::string(kPrinterFunctions[static_cast<std::size_t>(record - 1)].label);
    static const std::string_view kExtra[] = {"Zch Monat", "Zch So", "Zch Ft"};
    const int extra = record - static_cast<int>(kPrinterFunctions.size()) - 1;
    return PadRight(extra < 3 ? kExtra[extra] : "", kLabelWidth);
}

std::array<std::string, kFields + 1> TemplateRecord() {
    std::array<std::string, kFields + 1> r;
    r[1] = std::string(kLabelWidth, ' ');
    for (int f = 2; f <= kFields; ++f) r[static_cast<std::size_t>(f)] = kEmptyCell;
    return r;
}

PrinterCodeTable TableWithRows(int count) {
    PrinterCodeTable t;
    t.count = count;
    t.records.assign(kPrinterTableMaxRecords + 1, TemplateRecord());
    for (int r = 1; r <= count; ++r) t.records[static_cast<std::size_t>(r)][1] = RowLabel(r);
    return t;
}

void EmptyProperties() {
    settings.PrinterName = std::string(kLabelWidth, ' ');
    settings.PrinterNLQ = 0;
    settings.PrinterCharset = 0;
    settings.PrinterGraphicFrames = 0;
    settings.PrinterPins = 0;
}

bool CellEmpty(const std::string& cell) { return TrimBoth(cell).empty(); }

}  // namespace

PrinterCodeTable EmptyPrinterTable() { return TableWithRows(static_cast<int>(kPrinterFunctions.size())); }

bool ParsePrinterTable(std::string_view fileBytes, PrinterCodeTable& table, EditingLoad* load) {
    // The name, four numbers and the sequences; the 30th sequence ends the reading.
    static_assert(5 + kPrinterTableMaxRecords == kPrinterDefinitionFileItems);
    const BoundedText bounded = WholeLinesWithin(fileBytes, kPrinterDefinitionMaxBytes);
    std::vector<std::string> items = PrinterDefinitionItems(bounded.text, 5 + kPrinterTableMaxRecords + 1);
    const bool leftOut = items.size() > 5 + kPrinterTableMaxRecords || bounded.cut;
    if (leftOut) items.pop_back();
    TooLongValues* tooLong = load ? &load->tooLong : nullptr;
    if (load) load->recordsLeftOut = leftOut;
    if (items.size() < 5 || (!items[0].empty() && items[0][0] == ' ')) {
        table = EmptyPrinterTable();
        EmptyProperties();
        return false;
    }
    // The name field of the dialog is 15 characters wide.
    settings.PrinterName = items[0].substr(0, kLabelWidth);
    if (tooLong) tooLong->Note("Druckername", items[0], settings.PrinterName);
    settings.PrinterCharset = NumericInt(items[1]);
    settings.PrinterNLQ = NumericInt(items[2]);
    settings.PrinterPins = NumericInt(items[3]);
    settings.PrinterGraphicFrames = NumericInt(items[4]);
    table = TableWithRows(static_cast<int>(items.size()) - 5);
    for (int r = 1; r <= table.count; ++r) {
        const std::string& sequence = items[static_cast<std::size_t>(4 + r)];
        const std::size_t bytes = std::min<std::size_t>(sequence.size(), kPrinterTableCells);
        for (std::size_t k = 0; k < bytes; ++k)
            table.records[static_cast<std::size_t>(r)][k + 2] =
                PadLeft(std::to_string(static_cast<unsigned char>(sequence[k])), 3);
        if (tooLong) tooLong->Note("Satz " + std::to_string(r), sequence, sequence.substr(0, bytes));
    }
    return true;
}

std::string RecordSequence(const PrinterCodeTable& table, int record) {
    std::string sequence;
    for (int f = 2; f <= kFields; ++f) {
        const std::string& cell = table.records[static_cast<std::size_t>(record)][static_cast<std::size_t>(f)];
        if (CellEmpty(cell)) break;
        const int value = NumericInt(cell);
        if (value < 0 || value > 255) break;  // the cells refuse these; never a wrong byte
        sequence += static_cast<char>(value);
    }
    return sequence;
}

std::string PrinterDefinitionText(const PrinterCodeTable& table) {
    std::string text = QuotedLine(TrimRight(settings.PrinterName));
    for (int value : {settings.PrinterCharset, settings.PrinterNLQ, settings.PrinterPins,
                      settings.PrinterGraphicFrames})
        text += QuotedLine(NumberText(value));
    for (int r = 1; r <= table.count; ++r) text += QuotedLine(RecordSequence(table, r));
    return text;
}

bool CellValueAllowed(std::string_view cell) {
    if (TrimBoth(cell).empty()) return true;
    const int value = NumericInt(cell);
    return value >= 0 && value <= 255 && value != '"' && value != '\r' && value != '\n';
}

bool LoadPrinterTable(PrinterCodeTable& table, EditingLoad* load) {
    EditingLoad local;
    EditingLoad& result = load ? *load : local;
    result = EditingLoad{};
    table = EmptyPrinterTable();
    EmptyProperties();
    for (;;) {
        ShowStatus(" Daten werden geladen ");
        const int check = TryOpenFile(kFileName, FileCheck::Read);
        FileLoad file = LoadFile(std::string(kFileName), kPrinterDefinitionMaxBytes + 1);
        ShowStatus("");
        result.stamp = file.stamp;
        result.error = file.error;
        if (check == kErrFileNotFound) return true;  // a new definition
        if (check != 0) return false;                // ESC while the fault lasts
        if (file.error == 0) {
            if (ParsePrinterTable(file.bytes, table, &result)) {
                if (result.recordsLeftOut)
                    ShowMessage("{ DRUDEF.DAT }  nur die ersten " + std::to_string(kPrinterTableMaxRecords) +
                                    " Steuercodes werden bearbeitet",
                                "0");
                TellTooLongValues(result.tooLong, kFileName);
                return true;
            }
            // Unusable as a definition: replaced only when the user wants a new one.
            return AskYesNo("{ DRUDEF.DAT }  keine lesbare Druckerdefinition  -  neu beginnen ? { J } { N }");
        }
        // It opened but could not be read: an empty table must not replace it.
        if (!AskFileRetry(file.error, kFileName)) return false;
    }
}

int SavePrinterDefinition(const PrinterCodeTable& table, FileStamp* stamp) {
    ShowStatus(" Daten werden gespeichert ");
    FileStamp unchecked;
    const int error = SaveEditedFile(std::string(kFileName), PrinterDefinitionText(table), stamp ? *stamp : unchecked);
    ShowStatus("");
    return error;
}

namespace {

// ---- Property dialog -------------------------------------------------------------------

constexpr int kDialogTop = 9;
constexpr int kDialogColumn = 19;
constexpr int kValueColumn = 45;

const std::string_view kPropertyLabels[] = {
    " Druckername           ",
    " Zeichensatz IBM/ASCII ",
    " NLQ-Drucker  Ja/Nein  ",
    " Anzahl Nadeln 9/24    ",
};

void DrawDialogBox() {
    SetColorRole(ColorRole::Table);
    WriteAt(kDialogTop, kDialogColumn, "╔═══════════════════════╤══════════════════╗"_cp);
    for (int i = 0; i < 4; ++i) {
        WriteAt(kDialogTop + 1 + 2 * i, kDialogColumn, "║                       │                  ║"_cp);
        if (i < 3) WriteAt(kDialogTop + 2 + 2 * i, kDialogColumn, "╟───────────────────────┼──────────────────╢"_cp);
    }
    WriteAt(kDialogTop + 8, kDialogColumn, "╚═══════════════════════╧══════════════════╝"_cp);
}

void DrawProperties(int current) {
    for (int i = 0; i < 4; ++i) {
        SetColorRole(i + 1 == current ? ColorRole::Accent : ColorRole::Table);
        WriteAt(kDialogTop + 1 + 2 * i, kDialogColumn + 1, kPropertyLabels[i]);
    }
    SetColorRole(ColorRole::Table);
    WriteAt(10, kValueColumn, PadRight(settings.PrinterName, kLabelWidth));
    WriteAt(12, kValueColumn, settings.PrinterCharset == 1 ? "IBM  " : "ASCII");
    WriteAt(14, kValueColumn, settings.PrinterNLQ == 1 ? "Ja  " : "Nein");
    WriteAt(16, kValueColumn, settings.PrinterPins <= 9 ? " 9" : "24");
}

// Letters, digits, punctuation and umlauts; never the quote, which the file cannot hold.
std::string NameCharacters() {
    std::string list;
    for (int c = 32; c <= 122; ++c)
        if (c != '"') list += static_cast<char>(c);
    return list + std::string("äöüßÄÖÜ"_cp);
}

// True when the user leaves towards the code grid, false on ESC.
bool PropertyDialog() {
    const std::string keyBar = "Auswahl { \x19 } { \x18 } { ENTER }" +
                               std::string("    Ändern { SPACE }     Codes { F2 }    Abbruch { ESC }"_cp);
    DrawDialogBox();
    int current = 1;
    for (;;) {
        ShowKeyBar(keyBar);
        DrawProperties(current);
        const int key = ChooseKeyCode(KeyList({kKeyDown, kKeyUp, ' ', kKeyF2, kKeyEsc, kKeyEnter}));
        switch (key) {
            case kKeyDown:
            case kKeyEnter: current = current % 4 + 1; break;
            case kKeyUp: current = current == 1 ? 4 : current - 1; break;
            case ' ':
                if (current == 1) {
                    ShowKeyBar("Druckername eingeben                          Fertig { ENTER }");
                    SetColorRole(ColorRole::Table);
                    settings.PrinterName =
                        EditField(10, kValueColumn, kLabelWidth, PadRight(settings.PrinterName, kLabelWidth),
                                  InputType::Text, NameCharacters(), KeyList({kKeyEnter}))
                            .text;
                    current = 2;
                } else if (current == 2) {
                    settings.PrinterCharset = settings.PrinterCharset == 1 ? 0 : 1;
                } else if (current == 3) {
                    settings.PrinterNLQ = settings.PrinterNLQ == 1 ? 0 : 1;
                } else {
                    settings.PrinterPins = settings.PrinterPins <= 9 ? 24 : 9;
                }
                break;
            case kKeyF2:
                // A name with a leading blank would make the saved file unreadable here.
                if (TrimBoth(settings.PrinterName).empty()) {
                    ShowMessage("{ Eingabe unvollständig }"_cp, "0");
                    break;
                }
                settings.PrinterName = TrimBoth(settings.PrinterName);
                if (settings.PrinterCharset == 1) {
                    settings.PrinterGraphicFrames = 0;
                } else {
                    settings.PrinterCharset = 0;
                    settings.PrinterGraphicFrames = 1;
                }
                return true;
            default: return false;
        }
    }
}

// ---- Code grid -------------------------------------------------------------------------

constexpr int kGridTop = 8;
constexpr int kGridRows = 11;
constexpr ColorRole kGridListRole = ColorRole::TableEntry;
constexpr int kPageStep = kGridRows - 1;

int FieldColumn(int field) { return field == 1 ? 9 : 25 + 4 * (field - 2); }

void DrawGridFrame() {
    SetColorRole(ColorRole::Table);
    std::string top = std::string("╔"_cp) + std::string(kLabelWidth, "═"_cp[0]) + std::string("╦"_cp);
    std::string middle = std::string("║"_cp) + std::string(kLabelWidth, ' ') + std::string("║"_cp);
    std::string bottom = std::string("╚"_cp) + std::string(kLabelWidth, "═"_cp[0]) + std::string("╩"_cp);
    for (int i = 0; i < kPrinterTableCells - 1; ++i) {
        top += "═══╤"_cp;
        middle += "   │"_cp;
        bottom += "═══╧"_cp;
    }
    top += "═══╗"_cp;
    middle += "   ║"_cp;
    bottom += "═══╝"_cp;
    WriteAt(7, 8, top);
    for (int row = kGridTop; row < kGridTop + kGridRows; ++row) WriteAt(row, 8, middle);
    WriteAt(kGridTop + kGridRows, 8, bottom);
}

void GridKeyBars() {
    const bool colour = settings.ColorDisplay;
    const int fg = colour ? 15 : 7, bg = colour ? 1 : 0, hfg = colour ? 7 : 0, hbg = colour ? 4 : 7;
    ShowKeyBarAt(22, 5, fg, bg, hfg, hbg,
                 "Feld { \x1a \x1b }           Satz { \x18 \x19 PgUp PgDn Home End }" + std::string(11, ' ') +
                     "Ende { ESC }");
    // No new rows here: nine blanks stand where the browser shows "Neu  { F2 }".
    ShowKeyBarAt(24, 5, fg, bg, hfg, hbg,
                 "Edit { ENTER }         " + std::string(9, ' ') + std::string("       Löschen { DEL }"_cp));
}

struct Grid {
    PrinterCodeTable& table;
    int record = 1;     // current record
    int field = 2;      // current field, never 1
    int pageStart = 1;  // record shown in the top row
};

int RowOf(const Grid& g, int record) { return kGridTop + record - g.pageStart; }
bool Visible(const Grid& g, int record) {
    return record >= g.pageStart && record < g.pageStart + kGridRows && record <= g.table.count;
}

void WriteCell(const Grid& g, int record, int field, ColorRole role) {
    if (record < 1 || !Visible(g, record)) return;
    SetColorRole(role);
    WriteAt(RowOf(g, record), FieldColumn(field),
            g.table.records[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)]);
}

void DrawPage(const Grid& g) {
    SetColorRole(kGridListRole);
    const auto& blank = g.table.records[0];
    for (int i = 0; i < kGridRows; ++i) {
        const int record = g.pageStart + i;
        const auto& fields = record <= g.table.count ? g.table.records[static_cast<std::size_t>(record)] : blank;
        for (int f = 1; f <= kFields; ++f) WriteAt(kGridTop + i, FieldColumn(f), fields[static_cast<std::size_t>(f)]);
    }
}

void EditCell(Grid& g) {
    std::string& stored = g.table.records[static_cast<std::size_t>(g.record)][static_cast<std::size_t>(g.field)];
    for (;;) {
        SetColorRole(kGridListRole);
        const FieldResult field = EditField(RowOf(g, g.record), FieldColumn(g.field), 3, stored, InputType::Digits,
                                            "", KeyList({kKeyEnter, kKeyEsc}));
        if (field.exitKey == 2) return;
        const std::string& typed = field.text;
        // Blank empties the cell; a value that cannot be a byte of the file is typed again.
        if (CellValueAllowed(typed)) {
            stored = typed;
            return;
        }
        Beep();
    }
}

void CodeGrid(PrinterCodeTable& table) {
    Grid g{table};
    GridKeyBars();
    DrawPage(g);
    int prevRecord = g.record, prevField = g.field;
    const std::string keys = KeyList({kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyPgUp, kKeyPgDn, kKeyEnter,
                                      kKeyF2, kKeyEsc, kKeyDel, kKeyHome, kKeyEnd});
    for (;;) {
        if (table.count > 0) {
            WriteCell(g, prevRecord, prevField, kGridListRole);
            WriteCell(g, g.record, g.field, ColorRole::Accent);
        }
        DrawHeaderBar(20, 8, 65, "", "",
                      "Satz:" + std::to_string(g.record) + "\xfe" + std::to_string(table.count) + "\xfe");
        const int key = table.count == 0 ? (GetKey() == kKeyEsc ? kKeyEsc : kKeyF2) : ChooseKeyCode(keys);
        prevRecord = g.record;
        prevField = g.field;
        const int startPage = g.pageStart;
        switch (key) {
            case kKeyLeft: --g.field; break;
            case kKeyRight: ++g.field; break;
            case kKeyUp: g.record = std::max(1, g.record - 1); break;
            case kKeyDown: g.record = std::min(table.count, g.record + 1); break;
            case kKeyPgUp:
                g.record = std::max(1, g.record - kPageStep);
                g.pageStart = g.record;
                break;
            case kKeyPgDn:
                if (g.record + kPageStep <= table.count) {
                    g.record += kPageStep;
                    g.pageStart = g.record;
                } else {
                    // Past the end: the last page, the last record current.
                    g.record = table.count;
                    g.pageStart = std::max(1, table.count - kGridRows + 1);
                }
                break;
            case kKeyEnter: EditCell(g); break;
            case kKeyF2: Beep(); break;
            case kKeyEsc: return;
            case kKeyDel:
                for (int f = 2; f <= kFields; ++f)
                    table.records[static_cast<std::size_t>(g.record)][static_cast<std::size_t>(f)] = kEmptyCell;
                DrawPage(g);
                break;
            case kKeyHome:
                g.record = 1;
                g.pageStart = 1;
                break;
            case kKeyEnd:
                g.record = table.count;
                g.pageStart = std::max(1, table.count - kGridRows + 1);
                g.field = 2;
                break;
            default: break;
        }
        if (g.field < 1) g.field = kFields;
        if (g.field > kFields || g.field == 1) g.field = 2;
        if (g.record < g.pageStart) g.pageStart = g.record;
        if (g.record >= g.pageStart + kGridRows) g.pageStart = g.record - kGridRows + 1;
        if (g.pageStart != startPage || key == 5 || key == 6 || key == 11 || key == 12) {
            DrawPage(g);
            prevRecord = g.record;
            prevField = g.field;
        }
    }
}

}  // namespace

namespace {

// What the editor changes in the printer settings, to put back when it is cancelled.
struct PrinterProperties {
    int model = 0;
    std::string name;
    int charset = 0, nlq = 0, pins = 0, graphicFrames = 0;
    bool largeLettering = false;
    bool operator==(const PrinterProperties&) const = default;
};

PrinterProperties CurrentProperties() {
    return {settings.PrinterModel, TrimRight(settings.PrinterName), settings.PrinterCharset, settings.PrinterNLQ,
            settings.PrinterPins, settings.PrinterGraphicFrames, settings.LargeLetteringPossible};
}

void RestoreProperties(const PrinterProperties& p) {
    settings.PrinterModel = p.model;
    settings.PrinterName = p.name;
    settings.PrinterCharset = p.charset;
    settings.PrinterNLQ = p.nlq;
    settings.PrinterPins = p.pins;
    settings.PrinterGraphicFrames = p.graphicFrames;
    settings.LargeLetteringPossible = p.largeLettering;
}

struct PrinterEditing {
    PrinterCodeTable table;
    PrinterCodeTable loadedTable;
    PrinterProperties loaded;
    EditingLoad load;
    bool Unsaved() const { return table.records != loadedTable.records || CurrentProperties() != loaded; }
};

enum class Leaving { BackToGrid, Saved, KeptOldFile };

// Writes what changed and selects the user printer. Declining to lose what the load left
// out keeps the old file, as cancelling would.
Leaving SaveAndSelect(PrinterEditing& e) {
    if (e.Unsaved()) {
        if (!ConfirmSaveDespiteLosses(e.load, "Steuercodes nach dem " + std::to_string(kPrinterTableMaxRecords) +
                                                  ". gehen verloren"))
            return Leaving::KeptOldFile;
        if (SavePrinterDefinition(e.table, &e.load.stamp) != 0) return Leaving::BackToGrid;
    }
    settings.PrinterModel = 9;
    if (PrinterEditorHooks().loadSettingsFiles) PrinterEditorHooks().loadSettingsFiles(2);
    // The printer chosen here is a setting like those of the configuration dialogs.
    if (EditorMenuHooks().saveSettings) EditorMenuHooks().saveSettings();
    return Leaving::Saved;
}

}  // namespace

void PrinterDefinitionEditor() {
    const PrinterProperties before = CurrentProperties();
    const ColorRole startRole = CurrentColorRole();
    DrawHeader("D R U C K E R D E F I N I T I O N");
    ClearWorkArea();
    DrawKeyPanel();
    PrinterEditing e;
    // Cancelled, left unsaved or ended by F10 without saving: only what this editor
    // changed goes back, not every unsaved setting of the session.
    bool saved = false;
    struct Undo {
        const PrinterProperties& before;
        const bool& saved;
        ~Undo() {
            if (!saved) RestoreProperties(before);
        }
    } undo{before, saved};
    if (!LoadPrinterTable(e.table, &e.load)) {
        SetColorRole(startRole);
        return;
    }
    e.loadedTable = e.table;
    e.loaded = CurrentProperties();
    bool inGrid = false;
    const auto leave = [&] {
        const Leaving result = SaveAndSelect(e);
        saved = result == Leaving::Saved;
        // Before the program end writes the settings, which comes next after F10.
        if (result == Leaving::KeptOldFile) RestoreProperties(before);
        return result != Leaving::BackToGrid;
    };
    const OpenEditorScope open(
        kFileName, [&] { return inGrid && e.Unsaved(); }, leave, [&] { RestoreProperties(before); });
    runState.HelpContext = HelpPages::PrinterProperties;
    if (PropertyDialog()) {
        // Only the header and the frame: the work area and key panel keep their colours.
        DrawHeader("S T E U E R C O D E S  - " + settings.PrinterName);
        DrawGridFrame();
        runState.HelpContext = HelpPages::PrinterCodes;
        inGrid = true;
        BrowseUntilSaved([&] { CodeGrid(e.table); }, [&] { return e.Unsaved(); },
                         leave);
    }
    SetColorRole(startRole);
}

}  // namespace zelo
