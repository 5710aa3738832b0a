#include <gtest/gtest.h>

#include "base/items.h"

namespace zelo {
namespace {

std::vector<std::string> AllItems(std::string_view bytes) {
    ItemReader reader(bytes);
    std::vector<std::string> items;
    while (auto item = reader.Next()) items.push_back(*item);
    return items;
}

TEST(ItemReader, ReadsQuotedAndUnquotedItemsOverBothLineEnds) {
    using V = std::vector<std::string>;
    struct Case {
        const char* bytes;
        V items;
    } cases[] = {
        {"\"a\",\"b\"\r\n\"c\"\r\n", V{"a", "b", "c"}},
        {"\"a\"\n\"b\"\n", V{"a", "b"}},
        {"  12 , x y  \r\n-3\n", V{"12", "x y", "-3"}},
        {"\"with, comma\"\r\n", V{"with, comma"}},
        {"\"open\r\n\"next\"\r\n", V{"open", "next"}},
        {"\"\"\r\n\"\"\r\n", V{"", ""}},
        {"\"a\"junk,\"b\"", V{"a", "b"}},
        {"\"last\"", V{"last"}},
        {"\"x\"\r\n\x1a\"ignored\"", V{"x"}},
        {"", V{}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllItems(c.bytes), c.items) << c.bytes;
}

TEST(ItemReader, WritesQuotedLinesWithCrLf) { EXPECT_EQ(QuotedLine("LPT1:"), "\"LPT1:\"\r\n"); }

TEST(ItemReader, EveryItemReadFromAFileIsWrittenSoThatItReadsBack) {
    // Items of hand-made files, unquoted ones with a quote among them.
    const char* files[] = {
        "Sag \"Hallo\",x\"\r\n",
        "5\"-Diskette\r\n",
        "\"with, comma\",  blanks  \r\n\"\"\r\n",
        "a\"b\"c\n\" lead\"\r\n",
    };
    for (const char* file : files) {
        const std::vector<std::string> items = AllItems(file);
        std::string written;
        for (const std::string& item : items) written += ItemLine(item);
        EXPECT_EQ(AllItems(written), items) << file;
    }
    EXPECT_EQ(ItemLine("LPT1:"), QuotedLine("LPT1:"));  // the usual form stays
    // No form reads back: the quote gives way.
    EXPECT_EQ(ItemLine("\"a, b\""), "\"'a, b'\"\r\n");
}

}  // namespace
}  // namespace zelo
