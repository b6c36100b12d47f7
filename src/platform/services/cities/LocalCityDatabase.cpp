#include "platform/services/cities/LocalCityDatabase.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/WordSearch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <tuple>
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

/// A word of a key: where it stands in the key of its entry in the search index. Kept small, as every word of every
/// city has one.
struct WordStart {
    std::uint32_t entry;
    std::uint16_t offset;
    std::uint16_t length;
};

/// Reads the words of one index.
auto wordsOf(const std::vector<IndexEntry>& entries)
{
    return [&entries](const WordStart& start) {
        return std::string_view(entries[start.entry].key).substr(start.offset, start.length);
    };
}

/// Every word of every key in the order of the words, so that a typed word finds the words it begins by bisection
/// instead of a scan of every key.
const std::vector<WordStart>& wordIndex()
{
    static const std::vector<WordStart> words = [] {
        std::vector<WordStart> starts;
        const auto& entries = searchIndex();
        for (std::uint32_t entry = 0; entry < entries.size(); ++entry) {
            const std::string_view key = entries[entry].key;
            for (std::size_t begin = 0; begin < key.size();) {
                const std::size_t end = std::min(key.find(' ', begin), key.size());
                if (end > begin) {
                    starts.push_back(
                        {entry, static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end - begin)});
                }
                begin = end + 1;
            }
        }
        std::ranges::sort(starts, {}, wordsOf(entries));
        return starts;
    }();
    return words;
}

/// The places in the search index of the entries that have a word beginning with each typed word, in index order.
std::vector<std::uint32_t> entriesMatching(const WordSearch& search)
{
    const auto& words = wordIndex();
    const auto wordAt = wordsOf(searchIndex());
    // How many of the typed words each entry has matched so far; an entry counts once for each typed word.
    std::vector<std::uint16_t> found(searchIndex().size(), 0);
    std::uint16_t round = 0;
    for (const std::string& typed : search.words()) {
        const std::string_view prefix = std::string_view(typed).substr(1);
        for (auto word = std::ranges::lower_bound(words, prefix, {}, wordAt);
             word != words.end() && wordAt(*word).starts_with(prefix); ++word) {
            if (found[word->entry] == round)
                found[word->entry] = round + 1;
        }
        ++round;
    }

    std::vector<std::uint32_t> entries;
    for (std::uint32_t entry = 0; entry < found.size(); ++entry) {
        if (found[entry] == round)
            entries.push_back(entry);
    }
    return entries;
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

    struct Match {
        bool beginsName;
        double population;
        std::uint32_t entry;
    };
    const auto& index = searchIndex();
    std::vector<Match> matches;
    for (const std::uint32_t entry : entriesMatching(search))
        matches.push_back({search.matchesStartOf(index[entry].key), index[entry].place->population, entry});
    // Ties keep the order of the names.
    std::ranges::sort(matches, [](const Match& one, const Match& other) {
        return std::tie(other.beginsName, other.population, one.entry) <
               std::tie(one.beginsName, one.population, other.entry);
    });

    std::vector<City> cities;
    cities.reserve(matches.size());
    for (const Match& match : matches)
        cities.push_back(index[match.entry].place->city);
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
