/*
 * Gives callers serialized access to the contacts handle of the current environment, and derives
 * name conventions from the locale's language.
 */
#include "platform/tallix/Kinfile.h"

#include "platform/foundation/Environment.h"

#include <algorithm>
#include <mutex>

namespace tallix {

namespace {

struct SharedKinfile {
    // Recursive, so that work or a provider already running under the lock can call these
    // functions again on the same thread without deadlock.
    std::recursive_mutex mutex;
    std::function<Ref<ZvKinfile>()> provider;
};

bool languageIsOneOf(std::initializer_list<std::string_view> languages)
{
    return std::ranges::count(languages, Locale::current().languageCode()) > 0;
}

} // namespace

void ZvSetSharedKinfileProvider(std::function<Ref<ZvKinfile>()> provider)
{
    auto& shared = Environment::current().shared<SharedKinfile>();
    const std::scoped_lock lock(shared.mutex);
    shared.provider = std::move(provider);
}

void ZvPerformBlockOnSharedKinfile(const std::function<void(const Ref<ZvKinfile>&)>& work)
{
    auto& shared = Environment::current().shared<SharedKinfile>();
    const std::scoped_lock lock(shared.mutex);
    // The provider is asked anew on each call, and the lock is held until the work returns.
    work(shared.provider ? shared.provider() : nullptr);
}

bool CurrentLocaleExpectsSurnameFirst()
{
    return languageIsOneOf({"hu", "ja", "km", "ko", "mn", "vi", "yue", "zh"});
}

bool CurrentLocaleExpectsMultipleFamilyNames()
{
    return languageIsOneOf({"ca", "es", "eu", "gl", "pt"});
}

} // namespace tallix
