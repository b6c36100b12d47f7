/*
 * Puts one table screen at the centre of a location choice, by having it answer the table, the
 * model, the cell buttons, the contact picker, the text field and the alert. The model and style
 * provider are held by constant strong references for the whole life of the screen, while the
 * owner is known only through a weak one. Input arrives through the overridden callbacks, and the
 * model reports back through its own set of callbacks. The private members keep the cells, alert,
 * contact picker and flags that have to last from one callback to the next.
 */
#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/contacts/screens/PeoplePickerNavigationController.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/ZvStyleProvider.h"
#include "vesprane/reminders/ZvReminderLocationPickerCell.h"
#include "vesprane/reminders/ZvReminderLocationPickerModel.h"

#include <optional>
#include <utility>

namespace vesprane {

// Needed ahead of the definition because the delegate interface below names the picker in a
// parameter, and the picker in turn names the delegate.
class ZvReminderLocationPicker;

/// The owner of a location picker, which sizes its popover.
class ZvReminderLocationPickerDelegate {
public:
    /// The row that shows the place on a map came or went.
    virtual void locationPickerRequiresHeightChange(const Ref<ZvReminderLocationPicker>&) {}

protected:
    // Protected and non-virtual, so nobody can delete an owner through this interface; its
    // lifetime stays with the implementing class.
    ~ZvReminderLocationPickerDelegate() = default;
};

/// The screen on which the place of a reminder's location alert is chosen: the current location, an address of the
/// user's own card, or a place that the user types or takes from a contact. A choice goes straight into the model.
class ZvReminderLocationPicker final : public TableViewController,
                                       public ZvReminderLocationPickerModelDelegate,
                                       public ZvReminderLocationPickerCellButtonHandler,
                                       public PeoplePickerNavigationControllerDelegate,
                                       public TextFieldDelegate,
                                       public AlertViewDelegate {
public:
    ZvReminderLocationPicker(const Ref<ZvReminderLocationPickerModel>& model,
                             const Ref<ZvStyleProvider>& styleProvider);
    ~ZvReminderLocationPicker() override;

    // Null once the owner has gone or if none was ever set, so the result has to be tested before
    // use. The returned reference keeps the owner alive while the caller uses it.
    Ref<ZvReminderLocationPickerDelegate> locationPickerDelegate() const { return _locationPickerDelegate.lock(); }
    void setLocationPickerDelegate(Weak<ZvReminderLocationPickerDelegate> delegate)
    {
        _locationPickerDelegate = std::move(delegate);
    }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The height change message carries only the picker and no size, so an owner that reacts to it
    // can ask for the size here.
    Size preferredContentSize() override;

    float marginForTableView(const Ref<TableView>& tableView) override;
    float tableViewHeightForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    float tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section) override;
    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

    // Reached from the closure in a cell's contacts button, which holds its handler weakly. A tap
    // after the handler has gone does not arrive.
    void contactsButtonPressed() override;
    void failureButtonPressed() override;

    void peoplePickerNavigationControllerDidCancel(const Picker& picker) override;
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(const Picker& picker,
                                                                            const Contact& person) override;
    // Has three outcomes: true, false, or an empty optional that gives no answer at all. Keep
    // empty distinct from false when changing it.
    std::optional<bool> peoplePickerNavigationControllerShouldContinueAfterSelectingPersonWithLinkedPeople(
        const Picker& picker, const Contact& person, const std::vector<Contact>& linkedPeople) override;
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
        const Picker& picker, const Contact& person, ContactProperty property, std::int32_t identifier) override;

    void textFieldDidBeginEditing(const Ref<TextField>& field) override;
    void textFieldDidEndEditing(const Ref<TextField>& field) override;
    bool textFieldShouldReturn(const Ref<TextField>& field) override;
    void textFieldClearButtonPressed(const Ref<TextField>& field) override;

    void alertViewDidDismissWithButtonIndex(const Ref<AlertView>& alert, int buttonIndex) override;

    void locationPickerModelDidChangeSelection(const Model& model) override;
    void locationPickerModelDidUpdateCurrentLocation(const Model& model) override;
    void locationPickerModelDidUpdateMeCardItem(const Model& model, int index) override;
    void locationPickerModelDidUpdateCustomLocation(const Model& model) override;
    // The error may be empty, so test it before reading any detail from it.
    void locationPickerModelDidEncounterError(const Model& model, const std::optional<Error>& error) override;
    /// Not sent by the model: kept for hosts that report their own work.
    void locationPickerModelDidBeginOperation(const Model& model);
    void locationPickerModelDidEndOperation(const Model& model);

