#pragma once

#include "vesprane/core/Prelude.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesprane {

/// What a free-form name is made of. A part that the name does not have is absent.
struct NameParts {
    std::optional<std::string> firstName;
    std::optional<std::string> middleName;
    std::optional<std::string> lastName;
    /// Such as "Jr." or "PhD".
    std::optional<std::string> extension;

    bool operator==(const NameParts&) const = default;
};

/// The parts of an attendee's name that screens show.
struct DecomposedName {
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    /// The text between parentheses: "Ada Brook (Sales)".
    std::optional<std::string> department;

    bool operator==(const DecomposedName&) const = default;
};

/// Reads "Ada Brook" as well as "Brook, Ada", by the current locale's customs for surnames.
NameParts attendeeFirstNameMiddleNameLastNameExtension(std::string_view name);

DecomposedName DecomposedAttendeeName(std::string_view name);

/// Without the commas, spaces and quotes around it; a quote whose partner lies inside the text stays.
std::string _attendeeTrimCommasSpacesQuotes(std::string_view text);
bool _attendeeAppearsToBeAnInitial(std::string_view text);

/// Both in lower case.
std::span<const std::string_view> _attendeeNameExtensions();
std::span<const std::string_view> _attendeePartialSurnames();

} // namespace vesprane
