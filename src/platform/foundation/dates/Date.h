/*
 * Represents an instant as a double counting seconds from 2001, so that adding, subtracting and
 * comparing instants is plain arithmetic. Unix times are shifted by a fixed offset on the way in
 * and out.
 */
#pragma once

#include <compare>
#include <string>

namespace foundation {

/// A length of time in seconds.
using TimeInterval = double;

/// Seconds since 1 January 2001, 00:00 UTC.
using AbsoluteTime = double;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerWeek = 7 * kSecondsPerDay;
constexpr int kDaysPerWeek = 7;

/// An instant, independent of any calendar or time zone.
class Date {
public:
    static constexpr TimeInterval kSecondsFrom1970To2001 = 978307200;

    constexpr Date() = default;
    constexpr explicit Date(AbsoluteTime absoluteTime) : _absoluteTime(absoluteTime) {}

    /// The environment's clock.
    static Date now();
    // Unix time 978307200 becomes absolute time 0.
    static constexpr Date fromUnixTime(double seconds) { return Date(seconds - kSecondsFrom1970To2001); }
    // Both distant dates are finite and lie equally far from the reference, so they compare and
    // subtract like other dates.
    static constexpr Date distantPast() { return Date(-63113904000.0); }
    static constexpr Date distantFuture() { return Date(63113904000.0); }

    constexpr AbsoluteTime absoluteTime() const { return _absoluteTime; }
    constexpr double unixTime() const { return _absoluteTime + kSecondsFrom1970To2001; }

    constexpr Date operator+(TimeInterval seconds) const { return Date(_absoluteTime + seconds); }
    constexpr Date operator-(TimeInterval seconds) const { return Date(_absoluteTime - seconds); }
    // Negative when the other date is the later one.
    constexpr TimeInterval operator-(Date other) const { return _absoluteTime - other._absoluteTime; }
    // Compares doubles, so a date holding a non-number is unordered and equals nothing, itself
    // included.
    constexpr auto operator<=>(const Date&) const = default;

    /// "2026-03-08 14:30:00 +0000", for logs.
    std::string description() const;

private:
    AbsoluteTime _absoluteTime = 0;
};

} // namespace foundation
