#include "vesprane/calendars/rows/CalendarStoreGroupCell.h"

#include "platform/foundation/text/Format.h"

namespace vesprane {

namespace {

constexpr float kFontSize = 14;
constexpr float kTextWhite = 0.3f;
constexpr float kTopPadding = 7;
constexpr float kBottomPadding = 8;
constexpr float kLeftPadding = 19;
constexpr float kMinimumHeight = 35;
constexpr float kLabelGap = 5;
constexpr float kRightMargin = 10;

Font nameFont(const Ref<ZvStyleProvider>& provider)
{
    return styleOf(provider, &ZvStyleProvider::calendarSourceFont).value_or(Font::system(kFontSize));
}

float bottomPadding(const Ref<ZvStyleProvider>& provider)
{
    return styleOf(provider, &ZvStyleProvider::calendarSourceBottomPadding).value_or(kBottomPadding);
}

} // namespace

float CalendarStoreGroupCell::standardHeightForStyleProvider(const Ref<ZvStyleProvider>& provider)
{
    const float top = styleOf(provider, &ZvStyleProvider::calendarSourceTopPadding).value_or(kTopPadding);
    return std::max(top + measureText("Sample", nameFont(provider)).height + bottomPadding(provider),
                    styleOf(provider, &ZvStyleProvider::calendarSourceMinimumHeight).value_or(kMinimumHeight));
}

CalendarStoreGroupCell::CalendarStoreGroupCell(const Rect& frame, const Ref<ZvStyleProvider>& provider)
    : View(frame),
      _styleProvider(provider),
      _nameLabel(_addLabel(nameFont(provider))),
      _typeLabel(_addLabel(Font::system(kFontSize)))
{
}

Ref<Label> CalendarStoreGroupCell::_addLabel(const Font& font)
{
    const auto label = make<Label>();
    label->setFont(font);
    label->setTextColor(
        styleOf(_styleProvider, &ZvStyleProvider::calendarSourceColor).value_or(Color::gray(kTextWhite)));
    label->setShadowColor(
        styleOf(_styleProvider, &ZvStyleProvider::calendarSourceShadowColor).value_or(Color::white()));
    label->setShadowOffset({0, 1});
    addSubview(label);
    return label;
}

void CalendarStoreGroupCell::setStoreName(const std::string& name)
{
    _nameLabel->setText(name);
}

void CalendarStoreGroupCell::setStoreType(const std::string& type)
{
    _typeLabel->setText(type.empty() ? type : format("(%@)", type));
}

void CalendarStoreGroupCell::layoutSubviews()
{
    const float bottom = bounds().height - bottomPadding(_styleProvider);
    const auto place = [&](const Ref<Label>& label, float x, float right) {
        const Size size = label->intrinsicContentSize();
        label->setFrame({x, bottom - size.height, std::clamp(right - x, 0.f, size.width), size.height});
    };

    const float right = bounds().width - kRightMargin;
    place(_nameLabel, styleOf(_styleProvider, &ZvStyleProvider::calendarSourceLeftPadding).value_or(kLeftPadding),
          right - _typeLabel->intrinsicContentSize().width - kLabelGap);
    place(_typeLabel, _nameLabel->frame().maxX() + kLabelGap, right);
}

} // namespace vesprane
