#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "vesprane/core/Prelude.h"

#include <functional>
#include <optional>
#include <vector>

namespace vesprane {

/// Makes a new view on each call; empty where there is none to make.
using ViewFactory = std::function<Ref<View>()>;

/// A host's own look for the editors and the calendar chooser. Whatever it leaves unanswered keeps the standard look.
class ZvStyleProvider : public Object {
public:
    virtual std::optional<Color> backgroundColor() const { return {}; }
    virtual std::optional<float> editorTableViewHorizontalMargin() const { return {}; }
    virtual std::optional<float> editorTableViewTopMargin() const { return {}; }
    virtual std::optional<float> editorTableViewBottomMargin() const { return {}; }

    virtual std::optional<Color> cellBackgroundColor() const { return {}; }
    virtual std::optional<Color> cellSeparatorColor() const { return {}; }
    virtual ViewFactory cellBackgroundViewClass() const { return {}; }
    virtual ViewFactory cellSelectedBackgroundViewClass() const { return {}; }
    virtual Ref<Image> cellAccessoryCheckmark() const { return nullptr; }
    virtual Ref<Image> cellAccessoryDisclosureIndicator() const { return nullptr; }
    virtual std::optional<Color> cellAccessoryDisclosureButtonColor() const { return {}; }
    virtual std::vector<Ref<Image>> cellSpinnerImages() const { return {}; }
    /// In seconds, for one run through the spinner's images.
    virtual std::optional<double> cellSpinnerAnimationDuration() const { return {}; }

    virtual std::optional<Font> defaultTextFont() const { return {}; }
    virtual std::optional<Color> defaultTextColor() const { return {}; }
    virtual std::optional<Color> defaultHighlightedTextColor() const { return {}; }
    virtual std::optional<Color> checkedTextColor() const { return {}; }

    /// For the label of a row that shows a label and a value.
    virtual std::optional<Font> editorLabelFont() const { return {}; }
    virtual std::optional<Color> editorLabelColor() const { return {}; }
    virtual std::optional<Font> editorTitleFont() const { return {}; }
    virtual std::optional<Color> editorTitleColor() const { return {}; }
    virtual std::optional<Font> editorSubtitleFont() const { return {}; }
    virtual std::optional<Color> editorSubtitleColor() const { return {}; }
    virtual std::optional<float> editorTitleVerticalPadding() const { return {}; }
    virtual std::optional<float> editorNotesVerticalPadding() const { return {}; }

    /// For the chooser's header above the calendars of one account.
    virtual std::optional<Font> calendarSourceFont() const { return {}; }
    virtual std::optional<Color> calendarSourceColor() const { return {}; }
    virtual std::optional<Color> calendarSourceShadowColor() const { return {}; }
    virtual std::optional<float> calendarSourceTopPadding() const { return {}; }
    virtual std::optional<float> calendarSourceBottomPadding() const { return {}; }
    virtual std::optional<float> calendarSourceLeftPadding() const { return {}; }
    virtual std::optional<float> calendarSourceMinimumHeight() const { return {}; }
    virtual std::optional<float> calendarGroupFooterHeight() const { return {}; }

    virtual std::optional<ActionSheetStyle> actionSheetStyle() const { return {}; }
    virtual std::optional<bool> usesKeyboardForDatePicker() const { return {}; }
    virtual std::optional<bool> usesBlackDatePicker() const { return {}; }
};

/// What a provider answers, or nothing without one: `styleOf(provider, &ZvStyleProvider::defaultTextFont)`.
template <class Answer>
Answer styleOf(const Ref<ZvStyleProvider>& provider, Answer (ZvStyleProvider::*question)() const)
{
    return provider ? (provider.get()->*question)() : Answer();
}

} // namespace vesprane
