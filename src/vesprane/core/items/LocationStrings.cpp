/*
 * Names places after contacts' addresses and writes coordinates as text. A contact and a label
 * become a readable name, which is escaped into an identifier; the reading function later takes
 * the name back out of it. Both directions must agree on the escaping. Coordinates are formatted
 * separately, one component at a time.
 */
#include "vesprane/core/items/LocationStrings.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "vesprane/core/Resources.h"

#include <cmath>

namespace vesprane {
namespace {

constexpr double kSixtieths = 60;

bool isOwnCard(const Contact& record)
{
    const Ref<ContactsDatabase> contacts = ContactsDatabase::open();
    // A database that does not open makes the card count as someone else's.
    return contacts && contacts->isOwnCard(record);
}

// The user's own card is tested first and needs no name. An organization goes by its name alone,
// without the label, and a person goes by first name, or gets no name when that is empty.
std::string addressName(const Contact& record, const std::optional<std::string>& label)
{
    const std::string labelText = label ? capitalized(localizedContactLabel(*label), Locale::current()) : "";
    if (isOwnCard(record))
        return labelText.empty() ? localized("MY_ADDRESS_WITHOUT_LABEL", kReminderEditingTable) : labelText;
    if (record.kind == ContactKind::Organization)
        return record.organizationName;
    if (record.firstName.empty())
        return {};

    if (labelText.empty())
        return localized("CONTACT_ADDRESS_WITHOUT_LABEL_FORMAT", kReminderEditingTable, record.firstName);
    return localized("CONTACT_ADDRESS_WITH_LABEL_FORMAT", kReminderEditingTable, record.firstName, labelText);
}

} // namespace

std::string LocationKinfileEntityIDForRecordAndUnlocalizedLabel(const Contact& record,
                                                                const std::optional<std::string>& label)
{
    // Slashes are escaped too: the name is read back as the last component of a path.
    const std::string name = addressName(record, label);
    // An empty name gives an empty identifier rather than a bare prefix.
    return name.empty() ? "" : format("ht://%@", escapedForUrlComponent(name));
}

std::string LocationKinfileEntityIDForRecordAndMultiValueIdentifier(const Contact& record, std::int32_t identifier)
{
    if (record.postalAddresses.empty())
        return {};
    const auto* const address = entryWithIdentifier(record.postalAddresses, identifier);
    // An identifier that matches no address still gives a name, only without a label.
    return LocationKinfileEntityIDForRecordAndUnlocalizedLabel(record, address ? address->label : std::nullopt);
}

std::string humanReadableContactString(const Ref<ZvStructuredLocation>& location)
{
    // The last component is taken before unescaping; the other way round, a slash in the name
    // would cut it short. Escapes that cannot be decoded give an empty text.
    return location ? removingPercentEscapes(lastPathComponent(location->kinfileEntityID())).value_or("") : "";
}

std::string UserFriendlyStringForGxLocation(const std::optional<GeoLocation>& location)
{
    // A missing location is written as a default GeoLocation, not as an empty text.
    const GeoLocation coordinate = location.value_or(GeoLocation());
    return localized("LOCATION_STRING_FORMAT", kReminderEditingTable, CreateCoordinateComponentString(coordinate, true),
                     CreateCoordinateComponentString(coordinate, false));
}

// For a latitude of -33.5, the size 33.5 splits into 33 degrees and 0.5, which makes 30 minutes
// and 0 seconds, and the sign turns into south. A value of -0.0001 is only -0.36 seconds, so it
// reads as zero and north.
std::string CreateCoordinateComponentString(const GeoLocation& coordinate, bool latitude)
{
    const double value = latitude ? coordinate.latitude : coordinate.longitude;
    double degrees = 0;
    double minutes = 0;
    const double partOfDegree = std::modf(std::abs(value), &degrees);
    // Seconds are cut, not rounded, so 59.9 shows as 59 and not as 60.
    const double seconds = std::trunc(std::modf(partOfDegree * kSixtieths, &minutes) * kSixtieths);

    // What reads as zero has no southern or western direction.
    const bool isNegative = std::trunc(value * kSixtieths * kSixtieths) < 0;
    const char* const northOrSouth = isNegative ? "LOCATION_DEGREES_SOUTH" : "LOCATION_DEGREES_NORTH";
    const char* const eastOrWest = isNegative ? "LOCATION_DEGREES_WEST" : "LOCATION_DEGREES_EAST";
    return localized("LOCATION_DEGREES_FORMAT", kReminderEditingTable, degrees, minutes, seconds,
                     localized(latitude ? northOrSouth : eastOrWest, kReminderEditingTable));
}

} // namespace vesprane
