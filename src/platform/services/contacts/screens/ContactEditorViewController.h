#pragma once

#include "platform/services/contacts/Contact.h"
#include "platform/toolkit/tables/TableViewController.h"

namespace toolkit {
class TextField;
}

namespace services {

/// A form for a contact's names, e-mail addresses and phone numbers, which saves the contact on Done.
class ContactEditorViewController final : public TableViewController {
public:
    /// Gets the saved contact, or nothing after Cancel, once the form has left the screen.
    using Completion = std::function<void(const std::optional<Contact>&)>;

    static void present(const Ref<ViewController>& presenter, Contact contact, Completion completion);

    ContactEditorViewController(Contact contact, Completion completion);

    int numberOfSectionsInTableView(const Ref<TableView>&) override { return static_cast<int>(_sections.size()); }
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    Ref<TextField> _addField(std::string& value, std::string_view placeholderKey);
    void _done();
    void _finish(std::optional<Contact> saved);

    /// The fields write into it, so its lists keep their length while the form is open.
    Contact _contact;
    const Completion _completion;
    std::vector<std::vector<Ref<TableViewCell>>> _sections;
};

} // namespace services
