#include "vesprane/reminders/ZvReminderLocationItem.h"

#include "vesprane/core/Resources.h"
#include "vesprane/core/items/LocationStrings.h"

namespace vesprane {

std::string ZvReminderLocationItem::label() const
{
    if (std::string contact = humanReadableContactString(_location); !contact.empty())
        return contact;
    if (_type == ReminderLocationType::CurrentLocation) {
        if (_isLocationBeingDetermined)
            return localized("CURRENT_LOCATION", kReminderEditingTable);
        if (!_hasPosition())
            return localized("CANNOT_DETERMINE_LOCATION", kReminderEditingTable);
    }
    return _location ? _location->title() : "";
}

std::optional<std::string> ZvReminderLocationItem::stringForSubtitle() const
{
    if (!_location || _location->kinfileEntityID().empty())
        return std::nullopt;
    if (_isLocationBeingDetermined)
        return localized("DETERMINING_LOCATION", kReminderEditingTable);
    if (_hasPosition())
        return _location->title();
    return localized("CANNOT_DETERMINE_LOCATION", kReminderEditingTable);
}

void ZvReminderLocationItem::reset()
{
    _isLocationBeingDetermined = false;
    _location = nullptr;
    _addressDictionary.reset();
}

std::string ZvReminderLocationItem::description() const
{
    const auto position = _location ? _location->geoLocation() : std::nullopt;
    const std::string positionText =
        position ? format("<%@, %@>", position->latitude, position->longitude) : std::string("(null)");
    return format("%@ - type: %i - location title: %@ - location geolocation: %@ - is being determined: %@",
                  Object::description(), static_cast<int>(_type), _location ? _location->title() : "(null)",
                  positionText, _isLocationBeingDetermined ? "YES" : "NO");
}

} // namespace vesprane
