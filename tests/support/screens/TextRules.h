#pragma once

#include "platform/toolkit/controls/Label.h"
#include "support/device/TestDevice.h"
#include "vesprane/core/Prelude.h"

#include <sstream>

namespace vesprane {

/// Whether a text is one of the string tables', with anything in its placeholders.
bool isTextOfTheTables(std::string_view text);

/// Whether the label, as it is laid out now, runs `part` from one line onto the next anywhere in its text.
bool splitsText(const Label& label, std::string_view part);

/// What a view that draws its own texts cannot show whole, one line each: a text that is cut, that comes nearer to an
/// edge than `margin`, or that runs into another. The view tells its texts by `texts()`, each with its `text`, its
/// `frame` in the view's bounds and whether it `isCut`.
template <typename DrawingView>
std::vector<std::string> unreadableDrawnTexts(const DrawingView& view, float margin)
{
    const Rect within = view.bounds().insetBy({.left = margin, .right = margin});
    const auto texts = view.texts();
    std::vector<std::string> unreadable;
    for (auto text = texts.begin(); text != texts.end(); ++text) {
        std::ostringstream where;
        where << text->text << " at " << text->frame.x << " to " << text->frame.maxX() << " of " << view.bounds().width;
        if (text->isCut)
            unreadable.push_back("cut: " + where.str());
        if (text->frame.x < within.x || text->frame.maxX() > within.maxX())
            unreadable.push_back("outside the margins: " + where.str());
        for (auto other = std::next(text); other != texts.end(); ++other) {
            if (text->frame.intersects(other->frame))
                unreadable.push_back("running into " + other->text + ": " + where.str());
        }
    }
    return unreadable;
}

/// What a person cannot read whole on the screen, one line each: the labels with a text of the tables or a date and
/// its time that are cut, the labels that reach past their row, and the visible texts in which one of `times` runs
/// from one line onto the next. What the person wrote, such as a long title, may be cut, but not run into the next row.
std::vector<std::string> unreadableTexts(support::TestDevice& device, const std::vector<std::string>& times = {});

} // namespace vesprane
