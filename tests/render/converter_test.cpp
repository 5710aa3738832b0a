// The converter zelo-pdf as a user calls it on a captured stream.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct ConverterRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
        ::pclose(p);
    }
    return output;
}

// German unless a case asks for another locale, whatever the locale of the test run.
ConverterRun Converter(const std::string& arguments, const std::string& environment = "") {
    ConverterRun run;
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 " + environment +
                                std::string(ZELO_PDF_CONVERTER) + " " + arguments + " 2>&1";
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) run.output.append(buffer, n);
        const int status = ::pclose(p);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelo-pdf-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// Two printouts appended to one capture file, as a file LPT1 collects them.
TEST_F(ConverterTest, CapturedStreamBecomesPdfAndPictures) {
    std::ofstream(At("LPT1"), std::ios::binary) << "\x1b@\x1b"
                                                   "C\x46"
                                                   "Erste Seite\r\n\x1bL\x03"
                                                << std::string("\x00\x00\xff\x00", 4) << "\x0c"
                                                << "\x1b@\x1b"
                                                   "C\x46"
                                                   "Zweite Seite\x1by\r\n\x0c";
    const ConverterRun run = Converter(At("LPT1") + " " + At("druck.pdf") + " --nadeln=9 --png " + At("seiten"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("druck.pdf: 2 Seiten"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 unbekannte Steuerzeichen übersprungen"), std::string::npos) << run.output;
    std::ifstream pdf(At("druck.pdf"), std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    for (const char* page : {"SEITE001.PNG", "SEITE002.PNG"}) {
        std::ifstream png(At("seiten/") + page, std::ios::binary);
        std::string signature(4, '\0');
        png.read(signature.data(), 4);
        EXPECT_EQ(signature, "\x89PNG") << page;
    }
    EXPECT_FALSE(fs::exists(At("seiten/SEITE003.PNG")));
}

TEST_F(ConverterTest, StreamFromStandardInput) {
    std::ofstream(At("strom"), std::ios::binary) << "A\x0c"
                                                    "B";
    const ConverterRun run = Converter("- " + At("rohr.pdf") + " < " + At("strom"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("rohr.pdf: 2 Seiten"), std::string::npos) << run.output;
}

// In words, never with a number of the old system's errors; nothing to print is an error.
TEST_F(ConverterTest, WrongCallsAreExplainedInGerman) {
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"", 2, "Aufruf: zelo-pdf EIN.PRN AUS.PDF"},
        {At("fehlt.prn") + " " + At("aus.pdf"), 1, "zelo-pdf: Datei " + At("fehlt.prn") + " nicht vorhanden"},
        {At("seiten") + " " + At("aus.pdf"), 1, "zelo-pdf: " + At("seiten") + " ist ein Verzeichnis"},
        {At("leer.prn") + " " + At("aus.pdf"), 1, "zelo-pdf: " + At("leer.prn") + " ist leer"},
        {"- " + At("aus.pdf") + " < /dev/null", 1, "zelo-pdf: die Standardeingabe ist leer"},
        {"- " + At("aus.pdf") + " < " + At("seiten"), 1, "zelo-pdf: die Standardeingabe ist nicht lesbar"},
        {At("fehlt.prn") + " " + At("aus.pdf") + " --nadeln 12", 2, "--nadeln 12: nur 9 oder 24"},
        {At("fehlt.prn") + " " + At("aus.pdf") + " --farbe", 2, "unbekannte Angabe --farbe"},
        {At("x") + " " + At("y") + " " + At("z"), 2, "Aufruf:"},
        {At("eins.prn") + " " + At("fehlt/aus.pdf"), 1, "fehlt/aus.pdf: Verzeichnis"},
    };
    std::ofstream(At("leer.prn")) << "";
    std::ofstream(At("eins.prn")) << "A";
    fs::create_directory(At("seiten"));
    for (const auto& c : cases) {
        const ConverterRun run = Converter(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("Fehler"), std::string::npos) << c.arguments << "\n" << run.output;
    }
    EXPECT_FALSE(fs::exists(At("aus.pdf")));
    const ConverterRun version = Converter("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "zelo-pdf 2.20\n");
}

// The usage, the faults and the result line follow the locale and --language (--sprache); the
// German ones stay as they were.
TEST_F(ConverterTest, SpeaksTheLanguageOfTheLocaleOrOfTheOption) {
    std::ofstream(At("zwei.prn"), std::ios::binary) << "A\x0c"
                                                       "B";
    const std::string run = At("zwei.prn") + " " + At("zwei.pdf");
    const std::string missing = At("fehlt.prn") + " " + At("aus.pdf");
    const std::string english = "LANG=en_US.UTF-8 ";
    const struct {
        std::string environment;
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {english, "", 2,
         "Usage: zelo-pdf IN.PRN OUT.PDF [--pins 9|24] [--star] [--png DIRECTORY]\n"
         "  IN.PRN    the printer output (ESC/P), such as a file LPT1; - reads it\n"
         "            from standard input\n"
         "  --pins    9 or 24 pins of the printer (24 if not given)\n"
         "  --star    STAR LC 24-10: line spacing in 1/216 inch as with 9 pins\n"
         "  --png     also every page as a picture DIRECTORY/SEITE001.PNG ...\n"
         "  --version the version number\n"},
        {"LANG=de_DE.UTF-8 ", "", 2,
         "Aufruf: zelo-pdf EIN.PRN AUS.PDF [--nadeln 9|24] [--star] [--png VERZEICHNIS]\n"
         "  EIN.PRN   die Druckausgabe (ESC/P), z. B. eine Datei LPT1; - liest sie\n"
         "            von der Standardeingabe\n"
         "  --nadeln  9 oder 24 Nadeln des Druckers (ohne Angabe 24)\n"
         "  --star    STAR LC 24-10: Zeilenabstand in 1/216 Zoll wie bei 9 Nadeln\n"
         "  --png     zusätzlich jede Seite als Bild VERZEICHNIS/SEITE001.PNG ...\n"
         "  --version die Versionsnummer\n"},
        {english, run, 0, At("zwei.pdf") + ": 2 pages\n"},
        {"", run + " --nadeln 9", 0, At("zwei.pdf") + ": 2 Seiten\n"},
        {"LANG=de_DE.UTF-8 ", run + " --language en", 0, At("zwei.pdf") + ": 2 pages\n"},
        {"LANG=de_DE.UTF-8 LANGUAGE=en:de ", run, 0, At("zwei.pdf") + ": 2 pages\n"},
        {english, run + " --sprache=de", 0, At("zwei.pdf") + ": 2 Seiten\n"},
        {english, missing, 1, "zelo-pdf: File " + At("fehlt.prn") + " not found\n"},
        {english, "- " + At("aus.pdf") + " < /dev/null", 1, "zelo-pdf: standard input is empty\n"},
        {english, missing + " --nadeln 12", 2, "zelo-pdf: --pins 12: only 9 or 24\n"},
        {"", missing + " --pins=12", 2, "zelo-pdf: --nadeln 12: nur 9 oder 24\n"},
        {english, missing + " --colour", 2, "zelo-pdf: unknown argument --colour\nUsage:"},
        {"", missing + " --sprache fr", 2, "zelo-pdf: --sprache \"fr\" unbekannt: erlaubt sind de und en\n"},
        {english, missing + " --language=fr", 2, "zelo-pdf: --language \"fr\" unknown: allowed are de and en\n"},
    };
    for (const auto& c : cases) {
        const ConverterRun converted = Converter(c.arguments, c.environment);
        EXPECT_EQ(converted.exitCode, c.exitCode) << c.environment << c.arguments << "\n" << converted.output;
        EXPECT_EQ(converted.output.substr(0, c.message.size()), c.message) << c.environment << c.arguments;
    }
    EXPECT_FALSE(fs::exists(At("aus.pdf")));
}

// --pins is --nadeln under its English name, in either language: the same pictures, and other
// ones than the printer of the other kind gives.
TEST_F(ConverterTest, PinsAreNeedles) {
    // Line spacing of 96 steps: 96/216 inch on 9 pins, 96/180 on 24.
    std::ofstream(At("zeilen.prn"), std::ios::binary) << "\x1b@A\x1b"
                                                         "3\x60\r\nB\r\nC\x0c";
    int runs = 0;
    const auto picture = [&](const std::string& option, const std::string& environment) {
        const std::string directory = At("bilder" + std::to_string(++runs));
        const ConverterRun run =
            Converter(At("zeilen.prn") + " " + At("zeilen.pdf") + " " + option + " --png " + directory, environment);
        EXPECT_EQ(run.exitCode, 0) << option << "\n" << run.output;
        std::ifstream png(directory + "/SEITE001.PNG", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    };
    const std::string needles = picture("--nadeln 9", "");
    ASSERT_FALSE(needles.empty());
    EXPECT_EQ(picture("--pins 9", ""), needles);
    EXPECT_EQ(picture("--pins=9", "LANG=en_US.UTF-8 "), needles);
    EXPECT_NE(picture("--pins 24", "LANG=en_US.UTF-8 "), needles);
}

// A small stream of long sheets: the PDF has every page, the pictures only those the
// stream's size pays for, and the converter says so.
TEST_F(ConverterTest, PicturesOfAHostileStreamAreBounded) {
    std::string stream =
        "\x1b@\x1b"
        "C\x00\x16"s;  // 22-inch sheets
    for (int i = 0; i < 200; ++i) stream += "A\x0c";
    std::ofstream(At("lang.prn"), std::ios::binary) << stream;
    const ConverterRun run = Converter(At("lang.prn") + " " + At("lang.pdf") + " --png " + At("bilder"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("lang.pdf: 200 Seiten"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("zelo-pdf: nur die ersten 4 von 200 Seiten als Bild: zu viel Papier für eine "
                              "Druckausgabe von 406 Bytes"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(fs::exists(At("bilder/SEITE004.PNG")));
    EXPECT_FALSE(fs::exists(At("bilder/SEITE005.PNG")));
}

// The typefaces come from the files the fonts packages install, found without fontconfig:
// with a configuration that knows no fonts, the PDF still has them, and its text.
TEST_F(ConverterTest, FontsAreOpenedFromTheirFiles) {
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                             "/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf"})
        if (!fs::exists(file)) GTEST_SKIP() << file << " is not installed";
    std::ofstream(At("fc.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    std::ofstream(At("brief.prn"), std::ios::binary) << "\x1b@Entwurf \x1b"
                                                        "E"
                                                        "fett\x1b"
                                                        "F\r\n\x1bx\x01"
                                                        "Brief \x1b"
                                                        "E"
                                                        "fett\r\n\x0c";
    const ConverterRun run = Converter(At("brief.prn") + " " + At("brief.pdf"), "FONTCONFIG_FILE=" + At("fc.conf") + " ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string fonts = CommandOutput("pdffonts " + At("brief.pdf") + " 2>&1");
    for (const char* face : {"+DejaVuSansMono ", "+DejaVuSansMono-Bold ", "+FreeMono ", "+FreeMonoBold "})
        EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
    const std::string text = CommandOutput("pdftotext -layout " + At("brief.pdf") + " - 2>&1");
    EXPECT_NE(text.find("Entwurf fett"), std::string::npos) << text;
    EXPECT_NE(text.find("Brief fett"), std::string::npos) << text;
}

// The PDF goes to its file as it is made and the capture file is not held whole: a large
// capture costs the converter no more memory than a small one.
TEST_F(ConverterTest, MemoryStaysBoundedAtAnyPageCount) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory hides the converter's";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers' own memory hides the converter's";
#endif
#endif
    const auto golden = fs::path(ZELO_TEST_SOURCE_DIR) / "print" / "golden";
    std::ifstream in(golden / "year_fx80_graphic_weeks.prn", std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(page.size(), 50000u);
    {
        std::ofstream capture(At("jahre.prn"), std::ios::binary);
        for (int i = 0; i < 300; ++i) capture << page;  // 24 MB
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(ZELO_PDF_CONVERTER, ZELO_PDF_CONVERTER, At("jahre.prn").c_str(), At("jahre.pdf").c_str(), "--nadeln",
                "9", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LT(usage.ru_maxrss, 16 * 1024) << "KB";
    const std::string info = CommandOutput("pdfinfo " + At("jahre.pdf") + " 2>&1");
    EXPECT_NE(info.find("Pages:           300"), std::string::npos) << info;
    // Only the PDF is left: the temporary file it was written to is renamed.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.path().filename() != "jahre.prn";
    EXPECT_EQ(files, 1);
}

}  // namespace
