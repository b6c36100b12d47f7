#pragma once

#include "platform/toolkit/controls/TextField.h"

namespace toolkit {

class ImageView;
class SearchBar;

/// Hears what the person does in a search bar.
class SearchBarDelegate {
public:
    virtual void searchBarTextDidBeginEditing(const Ref<SearchBar>&) {}
    virtual void searchBarTextDidEndEditing(const Ref<SearchBar>&) {}
    /// After a change by the person, never after one by code.
    virtual void searchBarTextDidChange(const Ref<SearchBar>&, const std::string& /*text*/) {}
    /// The return key, which also ends the editing.
    virtual void searchBarSearchButtonClicked(const Ref<SearchBar>&) {}
    /// The Cancel button, or the escape key while it shows. Text and focus are left as they are.
    virtual void searchBarCancelButtonClicked(const Ref<SearchBar>&) {}

protected:
    ~SearchBarDelegate() = default;
};

/// A 44-point bar with a rounded search field and, on request, a Cancel button.
class SearchBar final : public View, public TextFieldDelegate {
public:
    explicit SearchBar(const Rect& frame = {});

    Ref<SearchBarDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<SearchBarDelegate> delegate) { _delegate = std::move(delegate); }

    const std::string& text() const { return _field->text(); }
    void setText(std::string_view text) { _field->setText(text); }
    /// "Search" at first.
    void setPlaceholder(std::string_view placeholder) { _field->setPlaceholder(placeholder); }
    void setAutocapitalizationType(TextAutocapitalizationType type) { _field->setAutocapitalizationType(type); }
    void setAutocorrectionType(TextAutocorrectionType type) { _field->setAutocorrectionType(type); }

    bool showsCancelButton() const { return _showsCancelButton; }
    void setShowsCancelButtonAnimated(bool shows, bool animated);

    /// The focus is that of the field.
    bool isEditing() const { return _field->isEditing(); }
    bool becomeFirstResponder() override { return _field->becomeFirstResponder(); }
    bool resignFirstResponder() override { return _field->resignFirstResponder(); }
    bool keyPressed(const KeyEvent& event) override;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    void textFieldDidBeginEditing(const Ref<TextField>& field) override;
    void textFieldDidEndEditing(const Ref<TextField>& field) override;
    bool textFieldShouldReturn(const Ref<TextField>& field) override;

    void _textChanged();
    void _cancel();

    Weak<SearchBarDelegate> _delegate;
    Ref<View> _well;
    Ref<ImageView> _magnifier;
    Ref<TextField> _field;
    Ref<Button> _cancelButton;
    Ref<View> _hairline;
    bool _showsCancelButton = false;
};

} // namespace toolkit
