/*
 * Shows one navigation item at a time and crosses over to the next. showItem() gives a new item a
 * content view of its own, fills it through _topItemDidChange() and then slides the old content
 * out and the new one in. Later changes of the item arrive at _topItemDidChange() through its
 * change handler. The content lays itself out from the right items inwards, since the room they
 * leave decides on the back button's wording and the place of the title.
 */
#include "platform/toolkit/navigation/NavigationBar.h"

#include "platform/foundation/Bundle.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/navigation/Bars.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kPromptHeight = 28;
constexpr float kBackMargin = 8;
/// The least room between the title and the items beside it.
constexpr float kTitleGap = 8;
/// How far, as a share of the bar's width, content moves as it fades in or out.
constexpr float kSlideShare = 0.2f;

Ref<Label> makeCenteredLabel(const Font& font)
{
    const auto label = make<Label>();
    label->setFont(font);
    label->setTextAlignment(TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    // Text that is too long shrinks by at most 2 points, for example from 17 to 15.
    label->setMinimumFontSize(font.pointSize - 2);
    return label;
}

} // namespace

/// All that the bar shows for one item, so that two of them can cross during a transition.
class NavigationBarContent final : public View {
public:
    NavigationBarContent(const Rect& frame, const Ref<NavigationItem>& item) : View(frame), _item(item)
    {
        setAutoresizingMask(Autoresizing::FlexibleSize);
        _back->setImageForState(Image::named("bar-back"), ControlState::Normal);
        _back->titleLabel()->setFont(Font::system(17));
        _back->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
        addSubview(_prompt);
        addSubview(_back);
        addSubview(_title);
    }

    const Ref<Button>& backButton() const { return _back; }
    void setBackItem(const Ref<NavigationItem>& item) { _backItem = item; }

    void update(bool animated)
    {
        _title->setText(_item->title());
        _prompt->setText(_item->prompt());
        // A left item takes the place of the back button.
        _back->setHidden(!_backItem || _item->hidesBackButton() || _item->leftBarButtonItem());

        BarButtonItems items = _item->leftBarButtonItems();
        items.insert(items.end(), _item->rightBarButtonItems().begin(), _item->rightBarButtonItems().end());
        // The exchange stores the new list and hands over the old one, so that views in both stay
        // as they are.
        replaceBarItems(*this, std::exchange(_shownItems, items), items, animated);
    }

    void layoutSubviews() override
    {
        // The row keeps to the bottom: a bar 72 high with a row of 44 leaves the upper 28 to the
        // prompt.
        const Rect row = bounds().insetBy({.top = bounds().height - standardBarHeight()});
        _prompt->setFrame(Rect(0, 0, row.width, row.y).insetBy({.top = 6, .left = kBarMargin, .right = kBarMargin}));

        const float wanted = _title->sizeThatFits(row.size()).width;
        const float right = row.width - _placeItems(_item->rightBarButtonItems(), row, true);
        const float itemsEnd = _placeItems(_item->leftBarButtonItems(), row, false);
        // The back button is told where the title would start if it had its full width, centred or
        // pushed left by the right items.
        const float left =
            _back->isHidden() ? itemsEnd : _placeBackButton(row, std::min(right - wanted, (row.width - wanted) / 2));

        // The title is centred in the bar if it can be, and moves aside before it shrinks. In a
        // row of 320 with left = 15 and right = 247, a title 200 wide would start at 60 but is
        // moved to 47. If no room is left its width becomes 0.
        const float width = std::clamp(right - left, 0.f, wanted);
        const float x = std::max(left, std::min((row.width - width) / 2, right - width));
        _title->setFrame({roundToPixel(x), row.y, width, row.height});
    }

private:
    /// Answers how far from its edge the title may begin.
    static float _placeItems(const BarButtonItems& items, const Rect& row, bool fromRight)
    {
        const auto offsets = barItemOffsets(items);
        for (std::size_t index = 0; index < items.size(); ++index) {
            const float start = kBarMargin + offsets[index];
            // Counted from the right, the first item is the outermost: 50 wide in a row of 320, it
            // starts at 320 - 15 - 50 = 255.
            placeBarItem(*items[index], fromRight ? row.width - start - items[index]->fittingWidth() : start, row);
        }
        // That one item gives 15 + 50 + 8 = 73; without items just the margin of 15 is kept.
        return kBarMargin + (offsets.back() > 0 ? offsets.back() + kTitleGap : 0);
    }

