/*
 * Opens the reminder editor on a new or a sample reminder.
 */
#pragma once

namespace demo {

class DemoHost;

void openNewReminder(DemoHost& host);
void openReminder(DemoHost& host);

} // namespace demo
