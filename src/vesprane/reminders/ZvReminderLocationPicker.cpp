#include "vesprane/reminders/ZvReminderLocationPicker.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/core/items/LocationStrings.h"
#include "vesprane/editor/EditorStyle.h"
#include "vesprane/reminders/ReminderPreferences.h"
#include "vesprane/reminders/ZvReminderLocationMapViewController.h"

namespace vesprane {
namespace {

constexpr const char* kLastSeenMeCardAlertKey = "LastSeenMeCardAlert";
constexpr float kSectionEdgeHeight = 5.0;
constexpr float kTabletMaximumHeight = 600;
constexpr float kClearButtonShift = 4;
constexpr int kAddressPickerTag = 777;
constexpr int kMeCardPickerTag = 888;

constexpr int kPlacesSection = 0;
constexpr int kCustomSection = 1;
constexpr int kShowInMapRow = 1;

bool hasPosition(const Ref<ZvStructuredLocation>& location)
{
    return location && location->geoLocation();
}

} // namespace

ZvReminderLocationPicker::ZvReminderLocationPicker(const Ref<ZvReminderLocationPickerModel>& model,
                                                   const Ref<ZvStyleProvider>& styleProvider)
    : TableViewController(TableViewStyle::Grouped), _model(model), _styleProvider(styleProvider)
{
    setTitle(localized("LOCATION", kReminderEditingTable));
    _model->addDelegate(this);
    _allowsShowInMap = hasPosition(_model->customLocationItem()->location());
    setClearsSelectionOnViewWillAppear(true);
}

ZvReminderLocationPicker::~ZvReminderLocationPicker()
{
    _model->removeDelegate(this);
    _dismissMeCardAlert();
}

// MARK: - The screen

void ZvReminderLocationPicker::viewDidLoad()
{
    const auto table = tableView();
    styleEditorTable(table, _styleProvider);
    table->setSectionHeaderHeight(kSectionEdgeHeight);
    table->setSectionFooterHeight(kSectionEdgeHeight);
}

void ZvReminderLocationPicker::viewDidAppear(bool)
{
    _showMeCardAlertIfNeeded();
}

void ZvReminderLocationPicker::viewWillDisappear(bool)
{
    _dismissMeCardAlert();
}

Size ZvReminderLocationPicker::preferredContentSize()
{
    const Size fitted = view()->sizeThatFits(kUnlimitedRoom);
    if (!isTablet())
        return fitted;
    return {kEditorPopoverWidth, std::min(fitted.height, kTabletMaximumHeight)};
}

float ZvReminderLocationPicker::marginForTableView(const Ref<TableView>&)
{
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewHorizontalMargin).value_or(0);
}

float ZvReminderLocationPicker::tableViewHeightForHeaderInSection(const Ref<TableView>&, int section)
{
    if (section != kPlacesSection)
        return 0;
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewTopMargin).value_or(0);
}

float ZvReminderLocationPicker::tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section)
{
    if (section != numberOfSectionsInTableView(tableView) - 1)
        return 0;
    return styleOf(_styleProvider, &ZvStyleProvider::editorTableViewBottomMargin).value_or(0);
}

// MARK: - Rows

int ZvReminderLocationPicker::numberOfSectionsInTableView(const Ref<TableView>&)
{
    return 2;
}

int ZvReminderLocationPicker::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    if (section == kPlacesSection)
        return _model->numberOfMeCardItems() + 1;
    return _allowsShowInMap ? 2 : 1;
}

