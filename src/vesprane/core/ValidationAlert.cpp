/*
 * Shows a failed save as an alert with an OK button. Two error codes about repeating events choose
 * their own title, and otherwise the caller's title stands. The message is filled only for errors
 * of the store's own domain, so other errors show a title with an empty message.
 */
#include "vesprane/core/ValidationAlert.h"

#include "platform/tallix/Errors.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "vesprane/core/Resources.h"

namespace vesprane {
namespace {

std::string titleFor(const Error& error, const std::string& defaultTitle)
{
    if (hasCode(error, ZvErrorCode::AlarmGreaterThanRecurrence))
        return localized("ALERT_TIME", kEventEditingTable);
    if (hasCode(error, ZvErrorCode::DurationGreaterThanRecurrence))
        return localized("CANNOT_REPEAT_EVENT", kEventEditingTable);
    return defaultTitle;
}

} // namespace

void PresentValidationAlert(const Error& error)
{
    PresentValidationAlertWithDefaultTitle(error, localized("CANNOT_SAVE_EVENT", kEventEditingTable));
}

void PresentValidationAlertWithDefaultTitle(const Error& error, const std::string& defaultTitle)
{
    // Only the store's own texts are written for the user.
    const std::string message = error.domain == ZvErrorDomain ? error.localizedDescription : "";
    make<AlertView>(titleFor(error, defaultTitle), message, nullptr, localized("OK", kEventEditingTable))->show();
}

} // namespace vesprane
