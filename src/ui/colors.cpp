/*
 * Turns a role into a colour pair for the display in use and passes it to the video layer. Both
 * the selection and the attribute byte take their pair from ShownColors, so they agree. SetColors
 * changes the video colours but not the remembered role, so CurrentColorRole still reports the
 * role selected last.
 */
#include "ui/colors.h"

#include "base/settings.h"
#include "ui/video.h"

namespace zelo {

namespace {

struct RoleColors {
    int fg, bg, monoFg, monoBg;
};

constexpr RoleColors Roles[24] = {
    {14, 1, 7, 0}, {4, 7, 0, 7},   {14, 0, 15, 0}, {14, 1, 15, 0}, {3, 4, 1, 0},   {7, 4, 0, 7},
    {15, 0, 7, 0}, {4, 7, 0, 7},   {0, 7, 0, 7},   {0, 7, 0, 7},   {0, 7, 0, 7},   {15, 1, 7, 0},
    {7, 4, 0, 7},  {4, 7, 0, 7},   {7, 0, 7, 0},   {15, 1, 1, 0},  {0, 7, 0, 7},   {14, 1, 7, 0},
    {0, 7, 0, 7},  {14, 0, 15, 0}, {4, 3, 0, 7},   {10, 0, 15, 0}, {14, 3, 15, 0}, {0, 3, 7, 0},
};

ColorRole currentColorRole = ColorRole::Normal;
bool cursorVisible = false;

// Foreground and background of a role on the display in use.
RoleColors ShownColors(ColorRole role) {
    const int number = static_cast<int>(role);
    // A role can be cast from any integer, so the range is checked before the table is indexed.
    const RoleColors c = (number >= 0 && number < 24) ? Roles[number] : RoleColors{0, 0, 0, 0};
    if (settings.colorDisplay) return {c.fg, c.bg, 0, 0};
    // Underline (fg 1) exists only on a monochrome adapter; on a colour one it is blue.
    const int fg = (settings.videoAdapter == 1 && c.monoFg == 1) ? 7 : c.monoFg;
    return {fg, c.monoBg, 0, 0};
}

}  // namespace

ColorRole SetColorRole(ColorRole role) {
    currentColorRole = role;
    const RoleColors c = ShownColors(role);
    Video().SetColors(c.fg, c.bg);
    return role;
}

std::uint8_t ColorRoleAttribute(ColorRole role) {
    const RoleColors c = ShownColors(role);
    // Foreground goes to bits 0-3, background to bits 4-6, and bit 7 stays clear: TitleLine in
    // colour (7 on 4) gives 0x47.
    return static_cast<std::uint8_t>((c.fg & 0x0F) | ((c.bg & 0x07) << 4));
}

ColorRole CurrentColorRole() { return currentColorRole; }

void SetCursor(bool visible) {
    Video().cursorVisible = visible;
    cursorVisible = visible;
}

bool CursorVisible() { return cursorVisible; }

void SetColors(int fg, int bg) { Video().SetColors(fg, bg); }

}  // namespace zelo
