#pragma once

#include "platform/tallix/Types.h"

#include <optional>

namespace tallix {

/// A position on the earth, in degrees.
struct GeoLocation {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoLocation&) const = default;
};

struct PlaceRecord {
    std::string title;
    std::optional<GeoLocation> geoLocation;
    double radius = 0;
    std::string kinfileEntityID;

    bool operator==(const PlaceRecord&) const = default;
};

/// A named place. It is shared, not copied: changing it changes the alarm or the reminder that holds it.
class ZvStructuredLocation final : public Object {
public:
    explicit ZvStructuredLocation(PlaceRecord record = {}) : _record(std::move(record)) {}
    static Ref<ZvStructuredLocation> locationWithTitle(std::string title);

    const std::string& title() const { return _record.title; }
    void setTitle(std::string title) { _record.title = std::move(title); }
    const std::optional<GeoLocation>& geoLocation() const { return _record.geoLocation; }
    void setGeoLocation(std::optional<GeoLocation> location) { _record.geoLocation = location; }

    /// In metres.
    double radius() const { return _record.radius; }
    void setRadius(double radius) { _record.radius = radius; }

    /// Names the contact's address that the place was taken from; empty for any other place.
    const std::string& kinfileEntityID() const { return _record.kinfileEntityID; }
    void setKinfileEntityID(std::string identifier) { _record.kinfileEntityID = std::move(identifier); }

    const PlaceRecord& record() const { return _record; }
    Ref<ZvStructuredLocation> copy() const;
    bool isEqual(const Ref<ZvStructuredLocation>& other) const { return other && *this == *other; }
    bool operator==(const ZvStructuredLocation& other) const { return _record == other._record; }

private:
    PlaceRecord _record;
};

} // namespace tallix