Ref<TableViewCell> ZvReminderLocationPicker::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    if (indexPath.section == kPlacesSection) {
        if (indexPath.row == 0)
            return _currentLocationCell_();
        const int index = indexPath.row - 1;
        return _subtitleCell(_model->meCardItemAtIndex(index), _model->selectedMeCardItem() == index);
    }
    if (indexPath.row == kShowInMapRow) {
        const auto cell = _makeCell(TableViewCellStyle::Default);
        cell->textLabel()->setText(localized("SHOW_IN_MAP", kReminderEditingTable));
        cell->textLabel()->setTextAlignment(TextAlignment::Center);
        return cell;
    }
    if (_shouldShowTypedLocation()) {
        const auto cell = _typedLocationCell_();
        _prepareTypedLocationCell();
        return cell;
    }
    const auto cell = _subtitleCell(_model->customLocationItem(), _model->isCustomLocationSelected());
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<float> ZvReminderLocationPicker::tableViewHeightForRowAtIndexPath(const Ref<TableView>&,
                                                                                IndexPath indexPath)
{
    const bool showsPlace = indexPath.section == kPlacesSection
                                ? indexPath.row > 0
                                : indexPath.row != kShowInMapRow && !_shouldShowTypedLocation();
    // A place and its address take two lines, which outgrow the standard row at large text sizes.
    if (!showsPlace)
        return std::nullopt;
    const TextSize textSize = Application::shared().textSize();
    if (!_placeRowHeight || _placeRowHeight->first != textSize)
        _placeRowHeight.emplace(textSize, _makeCell(TableViewCellStyle::Subtitle)->subtitleRowHeight());
    return _placeRowHeight->second;
}

Ref<ZvReminderLocationPickerCell> ZvReminderLocationPicker::_makeCell(TableViewCellStyle style)
{
    const auto cell = make<ZvReminderLocationPickerCell>(style, this, _styleProvider);
    _styleCell(cell);
    return cell;
}

void ZvReminderLocationPicker::_styleCell(const Ref<ZvReminderLocationPickerCell>& cell)
{
    if (!_styleProvider)
        return;
    const auto label = cell->textLabel();
    const auto detail = cell->detailTextLabel();
    const auto field = cell->editableTextField();
    if (const auto color = _styleProvider->defaultTextColor()) {
        label->setTextColor(*color);
        if (detail)
            detail->setTextColor(*color);
        if (field)
            field->setTextColor(*color);
    }
    if (const auto color = _styleProvider->defaultHighlightedTextColor()) {
        label->setHighlightedTextColor(color);
        if (detail)
            detail->setHighlightedTextColor(color);
    }
    if (const auto color = _styleProvider->editorSubtitleColor(); color && detail)
        detail->setTextColor(*color);
    if (const auto font = _styleProvider->defaultTextFont()) {
        label->setFont(*font);
        if (detail)
            detail->setFont(*font);
        if (field)
            field->setFont(*font);
    }
    if (const auto font = _styleProvider->editorSubtitleFont(); font && detail)
        detail->setFont(*font);
    styleCellBackground(cell, _styleProvider);
}

Ref<TableViewCell> ZvReminderLocationPicker::_currentLocationCell_()
{
    if (!_currentLocationCell)
        _currentLocationCell = _makeCell(TableViewCellStyle::Default);
    const auto item = _model->currentLocationItem();
    _currentLocationCell->textLabel()->setText(item->label());
    _currentLocationCell->setLocationPickerCellAccessoryType(
        _accessoryTypeForLocationItemIsSelected(item, _model->isCurrentLocationSelected()));
    return _currentLocationCell;
}

Ref<TableViewCell> ZvReminderLocationPicker::_typedLocationCell_()
{
    if (_typedLocationCell)
        return _typedLocationCell;

    _typedLocationCell = _makeCell(TableViewCellStyle::EditableText);
    _typedLocationCell->setSelectionStyle(TableViewCellSelectionStyle::None);
    _typedLocationCell->setTextFieldOffset(0);
    const auto field = _typedLocationCell->editableTextField();
    field->setPlaceholder(localized("TYPED_LOCATION_PLACEHOLDER", kReminderEditingTable));
    field->setReturnKeyType(ReturnKeyType::Done);
    field->setAutocorrectionType(TextAutocorrectionType::No);
    field->setAutocapitalizationType(TextAutocapitalizationType::Words);
    field->setDelegate(this);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    const Size offset = field->clearButtonOffset();
    field->setClearButtonOffset({offset.width + kClearButtonShift, offset.height});
    _textChangeObservation = NotificationCenter::defaultCenter().addObserver(
        TextFieldTextDidChangeNotification, field, [weak = Weak(this)](const Notification&) {
            if (const auto picker = weak.lock()) {
                picker->_hasEditedText = true;
                picker->_updateTypedCellAccessory();
            }
        });
    return _typedLocationCell;
}

