/*
 * Builds, lays out and highlights one table row. Labels, the image, the text field, the separator
 * lines and the default selection background are made only when first needed. Setters mostly store
 * a value and ask for layout, and a single layout pass then works from the outside in: accessory,
 * content view, image, text, lines. Selection and highlight are kept as two flags but drawn as one
 * combined look, which changes only when their sum does. The accessory has two sources, a custom
 * view and a standard type, and the custom view wins.
 */
#include "platform/toolkit/tables/TableViewCell.h"

#include "platform/foundation/Bundle.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kInitialWidth = 320;
/// Between a row's text and its accessory, and between its title and its value.
constexpr float kGap = 10;
/// How far each level of indentation moves the image and the text.
constexpr float kIndentationWidth = 10;
constexpr float kSubtitleGap = 1;
/// Above and below the two lines of a subtitle row that has grown with its text.
constexpr float kSubtitlePadding = 3;
/// The share of the width that a title may keep when it and its value are both too long.
constexpr float kTitleShare = 0.6f;
// Times every animated change of the look, selecting as well as deselecting.
constexpr double kDeselectDuration = 0.35;

/// Its labels ask it for layout when their text changes, but it is the cell that places them.
class ContentView final : public View {
public:
    using View::View;

    // Passes a label's request on to the cell, since a new text can move its neighbours too. The
    // check for a running layout matters because the cell's own pass sets frames in here, which
    // could otherwise mark the cell for layout again while it is still being laid out.
    void setNeedsLayout() override
    {
        View::setNeedsLayout();
        if (const auto cell = superview(); cell && !cell->isLayingOut())
            cell->setNeedsLayout();
    }
};

// A label that was never made counts as empty, so callers need no null checks. The result is
// capped at the room because a label may ask for more than it was offered.
Size fittedSize(const Ref<Label>& label, Size room)
{
    const Size size = label ? label->sizeThatFits(room) : Size();
    return {std::min(size.width, room.width), std::min(size.height, room.height)};
}

// Only the top is rounded to a pixel; the size is left as given. A size 20 high in a row from 0 to
// 44 lands at 12.
Rect centeredInRow(const Rect& row, float x, Size size)
{
    return {x, roundToPixel(row.midY() - size.height / 2), size.width, size.height};
}

/// Puts a label in the middle of a row's height, as high as its text is in that width.
void placeLabel(const Ref<Label>& label, const Rect& row, float x, float width)
{
    if (label)
        label->setFrame(centeredInRow(row, x, {width, fittedSize(label, {width, row.height}).height}));
}

// Makes the line the first time it is shown and afterwards only hides it, so cells that never show
// a line carry no view for it and reused cells don't keep making new ones.
void placeLine(View& cell, Ref<View>& line, bool shown, const Rect& frame, const Color& color)
{
    if (shown && !line) {
        line = make<View>(frame);
        line->setUserInteractionEnabled(false);
        cell.addSubview(line);
    }
    if (!line)
        return;
    line->setHidden(!shown);
    line->setFrame(frame);
    line->setBackgroundColor(color);
}

} // namespace

// The base is set up before the members, so the bounds that size the content view are already
// those of the new cell.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({0, 0, kInitialWidth, kStandardRowHeight}),
      _style(style),
      _reuseIdentifier(std::move(reuseIdentifier)),
      _contentView(make<ContentView>(bounds()))
{
    View::setBackgroundColor(Color::white());
    _contentView->setAutoresizingMask(Autoresizing::FlexibleSize);
    View::addSubview(_contentView);
}

// The label goes into the content view, not the cell, so that its layout requests reach the cell
// through `ContentView`.
Ref<Label> TableViewCell::_addLabel(TextStyle style, const Color& color)
{
    const auto label = make<Label>();
    label->setFont(Font::preferred(style));
    label->setTextColor(color);
    _contentView->addSubview(label);
    return label;
}

Ref<Label> TableViewCell::textLabel()
{
    if (!_textLabel)
        _textLabel = _addLabel(TextStyle::Body, Color::defaultText());
    return _textLabel;
}

Ref<Label> TableViewCell::detailTextLabel()
{
    // The title is made first, here and for the subtitle, so that it comes before the detail label
    // among the content view's subviews. Other styles fall through and return null.
    if (!_detailTextLabel && _style == TableViewCellStyle::Value1) {
        textLabel();
        _detailTextLabel = _addLabel(TextStyle::Body, Color::tableCellBlueText());
        _detailTextLabel->setTextAlignment(TextAlignment::Right);
    } else if (!_detailTextLabel && _style == TableViewCellStyle::Subtitle) {
        textLabel();
        _detailTextLabel = _addLabel(TextStyle::Caption1, Color::informationalText());
    }
    return _detailTextLabel;
}

