#pragma once

#include "vesprane/core/Prelude.h"

// How the current locale lays out times and dates.
namespace vesprane {

bool CalShow24Hours();

/// Whether AM and PM are seen to the left of the hour.
bool CalHourDesignatorsAreBeforeHour();
bool CalSpaceBetweenDesignatorsAndHour();

bool CalIsYearBeforeMonth();
bool CalIsDateNumberBeforeWeekdayName();
bool CalIsWeekdayNameFirst();
bool CalIsWeekdayNameLast();
bool CalLocaleIsRightToLeft();

} // namespace vesprane
