#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// Matches names as a person types them: each typed word must begin a word, whatever its case, accents and punctuation.
class WordSearch {
public:
    explicit WordSearch(std::string_view typed);

    /// The form of a text that is searched; worth keeping for one that is searched often.
    static std::string key(std::string_view text);

    /// Without words everything matches.
    bool hasWords() const { return !_words.empty(); }
    bool matches(std::string_view key) const;

    /// The typed words as they begin a word of a key, each after its space.
    const std::vector<std::string>& words() const { return _words; }

    /// Whether the text begins with the typed words, in their order.
    bool matchesStartOf(std::string_view key) const { return key.starts_with(_key); }

private:
    std::string _key;
    std::vector<std::string> _words;
};

} // namespace foundation
