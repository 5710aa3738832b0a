// The regions whose holiday files ship with the program (FEIERTAG.BY, FEIERTAG.AT,
// FEIERTAG.CH-ZH, ...): their codes and written-out names, where an installed program finds
// the files, and the copy of one into the working directory's FEIERTAG.DAT.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelo {

enum class HolidayCountry { Germany, Austria, Switzerland };

struct HolidayRegion {
    std::string_view code;  // the file name's extension: BY, AT, CH-ZH
    std::string_view name;  // CP437, as a menu shows it
    HolidayCountry country;
};

// The 16 German states, Austria and the 26 Swiss cantons, each country in its usual order.
std::span<const HolidayRegion> HolidayRegions();
std::string_view CountryName(HolidayCountry country);

// The region of a code as a user types it (BY, by, DE-BY, AT, CH-ZH, ZH for a canton whose
// abbreviation no German state has); nullptr for an unknown code.
const HolidayRegion* FindHolidayRegion(std::string_view code);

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
