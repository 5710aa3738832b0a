// The parameter file ZELOPAR.DAT as start-up reads it: the items, the settings taken from
// them, the printer model applied, the payment kinds, and the file written back.
#include "app/param_file.h"
#include "editors/payment_kinds.h"
#include "fuzz_input.h"
#include "print/printer_codes.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::FreshSettings();
    PutSettingsIntoParamList();
    const int items = ReadParamFile(bytes, settings.paramList).items;
    fuzz::Require(items >= 0 && items <= ParamItemCount);
    TakeSettingsFromParamList();
    ApplyPrinterModel();
    fuzz::Require(settings.printerName.size() <= 15);
    for (int kind = 1; kind <= MaxPaymentKinds; ++kind)
        fuzz::Require(PaymentKindCode(settings.paramList, kind).size() == 3);
    PutSettingsIntoParamList();
    const std::string written = ParamFileBytes(settings.paramList);
    std::array<std::string, ParamItemCount> again{};
    fuzz::Require(ReadParamItems(written, again) == ParamItemCount);
    return 0;
}
