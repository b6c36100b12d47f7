#pragma once

#include "platform/toolkit/navigation/NavigationItem.h"

namespace toolkit {

class NavigationBarContent;

/// The opaque bar above a screen, with its title, its buttons and the way back.
class NavigationBar final : public View {
public:
    /// From which side new content slides in.
    enum class Transition { None, Push, Pop };

    explicit NavigationBar(Rect frame = {});

    Ref<NavigationItem> topItem() const { return _topItem; }
    /// Shows `item`, with a back button named after `backItem` when there is one.
    void showItem(const Ref<NavigationItem>& item, const Ref<NavigationItem>& backItem, Transition transition);
    void setBackAction(std::function<void()> action) { _backAction = std::move(action); }

    /// 44 points high, less on a phone held sideways, more with a prompt.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    Ref<NavigationBarContent> _makeContent();
    void _topItemDidChange(bool animated);
    void _slide(const Ref<View>& oldContent, Transition transition);

    Ref<NavigationItem> _topItem;
    Ref<NavigationBarContent> _content;
    Ref<View> _hairline;
    std::function<void()> _backAction;
};

} // namespace toolkit
