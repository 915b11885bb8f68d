#pragma once
// The date conventions of a culture, as far as the game's date texts need
// them: the short date and long time patterns (together the general
// date-and-time pattern) and the AM/PM designators. Patterns use the
// custom-format letters yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m
// ss s tt t; '/', ':', '-' and every other character stand for themselves.
//
// The current culture is a setting of the app (default invariant); it is
// not taken from the C locale, so a machine's locale never changes how
// stored dates read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Culture {
    std::string Name;  // "" for the invariant culture
    std::string ShortDatePattern = "MM/dd/yyyy";
    std::string LongTimePattern = "HH:mm:ss";
    std::string AmDesignator = "AM";
    std::string PmDesignator = "PM";

    std::string GeneralPattern() const { return ShortDatePattern + " " + LongTimePattern; }

    static const Culture& Invariant();
    // "en-US", "en_US", "en_US.UTF-8" (any case); "" and "invariant" give the
    // invariant culture; nullopt for a culture this build does not know.
    static std::optional<Culture> Find(std::string_view name);
    static std::vector<std::string> KnownNames();

    // The device's culture as the environment names it (LC_ALL, then
    // LC_TIME, then LANG); the invariant culture when none is set or this
    // build does not know the one named.
    static Culture FromEnvironment();

    static Culture Current();
    static void SetCurrent(const Culture& culture);
    // False (and the current culture unchanged) for an unknown name.
    static bool SetCurrent(std::string_view name);
};

}  // namespace engine
