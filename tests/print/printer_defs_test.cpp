#include <gtest/gtest.h>

#include "formats/printer_definition.h"

namespace zelo {
namespace {

using namespace std::string_literals;

std::string Lines(int count) {
    std::string file;
    for (int i = 1; i <= count; ++i) file += "\"item" + std::to_string(i) + "\"\r\n";
    return file;
}

TEST(ReadPrinterDefinitionItems, CountsUpToThirtyItems) {
    struct Case {
        int lines, count;
    } cases[] = {{0, 0}, {28, 28}, {29, 29}, {30, 30}, {40, 30}};
    for (const auto& c : cases) {
        PrinterDefs defs{};
        EXPECT_EQ(ReadPrinterDefinitionItems(Lines(c.lines), defs), c.count) << c.lines;
        if (c.count) {
            EXPECT_EQ(defs[c.count], "item" + std::to_string(c.count));
        }
        EXPECT_EQ(defs[0], "");
    }
    PrinterDefs defs{};
    defs[30] = "kept";
    EXPECT_EQ(ReadPrinterDefinitionItems(Lines(29), defs), 29);
    EXPECT_EQ(defs[30], "kept");
}

TEST(ReadPrinterDefinitionItems, ItemIsTheRawBytesBetweenTheQuotes) {
    struct Case {
        std::string file;
        std::vector<std::string> items;
    } cases[] = {
        {"\" 24\"\r\n\"\"\r\n", {" 24", ""}},
        {"   \"\0333,\x05 \x00\"  junk\r\n\"b\"\r\n"s, {"\0333,\x05 \x00"s, "b"}},
        {"\"lf only\"\n\"cr only\"\r\"x\"", {"lf only", "cr only", "x"}},
        {"\"\x1a\"\r\n\x1a\"after end\"\r\n", {"\x1a"}},
        {"\"a\r\nb\"\r\n\"c\"\r\n", {"a\r\nb", "c"}},
        {"\"open to the end\r\n", {"open to the end\r\n"}},
        {"plain, text \r\n\"q\"\r\n", {"plain, text ", "q"}},
        {"\"a\"\r\n\r\n\"c\"\r\n   ", {"a", "", "c"}},
    };
    for (const auto& c : cases) {
        PrinterDefs defs{};
        ASSERT_EQ(ReadPrinterDefinitionItems(c.file, defs), static_cast<int>(c.items.size())) << c.file;
        for (std::size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(defs[i + 1], c.items[i]) << c.file << " item " << i + 1;
    }
}

// The format holds 34 lines (the editor's rows); a longer or huge file is read no further,
// and a definition whose numbers are beyond any range is refused like a short one.
TEST(ReadPrinterDefinitionFile, ReadsAsFarAsTheFormatHoldsAndRefusesNumbersOutOfRange) {
    const std::string huge(PrinterDefinitionMaxBytes * 64, 'x');
    struct Case {
        std::string file;
        int items;
        bool usable, longer;
    } cases[] = {
        {Lines(29), 29, true, false},
        {Lines(34), 30, true, false},
        {Lines(35), 30, true, true},
        {Lines(30) + huge + "\r\n", 30, true, true},
        {Lines(30) + "\"" + huge + "\"\r\n", 30, true, true},
        {"\"Name\"\r\n\" 1\"\r\n\" 0\"\r\n\" 1e400\"\r\n" + Lines(26), 30, false, false},
        {"\"Name\"\r\n\" 0e380\"\r\n" + Lines(28), 30, false, false},
        {Lines(3) + huge + "\r\n" + Lines(30), 3, false, true},  // the cut line is not taken
    };
    for (const auto& c : cases) {
        PrinterDefs defs{};
        const std::string loaded = c.file.substr(0, PrinterDefinitionMaxBytes + 1);
        const PrinterDefinitionRead read = ReadPrinterDefinitionFile(loaded, defs);
        EXPECT_EQ(read.items, c.items) << c.file.substr(0, 60);
        EXPECT_EQ(read.usable, c.usable) << c.file.substr(0, 60);
        EXPECT_EQ(read.longer, c.longer) << c.file.substr(0, 60);
        for (const std::string& slot : defs) EXPECT_LT(slot.size(), 8u);
    }
}

}  // namespace
}  // namespace zelo
