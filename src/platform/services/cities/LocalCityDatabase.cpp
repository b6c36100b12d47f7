#include "platform/services/cities/LocalCityDatabase.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/WordSearch.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace services {
namespace {

constexpr const char* kDataFolder = "/usr/share/libtimezonemap/ui/";

// The columns of the three tab-separated files.
enum CityColumn {
    Name = 1,
    AsciiName = 2,
    Latitude = 4,
    Longitude = 5,
    Country = 8,
    Region = 10,
    Population = 14,
    Zone = 17
};
constexpr std::size_t kCountryNameColumn = 4;
constexpr std::size_t kRegionNameColumn = 1;

using Row = std::vector<std::string_view>;
using Names = std::unordered_map<std::string, std::string>;

std::string_view takeUpTo(std::string_view& text, char separator)
{
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

/// Leaves out comments, and rows that end before `lastColumn`.
void forEachRow(const char* fileName, std::size_t lastColumn, const std::function<void(const Row&)>& use)
{
    const std::string contents = readFile(std::string(kDataFolder) + fileName).value_or("");
    Row row;
    for (std::string_view rest = contents; !rest.empty(); row.clear()) {
        for (std::string_view line = takeUpTo(rest, '\n'); !line.empty();)
            row.push_back(takeUpTo(line, '\t'));
        if (row.size() > lastColumn && !row.front().starts_with('#'))
            use(row);
    }
}

Names namesByCode(const char* fileName, std::size_t nameColumn)
{
    Names names;
    forEachRow(fileName, nameColumn, [&](const Row& row) { names.emplace(row.front(), row[nameColumn]); });
    return names;
}

double numberIn(std::string_view text)
{
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

struct Place {
    City city;
    std::string asciiName;
    std::string regionName;
    double population;
};

std::vector<Place> readPlaces()
{
    Names countries = namesByCode("countryInfo.txt", kCountryNameColumn);
    Names regions = namesByCode("admin1Codes.txt", kRegionNameColumn);
    std::unordered_map<std::string, int> namesakes;

    std::vector<Place> places;
    forEachRow("cities15000.txt", Zone, [&](const Row& row) {
        const std::string name(row[Name]);
        const std::string country(row[Country]);
        City city{name, name + ", " + countries[country], std::string(row[Zone]), numberIn(row[Latitude]),
                  numberIn(row[Longitude])};
        ++namesakes[city.displayNameIncludingCountry];
        places.push_back({std::move(city), std::string(row[AsciiName]),
                          regions[country + "." + std::string(row[Region])], numberIn(row[Population])});
    });

    for (Place& place : places) {
        std::string& displayName = place.city.displayNameIncludingCountry;
        if (namesakes[displayName] > 1 && !place.regionName.empty())
            displayName.insert(place.city.name.size(), ", " + place.regionName);
    }
    return places;
}

const std::vector<Place>& places()
{
    static const std::vector<Place> all = readPlaces();
    return all;
}

/// The plain spelling comes first in the key, so that it decides the order and "Lodz" finds "Łódź".
struct IndexEntry {
    std::string key;
    const Place* place;
};

const std::vector<IndexEntry>& searchIndex()
{
    static const std::vector<IndexEntry> index = [] {
        std::vector<IndexEntry> entries;
        for (const Place& place : places())
            entries.push_back({WordSearch::key(trimmedOfCharacters(place.asciiName, "'`")) + " " +
                                   WordSearch::key(place.city.displayNameIncludingCountry),
                               &place});
        std::ranges::sort(entries, {}, &IndexEntry::key);
        return entries;
    }();
    return index;
}

} // namespace

std::vector<City> LocalCityDatabase::allCities() const
{
    std::vector<City> cities;
    cities.reserve(searchIndex().size());
    for (const IndexEntry& entry : searchIndex())
        cities.push_back(entry.place->city);
    return cities;
}

std::vector<City> LocalCityDatabase::citiesMatchingName(std::string_view text) const
{
    const WordSearch search(text);
    if (!search.hasWords())
        return allCities();

    std::vector<const IndexEntry*> matches;
    for (const IndexEntry& entry : searchIndex()) {
        if (search.matches(entry.key))
            matches.push_back(&entry);
    }
    std::ranges::stable_sort(matches, std::greater(), [&search](const IndexEntry* entry) {
        return std::pair(search.matchesStartOf(entry->key), entry->place->population);
    });

    std::vector<City> cities;
    cities.reserve(matches.size());
    for (const IndexEntry* entry : matches)
        cities.push_back(entry->place->city);
    return cities;
}

std::optional<City> LocalCityDatabase::defaultCityForTimeZone(const TimeZone& zone) const
{
    const std::string namesake = replacingOccurrences(lastPathComponent(zone.name()), "_", " ");
    const auto rank = [&namesake](const Place& place) {
        return std::pair(place.asciiName.starts_with(namesake), place.population);
    };

    const Place* best = nullptr;
    for (const Place& place : places()) {
        if (place.city.timeZoneName == zone.name() && (!best || rank(place) > rank(*best)))
            best = &place;
    }
    return best ? std::optional(best->city) : std::nullopt;
}

} // namespace services
