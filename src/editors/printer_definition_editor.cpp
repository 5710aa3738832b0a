#include "editors/printer_definition_editor.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/items.h"
#include "base/translation.h"
#include "editors/edit_session.h"
#include "editors/editors.h"
#include "formats/printer_definition.h"
#include "print/printer_codes.h"
#include "ui/data_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

PrinterDefinitionEditorHooks& PrinterEditorHooks() {
    static PrinterDefinitionEditorHooks hooks;
    return hooks;
}

namespace {

constexpr int LabelWidth = 15;
constexpr int Fields = 1 + PrinterTableCells;
const std::string EmptyCell = "   ";
constexpr std::string_view FileName = "DRUDEF.DAT";

// Rows after the 25 functions: labels of rows no printer function uses.
std::string RowLabel(int record) {
    if (record <= static_cast<int>(PrinterFunctions.size()))
        return std::string(Tr(PrinterFunctions[static_cast<std::size_t>(record - 1)].label));
    static constexpr std::string_view ExtraLabels[] = {
        // TRANSLATORS: width free (padded to the label column's 15)
        TrNoop("Zch Monat"),
        // TRANSLATORS: width free (padded to the label column's 15)
        TrNoop("Zch So"),
        // TRANSLATORS: width free (padded to the label column's 15)
        TrNoop("Zch Ft"),
    };
    const int extra = record - static_cast<int>(PrinterFunctions.size()) - 1;
    return PadRight(extra < 3 ? Tr(ExtraLabels[extra]) : "", LabelWidth);
}

std::array<std::string, Fields + 1> TemplateRecord() {
    std::array<std::string, Fields + 1> r;
    r[1] = std::string(LabelWidth, ' ');
    for (int f = 2; f <= Fields; ++f) r[static_cast<std::size_t>(f)] = EmptyCell;
    return r;
}

PrinterCodeTable TableWithRows(int count) {
    PrinterCodeTable t;
    t.count = count;
    t.records.assign(PrinterTableMaxRecords + 1, TemplateRecord());
    for (int r = 1; r <= count; ++r) t.records[static_cast<std::size_t>(r)][1] = RowLabel(r);
    return t;
}

void EmptyProperties() {
    settings.printerName = std::string(LabelWidth, ' ');
    settings.printerNLQ = 0;
    settings.printerCharset = 0;
    settings.printerGraphicFrames = 0;
    settings.printerPins = 0;
}

bool CellEmpty(const std::string& cell) { return TrimBoth(cell).empty(); }

}  // namespace

PrinterCodeTable EmptyPrinterTable() { return TableWithRows(static_cast<int>(PrinterFunctions.size())); }

bool ParsePrinterTable(std::string_view fileBytes, PrinterCodeTable& table, EditingLoad* load) {
    // The name, four numbers and the sequences; the 30th sequence ends the reading.
    static_assert(5 + PrinterTableMaxRecords == PrinterDefinitionFileItems);
    const BoundedText bounded = WholeLinesWithin(fileBytes, PrinterDefinitionMaxBytes);
    std::vector<std::string> items = PrinterDefinitionItems(bounded.text, 5 + PrinterTableMaxRecords + 1);
    const bool leftOut = items.size() > 5 + PrinterTableMaxRecords || bounded.cut;
    if (leftOut) items.pop_back();
    TooLongValues* tooLong = load ? &load->tooLong : nullptr;
    if (load) load->recordsLeftOut = leftOut;
    if (items.size() < 5 || (!items[0].empty() && items[0][0] == ' ')) {
        table = EmptyPrinterTable();
        EmptyProperties();
        return false;
    }
    // The name field of the dialog is 15 characters wide.
    settings.printerName = items[0].substr(0, LabelWidth);
    // TRANSLATORS: width free (in a message, the line has room)
    if (tooLong) tooLong->Note(Tr("Druckername"), items[0], settings.printerName);
    settings.printerCharset = NumericInt(items[1]);
    settings.printerNLQ = NumericInt(items[2]);
    settings.printerPins = NumericInt(items[3]);
    settings.printerGraphicFrames = NumericInt(items[4]);
    table = TableWithRows(static_cast<int>(items.size()) - 5);
    for (int r = 1; r <= table.count; ++r) {
        const std::string& sequence = items[static_cast<std::size_t>(4 + r)];
        const std::size_t bytes = std::min<std::size_t>(sequence.size(), PrinterTableCells);
        for (std::size_t k = 0; k < bytes; ++k)
            table.records[static_cast<std::size_t>(r)][k + 2] =
                PadLeft(std::to_string(static_cast<unsigned char>(sequence[k])), 3);
        if (tooLong) tooLong->Note(RecordName(r), sequence, sequence.substr(0, bytes));
    }
    return true;
}