// Makes the labels if they don't exist yet, because it needs their fonts. With line heights of 20
// and 15 the sum is 20 + 1 + 15 + 6 = 42, so the standard 44 holds; with 30 and 22 it is 59.
float TableViewCell::subtitleRowHeight()
{
    const auto subtitle = detailTextLabel();
    const float lines =
        textLabel()->font().lineHeight() + (subtitle ? kSubtitleGap + subtitle->font().lineHeight() : 0);
    return std::max(kStandardRowHeight, std::ceil(lines + 2 * kSubtitlePadding));
}

Ref<ImageView> TableViewCell::imageView()
{
    if (!_imageView) {
        _imageView = make<ImageView>();
        _contentView->addSubview(_imageView);
    }
    return _imageView;
}

Ref<TextField> TableViewCell::editableTextField()
{
    if (!_textField && _style == TableViewCellStyle::EditableText) {
        _textField = make<TextField>(_contentView->bounds().insetBy(kTableMargin, 0));
        _textField->setFont(Font::preferred(TextStyle::Body));
        _contentView->addSubview(_textField);
    }
    return _textField;
}

void TableViewCell::setTextFieldOffset(float offset)
{
    _textFieldOffset = offset;
    setNeedsLayout();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    // The exchange stores the new type and yields the old one, so setting the same type again
    // keeps the present accessory.
    if (std::exchange(_accessoryType, type) != type)
        _remakeAccessory();
}

void TableViewCell::setAccessoryView(const Ref<View>& view)
{
    if (view == _accessoryView)
        return;
    // The old view is removed only while it is still in this cell; if it has since been put
    // elsewhere, it must stay there.
    if (_accessoryView && _accessoryView->superview() == this)
        _accessoryView->removeFromSuperview();
    // Must be stored before the accessory is remade, which looks at it to decide whether a
    // standard one is wanted.
    _accessoryView = view;
    addSubview(view);
    _remakeAccessory();
}

void TableViewCell::setAccessoryTintColor(Color color)
{
    _accessoryTintColor = std::move(color);
    _remakeAccessory();
}

void TableViewCell::tintColorDidChange()
{
    View::tintColorDidChange();
    // The checkmark's colour is drawn into its image when it is made, so a new tint calls for a
    // new image.
    if (_accessoryType == TableViewCellAccessoryType::Checkmark)
        _remakeAccessory();
}

void TableViewCell::_remakeAccessory()
{
    if (const auto old = std::exchange(_standardAccessory, nullptr))
        old->removeFromSuperview();

    using enum TableViewCellAccessoryType;
    // A custom view counts as no standard accessory, but the type itself is kept, so the standard
    // one returns once the custom view is gone.
    switch (_accessoryView ? None : _accessoryType) {
    case None: break;
    case DisclosureIndicator: _standardAccessory = make<ImageView>(Image::named("table-disclosure")); break;
    case Checkmark:
        _standardAccessory =
            make<ImageView>(Image::named("table-checkmark")->tinted(_accessoryTintColor.value_or(tintColor())));
        break;
    case DetailButton:
    case DetailDisclosureButton: _standardAccessory = _makeDetailButton(); break;
    }
    addSubview(_standardAccessory);
    setNeedsLayout();
}

Ref<View> TableViewCell::_makeDetailButton()
{
    const auto button = make<Button>();
    button->setImageForState(Image::named("table-detail-button"), ControlState::Normal);
    button->setTintColor(_accessoryTintColor);
    button->setAccessibilityLabel(localized("MORE_INFO", "Toolkit"));
    // Layout takes an accessory's size from its frame, so the button needs its size here.
    button->sizeToFit();
    // The action is looked up at the tap, so it may be set or changed after the button is made. It
    // is called through a copy, which stays alive even if the action replaces or clears the member
    // while running.
    const auto report = [this] {
        if (const auto action = _accessoryAction)
            action();
    };
    button->addTargetActionForControlEvents(this, report, ControlEvent::TouchUpInside);
    return button;
}

Ref<View> TableViewCell::_shownAccessory() const
{
    return _accessoryView ? _accessoryView : _standardAccessory;
}

void TableViewCell::setBackgroundView(const Ref<View>& view)
{
    if (const auto old = std::exchange(_backgroundView, view))
        old->removeFromSuperview();
    if (view)
        insertSubviewAtIndex(view, 0);
}

