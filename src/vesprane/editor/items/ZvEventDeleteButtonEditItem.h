#pragma once

#include "vesprane/editor/ZvEventEditItem.h"

namespace vesprane {

/// The last row of a saved event, which starts its deletion.
class ZvEventDeleteButtonEditItem final : public ZvEventEditItem {
public:
    /// `action` takes this item or nothing. The target is not kept alive.
    template <class Target, class Action>
    void setDeleteButtonTargetAction(Target* target, Action action)
    {
        _action = weakly(target, std::move(action));
    }

    bool shouldAppearWithVisibility(EditItemVisibility visibility) const override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    void editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;

private:
    std::function<void(const Ref<ZvEventDeleteButtonEditItem>&)> _action;
    Ref<TableViewCell> _cell;
};

} // namespace vesprane
