// The printer definition editor: the properties of the user-defined printer in a small
// dialog, then its control sequences in a grid of byte cells; leaving the grid writes
// DRUDEF.DAT and selects the user printer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/data_file_editing.h"

namespace zelo {

void PrinterDefinitionEditor();

// Code table: records 1..count, each the function label (field 1, 15 characters) and
// twelve byte cells (fields 2..13): the decimal value right-aligned in three characters,
// or three blanks. A sequence runs from field 2 up to the first empty cell.
inline constexpr int PrinterTableMaxRecords = 29;
inline constexpr int PrinterTableCells = 12;
struct PrinterCodeTable {
    int count = 0;
    // records[0] holds the templates; fields indexed 1..13.
    std::vector<std::array<std::string, 14>> records;
};

// 25 labelled rows with empty cells.
PrinterCodeTable EmptyPrinterTable();
// The table and the printer properties (PrinterName, PrinterCharset, PrinterNLQ,
// PrinterPins, PrinterGraphicFrames) from the bytes of DRUDEF.DAT; false, with the empty
// table and properties, for a file without a name or without the four numbers.
// Sequences beyond the table, and values too long for the name field or the twelve
// cells, are noted in *load.
bool ParsePrinterTable(std::string_view fileBytes, PrinterCodeTable& table, EditingLoad* load = nullptr);
// The sequence of a record: the bytes of its cells up to the first empty one.
std::string RecordSequence(const PrinterCodeTable& table, int record);
// DRUDEF.DAT as written from the properties and the table.
std::string PrinterDefinitionText(const PrinterCodeTable& table);

// Reads DRUDEF.DAT (with the retry message when it is missing) into the table and the
// properties. A missing file gives the empty table, and so does a file that is no
// definition when the user agrees. False when the user gives up on a fault or keeps the
// unusable file: the editor then closes.
bool LoadPrinterTable(PrinterCodeTable& table, EditingLoad* load = nullptr);
// Writes DRUDEF.DAT atomically when it is still the file stamped at loading (no stamp: no
// check), asking when another program changed it and offering a retry on each fault; 0,
// or the error number when the user gave up (nothing written).
int SavePrinterDefinition(const PrinterCodeTable& table, FileStamp* stamp = nullptr);

// Typed cell values that are no byte of a sequence: above 255, and the quote and line-end
// bytes, which the quoted items of the file cannot hold.
bool CellValueAllowed(std::string_view cell);

// Re-reading the settings files belongs to the program frame, above this layer; app
// installs LoadSettingsFiles here (which 0: both files, 2: the printer definition only).
struct PrinterDefinitionEditorHooks {
    void (*loadSettingsFiles)(int which) = nullptr;
};
PrinterDefinitionEditorHooks& PrinterEditorHooks();

}  // namespace zelo
