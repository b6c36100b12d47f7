/*
 * Keeps a sparse table of looks by control state and turns it into the content of three subviews
 * for background, image and title. The setters for titles, colours and images write to the table
 * and then call _updateLook, which also runs when the tint colour or the control state changes.
 * Sizing and layout read what _updateLook put into the subviews, not the table, so they depend on
 * it having run. Tracking a touch is left to Control; the button only decides which points belong
 * to it.
 */
#include "platform/toolkit/controls/Button.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Context.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kMinimumTitledSize = 30;
constexpr float kTitlePadding = 4;
constexpr float kImageGap = 6;
constexpr float kFadedAlpha = 0.3f;
constexpr float kReachOfFullCharge = 12;
constexpr float kRingSize = 22;

} // namespace

Button::Button(ButtonType type)
    : _type(type), _backgroundView(make<ImageView>()), _imageView(make<ImageView>()), _titleLabel(make<Label>())
{
    _titleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    addSubview(_backgroundView);
    addSubview(_imageView);
    addSubview(_titleLabel);
    if (type == ButtonType::ContactAdd) {
        // The black does not show: for this type _updateLook tints the image before it reaches the
        // image view.
        setImageForState(circularButtonImage(Image::named("control-plus"), Color::black(), false),
                         ControlState::Normal);
        setAccessibilityLabel(localized("ADD_CONTACT", "Toolkit"));
        setFrame({0, 0, kRingSize, kRingSize});
    }
}

// Answers for exactly this state, without falling back. Null means that the state has no look or
// that its look leaves the member unset.
template <class Value>
std::optional<Value> Button::_lookUp(std::optional<Value> Look::*member, ControlState state) const
{
    const auto look = _looks.find(state);
    return look == _looks.end() ? std::nullopt : look->second.*member;
}

template <class Value>
Value Button::_inEffect(std::optional<Value> Look::*member, ControlState state, const Value& otherwise) const
{
    // A selected button that is pressed still looks selected.
    const auto selection =
        static_cast<ControlState>(static_cast<unsigned>(state) & static_cast<unsigned>(ControlState::Selected));
    // Highlighted with Selected is 1 | 4 = 5, so the order is 5, 4, 0. For Highlighted alone the
    // selection is 0, and the normal look is simply tried twice.
    for (const ControlState candidate : {state, selection, ControlState::Normal}) {
        if (auto value = _lookUp(member, candidate))
            return *value;
    }
    return otherwise;
}

std::string Button::titleForState(ControlState state) const
{
    return _inEffect(&Look::title, state, {});
}

void Button::setTitleForState(std::string title, ControlState state)
{
    // An empty title counts as set and hides the normal one in this state, unlike a null image,
    // which gives way to it.
    _looks[state].title = std::move(title);
    _updateLook();
}

void Button::setTitleColorForState(const std::optional<Color>& color, ControlState state)
{
    _looks[state].titleColor = color;
    _updateLook();
}

Ref<Image> Button::imageForState(ControlState state) const
{
    return _inEffect(&Look::image, state, {});
}

void Button::setImageForState(const Ref<Image>& image, ControlState state)
{
    // A null image must become an unset member. An optional that holds a null reference would end
    // the search in _inEffect and hide the normal image.
    _looks[state].image = image ? std::optional(image) : std::nullopt;
    _updateLook();
}

void Button::setBackgroundImageForState(const Ref<Image>& image, ControlState state)
{
    _looks[state].backgroundImage = image ? std::optional(image) : std::nullopt;
    _updateLook();
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    _alignment = alignment;
    setNeedsLayout();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets)
{
    _contentInsets = insets;
    setNeedsLayout();
}

// The gap counts only between an image and a title; with one of them missing the other is centred
// without it.
float Button::_imageWidthWithGap() const
{
    return _imageView->intrinsicContentSize().width +
           (_imageView->image() && !_titleLabel->text().empty() ? kImageGap : 0);
}

