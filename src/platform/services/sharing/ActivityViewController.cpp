/*
 * Shows the shared text in the first section of a grouped table and one row per way of sharing in
 * the second. The constructor joins the items into one text, didConstruct builds the table page,
 * and viewDidLoad fetches and filters the offers that the data source methods read. Selecting an
 * offer builds an activity, lets the subclass hook change it and hands it to the sharing service.
 * Success dismisses the sheet; failure leaves it up and shows an alert.
 */
#include "platform/services/sharing/ActivityViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/Texts.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/tables/TableView.h"

namespace services {

namespace {

constexpr int kPreviewSection = 0;
constexpr int kSectionCount = 2;
constexpr int kPreviewLines = 3;
constexpr float kPreviewHeight = 72;

} // namespace

ActivityViewController::ActivityViewController(const std::vector<std::string>& activityItems)
    : _text(join(activityItems, "\n"))
{
    setModalPresentationStyle(ModalPresentationStyle::ContextOrFormSheet);
}

void ActivityViewController::didConstruct()
{
    const auto table = make<TableView>(Rect(), TableViewStyle::Grouped);
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    table->setDataSource(this);
    table->setDelegate(this);

    const auto page = make<ViewController>();
    page->setView(table);
    page->setTitle(localized("SHARE", kServicesTable));
    page->navigationItem()->setLeftBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, &ActivityViewController::_dismiss)));
    setViewControllers({page});
}

void ActivityViewController::viewDidLoad()
{
    _offers = SharingServices::shared()->offers();
    // The filter is virtual: called from the constructor it would not reach a subclass's override,
    // but here it does.
    std::erase_if(_offers, [this](const auto& offer) { return !_shouldShowSystemActivity(offer.type); });
    // Row numbers index _offers directly, so the table must be reloaded whenever that list
    // changes.
    as<TableView>(topViewController()->view())->reloadData();
}

int ActivityViewController::numberOfSectionsInTableView(const Ref<TableView>&)
{
    return kSectionCount;
}

int ActivityViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    // With the three default offers and no filtering, section 0 has 1 row and section 1 has 3.
    return section == kPreviewSection ? 1 : static_cast<int>(_offers.size());
}

Ref<TableViewCell> ActivityViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                          IndexPath indexPath)
{
    const auto cell = make<TableViewCell>();
    if (indexPath.section == kPreviewSection) {
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->textLabel()->setFont(Font::preferred(TextStyle::Footnote));
        cell->textLabel()->setTextColor(Color::informationalText());
        cell->textLabel()->setNumberOfLines(kPreviewLines);
        cell->textLabel()->setText(_text);
        return cell;
    }

    const auto& offer = _offers[indexPath.row];
    cell->textLabel()->setText(offer.title);
    if (!offer.imageName.empty())
        cell->imageView()->setImage(Image::named(offer.imageName)->tinted(tableView->tintColor()));
    return cell;
}

std::optional<float> ActivityViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>&,
                                                                              IndexPath indexPath)
{
    return indexPath.section == kPreviewSection ? std::optional(kPreviewHeight) : std::nullopt;
}

void ActivityViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
    // The preview row stands for no offer; without this return, tapping it would perform the first
    // one.
    if (indexPath.section == kPreviewSection)
        return;

    // The subject starts empty, so a mail has one only if _prepareActivity sets it.
    Activity activity{.type = _offers[indexPath.row].type, .body = _text};
    _prepareActivity(activity);
    if (SharingServices::shared()->perform(activity))
        _dismiss();
    else
        make<AlertView>(localized("CANNOT_SHARE", kServicesTable), "", nullptr, localized("OK", kServicesTable))
            ->show();
}

} // namespace services