std::string RecordSequence(const PrinterCodeTable& table, int record) {
    std::string sequence;
    for (int f = 2; f <= Fields; ++f) {
        const std::string& cell = table.records[static_cast<std::size_t>(record)][static_cast<std::size_t>(f)];
        if (CellEmpty(cell)) break;
        const int value = NumericInt(cell);
        if (value < 0 || value > 255) break;  // the cells refuse these; never a wrong byte
        sequence += static_cast<char>(value);
    }
    return sequence;
}

std::string PrinterDefinitionText(const PrinterCodeTable& table) {
    std::string text = QuotedLine(TrimRight(settings.printerName));
    for (int value :
         {settings.printerCharset, settings.printerNLQ, settings.printerPins, settings.printerGraphicFrames})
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
        ShowStatus(Tr(" Daten werden geladen "));
        const int check = TryOpenFile(FileName, FileCheck::Read);
        FileLoad file = LoadFile(std::string(FileName), PrinterDefinitionMaxBytes + 1);
        ShowStatus("");
        result.stamp = file.stamp;
        result.error = file.error;
        if (check == ErrFileNotFound) return true;  // a new definition
        if (check != 0) return false;               // ESC while the fault lasts
        if (file.error == 0) {
            if (ParsePrinterTable(file.bytes, table, &result)) {
                if (result.recordsLeftOut)
                    ShowMessage(Fill(Tr("{ %1 }  nur die ersten %2 Steuercodes werden bearbeitet"),
                                     {FileName, std::to_string(PrinterTableMaxRecords)}),
                                "0");
                TellTooLongValues(result.tooLong, FileName);
                return true;
            }
            // Unusable as a definition: replaced only when the user wants a new one.
            return AskYesNo(
                Fill(Tr("{ %1 }  keine lesbare Druckerdefinition  -  neu beginnen ? { J } { N }"), {FileName}));
        }
        // It opened but could not be read: an empty table must not replace it.
        if (!AskFileRetry(file.error, FileName)) return false;
    }
}

int SavePrinterDefinition(const PrinterCodeTable& table, FileStamp* stamp) {
    ShowStatus(Tr(" Daten werden gespeichert "));
    FileStamp unchecked;
    const int error = SaveEditedFile(std::string(FileName), PrinterDefinitionText(table), stamp ? *stamp : unchecked);
    ShowStatus("");
    return error;
}

