// Start-up: settings defaults, command-line switches, the settings files, the video check.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

// The program's arguments joined by blanks; read again by every (re)start.
void SetCommandTail(std::string tail);
const std::string& CommandTail();

// Applies the switches found as substrings of the upper-cased tail.
void ApplySwitches(std::string_view tail);

// which 0: printer definition and parameter file, 1: parameter file, 2: printer definition.
// Always runs the fallbacks afterwards.
void LoadSettingsFiles(int which);

// 1 colour screen, 2 monochrome screen, 0 none.
int DetectVideo();

// Steps up to the main loop: settings, switches, files, video, start view.
void StartUpSettings();
// The whole start-up sequence; enters the main loop and does not return normally.
void StartUp();

}  // namespace zelo