Size Button::sizeThatFits(Size) const
{
    const Size title = _titleLabel->intrinsicContentSize();
    Size size{_imageWidthWithGap() + title.width + _contentInsets.left + _contentInsets.right,
              std::max(_imageView->intrinsicContentSize().height, title.height) + _contentInsets.top +
                  _contentInsets.bottom};
    if (!_titleLabel->text().empty()) {
        size.width = std::max(size.width, kMinimumTitledSize);
        // A title 17 points high asks for 17 + 8 = 25 and gets 30; one 28 points high gets 36.
        size.height = std::max({size.height, title.height + 2 * kTitlePadding, kMinimumTitledSize});
    } else if (!_imageView->image()) {
        // The background sets the size only where there is neither title nor image; otherwise it
        // is stretched to fit the content.
        const Size background = _backgroundView->intrinsicContentSize();
        size = {std::max(size.width, background.width), std::max(size.height, background.height)};
    }
    return size;
}

void Button::layoutSubviews()
{
    _backgroundView->setFrame(bounds());

    const Rect area = bounds().insetBy(_contentInsets);
    const Size image = _imageView->intrinsicContentSize();
    // The image keeps its size and the title takes what is left. In an area 100 wide, an image of
    // 20 and the gap of 6 leave 74; a title of 50 then has 24 to spare, and centring moves the
    // content by 12. An image wider than the area makes the spare width negative, so centred
    // content sticks out equally on both sides.
    const float room = std::max(0.f, area.width - _imageWidthWithGap());
    Size title = _titleLabel->sizeThatFits({room, kUnlimited});
    title.width = std::min(title.width, room);

    const float spare = area.width - _imageWidthWithGap() - title.width;
    float x = area.x;
    if (_alignment == ContentHorizontalAlignment::Center)
        x += spare / 2;
    else if (_alignment == ContentHorizontalAlignment::Right)
        x += spare;
    _imageView->setFrame({{x, area.midY() - image.height / 2}, image});
    _titleLabel->setFrame({{x + _imageWidthWithGap(), area.midY() - title.height / 2}, title});
}

bool Button::pointInsideWithEvent(Point point, const TouchEvent&) const
{
    // A positive charge grows the touch area and a negative one shrinks it. For a button 30 points
    // square the comfortable area is 44: a charge of 0.5 makes it 56, and -1 makes it 20, though
    // the bounds themselves still count. A button with empty bounds gets no enlarged area.
    const float reach = std::clamp(_charge, -1.f, 1.f) * kReachOfFullCharge;
    return bounds().contains(point) ||
           (!bounds().isEmpty() && comfortableTouchRect().insetBy(-reach, -reach).contains(point));
}

void Button::tintColorDidChange()
{
    _updateLook();
}

void Button::stateDidChange()
{
    _updateLook();
}

void Button::_updateLook()
{
    const ControlState current = state();
    const bool isTinted = _type != ButtonType::Custom;
    const Color titleColor = _inEffect(&Look::titleColor, current, isTinted ? tintColor() : Color::defaultText());
    const Ref<Image> image = imageForState(current);

    _titleLabel->setText(titleForState(current));
    _titleLabel->setTextColor(titleColor);
    _imageView->setImage(image && isTinted ? image->tinted(tintColor()) : image);
    _backgroundView->setImage(_inEffect(&Look::backgroundImage, current, {}));

    // Fading stands in for a look that the state does not have. The lookup is for the exact state,
    // so an image taken from the selected or the normal look still fades, while one set for this
    // very state does not. A background of the state's own stops the fading of both title and
    // image.
    const bool fades = (isHighlighted() || !isEnabled()) && !_lookUp(&Look::backgroundImage, current);
    _titleLabel->setAlpha(fades && !_lookUp(&Look::titleColor, current) ? kFadedAlpha : 1);
    _imageView->setAlpha(fades && !_lookUp(&Look::image, current) ? kFadedAlpha : 1);
}

Ref<Image> circularButtonImage(const Ref<Image>& glyph, const Color& tint, bool pressed)
{
    constexpr float kRingWidth = 1.25f;
    const Rect square(0, 0, kRingSize, kRingSize);
    return Image::createByDrawing(square.size(), [&](Context& context) {
        context.setColor(tint);
        context.setLineWidth(kRingWidth);
        if (pressed)
            context.fillEllipse(square);
        else
            context.strokeEllipse(square.insetBy(kRingWidth / 2, kRingWidth / 2));
        // The stroke is centred on its path, so the inset of 0.625 above keeps the ring within the
        // picture. Without a glyph the ring or disc stays empty.
        if (glyph) {
            context.drawImage(glyph->tinted(pressed ? Color::white() : tint),
                              Rect::centeredAt(square.center(), glyph->size()));
        }
    });
}

} // namespace toolkit