// The new view takes on the current look at once, so it can be swapped while the row is selected.
// Passing null leaves none until the look next changes, when the default is made.
void TableViewCell::setSelectedBackgroundView(const Ref<View>& view)
{
    if (const auto old = std::exchange(_selectedBackgroundView, view))
        old->removeFromSuperview();
    if (!view)
        return;
    view->setFrame(bounds());
    view->setAlpha(_looksSelected ? 1 : 0);
    // Above the plain background if there is one, and in either case behind the content.
    insertSubviewAtIndex(view, _backgroundView ? 1 : 0);
}

void TableViewCell::setIndentationLevel(int level)
{
    _indentationLevel = level;
    setNeedsLayout();
}

void TableViewCell::setSeparatorInset(float left)
{
    _separatorInset = left;
    setNeedsLayout();
}

void TableViewCell::_setSeparators(const Separators& separators)
{
    // Setting the same lines and colour again costs no layout.
    if (separators == _separators)
        return;
    _separators = separators;
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    _selectionStyle = style;
    // Choosing `None` on a selected row removes the look, though the row still counts as selected.
    _updateSelectedLook(false);
}

void TableViewCell::setSelectedAnimated(bool selected, bool animated)
{
    _selected = selected;
    _updateSelectedLook(animated);
}

void TableViewCell::setHighlightedAnimated(bool highlighted, bool animated)
{
    _highlighted = highlighted;
    _updateSelectedLook(animated);
}

// Brings the drawn look in line with the flags and the style. A row that is both highlighted and
// selected loses its highlight without any visible change, because the look stays the same and
// this returns early.
void TableViewCell::_updateSelectedLook(bool animated)
{
    const bool looksSelected = (_selected || _highlighted) && _selectionStyle != TableViewCellSelectionStyle::None;
    if (looksSelected == _looksSelected)
        return;

    // This has to come before `_looksSelected` changes: the new background takes its alpha from
    // the old look, so it starts at 0 and has something to fade from.
    if (!_selectedBackgroundView) {
        const auto background = make<View>();
        background->setBackgroundColor(tableSelectionColor());
        setSelectedBackgroundView(background);
    }
    _looksSelected = looksSelected;
    // Labels, images and cleared backgrounds switch at once, outside the animation; only the
    // selection background's alpha and the return of the old colours are animated.
    _highlightContent(_contentView, looksSelected);

    const auto change = [&] {
        _selectedBackgroundView->setAlpha(looksSelected ? 1 : 0);
        if (looksSelected)
            return;
        // A background that was set anew while the row was selected stays as it is.
        for (const auto& [view, color] : std::exchange(_clearedBackgrounds, {})) {
            if (view->backgroundColor() == Color::clear())
                view->setBackgroundColor(color);
        }
    };
    if (animated)
        animate({.duration = kDeselectDuration, .allowUserInteraction = true}, change);
    else
        performWithoutAnimation(change);
}

// Walks the whole tree under the view. Controls are skipped together with everything inside them
// and so keep their own look.
void TableViewCell::_highlightContent(const Ref<View>& view, bool highlighted)
{
    if (as<Control>(view))
        return;
    if (const auto label = as<Label>(view))
        label->setHighlighted(highlighted);
    if (const auto image = as<ImageView>(view))
        image->setHighlighted(highlighted);
    // A coloured background would cover the selection background behind it. The colour is noted
    // together with its view, so that deselecting can put it back.
    if (highlighted && view->backgroundColor() != Color::clear()) {
        _clearedBackgrounds.emplace_back(view, view->backgroundColor());
        view->setBackgroundColor(Color::clear());
    }
    for (const auto& subview : view->subviews())
        _highlightContent(subview, highlighted);
}

Rect TableViewCell::contentRectForBounds(Rect bounds) const
{
    // Content keeps the standard margin from its own right edge, and so ends one gap before the accessory.
    const auto accessory = _shownAccessory();
    // In a cell 320 wide with an accessory 12 wide, the content view is 298 wide. The accessory
    // ends one margin from the cell's edge and the text one margin from the content's, so exactly
    // the gap of 10 lies between them.
    return accessory ? bounds.insetBy({.right = accessory->frame().width + kGap}) : bounds;
}

void TableViewCell::layoutSubviews()
{
    const Rect all = bounds();
    for (const auto& background : {_backgroundView, _selectedBackgroundView}) {
        if (background)
            background->setFrame(all);
    }
    // The accessory keeps the size it came with and is only moved.
    if (const auto accessory = _shownAccessory()) {
        const Size size = accessory->frame().size();
        accessory->setFrame(centeredInRow(all, all.maxX() - kTableMargin - size.width, size));
    }
    // Must precede the steps below, which measure against the content view's bounds.
    _contentView->setFrame(contentRectForBounds(all));

    const float textStart = _layOutImage();
    _layOutLabels(_contentView->bounds().insetBy({.left = textStart, .right = kTableMargin}));
    _layOutSeparators(textStart);
}

