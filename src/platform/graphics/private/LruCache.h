/*
 * Keeps values by key within a cost budget by pairing a hash map with a list of pointers to the
 * map's own keys, oldest use first. The map's nodes stay put when it rehashes, so those pointers
 * hold until their entry is erased. Lookups move a key to the back of the list, and inserts evict
 * from the front.
 */
#pragma once

#include <list>
#include <unordered_map>
#include <utility>

namespace graphics {

/// A map that forgets what was used longest ago once the costs of its entries exceed a budget.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t budget) : _budget(budget) {}

    const Value* find(const Key& key)
    {
        const auto found = _entries.find(key);
        if (found == _entries.end())
            return nullptr;
        _byAge.splice(_byAge.end(), _byAge, found->second.age);
        return &found->second.value;
    }

    void insert(Key key, Value value, std::size_t cost)
    {
        const auto [entry, isNew] = _entries.try_emplace(std::move(key), Entry{std::move(value), cost});
        if (!isNew)
            return;
        entry->second.age = _byAge.insert(_byAge.end(), &entry->first);
        // An entry dearer than the whole budget evicts the rest and then itself.
        for (_cost += cost; _cost > _budget; _byAge.pop_front()) {
            const auto oldest = _entries.find(*_byAge.front());
            _cost -= oldest->second.cost;
            _entries.erase(oldest);
        }
    }

    void clear()
    {
        _byAge.clear();
        _entries.clear();
        _cost = 0;
    }

private:
    struct Entry {
        Value value;
        std::size_t cost = 0;
        typename std::list<const Key*>::iterator age;
    };

    std::size_t _budget;
    std::size_t _cost = 0;
    std::unordered_map<Key, Entry, Hash> _entries;
    std::list<const Key*> _byAge;
};

} // namespace graphics