    /// Takes the longest wording that ends before `titleStart`: the previous title, "Back", or the arrow alone.
    float _placeBackButton(const Rect& row, float titleStart)
    {
        const std::string back = localized("BACK", "Toolkit");
        const std::string& named =
            _backItem->backButtonTitle().empty() ? _backItem->title() : _backItem->backButtonTitle();
        const float arrowEnd = kBackMargin + _back->imageForState(ControlState::Normal)->size().width;
        // With the arrow ending at 20, a text 40 wide needs 20 + 40 + 16 = 76 before the title.
        const auto fits = [&](const std::string& title) {
            return arrowEnd + measureText(title, _back->titleLabel()->font()).width + 2 * kTitleGap <= titleStart;
        };
        const std::string title = !named.empty() && fits(named) ? named : fits(back) ? back : "";

        if (title != _back->currentTitle())
            _back->setTitleForState(title, ControlState::Normal);
        // An arrow without words still needs a name for accessibility.
        _back->setAccessibilityLabel(title.empty() ? back : "");
        _back->setFrame({kBackMargin, row.y, _back->sizeThatFits(row.size()).width, row.height});
        return _back->frame().maxX() + kTitleGap;
    }

    const Ref<NavigationItem> _item;
    Ref<NavigationItem> _backItem;
    BarButtonItems _shownItems;
    const Ref<Label> _title = makeCenteredLabel(Font::boldSystem(17));
    const Ref<Label> _prompt = makeCenteredLabel(Font::system(13));
    const Ref<Button> _back = make<Button>();
};

NavigationBar::NavigationBar(Rect frame) : View(frame), _hairline(make<View>())
{
    setBackgroundColor(Color::barBackground());
    setClipsToBounds(true);
    _hairline->setBackgroundColor(Color::separator());
    addSubview(_hairline);
}

void NavigationBar::showItem(const Ref<NavigationItem>& item, const Ref<NavigationItem>& backItem,
                             Transition transition)
{
    const auto oldContent = _content;
    // The same item again keeps its content, and only the back item and the texts are refreshed.
    // For a new one _topItem must change first, as _makeContent() reads it; the old item loses its
    // handler and no longer reports here.
    if (item != _topItem) {
        if (const auto old = std::exchange(_topItem, item))
            old->_changeHandler = nullptr;
        _content = item ? _makeContent() : nullptr;
    }
    if (_content) {
        _content->setBackItem(backItem);
        _topItemDidChange(false);
    }

    // A first item, or an unchanged one, has nothing to replace.
    if (!oldContent || oldContent == _content)
        return;
    if (transition == Transition::None || !_content)
        oldContent->removeFromSuperview();
    else
        _slide(oldContent, transition);
}

Ref<NavigationBarContent> NavigationBar::_makeContent()
{
    const auto content = make<NavigationBarContent>(bounds(), _topItem);
    // Reads _backAction at the tap, so an action set after the content was made works too.
    const auto goBack = [this] {
        if (_backAction)
            _backAction();
    };
    content->backButton()->addTargetActionForControlEvents(this, goBack, ControlEvent::TouchUpInside);
    _topItem->_changeHandler = weakly(this, &NavigationBar::_topItemDidChange);
    addSubview(content);
    return content;
}

void NavigationBar::_topItemDidChange(bool animated)
{
    _content->update(animated);
    // A prompt that comes or goes changes the height the bar needs, and the superview has to make
    // room for it.
    if (superview() && sizeThatFits({}).height != bounds().height)
        superview()->setNeedsLayout();
}

void NavigationBar::_slide(const Ref<View>& oldContent, Transition transition)
{
    // In a bar 320 wide a push brings the new content in from 64 to the right while the old leaves
    // to the left; a pop mirrors this.
    const float distance = bounds().width * (transition == Transition::Push ? kSlideShare : -kSlideShare);
    performWithoutAnimation([&] {
        _content->setAlpha(0);
        _content->setTransform(Transform::translation(distance, 0));
    });
    // The old content is gone well before the new has arrived, so that the two are never read on top of each other.
    animate(
        {.duration = kNavigationDuration / 2, .curve = AnimationCurve::Glide},
        [&] {
            oldContent->setAlpha(0);
            oldContent->setTransform(Transform::translation(-distance, 0));
        },
        [oldContent](bool) { oldContent->removeFromSuperview(); });
    // Two animations of equal length, because the movement and the fade follow different curves.
    animate({.duration = kNavigationDuration, .curve = AnimationCurve::Glide}, [this] { _content->setTransform({}); });
    animate({.duration = kNavigationDuration, .curve = AnimationCurve::EaseOut}, [this] { _content->setAlpha(1); });
}

// Ignores the offered height: a prompt makes the bar 44 + 28 = 72 high, or 32 + 28 = 60 with mini
// bars.
Size NavigationBar::sizeThatFits(Size size) const
{
    return {size.width, standardBarHeight() + (_topItem && !_topItem->prompt().empty() ? kPromptHeight : 0)};
}

void NavigationBar::layoutSubviews()
{
    _hairline->setFrame(bounds().insetBy({.top = bounds().height - hairlineWidth()}));
    if (_content)
        _content->setNeedsLayout();
}

} // namespace toolkit
