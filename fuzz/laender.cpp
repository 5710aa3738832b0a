// The index of the countries, states and regions (holidays/world/LAENDER.TXT): every entry
// it gives has a code of two to three parts whose country came before it, a three-letter
// code only for a country, and names a menu can show.
#include <set>
#include <string>

#include "calendar/holiday_regions.h"
#include "fuzz_input.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RegionIndex index = ReadRegionIndex(fuzz::Bytes(data, size));
    fuzz::Require(index.damagedLines >= 0);
    std::set<std::string> codes;
    for (const RegionIndexEntry& entry : index.entries) {
        const std::string_view parent = ParentRegionCode(entry.code);
        fuzz::Require(entry.code.size() >= 2 && codes.insert(entry.code).second);
        fuzz::Require(parent.empty() || codes.count(std::string(parent)) == 1);
        fuzz::Require(entry.alpha3.empty() || (parent.empty() && entry.alpha3.size() == 3));
        fuzz::Require(!entry.name.empty() && entry.name.size() <= 40 && !entry.englishName.empty());
    }
    return 0;
}
