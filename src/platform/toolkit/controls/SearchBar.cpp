#include "platform/toolkit/controls/SearchBar.h"

#include "platform/foundation/Bundle.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/Pixels.h"

namespace toolkit {

namespace {

constexpr float kHeight = 44;
constexpr float kMargin = 8;
constexpr float kWellHeight = 30;
constexpr float kMagnifierColumn = 30;
constexpr float kCancelPadding = 10;

} // namespace

SearchBar::SearchBar(const Rect& frame)
    : View(frame),
      _well(make<View>()),
      _magnifier(make<ImageView>(Image::named("control-search"))),
      _field(make<TextField>()),
      _cancelButton(make<Button>()),
      _hairline(make<View>())
{
    setBackgroundColor(Color::barBackground());
    setClipsToBounds(true);
    _well->setBackgroundColor(Color::hex(0xE6E7EB));
    _well->layer()->setCornerRadius(8);
    _hairline->setBackgroundColor(Color::separator());

    _field->setFont(Font::system(15));
    _field->setPlaceholder(localized("SEARCH", "Toolkit"));
    _field->setPlaceholderColor(Color::systemGray());
    _field->setClearButtonMode(TextFieldViewMode::Always);
    _field->setReturnKeyType(ReturnKeyType::Search);
    _field->setDelegate(this);
    _field->addTargetActionForControlEvents(this, &SearchBar::_textChanged, ControlEvent::EditingChanged);

    _cancelButton->setTitleForState(localized("CANCEL", "Toolkit"), ControlState::Normal);
    _cancelButton->setAlpha(0);
    _cancelButton->addTargetActionForControlEvents(this, &SearchBar::_cancel, ControlEvent::TouchUpInside);

    for (const Ref<View>& view : std::initializer_list<Ref<View>>{_well, _magnifier, _field, _cancelButton, _hairline})
        addSubview(view);
}

void SearchBar::setShowsCancelButtonAnimated(bool shows, bool animated)
{
    if (shows == _showsCancelButton)
        return;
    layoutIfNeeded();
    _showsCancelButton = shows;
    const auto change = [this] {
        _cancelButton->setAlpha(_showsCancelButton ? 1 : 0);
        layoutSubviews();
    };
    if (animated)
        animate({.duration = 0.25, .beginFromCurrentState = true, .allowUserInteraction = true}, change);
    else
        change();
}

bool SearchBar::keyPressed(const KeyEvent& event)
{
    if (event.key != Key::Escape || !_showsCancelButton)
        return View::keyPressed(event);
    _cancel();
    return true;
}

Size SearchBar::sizeThatFits(Size size) const
{
    return {size.width > 0 ? size.width : Application::shared().screenSize().width, kHeight};
}

void SearchBar::layoutSubviews()
{
    const Size size = bounds().size();
    const float cancelWidth = _cancelButton->intrinsicContentSize().width + 2 * kCancelPadding;
    _cancelButton->setFrame({size.width - (_showsCancelButton ? cancelWidth : 0), 0, cancelWidth, size.height});

    const float inset = (size.height - kWellHeight) / 2;
    const Rect well = bounds().insetBy({inset, kMargin, inset, _showsCancelButton ? cancelWidth : kMargin});
    _well->setFrame(well);
    // Text would stretch with an animated frame.
    performWithoutAnimation([&] {
        _magnifier->setCenter({well.x + kMagnifierColumn / 2 + 1, well.midY()});
        _field->setFrame(well.insetBy({.left = kMagnifierColumn}));
    });

    const float pixel = hairlineWidth();
    _hairline->setFrame({0, size.height - pixel, size.width, pixel});
}

void SearchBar::textFieldDidBeginEditing(const Ref<TextField>&)
{
    if (const auto listener = delegate())
        listener->searchBarTextDidBeginEditing(this);
}

void SearchBar::textFieldDidEndEditing(const Ref<TextField>&)
{
    if (const auto listener = delegate())
        listener->searchBarTextDidEndEditing(this);
}

bool SearchBar::textFieldShouldReturn(const Ref<TextField>&)
{
    if (const auto listener = delegate())
        listener->searchBarSearchButtonClicked(this);
    return true;
}

void SearchBar::_textChanged()
{
    // A copy, since the listener may set another text.
    if (const auto listener = delegate())
        listener->searchBarTextDidChange(this, std::string(text()));
}

void SearchBar::_cancel()
{
    if (const auto listener = delegate())
        listener->searchBarCancelButtonClicked(this);
}

} // namespace toolkit
