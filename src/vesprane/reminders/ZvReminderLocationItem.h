#pragma once

#include "platform/foundation/Value.h"
#include "platform/tallix/objects/ZvStructuredLocation.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

enum class ReminderLocationType { CurrentLocation = 0, MeCard = 1, Custom = 2 };

/// One of the places at which a reminder can alert: the device's current location, an address of the user's own
/// card, or a place of the user's choosing.
class ZvReminderLocationItem final : public Object {
public:
    explicit ZvReminderLocationItem(ReminderLocationType type = ReminderLocationType::Custom) : _type(type) {}

    ReminderLocationType type() const { return _type; }
    void setType(ReminderLocationType type) { _type = type; }

    /// Shared, not copied: geocoding fills in this very object.
    const Ref<ZvStructuredLocation>& location() const { return _location; }
    void setLocation(const Ref<ZvStructuredLocation>& location) { _location = location; }

    /// The contacts' form of the address, for a place that came from a card; it is what the place is cached by.
    const std::optional<Value>& addressDictionary() const { return _addressDictionary; }
    void setAddressDictionary(std::optional<Value> address) { _addressDictionary = std::move(address); }

    /// While the position, or for the current location its position and its name, is being looked up.
    bool isLocationBeingDetermined() const { return _isLocationBeingDetermined; }
    void setLocationBeingDetermined(bool determining) { _isLocationBeingDetermined = determining; }

    /// The contact's name for the address, else for the current location what is known of it, else the title.
    std::string label() const;
    /// Only for a contact's address: its state or its text.
    std::optional<std::string> stringForSubtitle() const;

    /// Nothing determined, no place, no address.
    void reset();

    std::string description() const override;

private:
    bool _hasPosition() const { return _location && _location->geoLocation(); }

    ReminderLocationType _type;
    Ref<ZvStructuredLocation> _location;
    std::optional<Value> _addressDictionary;
    bool _isLocationBeingDetermined = false;
};

} // namespace vesprane
