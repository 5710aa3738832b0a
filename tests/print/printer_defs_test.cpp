#include <gtest/gtest.h>

#include "base/settings.h"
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
        settings = Settings{};
        EXPECT_EQ(ReadPrinterDefinitionItems(Lines(c.lines)), c.count) << c.lines;
        if (c.count) {
            EXPECT_EQ(settings.PrinterDefs[c.count], "item" + std::to_string(c.count));
        }
        EXPECT_EQ(settings.PrinterDefs[0], "");
    }
    settings = Settings{};
    settings.PrinterDefs[30] = "kept";
    EXPECT_EQ(ReadPrinterDefinitionItems(Lines(29)), 29);
    EXPECT_EQ(settings.PrinterDefs[30], "kept");
}

TEST(ReadPrinterDefinitionItems, ItemIsTheRawBytesBetweenTheQuotes) {
    struct Case {
        std::string file;
        std::vector<std::string> items;
    } cases[] = {
        {"\" 24\"\r\n\"\"\r\n", {" 24", ""}},
        {"   \"\x1b" "3,\x05 \x00\"  junk\r\n\"b\"\r\n"s, {"\x1b" "3,\x05 \x00"s, "b"}},
        {"\"lf only\"\n\"cr only\"\r\"x\"", {"lf only", "cr only", "x"}},
        {"\"\x1a\"\r\n\x1a\"after end\"\r\n", {"\x1a"}},
        {"\"a\r\nb\"\r\n\"c\"\r\n", {"a\r\nb", "c"}},
        {"\"open to the end\r\n", {"open to the end\r\n"}},
        {"plain, text \r\n\"q\"\r\n", {"plain, text ", "q"}},
        {"\"a\"\r\n\r\n\"c\"\r\n   ", {"a", "", "c"}},
    };
    for (const auto& c : cases) {
        settings = Settings{};
        ASSERT_EQ(ReadPrinterDefinitionItems(c.file), static_cast<int>(c.items.size())) << c.file;
        for (std::size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(settings.PrinterDefs[i + 1], c.items[i]) << c.file << " item " << i + 1;
    }
}

}  // namespace
}  // namespace zelo
