#pragma once

#include "platform/toolkit/controls/Control.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"

#include <map>

namespace toolkit {

enum class ButtonType {
    /// Shows its images as they are, and its title in black unless told otherwise.
    Custom = 0,
    /// Shows its title and its image in the tint colour.
    System = 1,
    /// A tinted plus in a ring.
    ContactAdd = 5,
};

enum class ContentHorizontalAlignment { Center = 0, Left = 1, Right = 2 };

/// A title, an image or both that can be tapped; it sends `TouchUpInside`. What is not set for a state is taken from
/// the normal one, and then fades while the button is pressed or disabled. A small button is touched as one of 44
/// points.
class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::System);

    ButtonType buttonType() const { return _type; }

    std::string titleForState(ControlState state) const;
    void setTitleForState(std::string title, ControlState state);
    void setTitleColorForState(const std::optional<Color>& color, ControlState state);
    Ref<Image> imageForState(ControlState state) const;
    void setImageForState(const Ref<Image>& image, ControlState state);
    /// Stretched over the bounds.
    void setBackgroundImageForState(const Ref<Image>& image, ControlState state);
    std::string currentTitle() const { return titleForState(state()); }

    /// For the font and the line rules, and for the title's frame after layout. Text and colour are set by state.
    const Ref<Label>& titleLabel() const { return _titleLabel; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return _alignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    EdgeInsets contentEdgeInsets() const { return _contentInsets; }
    void setContentEdgeInsets(const EdgeInsets& insets);

    /// From -1 to 1: how much the button repels or attracts the touches around it.
    float charge() const { return _charge; }
    void setCharge(float charge) { _charge = charge; }

    /// The content and its insets; with a title, at least 30 points each way.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void layoutSubviews() override;
    bool pointInsideWithEvent(Point point, const TouchEvent& event) const override;
    void tintColorDidChange() override;

protected:
    void stateDidChange() override;

private:
    struct Look {
        std::optional<std::string> title;
        std::optional<Color> titleColor;
        std::optional<Ref<Image>> image;
        std::optional<Ref<Image>> backgroundImage;
    };

    template <class Value>
    std::optional<Value> _lookUp(std::optional<Value> Look::*member, ControlState state) const;
    template <class Value>
    Value _inEffect(std::optional<Value> Look::*member, ControlState state, const Value& otherwise) const;
    float _imageWidthWithGap() const;
    void _updateLook();

    const ButtonType _type;
    std::map<ControlState, Look> _looks;
    Ref<ImageView> _backgroundView;
    Ref<ImageView> _imageView;
    Ref<Label> _titleLabel;
    ContentHorizontalAlignment _alignment = ContentHorizontalAlignment::Center;
    EdgeInsets _contentInsets;
    float _charge = 0;
};

/// A glyph in the middle of a 22-point ring, both in `tint`; when `pressed`, in white on a disc of it.
Ref<Image> circularButtonImage(const Ref<Image>& glyph, const Color& tint, bool pressed);

} // namespace toolkit
