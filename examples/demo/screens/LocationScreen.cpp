#include "demo/screens/LocationScreen.h"

#include "demo/DemoHost.h"
#include "vesprane/reminders/ZvReminderLocationPicker.h"

namespace demo {

void openLocation(DemoHost& host)
{
    // The model belongs to whoever asks for a place, here the demo, as it would be the reminder's alert.
    const auto model = make<ZvReminderLocationPickerModel>();
    model->startUpdatingLocationItemsIfNecessary();
    host.showInNavigation(make<ZvReminderLocationPicker>(model, nullptr), ModalPresentationStyle::FormSheet, model);
}

} // namespace demo
