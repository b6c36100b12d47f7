#pragma once

#include "platform/services/composer/ComposeRecipientAtom.h"
#include "platform/toolkit/controls/TextField.h"

namespace services {

class ComposeRecipientView;

/// Makes a recipient field's recipients, and hears what the person does in it.
class ComposeRecipientViewDelegate {
public:
    using Field = Ref<ComposeRecipientView>;
    using Recipient = Ref<CalendarComposeRecipient>;

    virtual void composeRecipientViewDidAddRecipient(const Field&, const Recipient&) = 0;
    /// The person has deleted an atom. It stays until the delegate removes its recipient.
    virtual void composeRecipientViewDidRemoveRecipient(const Field&, const Recipient&) = 0;
    /// Return, a comma, a semicolon or the loss of the focus has ended an address.
    virtual void composeRecipientViewDidFinishEnteringAddress(const Field&, const std::string& address) = 0;
    virtual void composeRecipientViewTextDidChange(const Field&, const std::string& text) = 0;
    /// The atoms need another height, which is the delegate's to give.
    virtual void composeRecipientViewDidChangeSize(const Field&, Size size) = 0;
    /// An atom has been tapped, which also selects it.
    virtual void composeRecipientViewShowPersonCardForAtom(const Field&, const Ref<ComposeRecipientAtom>&) = 0;
    virtual void composeRecipientViewRequestAddRecipient(const Field&) = 0;
    /// Follows `addRecordPropertyIdentifier`.
    virtual void composeRecipientViewDidFinishPickingRecipient(const Field&) = 0;
    virtual Recipient composeRecipientViewComposeRecipientForAddress(const Field&, const std::string& address) = 0;
    virtual Recipient composeRecipientViewComposeRecipientForRecordIdentifier(const Field&, const Contact& record,
                                                                              std::int32_t identifier) = 0;

protected:
    ~ComposeRecipientViewDelegate() = default;
};

/// A label, the recipients as atoms that wrap, a place to type the next one, and a button to pick one.
/// Backspace selects the last atom, and deletes the selected one.
class ComposeRecipientView : public View, public TextFieldDelegate {
public:
    /// The height of a field with one line.
    static constexpr float preferredHeight() { return 44; }

    explicit ComposeRecipientView(const Rect& frame);

    void setDelegate(Weak<ComposeRecipientViewDelegate> delegate) { _delegate = std::move(delegate); }
    void setLabel(const std::string& label);
    /// The label without its colon, for a screen that is opened from the field.
    std::string navigationTitle() const;

    ComposeRecipients recipients() const;
    std::vector<std::string> addresses() const;
    void setAddresses(const std::vector<std::string>& addresses);
    /// An address that is already there is not added again.
    virtual void addRecipient(const Ref<CalendarComposeRecipient>& recipient);
    virtual void removeRecipient(const Ref<CalendarComposeRecipient>& recipient);
    /// Adds one of a contact's e-mail addresses; other properties cannot be written to.
    void addRecordPropertyIdentifier(const Contact& record, ContactProperty property, std::int32_t identifier);
    virtual void setAtomPresentationOptionsForRecipient(AtomPresentationOptions options,
                                                        const Ref<CalendarComposeRecipient>& recipient);

    /// What has been typed and is not yet an atom.
    const std::string& text() const { return _textEntry->text(); }
    void clearText();
    const Ref<TextField>& textEntry() const { return _textEntry; }
    const Ref<Button>& addButton() const { return _addButton; }
    void setSeparatorHidden(bool hidden);

    bool becomeFirstResponder() override { return _textEntry->becomeFirstResponder(); }
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    bool textFieldShouldReturn(const Ref<TextField>& field) override;
    void textFieldDidEndEditing(const Ref<TextField>& field) override;

    /// The frames of the atoms, and last that of the text entry.
    std::vector<Rect> _flow(float width) const;
    void _textChanged();
    void _finishAddress(const std::string& text);
    void _deleteBackwards();
    void _atomTapped(const Ref<ComposeRecipientAtom>& atom);
    void _select(const Ref<ComposeRecipientAtom>& atom);

    Weak<ComposeRecipientViewDelegate> _delegate;
    const Ref<Label> _label;
    const Ref<TextField> _textEntry;
    const Ref<Button> _addButton;
    const Ref<View> _separator;
    std::vector<Ref<ComposeRecipientAtom>> _atoms;
};

} // namespace services
