#pragma once

#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/ZvStyleProvider.h"

namespace vesprane {

/// Hears the two buttons that a location row may show.
class ZvReminderLocationPickerCellButtonHandler {
public:
    /// Take the place from a contact.
    virtual void contactsButtonPressed() = 0;
    /// Explain why a typed place has no position.
    virtual void failureButtonPressed() = 0;

protected:
    ~ZvReminderLocationPickerCellButtonHandler() = default;
};

/// A turning accessory that says a place is being looked up: the host's frames, or else the toolkit's own spinner.
Ref<View> CalReminderCellSpinner(const Ref<ZvStyleProvider>& provider);

enum class LocationPickerCellAccessory { None = 0, Checkmark = 1, Spinner = 2, ContactsButton = 3, FailureButton = 4 };

/// A row of the location picker, whose accessory tells the state of its place: chosen, being looked up, to be taken
/// from a contact, or not found.
class ZvReminderLocationPickerCell final : public TableViewCell {
public:
    /// The handler is required, and is not kept alive.
    ZvReminderLocationPickerCell(TableViewCellStyle style,
                                 Weak<ZvReminderLocationPickerCellButtonHandler> buttonHandler,
                                 Ref<ZvStyleProvider> styleProvider);

    LocationPickerCellAccessory locationPickerCellAccessoryType() const { return _locationPickerCellAccessoryType; }
    void setLocationPickerCellAccessoryType(LocationPickerCellAccessory type);

    void layoutSubviews() override;

private:
    Ref<View> _makeCheckmark();
    Ref<View> _makeSpinner();
    Ref<View> _makeContactsButton();
    Ref<View> _makeFailureButton();

    LocationPickerCellAccessory _locationPickerCellAccessoryType = LocationPickerCellAccessory::None;
    Weak<ZvReminderLocationPickerCellButtonHandler> _buttonHandler;
    Ref<ZvStyleProvider> _styleProvider;
    Ref<View> _checkmark;
    Ref<View> _spinner;
    Ref<View> _contactsButton;
    Ref<View> _failureButton;
};

} // namespace vesprane
