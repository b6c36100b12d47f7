/*
 * Declares the openers for the event editor and time zone picker.
 */
#pragma once

namespace demo {

class DemoHost;

void openNewEvent(DemoHost& host);
void openEditor(DemoHost& host);
void openTimeZone(DemoHost& host);

} // namespace demo