void ZvReminderLocationPicker::_prepareTypedLocationCell()
{
    if (!_typedLocationCell)
        return;
    const auto location = _model->customLocationItem()->location();
    const auto field = _typedLocationCell->editableTextField();
    field->setText(location ? location->title() : "");
    _updateTypedCellAccessory();
    if (_isEditingContactAddress)
        field->becomeFirstResponder();
}

Ref<TableViewCell> ZvReminderLocationPicker::_subtitleCell(const Ref<ZvReminderLocationItem>& item, bool isSelected)
{
    const auto cell = _makeCell(TableViewCellStyle::Subtitle);
    if (!item)
        return cell;
    cell->textLabel()->setText(item->label());
    cell->detailTextLabel()->setText(item->stringForSubtitle().value_or(""));
    cell->setLocationPickerCellAccessoryType(_accessoryTypeForLocationItemIsSelected(item, isSelected));
    return cell;
}

bool ZvReminderLocationPicker::_shouldShowTypedLocation()
{
    const auto location = _model->customLocationItem()->location();
    return !location || location->kinfileEntityID().empty() || _isEditingContactAddress;
}

LocationPickerCellAccessory
ZvReminderLocationPicker::_accessoryTypeForLocationItemIsSelected(const Ref<ZvReminderLocationItem>& item,
                                                                  bool isSelected)
{
    const auto selected = isSelected ? LocationPickerCellAccessory::Checkmark : LocationPickerCellAccessory::None;
    switch (item->type()) {
    case ReminderLocationType::Custom: {
        const auto field = _typedLocationCell ? _typedLocationCell->editableTextField() : nullptr;
        if ((field && field->isEditing()) || _isShowingPeopleAddressPicker)
            return field && !field->text().empty() ? LocationPickerCellAccessory::None
                                                   : LocationPickerCellAccessory::ContactsButton;
        if (!_shouldShowTypedLocation())
            return selected;
        if (item->isLocationBeingDetermined())
            return LocationPickerCellAccessory::Spinner;
        const auto location = item->location();
        if (location && !location->title().empty() && !location->geoLocation())
            return LocationPickerCellAccessory::FailureButton;
        return selected;
    }
    case ReminderLocationType::CurrentLocation:
        return item->isLocationBeingDetermined() ? LocationPickerCellAccessory::Spinner : selected;
    case ReminderLocationType::MeCard: return selected;
    }
    return selected;
}

void ZvReminderLocationPicker::_updateTypedCellAccessory()
{
    if (_typedLocationCell)
        _typedLocationCell->setLocationPickerCellAccessoryType(
            _accessoryTypeForLocationItemIsSelected(_model->customLocationItem(), _model->isCustomLocationSelected()));
}

void ZvReminderLocationPicker::_setCellChecked(const Ref<TableViewCell>& cell, bool checked)
{
    const auto pickerCell = as<ZvReminderLocationPickerCell>(cell);
    if (!pickerCell)
        return;
    const auto type = pickerCell->locationPickerCellAccessoryType();
    if (checked && type == LocationPickerCellAccessory::None)
        pickerCell->setLocationPickerCellAccessoryType(LocationPickerCellAccessory::Checkmark);
    else if (!checked && type == LocationPickerCellAccessory::Checkmark)
        pickerCell->setLocationPickerCellAccessoryType(LocationPickerCellAccessory::None);
}

std::optional<IndexPath> ZvReminderLocationPicker::_indexPathForSelectedItem()
{
    if (_model->isCurrentLocationSelected())
        return IndexPath{kPlacesSection, 0};
    if (_model->isCustomLocationSelected())
        return IndexPath{kCustomSection, 0};
    const int index = _model->selectedMeCardItem();
    if (index == ZvReminderLocationPickerModel::kNoMeCardItem)
        return std::nullopt;
    // Own-card addresses follow the current location in the first section.
    return IndexPath{kPlacesSection, index + 1};
}

