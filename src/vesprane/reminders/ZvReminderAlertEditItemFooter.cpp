/*
 * Builds the text under the remind-me rows and decides when to prompt for Wi-Fi.
 * _updateFooterStringAndUpdateHeight composes the text from the reminder's first alarm, the two
 * switches and the shown date, and keeps it in _footerString. footerView and footerHeightForWidth
 * both work from that string, and the last measured size is cached until the text changes. The
 * Wi-Fi prompt is held in _wifiDisabledAlert, so that a button press can be matched to it and a
 * newer prompt can replace it.
 */
#include "platform/graphics/TextLayout.h"
#include "platform/services/system/ApplicationOpener.h"
#include "platform/services/system/DeviceCapabilities.h"
#include "platform/services/system/NetworkObserver.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/YqLog.h"
#include "vesprane/reminders/ReminderDateStrings.h"
#include "vesprane/reminders/ReminderPreferences.h"
#include "vesprane/reminders/ZvReminderAlertEditItem.h"

// The footer that explains a place alarm, and the prompt to turn Wi-Fi on for it.
namespace vesprane {

namespace {

constexpr const char* kLastSeenWiFiAlertKey = "LastSeenWiFiAlert";

constexpr const char* kFooterDayTemplate = "MMMd";
constexpr const char* kFooterTimeTemplate = "jmm";
constexpr float kFooterTextSize = 17;
constexpr float kFooterVerticalPadding = 20;
constexpr float kUnlimitedFooterHeight = 2147483648.f;

/// Some markets call the wireless network by another name.
const char* wirelessKey(const char* wifiKey, const char* wlanKey)
{
    // Returns one of the two keys, not a text: the caller localizes it, so both keys of a pair
    // must exist in the table.
    return DeviceCapabilities::shared()->hasCapability(kWapiCapability) ? wlanKey : wifiKey;
}

/// Nothing leaves the label's own.
std::optional<Font> footerFontOf(const Ref<ZvStyleProvider>& provider)
{
    const auto font = styleOf(provider, &ZvStyleProvider::editorSubtitleFont);
    return font ? font : styleOf(provider, &ZvStyleProvider::defaultTextFont);
}

/// The text keeps clear of the table's edges as the table's own titles do, unless the host sets the margin.
float footerMarginOf(const Ref<ZvStyleProvider>& provider)
{
    return styleOf(provider, &ZvStyleProvider::editorTableViewHorizontalMargin).value_or(kTableMargin);
}

std::optional<Color> footerColorOf(const Ref<ZvStyleProvider>& provider)
{
    const auto color = styleOf(provider, &ZvStyleProvider::editorSubtitleColor);
    return color ? color : styleOf(provider, &ZvStyleProvider::defaultTextColor);
}

} // namespace

std::optional<std::string> ZvReminderAlertEditItem::_locationWarning() const
{
    // The warning follows the alarm written on the reminder, not the switches, so the reminder has
    // to be updated before the footer is. Only the first alarm counts.
    const auto reminder = this->reminder();
    const auto alarms = reminder ? reminder->alarms() : std::vector<Ref<ZvAlarm>>();
    if (!ZvAlarm::areLocationsAvailable() || alarms.empty() || alarms.front()->proximity() == AlarmProximity::None)
        return std::nullopt;
    // Location services come before Wi-Fi: while they are off, the Wi-Fi state is not mentioned.
    if (!ZvAlarm::areLocationsAllowed())
        return localized("LOCATION_SERVICES_DISABLED_SUBTEXT", kReminderEditingTable);
    if (!NetworkObserver::shared()->isWiFiEnabled())
        return localized(wirelessKey("WIFI_DISABLED_SUBTEXT", "WLAN_DISABLED_SUBTEXT"), kReminderEditingTable);
    return std::nullopt;
}

void ZvReminderAlertEditItem::_updateFooterStringAndUpdateHeight(bool updateHeight)
{
    // Three outcomes: the warning alone, the explanation alone, or both joined by the separator.
    // With neither, the text is empty and the footer takes no height.
    const std::optional<std::string> warning = _locationWarning();
    std::optional<std::string> text = warning;
    if (_isOnADay && _isAtALocation && store()) {
        // The separator is plain text: it is put between two sentences, never filled in.
        const std::string lead =
            warning ? *warning + localized("REMIND_ME_EXPLANATORY_SEPARATOR", kReminderEditingTable) : std::string();
        const TimeZone zone = store()->timeZone();
        // Each proximity other than Enter, None included, takes the leaving sentence.
        const char* proximityKey = _alarmProximity == AlarmProximity::Enter
                                       ? "DUE_AND_LOCATION_EXPLANATORY_FORMAT_PROXIMITY_ENTER"
                                       : "DUE_AND_LOCATION_EXPLANATORY_FORMAT_PROXIMITY_LEAVE";
        // The arguments fill the format in this order: day, proximity phrase, time. Day and time
        // are both written in the store's time zone, so they agree with each other near midnight.
        text = lead + localized("DUE_AND_LOCATION_EXPLANATORY_FORMAT", kReminderEditingTable,
                                CalReminderStringForDateWithTemplate(_date, kFooterDayTemplate, zone),
                                localized(proximityKey, kReminderEditingTable),
                                CalReminderStringForDateWithTemplate(_date, kFooterTimeTemplate, zone));
    }

    // An unchanged text stops here, which keeps the measured height and spares the host a needless
    // height change.
    if (text == _footerString)
        return;
    _footerString = std::move(text);
    // The cached height belongs to the old text. It has to be dropped before the delegate hears of
    // the change, or a height asked for in answer would still be the old one.
    _lastSeenFooterSize = {};
    _showFooterText();
    if (updateHeight) {
        if (const auto delegate = this->delegate())
            delegate->editItemRequiresHeightChange(this);
    }
}

void ZvReminderAlertEditItem::_showFooterText()
{
    // Until footerView has made the label, the text only waits in _footerString; footerView calls
    // this method again once the label exists.
    if (!_footerLabel)
        return;
    _footerLabel->setText(_footerString.value_or(""));
    _footerLabel->setHidden(!_footerString || _footerString->empty());
}

Ref<View> ZvReminderAlertEditItem::footerView()
{
    if (!_footerView) {
        const auto& provider = styleProvider();
        const float margin = footerMarginOf(provider);
        const Color background = styleOf(provider, &ZvStyleProvider::backgroundColor).value_or(Color::clear());

        // The starting sizes set the margins that autoresizing then keeps. With a margin of 10 the
        // view is 21 wide and the label covers 10 to 11, leaving 10 on each side; stretched to
        // 320, the label becomes 300 wide.
        _footerView = make<View>(Rect(0, 0, 2 * margin + 1, 1));
        _footerView->setBackgroundColor(background);
        _footerLabel = make<Label>(Rect(margin, 0, 1, 1));
        _footerLabel->setAutoresizingMask(Autoresizing::FlexibleSize);
        _footerLabel->setTextAlignment(TextAlignment::Center);
        // Zero lines means no limit, so the label can wrap to as many lines as
        // footerHeightForWidth measured.
        _footerLabel->setNumberOfLines(0);
        _footerLabel->setLineBreakMode(LineBreakMode::WordWrap);
        if (const auto font = footerFontOf(provider))
            _footerLabel->setFont(*font);
        // Explanations under a form are quieter than its rows.
        _footerLabel->setTextColor(footerColorOf(provider).value_or(Color::informationalText()));
        _footerLabel->setBackgroundColor(background);
        _footerView->addSubview(_footerLabel);
    }
    _showFooterText();
    return _footerView;
}

float ZvReminderAlertEditItem::footerHeightForWidth(float width)
{
    // The cache holds one width only. A new width, as after a rotation, is measured again and
    // replaces it.
    if (width == _lastSeenFooterSize.width)
        return _lastSeenFooterSize.height;

    float height = 0;
    if (_footerString && !_footerString->empty()) {
        const auto& provider = styleProvider();
        // The width must match what the label gets, or the text would wrap differently from its
        // measure. For a width of 320 and a margin of 10 the text is measured at 300, and a text
        // 40 high gives a footer of 60.
        const float available = width - 2 * footerMarginOf(provider);
        height = measureText(*_footerString, footerFontOf(provider).value_or(Font::system(kFooterTextSize)),
                             {available, kUnlimitedFooterHeight}, LineBreakMode::WordWrap)
                     .height +
                 kFooterVerticalPadding;
    }
    _lastSeenFooterSize = {width, height};
    return height;
}

void ZvReminderAlertEditItem::_showWifiAlertIfNecessary()
{
    // All the conditions come before the question whether a prompt is due, and a return at either
    // check leaves the record of the last prompt as it was.
    if (!_isAtALocation || !ZvAlarm::areLocationsAllowed() || NetworkObserver::shared()->isWiFiEnabled())
        return;

    if (!CalReminderPromptIsDue(kLastSeenWiFiAlertKey))
        return;

    // The member is emptied and the delegate cut before the old alert is dismissed, so its
    // dismissal does not come back to this item as a button press.
    if (const auto previous = std::exchange(_wifiDisabledAlert, nullptr)) {
        previous->setDelegate(nullptr);
        previous->dismissWithClickedButtonIndexAnimated(previous->cancelButtonIndex(), false);
    }
    _wifiDisabledAlert = make<AlertView>(
        localized("LOCATION", kReminderEditingTable),
        localized(wirelessKey("WIFI_DISABLED_PROMPT", "WLAN_DISABLED_PROMPT"), kReminderEditingTable), this,
        localized("OK", kEventEditingTable), std::vector{localized("SETTINGS", kReminderEditingTable)});
    _wifiDisabledAlert->show();

    // Recorded only once the alert is shown, under the same key that the check above reads.
    CalReminderPromptWasShown(kLastSeenWiFiAlertKey);
}

void ZvReminderAlertEditItem::alertViewClickedButtonAtIndex(const Ref<AlertView>& alert, int buttonIndex)
{
    // A press on an alert that has been replaced is ignored, as is Cancel. What remains is the
    // Settings button.
    if (alert != _wifiDisabledAlert || buttonIndex == alert->cancelButtonIndex())
        return;
    if (const auto error = ApplicationOpener::shared()->openSensitiveUrl(wiFiSettingsUrl()))
        YqLog(LogLevel::Warning, "Could not open the Wi-Fi settings: %@", error->description());
    // The alert is let go whether or not the settings opened. The member is cleared last, so that
    // alert can still be used even if the reference passed in is the member itself.
    alert->setDelegate(nullptr);
    _wifiDisabledAlert = nullptr;
}

} // namespace vesprane
