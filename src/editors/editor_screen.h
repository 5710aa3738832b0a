// The screen the record editors share: upper work area, key panel, sub-header and the
// table header drawn above the browser's rows.
#pragma once

#include <string_view>
#include <vector>

namespace zelo {

// Header rows from (row, column) down in colour role 22; the colour role in force stays.
void PrepareEditorScreen(std::string_view title, int row, int column, const std::vector<std::string_view>& headerRows);

}  // namespace zelo
