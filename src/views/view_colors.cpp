#include "views/view_colors.h"

#include "base/settings.h"
#include "ui/colors.h"
#include "ui/video.h"

namespace zelo {

void UseColor(const ViewColor& c) {
    const ColorPair& pair = settings.ColorDisplay == 1 ? c.color : c.mono;
    SetColors(pair.fg, pair.bg);
}

void WriteBracedAt(int row, int column, std::string_view text, const ViewColor& normal,
                   const ViewColor& highlight) {
    UseColor(normal);
    Video().Locate(row, column);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '{' || text[i] == '}') {
            Video().Print(text.substr(start, i - start));
            if (i < text.size()) UseColor(text[i] == '{' ? highlight : normal);
            start = i + 1;
        }
    }
    UseColor(normal);
}

}  // namespace zelo
