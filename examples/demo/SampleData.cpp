#include "demo/SampleData.h"

#include "platform/tallix/Tallix.h"

namespace demo {

Ref<ZvEventStore> openSampleStore()
{
    return make<ZvEventStore>();
}

} // namespace demo
