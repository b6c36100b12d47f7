#pragma once

#include "platform/services/contacts/Contact.h"
#include "platform/toolkit/tables/TableViewController.h"

namespace services {

/// What the cards of known and of unknown people share: a portrait with the name, one row for each entry, and a last
/// section of commands.
class ContactCardViewController : public TableViewController {
public:
    const std::optional<Contact>& displayedPerson() const { return _person; }
    virtual void setDisplayedPerson(std::optional<Contact> person);
    /// The kinds of entry that are listed: all by default.
    void setDisplayedProperties(std::vector<ContactProperty> properties);
    void setHighlightedItemForPropertyWithIdentifier(ContactProperty property, std::int32_t identifier);
    /// Whether a tap on an entry writes to it, calls it or shows it on a map.
    void setAllowsActions(bool allows) { _allowsActions = allows; }
    void setAllowsSharing(bool allows);

    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

protected:
    struct Command {
        std::string title;
        std::function<void()> action;
    };

    ContactCardViewController();

    virtual std::string displayedName(const Contact& person) const;
    virtual std::vector<Command> commands() = 0;
    virtual bool shouldPerformDefaultAction(const Contact& person, ContactProperty property,
                                            std::int32_t identifier) = 0;
    void reloadCard();

private:
    struct Entry {
        ContactProperty property;
        std::int32_t identifier;
        std::string label;
        std::string text;
        std::string link;
    };
    enum class Section { Portrait, Entries, Commands };

    void _collectEntries(const Contact& person);
    void _share();
    Ref<TableViewCell> _portraitCell() const;
    Ref<TableViewCell> _entryCell(const Entry& entry) const;

    std::optional<Contact> _person;
    std::vector<ContactProperty> _properties;
    std::optional<std::pair<ContactProperty, std::int32_t>> _highlighted;
    bool _allowsActions = false;
    bool _allowsSharing = false;
    std::vector<Section> _sections;
    std::vector<Entry> _entries;
    std::vector<Command> _commands;
};

} // namespace services
