// The pictures of a PDF page, read back by another program (poppler's pdfimages): every dot
// of the printed commands, whatever code the picture is stored in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "render/page_output.h"

namespace zelo::render {
namespace {

using namespace std::string_literals;
using Bitmap = std::vector<std::vector<bool>>;  // rows of dots

// A 24-needle printout of the bitmap at 360 by 180 dots per inch, 24 rows a line: one
// picture on one grid, dot for dot the bitmap.
std::string StreamOf(const Bitmap& dots) {
    const int width = static_cast<int>(dots[0].size());
    std::string stream = "\x1b@"s;
    for (std::size_t top = 0; top < dots.size(); top += 24) {
        stream += "\x1b*\x28"s + char(width & 0xff) + char(width >> 8);
        for (int x = 0; x < width; ++x)
            for (int byte = 0; byte < 3; ++byte) {
                unsigned bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const std::size_t y = top + byte * 8 + bit;
                    if (y < dots.size() && dots[y][x]) bits |= 0x80u >> bit;
                }
                stream += static_cast<char>(bits);
            }
        stream += "\r\x1bJ\x18";
    }
    return stream;
}

struct Extracted {
    std::string list;  // pdfimages -list
    Bitmap dots;       // the page's one picture
};

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        pclose(p);
    }
    return text;
}

Extracted PictureOf(const std::string& pdf) {
    char name[] = "/tmp/zelo-pictures-XXXXXX";
    Extracted result;
    if (!mkdtemp(name)) return result;
    const std::filesystem::path dir = name;
    std::ofstream(dir / "seite.pdf", std::ios::binary) << pdf;
    result.list = Output("pdfimages -list " + (dir / "seite.pdf").string() + " 2>&1");
    Output("pdfimages " + (dir / "seite.pdf").string() + " " + (dir / "bild").string() + " 2>&1");
    std::ifstream in(dir / "bild-000.pbm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0;
    if (in >> magic >> width >> height && magic == "P4" && in.get() == '\n') {
        const std::string bits((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int rowBytes = (width + 7) / 8;
        if (bits.size() >= static_cast<std::size_t>(rowBytes) * height)
            for (int y = 0; y < height; ++y) {
                std::vector<bool> row(width);
                for (int x = 0; x < width; ++x) row[x] = (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                result.dots.push_back(row);
            }
    }
    std::filesystem::remove_all(dir);
    return result;
}

// Rows with one run of each length, both colours first, each after a blank row so that the
// run is coded by its length; then the same rows one under another, each coded by the one
// above.
Bitmap RunsOfEveryLength(int width) {
    std::vector<int> lengths;
    for (int n = 1; n < 130; ++n) lengths.push_back(n);
    for (int m = 192; m < width; m += 64)
        for (int d : {-1, 0, 1}) lengths.push_back(m + d);
    for (int n : {1791, 1792, 2559, 2560, 2561, 2623, 2624, 2625, width - 1}) lengths.push_back(n);
    Bitmap dots;
    for (bool blankBetween : {true, false})
        for (bool blackFirst : {false, true})
            for (int n : lengths) {
                if (blankBetween) dots.emplace_back(width, false);
                std::vector<bool> row(width, !blackFirst);
                for (int x = 0; x < n; ++x) row[x] = blackFirst;
                dots.push_back(row);
            }
    return dots;
}

// Strokes that lean by up to five dots a row, start and stop, and cross: every way a row
// follows the one above.
Bitmap Strokes(int width, int height) {
    Bitmap dots(height, std::vector<bool>(width, false));
    for (int slope = -5; slope <= 5; ++slope)
        for (int y = 0; y < height; ++y) {
            const int x = 200 * (slope + 6) + slope * (y % 40) + (slope < 0 ? 200 : 0);
            if (y % 50 > 40) continue;
            for (int w = 0; w < 1 + (slope & 3); ++w)
                if (x + w >= 0 && x + w < width) dots[y][x + w] = true;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 7 + y / 5) % 9 == 0 && x > width / 2 && x < width / 2 + 200) dots[y][x] = true;
    return dots;
}

Bitmap Noise(int width, int height, double density, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution dot(density);
    Bitmap dots(height, std::vector<bool>(width, false));
    for (auto& row : dots)
        for (std::size_t x = 0; x < row.size(); ++x) row[x] = dot(random);
    return dots;
}

TEST(PdfPictures, PopplerReadsBackEveryDotOfThePicture) {
    if (::access("/usr/bin/pdfimages", X_OK) != 0) GTEST_SKIP() << "poppler-utils is not installed";
    const struct {
        const char* name;
        Bitmap dots;
        bool faxCode;  // stored in the fax code, being short; else in cairo's own
    } cases[] = {
        {"runs of every length", RunsOfEveryLength(2880), true},
        {"strokes", Strokes(2880, 300), true},
        {"sparse dots, 37 columns", Noise(37, 48, 0.03, 1), false},
        {"sparse dots, a full line", Noise(2880, 96, 0.002, 2), true},
        {"one dot in the last column",
         [] {
             Bitmap b(24, std::vector<bool>(1001, false));
             b[23][1000] = true;
             return b;
         }(),
         true},
        {"all ink", Bitmap(48, std::vector<bool>(333, true)), true},
        {"noise, as dense as it gets", Noise(500, 72, 0.5, 3), false},
    };
    for (const auto& c : cases) {
        const Extracted picture = PictureOf(StreamToPdf(StreamOf(c.dots), PrinterOptions{}));
        EXPECT_EQ(picture.list.find(" ccitt ") != std::string::npos, c.faxCode) << c.name << "\n" << picture.list;
        ASSERT_EQ(picture.dots.size(), c.dots.size() + (24 - c.dots.size() % 24) % 24) << c.name;
        int wrong = 0;
        for (std::size_t y = 0; y < picture.dots.size(); ++y) {
            ASSERT_EQ(picture.dots[y].size(), c.dots[0].size()) << c.name;
            for (std::size_t x = 0; x < picture.dots[y].size(); ++x) {
                const bool want = y < c.dots.size() && c.dots[y][x];
                if (picture.dots[y][x] != want && wrong++ < 3)
                    ADD_FAILURE() << c.name << ": dot " << x << "," << y << " is " << picture.dots[y][x];
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

}  // namespace
}  // namespace zelo::render
