// Test program for the terminal backend: draws a few known cells, then shows the code of
// every key it receives as "Taste <count>: <code>" on row 5 until 'q'. The cursor stands at
// row 7, column 10, so a reader knows an update is complete when the cursor is back there.
// 'b' rings the bell, 'c' shows or hides the cursor, 'p' lists the keys typed ahead of it
// (read without waiting) on row 8, 'r' gives the terminal back until a line end arrives.
// A paste shows its key codes on row 9. The other ways out: '!' aborts, '?' throws an
// exception nobody catches, '#' calls std::terminate, '&' calls exit(3).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "base/cp437.h"
#include "ui/backend.h"
#include "ui/terminal.h"
#include "ui/video.h"

using namespace zelo;

int main() {
    auto terminal = MakeTerminalBackend();
    if (!terminal) {
        std::fputs("no terminal\n", stderr);
        return 2;
    }
    SetBackend(std::move(terminal));

    VideoMemory& video = Video();
    video.SetColors(7, 0);
    video.Clear();
    video.PrintAt(1, 1, "╔═╗"_cp);
    video.PrintAt(2, 1, "║ ║"_cp);
    video.PrintAt(3, 1, "╚═╝"_cp);
    video.PrintAt(4, 1, "Grüße ÄÖÜß"_cp);
    video.SetColors(14, 1);
    video.PrintAt(2, 5, "Farbe");
    video.SetColors(4, 7);
    video.PrintAt(2, 11, "Rot");
    video.SetColors(1, 0);
    video.PrintAt(2, 15, "Blau");
    video.SetColors(15, 0);
    video.PrintAt(2, 20, "Hell");
    video.SetColors(16 + 7, 0);
    video.PrintAt(2, 25, "Blink");
    video.SetColors(0, 7);
    video.PrintAt(2, 31, "Invers");
    video.SetColors(7, 0);
    video.PrintAt(25, 76, "Ende.");  // the last cell too
    video.PrintAt(6, 1, "Farben " + std::to_string(Backend().ColorCount()));
    video.PrintAt(5, 1, "Bereit");
    video.cursorVisible = true;
    video.Locate(7, 10);

    for (int count = 1;; ++count) {
        const int key = Backend().WaitKey();
        if (key == 'q') break;
        if (key == '!') std::abort();
        if (key == '?') throw std::runtime_error("probe");
        if (key == '#') std::terminate();
        if (key == '&') std::exit(3);
        if (key == KeyPaste) {
            std::string text("Eingefügt:"_cp);
            for (int k : Backend().TakePaste()) text += " " + std::to_string(k);
            video.PrintAt(9, 1, text + std::string(30, ' '));
        }
        if (key == 'b') Backend().Beep();
        if (key == 'c') video.cursorVisible = !video.cursorVisible;
        if (key == 'r') {
            RestoreTerminal();
            RestoreTerminal();  // a second call does nothing
            char c = 0;
            while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {}
        }
        if (key == 'p') {
            std::string ahead = "Vorab:";
            for (int k; (k = Backend().PollKey()) >= 0;) ahead += " " + std::to_string(k);
            video.PrintAt(8, 1, ahead + std::string(30, ' '));
        }
        char line[40];
        std::snprintf(line, sizeof line, "Taste %d: %d", count, key);
        video.PrintAt(5, 1, std::string(line) + std::string(20, ' '));
        video.Locate(7, 10);
    }
    SetBackend(nullptr);  // restores the terminal
    return 0;
}
