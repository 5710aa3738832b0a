/*
 * Lists the regions a holiday file can be shipped for, finds one by a typed code and installs its
 * file under HolidayFileName. Installing goes from the region to a path and from there to the
 * bytes. An existing file is replaced only on request, and only when its content equals one of the
 * shipped files, so that a user's own changes are kept. Failures come back as error numbers,
 * without a message.
 */
#include "calendar/holiday_regions.h"

#include <unistd.h>
#include <array>
#include <optional>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "calendar/holiday_file.h"

namespace zelo {

namespace {

using enum HolidayCountry;

// Codes stand in upper case because FindHolidayRegion compares them with upper-cased input. Swiss
// codes need the three characters "CH-" in front, which the canton search cuts off. The array size
// must equal the number of rows: a larger one would add entries with an empty code.
constexpr std::array<HolidayRegion, 43> Regions = {{
    {"BW", "Baden-Württemberg"_cp, Germany},
    {"BY", "Bayern", Germany},
    {"BE", "Berlin", Germany},
    {"BB", "Brandenburg", Germany},
    {"HB", "Bremen", Germany},
    {"HH", "Hamburg", Germany},
    {"HE", "Hessen", Germany},
    {"MV", "Mecklenburg-Vorpommern", Germany},
    {"NI", "Niedersachsen", Germany},
    {"NW", "Nordrhein-Westfalen", Germany},
    {"RP", "Rheinland-Pfalz", Germany},
    {"SL", "Saarland", Germany},
    {"SN", "Sachsen", Germany},
    {"ST", "Sachsen-Anhalt", Germany},
    {"SH", "Schleswig-Holstein", Germany},
    {"TH", "Thüringen"_cp, Germany},
    {"AT", "Österreich"_cp, Austria},
    {"CH-ZH", "Zürich"_cp, Switzerland},
    {"CH-BE", "Bern", Switzerland},
    {"CH-LU", "Luzern", Switzerland},
    {"CH-UR", "Uri", Switzerland},
    {"CH-SZ", "Schwyz", Switzerland},
    {"CH-OW", "Obwalden", Switzerland},
    {"CH-NW", "Nidwalden", Switzerland},
    {"CH-GL", "Glarus", Switzerland},
    {"CH-ZG", "Zug", Switzerland},
    {"CH-FR", "Freiburg", Switzerland},
    {"CH-SO", "Solothurn", Switzerland},
    {"CH-BS", "Basel-Stadt", Switzerland},
    {"CH-BL", "Basel-Landschaft", Switzerland},
    {"CH-SH", "Schaffhausen", Switzerland},
    {"CH-AR", "Appenzell Ausserrhoden", Switzerland},
    {"CH-AI", "Appenzell Innerrhoden", Switzerland},
    {"CH-SG", "St. Gallen", Switzerland},
    {"CH-GR", "Graubünden"_cp, Switzerland},
    {"CH-AG", "Aargau", Switzerland},
    {"CH-TG", "Thurgau", Switzerland},
    {"CH-TI", "Tessin", Switzerland},
    {"CH-VD", "Waadt", Switzerland},
    {"CH-VS", "Wallis", Switzerland},
    {"CH-NE", "Neuenburg", Switzerland},
    {"CH-GE", "Genf", Switzerland},
    {"CH-JU", "Jura", Switzerland},
}};

// Gives no value for a region without a readable file. An empty optional equals no string, so in
// the comparison of InstallHolidayFile such a region never counts as a match, not even for an
// empty file.
std::optional<std::string> ReadShipped(const HolidayRegion& region) {
    const std::string path = ShippedHolidayFile(region);
    if (path.empty()) return std::nullopt;
    return ReadFilePrefix(path, MaxHolidayFileBytes);
}

}  // namespace

std::span<const HolidayRegion> HolidayRegions() { return Regions; }

std::string_view CountryName(HolidayCountry country) {
    switch (country) {
        case Germany: return "Deutschland";
        case Austria: return "Österreich"_cp;
        case Switzerland: return "Schweiz";
    }
    return {};
}

// Returns a pointer into the constant table, or null when nothing matches. Case does not matter,
// and the prefix DE- is dropped because the German codes are listed without it: "de-by" becomes
// "BY" and finds Bayern.
const HolidayRegion* FindHolidayRegion(std::string_view code) {
    std::string wanted = UpperAscii(code);
    if (wanted.rfind("DE-", 0) == 0) wanted.erase(0, 3);
    // Full codes go first: "BE" is Berlin and ends here, so Bern needs "CH-BE". "ZH" is no full
    // code and goes on to the cantons.
    for (const HolidayRegion& region : Regions)
        if (region.code == wanted) return &region;
    // A bare canton abbreviation, unless a German state has it too (BE, SH, NW).
    for (const HolidayRegion& region : Regions)
        if (region.country == Switzerland && region.code.substr(3) == wanted) {
            for (const HolidayRegion& state : Regions)
                if (state.code == wanted) return nullptr;
            return &region;
        }
    return nullptr;
}

std::string ShippedHolidayFile(const HolidayRegion& region) {
    const std::string name = "holidays/FEIERTAG." + std::string(region.code);
    const std::string path = FindResourceFile(name);
    return ::access(path.c_str(), R_OK) == 0 ? path : std::string();
}

int InstallHolidayFile(const HolidayRegion& region, bool replaceShipped) {
    int error = 0;
    const std::string path = ShippedHolidayFile(region);
    if (path.empty()) return ErrFileNotFound;
    const std::optional<std::string> bytes = ReadFilePrefix(path, MaxHolidayFileBytes, &error);
    if (!bytes) return error;
    const std::string target(HolidayFileName);
    const FileLoad current = LoadFile(target, MaxHolidayFileBytes);
    // Tested before replaceShipped, so a first installation needs no permission to replace.
    if (current.Missing()) return WriteNewFile(target, *bytes);
    if (!replaceShipped) return ErrFileExists;
    // Bytes that could not be read cannot be compared, so the file stays as it is.
    if (current.error != 0) return current.error;
    bool shipped = false;
    // Compared with the files of all regions, not just the wanted one, so that an installed Bayern
    // file can give way to Berlin. After the first match the || skips further reads.
    for (const HolidayRegion& other : Regions) shipped = shipped || ReadShipped(other) == current.bytes;
    if (!shipped) return ErrHolidayFileEdited;
    // Replaced only if it is still the file just compared.
    return ReplaceFile(target, *bytes, &current.stamp);
}

}  // namespace zelo