void ZvReminderLocationPicker::_reloadRow(IndexPath indexPath)
{
    if (!isViewLoaded() || indexPath.row >= tableView()->numberOfRowsInSection(indexPath.section))
        return;
    tableView()->reloadRowsAtIndexPathsWithRowAnimation({indexPath}, TableViewRowAnimation::None);
}

// MARK: - Choosing

void ZvReminderLocationPicker::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    const Ref<ZvReminderLocationPicker> self(this);
    if (indexPath.section == kCustomSection && indexPath.row == kShowInMapRow) {
        if (const auto navigation = navigationController())
            navigation->pushViewControllerAnimated(
                make<ZvReminderLocationMapViewController>(tableView->frame(), _model->customLocationItem()->location()),
                true);
    } else if (indexPath.section == kCustomSection) {
        if (!_shouldShowTypedLocation()) {
            _isEditingContactAddress = true;
            _reloadRow({kCustomSection, 0});
        } else if (_typedLocationCell) {
            _typedLocationCell->editableTextField()->becomeFirstResponder();
        }
    } else {
        _ignoreNextSelectionChange = true;
        if (const auto selected = _indexPathForSelectedItem())
            _setCellChecked(tableView->cellForRowAtIndexPath(*selected), false);
        _setCellChecked(tableView->cellForRowAtIndexPath(indexPath), true);
        if (indexPath.row == 0)
            _model->selectCurrentLocation();
        else
            _model->selectMeCardItem(indexPath.row - 1);
        _ignoreNextSelectionChange = false;
    }
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
}

// MARK: - Typing

void ZvReminderLocationPicker::textFieldDidBeginEditing(const Ref<TextField>&)
{
    _updateTypedCellAccessory();
}

void ZvReminderLocationPicker::textFieldDidEndEditing(const Ref<TextField>&)
{
    _updateTypedCellAccessory();
}

void ZvReminderLocationPicker::textFieldClearButtonPressed(const Ref<TextField>&)
{
    _updateTypedCellAccessory();
}

bool ZvReminderLocationPicker::textFieldShouldReturn(const Ref<TextField>& field)
{
    const Ref<ZvReminderLocationPicker> self(this);
    if (_hasEditedText) {
        _isEditingContactAddress = false;
        const std::string text = trimmed(field->text());
        field->setText(text);
        _model->setCustomLocationWithAddressDictionary(
            text.empty() ? nullptr : ZvStructuredLocation::locationWithTitle(text), std::nullopt);
    } else {
        if (_isEditingContactAddress) {
            _isEditingContactAddress = false;
            field->resignFirstResponder();
            _reloadRow({kCustomSection, 0});
        }
        if (hasPosition(_model->customLocationItem()->location()))
            _model->selectCustomLocation();
    }
    _hasEditedText = false;
    return true;
}

// MARK: - Contacts

void ZvReminderLocationPicker::contactsButtonPressed()
{
    const auto makePicker = CalWeakLinkClass<PeoplePickerNavigationController>("PeoplePickerNavigationController",
                                                                               OptionalLibrary::ContactsScreens);
    if (!makePicker || !navigationController())
        return;
    _isShowingPeopleAddressPicker = true;
    const auto picker = makePicker();
    picker->setDisplayedProperties({ContactProperty::PostalAddress});
    picker->setPrompt(localized("LOCATION_PEOPLE_PICKER_PROMPT", kReminderEditingTable));
    _presentPeoplePicker(picker, kAddressPickerTag);
}

void ZvReminderLocationPicker::_presentPeoplePicker(const Ref<PeoplePickerNavigationController>& picker, int tag)
{
    picker->setPeoplePickerDelegate(this);
    picker->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    if (_model->kinfile())
        picker->setKinfile(_model->kinfile());
    picker->view()->setTag(tag);
    _presentedPeoplePicker = picker;
    navigationController()->presentViewControllerAnimatedCompletion(picker, true);
    Application& application = Application::shared();
    _savedStatusBarStyle = application.statusBarStyle();
    application.setStatusBarStyle(StatusBarStyle::Default);
}

