/*
 * Fills a two-line cell from a recipient and works out the row height that its two text styles
 * need.
 */
#include "platform/services/composer/RecipientTableViewCell.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/Texts.h"
#include "platform/toolkit/controls/Label.h"

#include <cmath>

namespace services {

float RecipientTableViewCell::height()
{
    constexpr float kPadding = 14;
    // Rounded up to a whole number: line heights of 20.3 and 14.2 with the padding make 48.5, so
    // 49.
    return std::ceil(Font::preferred(TextStyle::Body).lineHeight() + Font::preferred(TextStyle::Caption1).lineHeight() +
                     kPadding);
}

RecipientTableViewCell::RecipientTableViewCell(const Ref<CalendarComposeRecipient>& recipient)
    : TableViewCell(TableViewCellStyle::Subtitle, kReuseIdentifier), _recipient(recipient)
{
}

void RecipientTableViewCell::setRecipient(const Ref<CalendarComposeRecipient>& recipient)
{
    _recipient = recipient;
    const std::string& address = recipient->address();
    textLabel()->setText(recipient->displayString());
    // Each branch sets the second line, as a reused cell still holds the last recipient's. It is
    // emptied when the name is the address itself, which would otherwise stand there twice.
    if (recipient->displayString() == address)
        detailTextLabel()->setText({});
    else if (const auto& label = recipient->label())
        detailTextLabel()->setText(
            localized("LABELED_ADDRESS", kServicesTable, localizedContactLabel(*label), address));
    else
        detailTextLabel()->setText(address);
}

} // namespace services
