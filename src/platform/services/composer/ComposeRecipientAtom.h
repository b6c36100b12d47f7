#pragma once

#include "platform/services/composer/CalendarComposeRecipient.h"
#include "platform/toolkit/controls/Control.h"

namespace toolkit {
class Label;
}

namespace services {

enum class AtomPresentationOptions {
    Plain = 0,
    /// A mark says that nobody has confirmed the address.
    Unverified = 8,
};

/// One recipient in a recipient field, as a capsule that can be tapped.
class ComposeRecipientAtom final : public Control {
public:
    explicit ComposeRecipientAtom(const Ref<CalendarComposeRecipient>& recipient);

    const Ref<CalendarComposeRecipient>& recipient() const { return _recipient; }
    AtomPresentationOptions presentationOptions() const { return _options; }
    void setPresentationOptions(AtomPresentationOptions options);

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void tintColorDidChange() override { stateDidChange(); }

private:
    void stateDidChange() override;
    void drawRect(Context& context, const Rect& rect) override;
    Color _inkColor() const;
    EdgeInsets _textInsets() const;

    const Ref<CalendarComposeRecipient> _recipient;
    const Ref<Label> _label;
    AtomPresentationOptions _options = AtomPresentationOptions::Plain;
};

} // namespace services
