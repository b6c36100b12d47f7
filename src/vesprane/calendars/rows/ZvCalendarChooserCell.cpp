#include "vesprane/calendars/rows/ZvCalendarChooserCell.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/ImageOperations.h"
#include "vesprane/core/colors/NamedColors.h"

#include <cmath>

namespace vesprane {

namespace {

constexpr float kCheckmarkX = 11;
constexpr float kLeftMargin = 16;
constexpr float kColumnGap = 10;
constexpr float kDotWidth = 7.5f;
constexpr double kFadeInDuration = 0.3;
constexpr double kFadeOutDuration = 0.2;
constexpr double kLayoutDuration = 0.3;

const Ref<Image>& checkmarkImage()
{
    struct Shared {
        Ref<Image> image = CalPaintImageWithColor(Image::named("checkmark"), CalendarAppTintColor());
    };
    return Environment::current().shared<Shared>().image;
}

} // namespace

ZvCalendarChooserCell::ZvCalendarChooserCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), _colorDotView(make<ImageView>())
{
    setTintColor(CalendarAppTintColor());
    contentView()->addSubview(_colorDotView);
    setShowCheckmarksOnLeft(true);
}

void ZvCalendarChooserCell::prepareForReuse()
{
    _shouldAnimate = false;
    _showsColorDot = false;
}

void ZvCalendarChooserCell::setShowCheckmarksOnLeftAnimated(bool shows, bool animated)
{
    _showCheckmarksOnLeft = shows;
    setNeedsLayout();

    if (shows) {
        if (!_checkmarkView) {
            _checkmarkView = make<ImageView>(checkmarkImage());
            _checkmarkView->setFrameOrigin({kCheckmarkX, _centeredY(checkmarkImage()->size())});
            _checkmarkView->setAlpha(0);
            contentView()->addSubview(_checkmarkView);
        }
        if (animated)
            animateWithDuration(kFadeInDuration, [this] { setChecked(_checked); });
        else
            setChecked(_checked);
    } else if (_checkmarkView && animated) {
        animateWithDuration(
            kFadeOutDuration, [this] { _checkmarkView->setAlpha(0); },
            weakly(this, &ZvCalendarChooserCell::_dropCheckmarkView));
    } else {
        _dropCheckmarkView();
    }
}

void ZvCalendarChooserCell::_dropCheckmarkView()
{
    // It may have been asked back while it was fading.
    if (_checkmarkView && !_showCheckmarksOnLeft)
        std::exchange(_checkmarkView, nullptr)->removeFromSuperview();
}

void ZvCalendarChooserCell::setChecked(bool checked)
{
    using enum TableViewCellAccessoryType;
    _checked = checked;
    if (_showCheckmarksOnLeft)
        _checkmarkView->setAlpha(checked ? 1 : 0);
    else if (accessoryType() == (checked ? None : Checkmark))
        setAccessoryType(checked ? Checkmark : None);
}

void ZvCalendarChooserCell::setShowsColorDot(bool shows)
{
    _showsColorDot = shows;
    setNeedsLayout();
}

void ZvCalendarChooserCell::setColorDotImage(const Ref<Image>& image)
{
    _colorDotView->setImage(image);
    _colorDotView->sizeToFit();
    setNeedsLayout();
}

void ZvCalendarChooserCell::setColorDotHighlightedImage(const Ref<Image>& image)
{
    _colorDotView->setHighlightedImage(image);
}

void ZvCalendarChooserCell::setContentAlpha(float alpha)
{
    animate({.allowUserInteraction = true}, [&] {
        textLabel()->setAlpha(alpha);
        imageView()->setAlpha(alpha);
    });
}

void ZvCalendarChooserCell::layoutSubviews()
{
    const float dotX = _showCheckmarksOnLeft ? _checkmarkView->frame().maxX() + kColumnGap : kLeftMargin;
    const float textX = _showsColorDot ? CalRoundToScreenScale(dotX + kDotWidth + kColumnGap) : dotX;
    const float previousTextX = textLabel()->frame().x;
    setSeparatorInset(textX);
    TableViewCell::layoutSubviews();

    _colorDotView->setHidden(!_showsColorDot);
    if (_checkmarkView)
        _checkmarkView->setFrameOrigin({kCheckmarkX, _centeredY(_checkmarkView->frame().size())});
    if (_showCheckmarksOnLeft || _showsColorDot)
        _placeColumns(dotX, textX, previousTextX);
}

void ZvCalendarChooserCell::_placeColumns(float dotX, float textX, float previousTextX)
{
    const auto slide = [this](const Ref<View>& view, Point to) {
        if (_shouldAnimate)
            animate({.duration = kLayoutDuration, .beginFromCurrentState = true}, [&] { view->setFrameOrigin(to); });
        else
            view->setFrameOrigin(to);
    };

    // An icon that is wider than a dot stays in line with the dots.
    const Size dot = _colorDotView->frame().size();
    slide(_colorDotView, {CalRoundToScreenScale(dotX - std::max(0.f, dot.width - kDotWidth) / 2),
                          std::round(contentView()->bounds().midY() - dot.height / 2)});

    for (const auto& label : {textLabel(), detailTextLabel()}) {
        if (!label)
            continue;
        const Rect frame = label->frame();
        label->setFrame({previousTextX, frame.y, std::max(0.f, frame.maxX() - textX), frame.height});
        slide(label, {textX, frame.y});
    }
}

float ZvCalendarChooserCell::_centeredY(Size size) const
{
    return std::floor((contentView()->bounds().height - size.height) / 2);
}

} // namespace vesprane
