#pragma once

#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

#include <span>

namespace vesprane {

/// Draws the names of attendees in two columns, under a heading for each answer or under one for all.
class ZvEventDetailAttendeesListView final : public View {
public:
    using Names = std::vector<std::string>;

    ZvEventDetailAttendeesListView();

    /// Whether the four lists of answers are drawn, or else the ungrouped one.
    bool groupsNames() const { return _groupsNames; }
    void setGroupsNames(bool groups) { _change(_groupsNames, groups); }
    const Names& acceptedNames() const { return _acceptedNames; }
    void setAcceptedNames(Names names) { _change(_acceptedNames, std::move(names)); }
    const Names& maybeNames() const { return _maybeNames; }
    void setMaybeNames(Names names) { _change(_maybeNames, std::move(names)); }
    const Names& declinedNames() const { return _declinedNames; }
    void setDeclinedNames(Names names) { _change(_declinedNames, std::move(names)); }
    const Names& noReplyNames() const { return _noReplyNames; }
    void setNoReplyNames(Names names) { _change(_noReplyNames, std::move(names)); }
    const Names& ungroupedNames() const { return _ungroupedNames; }
    void setUngroupedNames(Names names) { _change(_ungroupedNames, std::move(names)); }

    /// The colour of the names.
    const Color& textColor() const { return _textColor; }
    void setTextColor(const Color& color) { _change(_textColor, color); }
    /// The colour of the headings while the view is highlighted; they are black otherwise.
    const std::optional<Color>& highlightedTextColor() const { return _highlightedTextColor; }
    void setHighlightedTextColor(const std::optional<Color>& color) { _change(_highlightedTextColor, color); }
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted) { _change(_highlighted, highlighted); }

    /// The height is the same for every width, as names are cut and never wrap.
    Size sizeThatFits(Size size) const override;
    std::string visibleText() const override;

protected:
    void drawRect(Context& context, const Rect& rect) override;

private:
    struct Group {
        const char* headingKey;
        std::span<const std::string> names;
    };

    template <class T>
    void _change(T& field, T value)
    {
        field = std::move(value);
        setNeedsDisplay();
    }

    std::vector<Group> _shownGroups() const;
    /// With its heading.
    static float _heightForGroupOfAttendeeNames(std::span<const std::string> names);
    void _drawInviteesWithStatusStartingAtPointGivenWidth(Context& context, const Group& group, Point origin,
                                                          float width) const;
    void _drawColumnOfStringsInRangeStartingAtPointGivenWidth(Context& context, std::span<const std::string> names,
                                                              Point origin, float width) const;

    bool _highlighted = false;
    bool _groupsNames = false;
    Names _acceptedNames;
    Names _maybeNames;
    Names _declinedNames;
    Names _noReplyNames;
    Names _ungroupedNames;
    Color _textColor = Color::black();
    std::optional<Color> _highlightedTextColor;
};

} // namespace vesprane
