/*
 * Declares the openers for the chooser, calendar editor and attendee list.
 */
#pragma once

namespace demo {

class DemoHost;

void openChooser(DemoHost& host);
void openCalendarEditor(DemoHost& host);
void openAttendees(DemoHost& host);

} // namespace demo
