#include "help/info_screen.h"

#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/video.h"

namespace zelo {

namespace {

// "ZELO" in outlined letters, six rows of 26 columns.
constexpr std::string_view Logo[6] = {
    "┌─────┐ ┌───┐ ┌─┐   ┌────┐"_cp, "└──┐ ┌┘ │ ┌─┘ │ │   │ ┌┐ │"_cp, "  ┌┘┌┘  │ └┐  │ │   │ ││ │"_cp,
    " ┌┘┌┘   │ ┌┘  │ │   │ ││ │"_cp, "┌┘ └──┐ │ └─┐ │ └─┐ │ └┘ │"_cp, "└─────┘ └───┘ └───┘ └────┘"_cp,
};
static_assert(Logo[0].size() == 26 && Logo[3].size() == 26 && Logo[5].size() == 26);

}  // namespace

void InfoScreen() {
    const bool colour = settings.colorDisplay;
    SetColors(0, 0);
    Video().Clear();
    if (colour) {
        SetColors(14, 1);
        DrawBox(1, 1, 25, 79, FrameDouble);
    } else {
        SetColors(7, 0);
        DrawBox(1, 1, 25, 79, FrameShade);
    }

    if (colour) SetColors(14, 4);
    else SetColors(15, 0);
    DrawBox(2, 4, 11, 77, FrameBlock);
    for (int i = 0; i < 6; ++i) WriteAt(3 + i, 7, Logo[i]);
    WriteAt(6, 33, " V " + settings.versionText);
    WriteAt(4, 43, Tr("K A L E N D E R P R O G R A M M"));
    WriteAt(9, 5, Repeated("═"_cp, 72));
    SetColorRole(ColorRole::Normal);
}

}  // namespace zelo
