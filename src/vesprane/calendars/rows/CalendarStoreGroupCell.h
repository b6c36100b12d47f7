#pragma once

#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/ZvStyleProvider.h"

namespace vesprane {

/// The header over one source's calendars, in a style provider's look.
class CalendarStoreGroupCell final : public View {
public:
    static float standardHeightForStyleProvider(const Ref<ZvStyleProvider>& provider);

    explicit CalendarStoreGroupCell(const Rect& frame = {}, const Ref<ZvStyleProvider>& provider = nullptr);

    void setStoreName(const std::string& name);
    /// Shown in parentheses after the name, which gives way to it; empty for none.
    void setStoreType(const std::string& type);

    void layoutSubviews() override;

private:
    Ref<Label> _addLabel(const Font& font);

    const Ref<ZvStyleProvider> _styleProvider;
    const Ref<Label> _nameLabel;
    const Ref<Label> _typeLabel;
};

} // namespace vesprane