// Places the image and returns where the text starts, which is also the default start of the
// bottom line. An image view without an image takes no room.
float TableViewCell::_layOutImage()
{
    const float start = kTableMargin + static_cast<float>(_indentationLevel) * kIndentationWidth;
    if (!_imageView || !_imageView->image())
        return start;

    const Rect row = _contentView->bounds();
    const Size natural = _imageView->image()->size();
    // Images are shrunk to the row's height but never enlarged: one of 60 by 88 in a row 44 high
    // is halved to 30 by 44.
    const float scale = natural.height > row.height ? row.height / natural.height : 1;
    _imageView->setFrame(centeredInRow(row, start, {roundToPixel(natural.width * scale), natural.height * scale}));
    return _imageView->frame().maxX() + kTableMargin;
}

void TableViewCell::_layOutLabels(Rect area)
{
    switch (_style) {
    case TableViewCellStyle::Default: placeLabel(_textLabel, area, area.x, area.width); break;
    case TableViewCellStyle::Value1: _layOutValue(area); break;
    case TableViewCellStyle::Subtitle: _layOutSubtitle(area); break;
    case TableViewCellStyle::EditableText: _layOutTextField(area); break;
    }
}

// Shares the width between title and value. The title may take what the value leaves, or 60
// percent if that is more; the value then gets the rest, up to what it wants. In a width of 280
// where both want 200, the title's room is the larger of 70 and 168, so it gets 168 and the value
// 280 - 178 = 102. Without a value the title may use the full width.
void TableViewCell::_layOutValue(Rect area)
{
    const float wantedValue = fittedSize(_detailTextLabel, area.size()).width;
    const float titleRoom =
        wantedValue > 0 ? std::max(area.width - kGap - wantedValue, std::floor(area.width * kTitleShare)) : area.width;
    const float title = fittedSize(_textLabel, {titleRoom, area.height}).width;
    const float value = std::clamp(area.width - (title > 0 ? title + kGap : 0), 0.f, wantedValue);
    placeLabel(_textLabel, area, area.x, title);
    placeLabel(_detailTextLabel, area, area.maxX() - value, value);
}

// Centres both lines as one block. In a row 44 high, lines of 20 and 15 make a block of 36, so the
// title starts at 4 and the subtitle at 25. If either has no height the gap goes too, and the
// other is centred alone.
void TableViewCell::_layOutSubtitle(Rect area)
{
    const float title = fittedSize(_textLabel, area.size()).height;
    const float subtitle = fittedSize(_detailTextLabel, {area.width, area.height - title}).height;
    const float gap = title > 0 && subtitle > 0 ? kSubtitleGap : 0;
    const float top = roundToPixel(area.midY() - (title + gap + subtitle) / 2);
    if (_textLabel)
        _textLabel->setFrame({area.x, top, area.width, title});
    if (_detailTextLabel)
        _detailTextLabel->setFrame({area.x, top + title + gap, area.width, subtitle});
}

// The field starts at the offset or one gap after the title, whichever is further right. With an
// offset of 100, a title 60 wide leaves it at 100, while one 120 wide pushes it to 130. The cap on
// the title's width keeps room for the field.
void TableViewCell::_layOutTextField(Rect area)
{
    const float title = fittedSize(_textLabel, {std::floor(area.width * kTitleShare), area.height}).width;
    placeLabel(_textLabel, area, area.x, title);
    if (_textField)
        _textField->setFrame(area.insetBy({.left = std::max(_textFieldOffset, title > 0 ? title + kGap : 0)}));
}

void TableViewCell::_layOutSeparators(float textStart)
{
    const Rect all = bounds();
    // The text start is measured in the content view but used in the cell; the two agree because
    // the content view begins at the cell's left edge.
    const float inset = _separators.bottomIsInset ? _separatorInset.value_or(textStart) : 0;
    const Rect top(0, 0, all.width, hairlineWidth());
    const Rect bottom = top.offsetBy(0, all.height - top.height).insetBy({.left = inset});
    placeLine(*this, _topLine, _separators.top, top, _separators.color);
    placeLine(*this, _bottomLine, _separators.bottom, bottom, _separators.color);
    // Keeps the line on the lower edge and at full stretch when the cell is resized, without
    // waiting for the next layout.
    if (_bottomLine)
        _bottomLine->setAutoresizingMask(Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleWidth);
}

std::map<std::string, std::string> TableViewCell::_scriptingInfo()
{
    // Reads the member instead of calling `textLabel()`, so that a mere query doesn't add a label
    // to the cell.
    if (!_textLabel || _textLabel->text().empty())
        return {};
    return {{"ID", _textLabel->text()}};
}

} // namespace toolkit
