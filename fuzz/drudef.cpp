// The printer definition file DRUDEF.DAT: read at start-up into the user printer, applied,
// asked for every printer function; and read by its editor into the code table and
// written back.
#include "editors/printer_definition_editor.h"
#include "formats/printer_definition.h"
#include "fuzz_input.h"
#include "print/large_text.h"
#include "print/printer_codes.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::FreshSettings();
    const PrinterDefinitionRead read = ReadPrinterDefinitionFile(bytes, settings.printerDefs);
    fuzz::Require(read.items >= 0 && read.items <= PrinterDefinitionItemCount);
    if (read.usable) {
        settings.printerModel = 9;
        ApplyPrinterModel();
        for (int code = 0; code <= 100; ++code) PrinterCode(code);
        GraphicHeader(static_cast<int>(size % 4000));
    }

    fuzz::FreshSettings();
    PrinterCodeTable table;
    if (ParsePrinterTable(bytes, table)) {
        fuzz::Require(table.count >= 0 && table.count <= PrinterTableMaxRecords);
        for (int record = 1; record <= table.count; ++record)
            fuzz::Require(RecordSequence(table, record).size() <= PrinterTableCells);
        PrinterDefinitionText(table);
    }
    return 0;
}
