// The configuration menu and its three dialogs: monitor, printer model, paper.
#pragma once

namespace zelo {

void ConfigMenu(int row, int column);
void MonitorMenu(int row, int column);
void PrinterMenu(int row, int column);
void PaperMenu(int row, int column);

}  // namespace zelo