namespace {

// ---- Property dialog -------------------------------------------------------------------

constexpr int DialogTop = 9;
constexpr int DialogColumn = 19;
constexpr int ValueColumn = 45;

const std::string_view PropertyLabels[] = {
    TrNoop(" Druckername           "),
    TrNoop(" Zeichensatz IBM/ASCII "),
    TrNoop(" NLQ-Drucker  Ja/Nein  "),
    TrNoop(" Anzahl Nadeln 9/24    "),
};

void DrawDialogBox() {
    SetColorRole(ColorRole::Table);
    WriteAt(DialogTop, DialogColumn, "╔═══════════════════════╤══════════════════╗"_cp);
    for (int i = 0; i < 4; ++i) {
        WriteAt(DialogTop + 1 + 2 * i, DialogColumn, "║                       │                  ║"_cp);
        if (i < 3) WriteAt(DialogTop + 2 + 2 * i, DialogColumn, "╟───────────────────────┼──────────────────╢"_cp);
    }
    WriteAt(DialogTop + 8, DialogColumn, "╚═══════════════════════╧══════════════════╝"_cp);
}

void DrawProperties(int current) {
    for (int i = 0; i < 4; ++i) {
        SetColorRole(i + 1 == current ? ColorRole::Accent : ColorRole::Table);
        WriteAt(DialogTop + 1 + 2 * i, DialogColumn + 1, Tr(PropertyLabels[i]));
    }
    SetColorRole(ColorRole::Table);
    WriteAt(10, ValueColumn, PadRight(settings.printerName, LabelWidth));
    WriteAt(12, ValueColumn, settings.printerCharset == 1 ? "IBM  " : "ASCII");
    WriteAt(14, ValueColumn, settings.printerNLQ == 1 ? Tr("Ja  ") : Tr("Nein"));
    WriteAt(16, ValueColumn, settings.printerPins <= 9 ? " 9" : "24");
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
    const std::string keyBar =
        Fill(Tr("Auswahl { %1 } { %2 } { ENTER }    Ändern { SPACE }     Codes { F2 }    Abbruch { ESC }"_cp),
             {"\x19", "\x18"});
    DrawDialogBox();
    int current = 1;
    for (;;) {
        ShowKeyBar(keyBar);
        DrawProperties(current);
        const int key = ChooseKeyCode(KeyList({KeyDown, KeyUp, ' ', KeyF2, KeyEsc, KeyEnter}));
        switch (key) {
            case KeyDown:
            case KeyEnter: current = current % 4 + 1; break;
            case KeyUp: current = current == 1 ? 4 : current - 1; break;
            case ' ':
                if (current == 1) {
                    ShowKeyBar(Tr("Druckername eingeben                          Fertig { ENTER }"));
                    SetColorRole(ColorRole::Table);
                    settings.printerName =
                        EditField(10, ValueColumn, LabelWidth, PadRight(settings.printerName, LabelWidth),
                                  InputType::Text, NameCharacters(), KeyList({KeyEnter}))
                            .text;
                    current = 2;
                } else if (current == 2) {
                    settings.printerCharset = settings.printerCharset == 1 ? 0 : 1;
                } else if (current == 3) {
                    settings.printerNLQ = settings.printerNLQ == 1 ? 0 : 1;
                } else {
                    settings.printerPins = settings.printerPins <= 9 ? 24 : 9;
                }
                break;
            case KeyF2:
                // A name with a leading blank would make the saved file unreadable here.
                if (TrimBoth(settings.printerName).empty()) {
                    ShowMessage(Tr("{ Eingabe unvollständig }"_cp), "0");
                    break;
                }
                settings.printerName = TrimBoth(settings.printerName);
                if (settings.printerCharset == 1) {
                    settings.printerGraphicFrames = 0;
                } else {
                    settings.printerCharset = 0;
                    settings.printerGraphicFrames = 1;
                }
                return true;
            default: return false;
        }
    }
}

// ---- Code grid -------------------------------------------------------------------------

constexpr int GridTop = 8;
constexpr int GridRowCount = 11;
constexpr ColorRole GridListRole = ColorRole::TableEntry;
constexpr int PageStep = GridRowCount - 1;

int FieldColumn(int field) { return field == 1 ? 9 : 25 + 4 * (field - 2); }

void DrawGridFrame() {
    SetColorRole(ColorRole::Table);
    std::string top = std::string("╔"_cp) + std::string(LabelWidth, "═"_cp[0]) + std::string("╦"_cp);
    std::string middle = std::string("║"_cp) + std::string(LabelWidth, ' ') + std::string("║"_cp);
    std::string bottom = std::string("╚"_cp) + std::string(LabelWidth, "═"_cp[0]) + std::string("╩"_cp);
    for (int i = 0; i < PrinterTableCells - 1; ++i) {
        top += "═══╤"_cp;
        middle += "   │"_cp;
        bottom += "═══╧"_cp;
    }
    top += "═══╗"_cp;
    middle += "   ║"_cp;
    bottom += "═══╝"_cp;
    WriteAt(7, 8, top);
    for (int row = GridTop; row < GridTop + GridRowCount; ++row) WriteAt(row, 8, middle);
    WriteAt(GridTop + GridRowCount, 8, bottom);
}

void GridKeyBars() {
    const bool colour = settings.colorDisplay;
    const int fg = colour ? 15 : 7, bg = colour ? 1 : 0, hfg = colour ? 7 : 0, hbg = colour ? 4 : 7;
    ShowKeyBarAt(22, 5, fg, bg, hfg, hbg, EditorMoveKeys());
    // No new rows here: nine blanks stand where the browser shows "Neu  { F2 }".
    ShowKeyBarAt(24, 5, fg, bg, hfg, hbg,
                 "Edit { ENTER }         " + std::string(9, ' ') + "       " + std::string(Tr("Löschen { DEL }"_cp)));
}

struct Grid {
    PrinterCodeTable& table;
    int record = 1;     // current record
    int field = 2;      // current field, never 1
    int pageStart = 1;  // record shown in the top row
};

int RowOf(const Grid& g, int record) { return GridTop + record - g.pageStart; }
bool Visible(const Grid& g, int record) {
    return record >= g.pageStart && record < g.pageStart + GridRowCount && record <= g.table.count;
}

void WriteCell(const Grid& g, int record, int field, ColorRole role) {
    if (record < 1 || !Visible(g, record)) return;
    SetColorRole(role);
    WriteAt(RowOf(g, record), FieldColumn(field),
            g.table.records[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)]);
}

void DrawPage(const Grid& g) {
    SetColorRole(GridListRole);
    const auto& blank = g.table.records[0];
    for (int i = 0; i < GridRowCount; ++i) {
        const int record = g.pageStart + i;
        const auto& fields = record <= g.table.count ? g.table.records[static_cast<std::size_t>(record)] : blank;
        for (int f = 1; f <= Fields; ++f) WriteAt(GridTop + i, FieldColumn(f), fields[static_cast<std::size_t>(f)]);
    }
}

