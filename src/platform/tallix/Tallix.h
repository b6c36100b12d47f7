#pragma once

// The whole interface of the event store, for source files. Headers include "platform/tallix/Types.h" instead.
#include "platform/tallix/Errors.h"
#include "platform/tallix/Kinfile.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/objects/SymbolicColors.h"
#include "platform/tallix/objects/ZvAlarm.h"
#include "platform/tallix/objects/ZvAttachment.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/objects/ZvOccurrenceSet.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"
#include "platform/tallix/objects/ZvReminder.h"