std::optional<bool>
ZvReminderLocationPicker::peoplePickerNavigationControllerShouldContinueAfterSelectingPersonWithLinkedPeople(
    const Picker& picker, const Contact& person, const std::vector<Contact>& linkedPeople)
{
    const Ref<ZvReminderLocationPicker> self(this);
    if (picker->view()->tag() != kAddressPickerTag)
        return _chooseMeCard(person);

    std::size_t addressCount = 0;
    const Contact* firstCard = nullptr;
    const std::vector<Contact> cards = linkedPeople.empty() ? std::vector<Contact>{person} : linkedPeople;
    for (const Contact& card : cards) {
        addressCount += card.postalAddresses.size();
        if (!firstCard && !card.postalAddresses.empty())
            firstCard = &card;
    }
    if (addressCount != 1)
        return true;
    _setLocationFromRecordMultiValueIdentifier(*firstCard, firstCard->postalAddresses.front().identifier);
    _dismissPeoplePicker();
    return false;
}

bool ZvReminderLocationPicker::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(const Picker&,
                                                                                                  const Contact&)
{
    return false;
}

bool ZvReminderLocationPicker::peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
    const Picker&, const Contact& person, ContactProperty, std::int32_t identifier)
{
    const Ref<ZvReminderLocationPicker> self(this);
    _setLocationFromRecordMultiValueIdentifier(person, identifier);
    _dismissPeoplePicker();
    return false;
}

void ZvReminderLocationPicker::peoplePickerNavigationControllerDidCancel(const Picker&)
{
    _dismissPeoplePicker();
}

void ZvReminderLocationPicker::_setLocationFromRecordMultiValueIdentifier(const Contact& record,
                                                                          std::int32_t identifier)
{
    const auto* const entry = entryWithIdentifier(record.postalAddresses, identifier);
    if (!entry)
        return;
    const Value address = entry->value.dictionary();
    Ref<ZvStructuredLocation> location = _model->cachedLocationForAddressDictionary(address);
    if (!location)
        location = ZvStructuredLocation::locationWithTitle(singleLineAddress(address));
    location->setKinfileEntityID(LocationKinfileEntityIDForRecordAndMultiValueIdentifier(record, identifier));
    _isEditingContactAddress = false;
    _isShowingPeopleAddressPicker = false;
    _model->setCustomLocationWithAddressDictionary(location, address);
    _hasEditedText = false;
}

void ZvReminderLocationPicker::_dismissPeoplePicker()
{
    Application::shared().setStatusBarStyle(_savedStatusBarStyle);
    if (const auto picker = std::exchange(_presentedPeoplePicker, nullptr))
        picker->dismissViewControllerAnimatedCompletion(true);
    _isShowingPeopleAddressPicker = false;
    _updateTypedCellAccessory();
}

// MARK: - The own card

void ZvReminderLocationPicker::_showMeCardAlertIfNeeded()
{
    if (_model->meCardIsSet())
        return;
    if (!CalReminderPromptIsDue(kLastSeenMeCardAlertKey))
        return;

    _dismissMeCardAlert();
    _meCardAlert = make<AlertView>(
        localized("ME_CARD_ALERT_TITLE", kReminderEditingTable), localized("ME_CARD_ALERT_BODY", kReminderEditingTable),
        this, localized("CANCEL", kEventEditingTable),
        std::vector<std::string>{localized("ME_CARD_ALERT_CHOOSE_BUTTON", kReminderEditingTable)});
    _meCardAlert->show();
    CalReminderPromptWasShown(kLastSeenMeCardAlertKey);
}

void ZvReminderLocationPicker::_dismissMeCardAlert()
{
    if (const auto alert = std::exchange(_meCardAlert, nullptr); alert && alert->isVisible())
        alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), false);
}

