/*
 * Serves embedded texts and artwork by path, straight from the compiled-in bytes. The constructor
 * indexes the resources and notes which languages have tables; after that both sets stay
 * unchanged, while JSON tables are parsed on demand and kept. A text is looked up first in the
 * environment's replacements, then in the tables from the most specific language to English.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/EmbeddedResources.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Value.h"

#include <mutex>
#include <set>
#include <unordered_map>

namespace foundation {

namespace {

constexpr std::string_view kStringsFolder = "strings/";
constexpr const char* kFallbackLanguage = "en";

} // namespace

struct Bundle::State {
    /// Tables are read on first use; one that does not exist is nothing.
    std::optional<std::string> find(std::string_view key, std::string_view table, const std::string& language)
    {
        // Table "Main" in "de" is sought at "strings/de/Main.json".
        const auto resource =
            resources.find(std::string(kStringsFolder) + language + "/" + std::string(table) + ".json");
        if (resource == resources.end())
            return std::nullopt;

        const std::lock_guard lock(mutex);
        // The key is the view from the index, which outlives this call, not the path string built
        // above.
        const auto [entry, isNew] = tables.try_emplace(resource->first);
        // A table that can't be parsed is kept as an empty value, so it isn't parsed again.
        if (isNew)
            entry->second = Value::fromJson(resource->second).value_or(Value());
        return entry->second[key].asString();
    }

    std::unordered_map<std::string_view, std::string_view> resources;
    /// The languages that have tables.
    std::set<std::string, std::less<>> languages;
    // Guards the parsed tables; the other two members are filled in the constructor and then just
    // read, so they need no lock.
    std::mutex mutex;
    std::unordered_map<std::string_view, Value> tables;
};

const Bundle& Bundle::main()
{
    static const Bundle bundle;
    return bundle;
}

Bundle::Bundle() : _state(std::make_unique<State>())
{
    for (const auto& resource : embeddedResources()) {
        _state->resources.emplace(resource.path, resource.contents);
        const std::string_view path = resource.path;
        // In "strings/en/Main.json" the search starts at 8 and finds the slash at 10, which gives
        // "en". A file directly in the folder names no language.
        if (const std::size_t end = path.find('/', kStringsFolder.size());
            path.starts_with(kStringsFolder) && end != std::string_view::npos)
            _state->languages.emplace(path.substr(kStringsFolder.size(), end - kStringsFolder.size()));
    }
}

Bundle::~Bundle() = default;

std::string Bundle::localizedString(std::string_view key, std::string_view table) const
{
    if (auto text = findLocalizedString(key, table))
        return std::move(*text);
    Environment::current().reportMissingResource(format("the text \"%@\" of the table %@", key, table));
    return {};
}

std::optional<std::string> Bundle::findLocalizedString(std::string_view key, std::string_view table) const
{
    if (auto replacement = Environment::current().replacementForText(key, table))
        return replacement;
    const Locale locale = Locale::current();
    // For de_AT the order is de_AT, de, en, text by text: a key absent from one table can still
    // come from the next.
    for (const std::string& language : {locale.identifier(), locale.languageCode(), std::string(kFallbackLanguage)}) {
        if (auto text = _state->find(key, table, language))
            return text;
    }
    return std::nullopt;
}

Locale Bundle::language() const
{
    const Locale locale = Locale::current();
    for (const std::string& language : {locale.identifier(), locale.languageCode()}) {
        if (_state->languages.contains(language))
            return Locale(language);
    }
    return Locale(kFallbackLanguage);
}

std::string_view Bundle::resource(std::string_view path) const
{
    if (const auto contents = findResource(path))
        return *contents;
    Environment::current().reportMissingResource(std::string(path));
    return {};
}

std::optional<std::string_view> Bundle::findResource(std::string_view path) const
{
    const auto found = _state->resources.find(path);
    return found == _state->resources.end() ? std::nullopt : std::optional(found->second);
}

} // namespace foundation
