/*
 * Builds a sheet from two cards, one for the title and choices and one for cancel, and slides them
 * up from the bottom edge. Showing makes the cards afresh from the current title, buttons and
 * style, chooses between the enclosing popover and the window, and hands over to Dialog, which
 * lays the sheet out and calls setContentShown. _cardHeights serves both the choice of host and
 * the layout. The delegate is held weakly, so one that is gone is simply skipped.
 */
#include "platform/toolkit/dialogs/ActionSheet.h"

#include "platform/toolkit/dialogs/DialogCard.h"
#include "platform/toolkit/navigation/PopoverView.h"
#include "platform/toolkit/navigation/Toolbar.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kMargin = 8;
constexpr float kLargestWidth = 400;
constexpr float kTextPadding = 14;
constexpr float kButtonHeight = 48;
constexpr float kButtonFontSize = 18;

} // namespace

ActionSheet::ActionSheet(std::string title, Weak<ActionSheetDelegate> delegate, std::string cancelButtonTitle,
                         std::string destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : Dialog(std::move(title)), _delegate(std::move(delegate))
{
    // The order of these steps fixes the indexes. With two others, destructive is 0, the others
    // are 1 and 2, and cancel is 3; without a destructive title the others start at 0.
    if (!destructiveButtonTitle.empty())
        _destructiveButtonIndex = addButtonWithTitle(std::move(destructiveButtonTitle));
    for (const std::string& other : otherButtonTitles)
        addButtonWithTitle(other);
    if (!cancelButtonTitle.empty())
        setCancelButtonIndex(addButtonWithTitle(std::move(cancelButtonTitle)));
}

void ActionSheet::showInView(const Ref<View>& view)
{
    if (isVisible())
        return;

    Application::shared().endEditing();
    if (view)
        setTintColor(view->tintColor());
    // The cards must exist before the popover is tried below, since _cardHeights measures them.
    _makeCards();

    // A popover too small to show every choice leaves the sheet to the window.
    const auto popover = view ? view->enclosing<PopoverView>() : nullptr;
    const Size room = popover ? popover->card()->bounds().insetBy(kMargin, kMargin).size() : Size();
    // The limited and unlimited heights are equal only if nothing had to be cut.
    const bool fits = popover && _cardHeights(room) == _cardHeights({room.width, kUnlimited});
    showOver(fits ? popover->card() : nullptr);
}

void ActionSheet::showFromToolbar(const Ref<Toolbar>& toolbar)
{
    showInView(toolbar);
}

void ActionSheet::_makeCards()
{
    const bool isDark = _style == ActionSheetStyle::BlackTranslucent || _style == ActionSheetStyle::BlackOpaque;
    const Color background =
        isDark ? Color::gray(0.14f, _style == ActionSheetStyle::BlackOpaque ? 1 : 0.94f) : Color::barBackground();
    const Color line = isDark ? Color::gray(0.3f) : Color::separator();
    const auto buttonColor = isDark ? std::optional(Color::white()) : std::nullopt;
    const Font font = Font::system(kButtonFontSize);

    _choices = make<DialogCard>(background, line, kTextPadding, kButtonHeight);
    _choices->addText(title(), Font::system(13), isDark ? Color::lightGray() : Color::informationalText());
    for (const int index : otherButtonIndexes())
        _choices->addRow(
            {makeButton(index, font, index == _destructiveButtonIndex ? Color::destructiveTint() : buttonColor)});
    _cancel = make<DialogCard>(background, line, kTextPadding, kButtonHeight);
    if (hasCancelButton())
        _cancel->addRow({makeButton(cancelButtonIndex(), font.bold(), buttonColor)});

    if (_panel)
        _panel->removeFromSuperview();
    _panel = make<View>();
    _panel->addSubview(_choices);
    _panel->addSubview(_cancel);
    addSubview(_panel);
}

std::pair<float, float> ActionSheet::_cardHeights(Size room) const
{
    const float cancel = _cancel->sizeThatFits(room).height;
    // The cancel card gets its height first and the choices what is left. Example: a room 300 high
    // and a cancel row of 48 leave 300 - 56 = 244, so five untitled rows (240) fit, while six
    // (288) are cut to 244 and scroll. An empty cancel card measures 0 and takes no gap.
    const float left = std::max(0.f, room.height - (cancel > 0 ? cancel + kMargin : 0));
    return {_choices->sizeThatFits({room.width, left}).height, cancel};
}

void ActionSheet::layoutSubviews()
{
    if (!_panel)
        return;

    const Rect room = bounds().insetBy(kMargin, kMargin);
    const float width = std::min(room.width, kLargestWidth);
    const auto [choices, cancel] = _cardHeights({width, room.height});
    _choices->setFrame({0, 0, width, choices});
    _cancel->setFrame({0, choices + (cancel > 0 ? kMargin : 0), width, cancel});

    const float height = _cancel->frame().maxY();
    const Rect frame(std::floor(room.midX() - width / 2), room.maxY() - height, width, height);
    // Bounds and centre are set rather than the frame, because setContentShown puts a transform on
    // the panel and the frame depends on it.
    _panel->setBounds({{}, frame.size()});
    _panel->setCenter(frame.center());
}

void ActionSheet::setContentShown(bool shown)
{
    // The panel rests kMargin above the bottom edge, so its own height plus that margin takes it
    // just out of sight.
    _panel->setTransform(Transform::translation(0, shown ? 0 : _panel->bounds().height + kMargin));
    if (const auto popover = enclosing<PopoverView>())
        popover->setShowsArrow(!shown);
}

void ActionSheet::didTapOutside()
{
    if (hasCancelButton())
        clickButtonAtIndex(cancelButtonIndex());
}

void ActionSheet::reportClick(int index)
{
    if (const auto delegate = _delegate.lock())
        delegate->actionSheetClickedButtonAtIndex(this, index);
}

void ActionSheet::reportDismissal(int index)
{
    if (const auto delegate = _delegate.lock())
        delegate->actionSheetDidDismissWithButtonIndex(this, index);
}

} // namespace toolkit