private:
    Ref<ZvReminderLocationPickerCell> _makeCell(TableViewCellStyle style);
    void _styleCell(const Ref<ZvReminderLocationPickerCell>& cell);
    // The trailing underscore is needed because C++ does not let a method share its name with a
    // field, here _currentLocationCell. The same holds for the typed cell.
    Ref<TableViewCell> _currentLocationCell_();
    Ref<TableViewCell> _typedLocationCell_();
    void _prepareTypedLocationCell();
    Ref<TableViewCell> _subtitleCell(const Ref<ZvReminderLocationItem>& item, bool isSelected);

    bool _shouldShowTypedLocation();
    // The result can be handed to a cell repeatedly at little cost, since the cell returns early
    // when the type is the one it already has.
    LocationPickerCellAccessory _accessoryTypeForLocationItemIsSelected(const Ref<ZvReminderLocationItem>& item,
                                                                        bool isSelected);
    void _updateTypedCellAccessory();
    // Takes the base cell type, which is also what tableViewCellForRowAtIndexPath returns.
    void _setCellChecked(const Ref<TableViewCell>& cell, bool checked);
    // Empty when there is no path to give. _reloadRow takes a plain path, so a caller has to deal
    // with the empty case first.
    std::optional<IndexPath> _indexPathForSelectedItem();
    void _reloadRow(IndexPath indexPath);

    void _showMeCardAlertIfNeeded();
    void _dismissMeCardAlert();
    void _presentPeoplePicker(const Ref<PeoplePickerNavigationController>& picker, int tag);
    void _setLocationFromRecordMultiValueIdentifier(const Contact& record, std::int32_t identifier);
    void _dismissPeoplePicker();
    bool _chooseMeCard(const Contact& person);

    // The constant applies to the reference and not to the model: the model can still change, but
    // the picker can never be moved to another one.
    const Ref<ZvReminderLocationPickerModel> _model;
    const Ref<ZvStyleProvider> _styleProvider;
    // Weak so that an owner which holds the picker strongly does not form a cycle that would keep
    // both alive.
    Weak<ZvReminderLocationPickerDelegate> _locationPickerDelegate;
    Ref<ZvReminderLocationPickerCell> _currentLocationCell;
    Ref<ZvReminderLocationPickerCell> _typedLocationCell;
    // Declared after the typed cell, and members are destroyed in reverse order, so the
    // subscription is released before the reference to that cell. Keep this order if the fields
    // are rearranged.
    Subscription _textChangeObservation;
    Ref<AlertView> _meCardAlert;
    Ref<PeoplePickerNavigationController> _presentedPeoplePicker;
    // The height of a place row, for the text size at which it was measured.
    std::optional<std::pair<TextSize, float>> _placeRowHeight;
    StatusBarStyle _savedStatusBarStyle = StatusBarStyle::Default;
    bool _hasEditedText = false;
    bool _isShowingPeopleAddressPicker = false;
    bool _allowsShowInMap = false;
    bool _isEditingContactAddress = false;
    // A flag and not a count, so it can stand for one pending change at most: setting it twice is
    // the same as setting it once.
    bool _ignoreNextSelectionChange = false;
};

} // namespace vesprane
