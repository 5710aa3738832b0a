// A printer chosen but no port to print to: every printout says so, in the same words,
// before it asks anything. The whole program on scripted keys, with the real port layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/functions.h"
#include "print/printer_port.h"
#include "support/program.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;

class MissingPort : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Functions() = DefaultFunctions();
        PortDriver() = SystemPortDriver();
        fs::create_directory("dev");  // no lp devices on any machine the test runs on
        portDeviceDirectory = "dev";
        for (const char* name : {"FEIERTAG.DAT", "FAELLIG.DAT"})
            fs::copy_file(fs::path(ZELO_TEST_DATA) / "sample" / name, name);
        // The EPSON LQ/SQ, which asks for draft or letter quality.
        std::ifstream in(fs::path(ZELO_TEST_DATA) / "sample" / "ZELOPAR.DAT", std::ios::binary);
        std::string param((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        param.replace(param.find("\r\n") + 2, 4, "\" 2\"");
        dir_.Write("ZELOPAR.DAT", param);
    }
    void TearDown() override {
        portDeviceDirectory = "/dev";
        Functions() = DefaultFunctions();
        KeyHooks() = {};
        ScreenTest::TearDown();
    }
    test::WorkDir dir_;
};

TEST_F(MissingPort, EveryPrintoutSaysSoBeforeAskingAnything) {
    const std::string message = "Kein Drucker an LPT1:   LPT1 im Arbeitsverzeichnis und dev/lp0 fehlen";
    struct Case {
        const char* what;
        const char* tail;
        std::vector<int> menuDowns;
        std::vector<std::string> typed;  // each followed by ENTER
        std::vector<int> keys;
    } cases[] = {
        {"yearly F7", "", {}, {}, {KeyF7}},
        {"yearly F8", "", {}, {}, {KeyF8}},
        {"monthly F7", "", {KeyDown}, {}, {KeyF7}},
        {"calculation 1",
         "",
         {KeyDown, KeyDown},
         {"1"
          "24.12.2026"},
         {KeyF7}},
        {"calculation 4",
         "",
         {KeyDown, KeyDown},
         {"4"
          "01.12.2026",
          "31.12.2026"},
         {KeyF7}},
        {"vacation planner", "", {KeyDown, KeyDown, KeyDown}, {"14", "01.01.2027", "31.12.2027"}, {'1', KeyF7}},
        {"payment schedule", "", {KeyDown, KeyDown, KeyDown, KeyDown}, {}, {' ', KeyF7}},
        {"F9 hardcopy", "/HCOPY", {}, {}, {KeyF9}},
    };
    for (const Case& c : cases) {
        for (int key : c.menuDowns) Keys().Type(key);
        if (c.tail[0] == '\0') Keys().Type(KeyEnter);
        for (const std::string& text : c.typed) {
            Keys().Type(text);
            Keys().Type(KeyEnter);
        }
        for (int key : c.keys) Keys().Type(key);
        test::RunProgramWith(c.tail);
        EXPECT_NE(Row(24).find(message), std::string::npos) << c.what << "\n" << Row(24);
        Keys().ClearScript();
    }
}

}  // namespace
}  // namespace zelo