void ZvReminderLocationPicker::alertViewDidDismissWithButtonIndex(const Ref<AlertView>& alert, int buttonIndex)
{
    if (alert == _meCardAlert)
        _meCardAlert = nullptr;
    if (buttonIndex == alert->cancelButtonIndex() || !navigationController())
        return;
    const auto makePicker = CalWeakLinkClass<PeoplePickerNavigationController>("PeoplePickerNavigationController",
                                                                               OptionalLibrary::ContactsScreens);
    if (!makePicker)
        return;
    const auto picker = makePicker();
    picker->setChoosesOwnCard(true);
    _presentPeoplePicker(picker, kMeCardPickerTag);
}

bool ZvReminderLocationPicker::_chooseMeCard(const Contact& person)
{
    if (const auto contacts = _model->kinfile()) {
        if (const auto error = contacts->setOwnCard(person.recordID))
            logToConsole("Error saving Me card: %@", error->description());
    }
    _model->reloadMeCardLocationItems();
    tableView()->reloadData();
    _dismissPeoplePicker();
    return false;
}

// MARK: - The model

void ZvReminderLocationPicker::locationPickerModelDidChangeSelection(const Model&)
{
    if (_ignoreNextSelectionChange || !isViewLoaded())
        return;
    const auto table = tableView();
    for (const auto& cell : table->visibleCells())
        _setCellChecked(cell, false);
    if (const auto selected = _indexPathForSelectedItem())
        _setCellChecked(table->cellForRowAtIndexPath(*selected), true);
}

void ZvReminderLocationPicker::locationPickerModelDidUpdateCurrentLocation(const Model&)
{
    _reloadRow({kPlacesSection, 0});
}

void ZvReminderLocationPicker::locationPickerModelDidUpdateMeCardItem(const Model&, int index)
{
    _reloadRow({kPlacesSection, index + 1});
}

void ZvReminderLocationPicker::locationPickerModelDidUpdateCustomLocation(const Model&)
{
    const Ref<ZvReminderLocationPicker> self(this);
    const auto item = _model->customLocationItem();
    if (!item->isLocationBeingDetermined()) {
        if (hasPosition(item->location()))
            _model->selectCustomLocation();
        else if (_model->isCustomLocationSelected())
            _model->selectCurrentLocation();
    }

    const auto location = item->location();
    if (location && !location->kinfileEntityID().empty())
        _reloadRow({kCustomSection, 0});
    else
        _prepareTypedLocationCell();

    const bool allowsShowInMap = hasPosition(location);
    if (allowsShowInMap == _allowsShowInMap)
        return;
    _allowsShowInMap = allowsShowInMap;
    if (isViewLoaded()) {
        performWithoutAnimation([&] {
            const IndexPath row{kCustomSection, kShowInMapRow};
            if (allowsShowInMap)
                tableView()->insertRowsAtIndexPathsWithRowAnimation({row}, TableViewRowAnimation::Automatic);
            else
                tableView()->deleteRowsAtIndexPathsWithRowAnimation({row}, TableViewRowAnimation::Automatic);
        });
    }
    if (const auto owner = locationPickerDelegate())
        owner->locationPickerRequiresHeightChange(self);
}

void ZvReminderLocationPicker::locationPickerModelDidEncounterError(const Model&, const std::optional<Error>&)
{
    // Each row shows what became of its own place.
}

void ZvReminderLocationPicker::locationPickerModelDidBeginOperation(const Model&) {}

void ZvReminderLocationPicker::locationPickerModelDidEndOperation(const Model&)
{
    if (isViewLoaded())
        tableView()->reloadData();
}

void ZvReminderLocationPicker::failureButtonPressed()
{
    make<AlertView>(localized("CANNOT_DETERMINE_LOCATION", kReminderEditingTable),
                    localized("TYPED_LOCATION_GEOCODE_FAILURE", kReminderEditingTable), nullptr,
                    localized("OK", kEventEditingTable))
        ->show();
}

} // namespace vesprane
