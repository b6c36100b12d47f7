/*
 * Keeps a recipient and shows it in a table cell, first once construction is over and later
 * through the setter when the cell is reused.
 */
#pragma once

#include "platform/services/composer/CalendarComposeRecipient.h"
#include "platform/toolkit/tables/TableViewCell.h"

namespace services {

/// A search result: the person's name over the address.
class RecipientTableViewCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RecipientTableViewCell";
    static float height();

    explicit RecipientTableViewCell(const Ref<CalendarComposeRecipient>& recipient);

    const Ref<CalendarComposeRecipient>& recipient() const { return _recipient; }
    virtual void setRecipient(const Ref<CalendarComposeRecipient>& recipient);

private:
    // The constructor only stores the recipient, since a virtual call from there would not reach a
    // subclass's override.
    void didConstruct() override { setRecipient(_recipient); }

    Ref<CalendarComposeRecipient> _recipient;
};

} // namespace services
