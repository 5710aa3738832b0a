#include "app/holiday_chooser.h"

#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "calendar/holiday_file.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

bool offered = false;

std::vector<const HolidayRegion*> InstalledRegions(HolidayCountry country) {
    std::vector<const HolidayRegion*> regions;
    for (const HolidayRegion& region : HolidayRegions())
        if (region.country == country && !ShippedHolidayFile(region).empty()) regions.push_back(&region);
    return regions;
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded = " " + std::string(text);
    padded.resize(width, ' ');
    return padded;
}

// States or cantons of one country in two columns; nullptr for ESC.
const HolidayRegion* ChooseRegionOf(HolidayCountry country, const std::vector<const HolidayRegion*>& regions) {
    if (regions.size() == 1) return regions.front();
    std::size_t width = 0;
    for (const HolidayRegion* region : regions) width = std::max(width, region->name.size() + 2);
    MenuTexts entries{""};
    for (const HolidayRegion* region : regions) entries.push_back(Padded(region->name, width));
    const std::string title =
        country == HolidayCountry::Switzerland ? "Feiertage welches Kantons?" : "Feiertage welches Bundeslandes?";
    const int chosen = SelectFromColumns(title, entries, static_cast<int>((regions.size() + 1) / 2));
    return chosen == 0 ? nullptr : regions[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace

const HolidayRegion* ChooseHolidayRegion() {
    struct Offer {
        HolidayCountry country;
        std::vector<const HolidayRegion*> regions;
    };
    std::vector<Offer> offers;
    for (HolidayCountry country : {HolidayCountry::Germany, HolidayCountry::Austria, HolidayCountry::Switzerland}) {
        std::vector<const HolidayRegion*> regions = InstalledRegions(country);
        if (!regions.empty()) offers.push_back({country, std::move(regions)});
    }
    if (offers.empty()) return nullptr;

    const int helpContext = runState.helpContext;
    runState.helpContext = HelpPages::HolidayChooser;
    std::string keyBar = SaveScreenRect(24, 1, 24, 80);
    ShowKeyBar("Feiertagsdatei wählen { ENTER }      ohne Feiertage weiter { ESC }"_cp);
    const HolidayRegion* chosen = nullptr;
    for (;;) {
        std::size_t pick = 0;
        if (offers.size() > 1) {
            constexpr std::size_t Width = 20;
            MenuTexts entries{Padded("Feiertage für"_cp, Width)};
            MenuTexts helps{""};
            for (const Offer& offer : offers) {
                entries.push_back(Padded(CountryName(offer.country), Width));
                helps.push_back(std::to_string(HelpPages::HolidayChooser));
            }
            const int choice = TitledPopupMenu(8, 30, static_cast<int>(offers.size()), entries, helps);
            if (choice == 0) break;
            pick = static_cast<std::size_t>(choice - 1);
        }
        chosen = ChooseRegionOf(offers[pick].country, offers[pick].regions);
        if (chosen != nullptr || offers.size() == 1) break;
    }
    keyBar = RestoreScreenRect(24, 1, 24, 80, keyBar);
    runState.helpContext = helpContext;
    return chosen;
}

void OfferShippedHolidayFile() {
    if (offered) return;
    offered = true;
    if (TryOpenFile(HolidayFileName, FileCheck::SilentRead) != ErrFileNotFound) return;
    const HolidayRegion* region = ChooseHolidayRegion();
    if (region == nullptr) return;
    const int error = InstallHolidayFile(*region);
    // 58: another instance has just written one, which is read instead.
    if (error != 0 && error != ErrFileExists) ShowMessage(FileErrorMessage(error, HolidayFileName), "0");
}

void ResetHolidayFileOffer() { offered = false; }

std::string LandSwitchCode(std::string_view commandTail) {
    const std::string tail = UpperAscii(commandTail);
    const auto start = tail.find("/LAND=");
    if (start == std::string::npos) return {};
    const auto from = start + 6;
    const auto end = tail.find_first_of(" /", from);
    return tail.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string ApplyLandSwitch(std::string_view code) {
    const HolidayRegion* region = FindHolidayRegion(code);
    if (region == nullptr) return "Land { " + std::string(code) + " } unbekannt";
    if (ShippedHolidayFile(*region).empty())
        return std::string("Feiertagsdatei für "_cp) + std::string(region->name) + " nicht installiert";
    const int error = InstallHolidayFile(*region, true);
    if (error == ErrHolidayFileEdited || error == ErrChangedMeanwhile)
        return std::string("{ FEIERTAG.DAT } ist bearbeitet und bleibt;  /LAND= nicht übernommen"_cp);
    return error == 0 ? std::string() : FileErrorMessage(error, HolidayFileName);
}

}  // namespace zelo
