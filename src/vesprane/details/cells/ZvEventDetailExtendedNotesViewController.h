#pragma once

#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/core/ZvEditItemViewControllerProtocol.h"

namespace toolkit {
class TextView;
}

namespace vesprane {

/// The page that shows all of an event's notes.
class ZvEventDetailExtendedNotesViewController final : public ViewController, public ZvEditItemViewControllerProtocol {
public:
    ZvEventDetailExtendedNotesViewController();

    const std::string& notes() const;
    void setNotes(std::string_view notes);

    void loadView() override;

private:
    Ref<TextView> _textView;
};

} // namespace vesprane