void EditCell(Grid& g) {
    std::string& stored = g.table.records[static_cast<std::size_t>(g.record)][static_cast<std::size_t>(g.field)];
    for (;;) {
        SetColorRole(GridListRole);
        const FieldResult field = EditField(RowOf(g, g.record), FieldColumn(g.field), 3, stored, InputType::Digits, "",
                                            KeyList({KeyEnter, KeyEsc}));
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
    const std::string keys = KeyList(
        {KeyLeft, KeyRight, KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyEnter, KeyF2, KeyEsc, KeyDel, KeyHome, KeyEnd});
    for (;;) {
        if (table.count > 0) {
            WriteCell(g, prevRecord, prevField, GridListRole);
            WriteCell(g, g.record, g.field, ColorRole::Accent);
        }
        DrawHeaderBar(20, 8, 65, "", "", RecordPosition(g.record, table.count));
        const int key = table.count == 0 ? (GetKey() == KeyEsc ? KeyEsc : KeyF2) : ChooseKeyCode(keys);
        prevRecord = g.record;
        prevField = g.field;
        const int startPage = g.pageStart;
        switch (key) {
            case KeyLeft: --g.field; break;
            case KeyRight: ++g.field; break;
            case KeyUp: g.record = std::max(1, g.record - 1); break;
            case KeyDown: g.record = std::min(table.count, g.record + 1); break;
            case KeyPgUp:
                g.record = std::max(1, g.record - PageStep);
                g.pageStart = g.record;
                break;
            case KeyPgDn:
                if (g.record + PageStep <= table.count) {
                    g.record += PageStep;
                    g.pageStart = g.record;
                } else {
                    // Past the end: the last page, the last record current.
                    g.record = table.count;
                    g.pageStart = std::max(1, table.count - GridRowCount + 1);
                }
                break;
            case KeyEnter: EditCell(g); break;
            case KeyF2: Beep(); break;
            case KeyEsc: return;
            case KeyDel:
                for (int f = 2; f <= Fields; ++f)
                    table.records[static_cast<std::size_t>(g.record)][static_cast<std::size_t>(f)] = EmptyCell;
                DrawPage(g);
                break;
            case KeyHome:
                g.record = 1;
                g.pageStart = 1;
                break;
            case KeyEnd:
                g.record = table.count;
                g.pageStart = std::max(1, table.count - GridRowCount + 1);
                g.field = 2;
                break;
            default: break;
        }
        if (g.field < 1) g.field = Fields;
        if (g.field > Fields || g.field == 1) g.field = 2;
        if (g.record < g.pageStart) g.pageStart = g.record;
        if (g.record >= g.pageStart + GridRowCount) g.pageStart = g.record - GridRowCount + 1;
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
    return {settings.printerModel, TrimRight(settings.printerName), settings.printerCharset,        settings.printerNLQ,
            settings.printerPins,  settings.printerGraphicFrames,   settings.largeLetteringPossible};
}

void RestoreProperties(const PrinterProperties& p) {
    settings.printerModel = p.model;
    settings.printerName = p.name;
    settings.printerCharset = p.charset;
    settings.printerNLQ = p.nlq;
    settings.printerPins = p.pins;
    settings.printerGraphicFrames = p.graphicFrames;
    settings.largeLetteringPossible = p.largeLettering;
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
        if (!ConfirmSaveDespiteLosses(
                e.load, Fill(Tr("Steuercodes nach dem %1. gehen verloren"), {std::to_string(PrinterTableMaxRecords)})))
            return Leaving::KeptOldFile;
        if (SavePrinterDefinition(e.table, &e.load.stamp) != 0) return Leaving::BackToGrid;
    }
    settings.printerModel = 9;
    if (PrinterEditorHooks().loadSettingsFiles) PrinterEditorHooks().loadSettingsFiles(2);
    // The printer chosen here is a setting like those of the configuration dialogs.
    if (EditorMenuHooks().saveSettings) EditorMenuHooks().saveSettings();
    return Leaving::Saved;
}

}  // namespace

void PrinterDefinitionEditor() {
    const PrinterProperties before = CurrentProperties();
    const ColorRole startRole = CurrentColorRole();
    // TRANSLATORS: width free (centred in the header line)
    DrawHeader(Tr("D R U C K E R D E F I N I T I O N"));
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
        FileName, [&] { return inGrid && e.Unsaved(); }, leave, [&] { RestoreProperties(before); });
    runState.helpContext = HelpPages::PrinterProperties;
    if (PropertyDialog()) {
        // Only the header and the frame: the work area and key panel keep their colours.
        // TRANSLATORS: width free (centred in the header line)
        DrawHeader(Fill(Tr("S T E U E R C O D E S  - %1"), {settings.printerName}));
        DrawGridFrame();
        runState.helpContext = HelpPages::PrinterCodes;
        inGrid = true;
        BrowseUntilSaved([&] { CodeGrid(e.table); }, [&] { return e.Unsaved(); }, leave);
    }
    SetColorRole(startRole);
}

}  // namespace zelo
