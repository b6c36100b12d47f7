/*
 * Keeps each settings domain in a JSON file and an in-memory copy shared through the current
 * environment. The handle's methods go through `withFile`, which finds or loads the domain's copy
 * and runs one operation on it under a mutex. Reads answer from that copy, so another process's
 * changes appear only after a `synchronize` or a `setValue`. A write rereads the file under a file
 * lock and lays only this process's pending changes over it, which keeps the keys others wrote.
 */
#include "platform/foundation/Preferences.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/text/Url.h"

#include <mutex>

namespace foundation {
namespace {

/// This process's view of one domain's file. Changes that could not be written stay in force and are tried again.
class DomainFile {
public:
    explicit DomainFile(std::string path) : _path(std::move(path)) { synchronize(); }

    const Value::Dictionary& values() const { return _values; }
    bool exists() const { return _exists; }

    void set(std::string_view key, const Value& value)
    {
        // Queued by key, so a later value replaces an earlier one still pending. A null stays in
        // the queue as a removal, since the key may yet be in the file.
        _unwritten.insert_or_assign(std::string(key), value);
        synchronize();
    }

    bool synchronize()
    {
        const bool hasChanges = !_unwritten.empty();
        _exists = fileExists(_path);
        if (!hasChanges && !_exists) {
            _values.clear();
            return true;
        }

        // Taken before the read and held through the write, so that no other process using the
        // lock can write in between. Without the lock the values are still read, but not written
        // back.
        const FileLock lock(_path);
        const bool mayOverwrite = _read() && lock.isHeld();
        if (!hasChanges)
            return true;
        _applyUnwritten();
        return _write(mayOverwrite);
    }

private:
    /// False when the file holds something that writing would destroy.
    bool _read()
    {
        _values.clear();
        const auto json = readFile(_path);
        // A missing file is free to be created; one that exists but cannot be read must not be
        // replaced.
        if (!json)
            return !fileExists(_path);

        if (auto stored = Value::fromJson(*json).value_or(Value()).asDictionary()) {
            _values = std::move(*stored);
            return true;
        }
        logToConsole("The preferences in %@ are damaged and are set aside", _path);
        _exists = false;
        return !setDamagedFileAside(_path);
    }

    void _applyUnwritten()
    {
        // With {a: 1, b: 2} in the file and a null for a and 3 for c pending, the result is {b: 2,
        // c: 3}.
        for (const auto& [key, value] : _unwritten) {
            if (value.isNull())
                _values.erase(key);
            else
                _values.insert_or_assign(key, value);
        }
        _exists = _exists || !_values.empty();
    }

    bool _write(bool mayOverwrite)
    {
        // Removing keys from a domain without a file skips the write and succeeds, so no empty
        // file appears.
        if (_exists && (!mayOverwrite || writeFileAtomically(_path, Value(_values).toJson()))) {
            logToConsole("The preferences in %@ cannot be written", _path);
            return false;
        }
        _unwritten.clear();
        return true;
    }

    const std::string _path;
    Value::Dictionary _values;
    Value::Dictionary _unwritten;
    bool _exists = false;
};

struct DomainFiles {
    const std::string folder = Environment::current().folders().configuration + "/vesprane/preferences/";
    std::mutex mutex;
    std::map<std::string, DomainFile> byDomain;
};

template <class Use>
auto withFile(const std::string& domain, const Use& use)
{
    auto& files = Environment::current().shared<DomainFiles>();
    // Held while `use` runs, so `use` must not call `withFile` again: the mutex is not recursive.
    // The result is returned by value and outlives the lock.
    const std::lock_guard lock(files.mutex);
    auto found = files.byDomain.find(domain);
    if (found == files.byDomain.end())
        found = files.byDomain.try_emplace(domain, files.folder + escapedForUrlComponent(domain) + ".json").first;
    return use(found->second);
}

} // namespace

Preferences::Preferences(std::string_view domain) : _domain(domain) {}

Preferences Preferences::standard()
{
    return Preferences(Environment::current().applicationIdentifier());
}

Value Preferences::value(std::string_view key) const
{
    return withFile(_domain, [key](const DomainFile& file) {
        const auto entry = file.values().find(key);
        return entry == file.values().end() ? Value() : entry->second;
    });
}

bool Preferences::boolValue(std::string_view key, bool defaultValue) const
{
    return value(key).asBool().value_or(defaultValue);
}

void Preferences::setValue(std::string_view key, const Value& value) const
{
    withFile(_domain, [&](DomainFile& file) { file.set(key, value); });
}

bool Preferences::exists() const
{
    return withFile(_domain, [](const DomainFile& file) { return file.exists(); });
}

bool Preferences::synchronize() const
{
    return withFile(_domain, [](DomainFile& file) { return file.synchronize(); });
}

} // namespace foundation
