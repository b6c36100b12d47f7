#include "vesprane/calendars/sharing/ZvCalendarPublishingEditItem.h"

#include "platform/foundation/Log.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/core/Resources.h"

#include <cmath>

namespace vesprane {

namespace {

constexpr int kSwitchRow = 0;
constexpr int kShareRow = 1;
constexpr float kRowHeight = 45;

constexpr float kFooterFontSize = 14;
constexpr float kFooterTextWhite = 0.5f;
constexpr EdgeInsets kFooterMargins{.top = 6, .left = 10, .bottom = 15, .right = 10};
constexpr float kSpaceAboveSpinner = 20;
constexpr float kSpinnerGap = 1;

} // namespace

bool ZvCalendarPublishingEditItem::published() const
{
    return calendar() && calendar()->isPublished();
}

std::string ZvCalendarPublishingEditItem::calendarTitle() const
{
    return calendar() ? calendar()->title().value_or("") : "";
}

std::optional<Url> ZvCalendarPublishingEditItem::pubishURL() const
{
    return calendar() ? calendar()->publishedURL() : std::nullopt;
}

void ZvCalendarPublishingEditItem::reset()
{
    _footerView = nullptr;
    _descriptionLabel = nullptr;
    _publishingLabel = nullptr;
    _spinner = nullptr;
}

bool ZvCalendarPublishingEditItem::configureWithCalendar(const Ref<ZvCalendar>& calendar)
{
    return calendar && calendar->canBePublished();
}

float ZvCalendarPublishingEditItem::defaultCellHeightForSubitemAtIndexForWidth(int, float)
{
    return kRowHeight;
}

Ref<TableViewCell> ZvCalendarPublishingEditItem::cellForSubitemAtIndex(int index)
{
    if (index == kSwitchRow) {
        return makeSwitchCell(localized("PUBLIC_CALENDAR", kGeneralTable), published(), this,
                              &ZvCalendarPublishingEditItem::_publishChanged);
    }
    if (index != kShareRow)
        return nullptr;

    const auto cell = make<TableViewCell>(TableViewCellStyle::Default, "ShareCell");
    cell->textLabel()->setText(localized("SHARE_LINK_WITH_ELLIPSIS", kGeneralTable));
    return cell;
}

void ZvCalendarPublishingEditItem::_publishChanged(const Ref<Switch>& sender)
{
    const bool wasPublished = published();
    const bool isOn = sender->isOn();
    // The name, colour and sharees that are being edited wait for Done.
    if (const auto error = store()->saveCalendarChangeError(
            calendar(), [&](ZvCalendar& calendar) { calendar.setIsPublished(isOn); })) {
        logToConsole("Error Publishing Calendar: %@", error);
        sender->setOnAnimated(wasPublished, true);
        presentCalendarSaveFailure(*error);
        return;
    }

    notifyStartedEditing();
    reset();
    if (const auto editor = delegate()) {
        editor->tableView()->reloadSectionsWithRowAnimation({editor->sectionForCalendarEditItem(this)},
                                                            TableViewRowAnimation::Automatic);
    }
}

const Ref<View>& ZvCalendarPublishingEditItem::footerView()
{
    if (_footerView)
        return _footerView;

    _footerView = make<View>();
    _descriptionLabel = _addFooterLabel("PUBLIC_CALENDAR_DESCRIPTION");
    if (published() && !pubishURL()) {
        _publishingLabel = _addFooterLabel("PUBLISHING_WITH_ELLIPSIS");
        _spinner = make<ActivityIndicator>(ActivityIndicatorStyle::Gray);
        _spinner->startAnimating();
        _footerView->addSubview(_spinner);
    }
    return _footerView;
}

Ref<Label> ZvCalendarPublishingEditItem::_addFooterLabel(std::string_view key)
{
    const auto label = make<Label>();
    label->setText(localized(key, kGeneralTable));
    label->setFont(Font::system(kFooterFontSize));
    label->setTextColor(Color::gray(kFooterTextWhite));
    label->setNumberOfLines(0);
    _footerView->addSubview(label);
    return label;
}

void ZvCalendarPublishingEditItem::layoutForWidth(float width)
{
    if (footerView()->frame().width == width)
        return;

    const float textWidth = width - kFooterMargins.left - kFooterMargins.right;
    _descriptionLabel->setFrame({kFooterMargins.left, kFooterMargins.top, textWidth,
                                 _descriptionLabel->sizeThatFits({textWidth, kUnlimited}).height});
    float bottom = _descriptionLabel->frame().maxY();

    if (_spinner) {
        const Size label = _publishingLabel->sizeThatFits({});
        const float pairWidth = _spinner->frame().width + kSpinnerGap + label.width;
        _spinner->setFrameOrigin({std::floor((width - pairWidth) / 2), bottom + kSpaceAboveSpinner});
        _publishingLabel->setFrame({{_spinner->frame().maxX() + kSpinnerGap, _spinner->frame().y + 1}, label});
        bottom = _publishingLabel->frame().maxY();
    }
    _footerView->setFrameSize({width, bottom + kFooterMargins.bottom});
}

void ZvCalendarPublishingEditItem::calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>&, int index)
{
    const auto link = pubishURL();
    const auto navigation = navigationController();
    if (index != kShareRow || !link || !navigation)
        return;

    const auto sheet = make<CalendarPublishingActivityViewController>(std::vector{link->absoluteString()});
    sheet->setActivityDelegate(this);
    navigation->presentViewControllerWithTransitionCompletion(sheet, ModalTransition::SlideUp);
}

} // namespace vesprane
