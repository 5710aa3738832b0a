/*
 * Clears and redraws the parts the editors share, then the table frame, whose colour role
 * KeepColorRole takes back on return.
 */
#include "editors/editor_screen.h"

#include "ui/toolkit.h"

namespace zelo {

void PrepareEditorScreen(std::string_view title, int row, int column, const std::vector<std::string_view>& headerRows) {
    const KeepColorRole keepRole;
    ClearUpperWorkArea();
    DrawKeyPanel();
    DrawHeader(title);
    SetColorRole(ColorRole::Table);
    for (std::string_view line : headerRows) WriteAt(row++, column, line);
}

}  // namespace zelo
