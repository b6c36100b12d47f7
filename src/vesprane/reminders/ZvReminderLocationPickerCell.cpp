/*
 * Builds the accessory at the end of a table row and swaps it on request. Setting a type clears
 * the old accessory, then installs a checkmark, spinner or button that is made at first need and
 * kept for the life of the cell. Images and timing come from the style provider, with toolkit
 * controls standing in where it supplies none. Button taps go to a weakly held handler, which must
 * be alive when the cell is constructed but may go away later.
 */
#include "vesprane/reminders/ZvReminderLocationPickerCell.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Precondition.h"
#include "platform/graphics/Image.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/ImageView.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/NamedColors.h"

namespace vesprane {
namespace {

/// The buttons sit a little low beside the text.
constexpr float kButtonDrop = 1;

const Ref<Image>& failureGlyph()
{
    // A local type gives the shared lookup a key of its own. The function returns a reference into
    // that shared object, so it must not be turned into a local variable here.
    struct Glyph {
        Ref<Image> image = Image::named("failure-exclamation-glyph");
    };
    return Environment::current().shared<Glyph>().image;
}

} // namespace

// Returns a view that is already animating, so the caller only has to place it. An empty image
// list selects the toolkit's own indicator.
Ref<View> CalReminderCellSpinner(const Ref<ZvStyleProvider>& provider)
{
    const auto images = styleOf(provider, &ZvStyleProvider::cellSpinnerImages);
    if (images.empty()) {
        const auto indicator = make<ActivityIndicator>();
        indicator->sizeToFit();
        indicator->startAnimating();
        return indicator;
    }
    // The list is known to be non-empty here, which back() requires.
    const auto spinner = make<ImageView>(images.back());
    // Mirrors the images left to right: x changes sign and y stays, so a point at (3, 2) lands at
    // (-3, 2).
    spinner->setTransform(Transform::scale(-1, 1));
    spinner->setAnimationImages(images);
    // With no duration from the provider, the image view keeps its own.
    if (const auto duration = styleOf(provider, &ZvStyleProvider::cellSpinnerAnimationDuration))
        spinner->setAnimationDuration(*duration);
    spinner->startAnimating();
    return spinner;
}

ZvReminderLocationPickerCell::ZvReminderLocationPickerCell(
    TableViewCellStyle style, Weak<ZvReminderLocationPickerCellButtonHandler> buttonHandler,
    Ref<ZvStyleProvider> styleProvider)
    : TableViewCell(style), _buttonHandler(std::move(buttonHandler)), _styleProvider(std::move(styleProvider))
{
    // Tests the member because the parameter has already been moved from in the initializer list.
    require(_buttonHandler.lock() != nullptr, "Must initialize ZvReminderLocationPickerCell with a button handler");
    setTintColor(CalendarAppTintColor());
}

void ZvReminderLocationPickerCell::setLocationPickerCellAccessoryType(LocationPickerCellAccessory type)
{
    if (type == _locationPickerCellAccessoryType)
        return;
    _locationPickerCellAccessoryType = type;

    // Cleared before each switch, or the table's own checkmark would remain. For example, going
    // from Checkmark without a host image to None resets the type here and the view below.
    setAccessoryType(TableViewCellAccessoryType::None);
    switch (type) {
    case LocationPickerCellAccessory::Checkmark:
        setAccessoryView(_makeCheckmark());
        // Without the host's image, the table's own checkmark.
        if (!accessoryView())
            setAccessoryType(TableViewCellAccessoryType::Checkmark);
        break;
    case LocationPickerCellAccessory::Spinner: setAccessoryView(_makeSpinner()); break;
    case LocationPickerCellAccessory::ContactsButton: setAccessoryView(_makeContactsButton()); break;
    case LocationPickerCellAccessory::FailureButton: setAccessoryView(_makeFailureButton()); break;
    case LocationPickerCellAccessory::None: setAccessoryView(nullptr); break;
    }
}

void ZvReminderLocationPickerCell::layoutSubviews()
{
    // The base class has to place the accessory first, because the shift below is relative to that
    // position: a button placed at y = 10 ends at 11.
    TableViewCell::layoutSubviews();
    // The null test comes first because unbuilt buttons are null too, and a missing accessory
    // would otherwise compare equal to them.
    if (const auto view = accessoryView(); view && (view == _contactsButton || view == _failureButton))
        view->setFrameOrigin({view->frame().x, view->frame().y + kButtonDrop});
}

Ref<View> ZvReminderLocationPickerCell::_makeCheckmark()
{
    // Only a found image is kept. If the provider has none, null is returned and the provider is
    // asked again on the next call.
    if (!_checkmark) {
        if (const auto image = styleOf(_styleProvider, &ZvStyleProvider::cellAccessoryCheckmark))
            _checkmark = make<ImageView>(image);
    }
    return _checkmark;
}

Ref<View> ZvReminderLocationPickerCell::_makeSpinner()
{
    if (!_spinner)
        _spinner = CalReminderCellSpinner(_styleProvider);
    return _spinner;
}

Ref<View> ZvReminderLocationPickerCell::_makeContactsButton()
{
    if (!_contactsButton) {
        const auto button = make<Button>(ButtonType::ContactAdd);
        button->sizeToFit();
        // The closure copies the weak handler and does not capture the cell, so the button's
        // action keeps neither of them alive. The handler is locked at each tap.
        button->addTargetActionForControlEvents(
            this,
            [handler = _buttonHandler] {
                if (const auto receiver = handler.lock())
                    receiver->contactsButtonPressed();
            },
            ControlEvent::TouchUpInside);
        _contactsButton = button;
    }
    return _contactsButton;
}

Ref<View> ZvReminderLocationPickerCell::_makeFailureButton()
{
    if (!_failureButton) {
        const auto button = make<Button>(ButtonType::Custom);
        button->setImageForState(circularButtonImage(failureGlyph(), Color::systemRed(), false), ControlState::Normal);
        const auto pressed = circularButtonImage(failureGlyph(), Color::systemRed(), true);
        button->setImageForState(pressed, ControlState::Highlighted);
        button->setImageForState(pressed, ControlState::Selected);
        // The button shows only an image, so this label is what gives assistive technology
        // something to read.
        button->setAccessibilityLabel(localized("CANNOT_DETERMINE_LOCATION", kReminderEditingTable));
        button->addTargetActionForControlEvents(
            this,
            [handler = _buttonHandler] {
                if (const auto receiver = handler.lock())
                    receiver->failureButtonPressed();
            },
            ControlEvent::TouchUpInside);
        // Comes after the images are set, since the fitted size depends on the button's content.
        button->sizeToFit();
        _failureButton = button;
    }
    return _failureButton;
}

} // namespace vesprane
