// The regions whose holiday files ship with the program: the hand-kept ones (FEIERTAG.BY,
// FEIERTAG.AT, FEIERTAG.CH-ZH, ...) and those of every country in holidays/world/, listed in
// its index LAENDER.TXT; their codes and written-out names, where an installed program finds
// the files, and the copy of one into the working directory's FEIERTAG.DAT. An English run
// copies from the English set, holidays/en/ (the same files with the holidays' names in
// English), and shows the regions' English names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

// World: a file of holidays/world/, named in the index.
enum class HolidayCountry { Germany, Austria, Switzerland, World };

struct HolidayRegion {
    std::string_view code;  // the file name's extension: BY, AT, CH-ZH, FR, US-CA, DE-BY-A
    std::string_view name;  // CP437, as a menu shows it
    HolidayCountry country;
    std::string_view alpha3 = {};       // of a country of the index: FRA
    std::string_view englishName = {};  // of an entry of the index
};

// The 16 German states, Austria and the 26 Swiss cantons, each country in its usual order.
std::span<const HolidayRegion> HolidayRegions();
// The names as the screens show them, in the language of the run (CP437).
std::string_view CountryName(HolidayCountry country);
std::string_view RegionName(const HolidayRegion& region);

// A line of the index: code, three-letter code (countries only), German and English name.
struct RegionIndexEntry {
    std::string code;
    std::string alpha3;
    std::string name;
    std::string englishName;
};
struct RegionIndex {
    std::vector<RegionIndexEntry> entries;
    int damagedLines = 0;  // lines that were no entry, skipped
    bool cut = false;      // the closing "ENDE" is missing
};
// Reads the index's bytes: lines of four quoted items, comment lines starting with "#",
// "ENDE" at the end. A state (US-CA) or region (DE-BY-A) counts only after its country.
RegionIndex ReadRegionIndex(std::string_view bytes);
// It names each region in German and in English (the English set has its own copy, with
// English names in both columns).
inline constexpr std::string_view RegionIndexFile = "holidays/world/LAENDER.TXT";

// Every entry of the installed index, in its order, read once on first use (empty when it is
// not installed). Germany's states, Austria and the cantons are in it too, under DE-BY, AT,
// CH-ZH; FindHolidayRegion gives the hand-kept region for those.
std::span<const HolidayRegion> WorldHolidayRegions();
// True when the index is installed, without reading it.
bool WorldRegionIndexInstalled();
// The code of the country or state a code belongs to ("US" of "US-CA", "DE-BY" of "DE-BY-A");
// "" for a country.
std::string_view ParentRegionCode(std::string_view code);

// The region of a code as a user types it, in any case: BY (the German states' short forms
// come first), DE-BY, AT, CH-ZH; then the ISO 3166 codes of the index, FR, US-CA, and every
// country by its three-letter code, FRA, BEL (Belgium, whose BE is Berlin's). nullptr for an
// unknown code.
const HolidayRegion* FindHolidayRegion(std::string_view code);
// For a message about an unknown code (UTF-8): which codes there are.
std::string_view KnownRegionCodesHint();

// The installed world file of an ISO 3166 code that no hand-kept file answers (FR, US-CA),
// found without reading the region index; empty where only the full lookup can tell.
std::string WorldHolidayFileByCode(std::string_view code);

// Path of the shipped file of a region, or "" when it is not installed.
std::string ShippedHolidayFile(const HolidayRegion& region);

// Copies the shipped file of a region to FEIERTAG.DAT in the working directory. By default
// only where there is none: one that appeared meanwhile (another instance) is kept and gives
// 58. With replaceShipped an unchanged shipped file is replaced too, but a file the user has
// edited is kept and gives ErrHolidayFileEdited. Returns 0 or the error number (53 when the
// shipped file is missing).
inline constexpr int ErrHolidayFileEdited = 1002;
int InstallHolidayFile(const HolidayRegion& region, bool replaceShipped = false);

}  // namespace zelo
