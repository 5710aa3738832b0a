#include "app/param_file.h"

#include <algorithm>

#include "base/items.h"
#include "base/numbers.h"
#include "base/settings.h"

namespace zelo {

int ReadParamItems(std::string_view bytes, std::array<std::string, 22>& list) {
    ItemReader reader(bytes);
    int count = 0;
    while (count < kParamItems) {
        auto item = reader.Next();
        if (!item) break;
        list[static_cast<std::size_t>(count++)] = std::move(*item);
    }
    return count;
}

std::string ParamFileBytes(const std::array<std::string, 22>& list) {
    std::string bytes;
    for (const auto& item : list) bytes += ItemLine(item);
    return bytes;
}

void PutSettingsIntoParamList() {
    auto& p = settings.ParamList;
    p[0] = NumberText(settings.MonitorSetting);
    p[1] = NumberText(settings.PrinterModel);
    p[2] = NumberText(settings.PrinterGraphicFrames);
    p[3] = NumberText(settings.PrinterNLQ);
    p[4] = NumberText(settings.PrinterCharset);
    p[5] = NumberText(settings.PrinterPins);
    p[6] = settings.PrinterName;
    p[9] = NumberText(settings.FirstLineOffset);
    p[10] = NumberText(settings.PageLength);
    p[21] = settings.PrinterPort;
}

void TakeSettingsFromParamList() {
    const auto& p = settings.ParamList;
    settings.MonitorSetting = NumericInt(p[0]);
    settings.PrinterModel = NumericInt(p[1]);
    settings.PrinterGraphicFrames = NumericInt(p[2]);
    settings.PrinterNLQ = NumericInt(p[3]);
    settings.PrinterCharset = NumericInt(p[4]);
    settings.PrinterPins = NumericInt(p[5]);
    // A damaged file must not push the name out of the status panel or make a printout
    // feed billions of blank lines: the dialogs never store more than these.
    settings.PrinterName = p[6].substr(0, 15);
    settings.FirstLineOffset = std::clamp(NumericInt(p[9]), 0, 98);
    settings.PageLength = NumericInt(p[10]);
    if (settings.PortFromCommandLine == 0) settings.PrinterPort = p[21];
}

}  // namespace zelo
