#pragma once

#include "platform/foundation/Object.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class ViewController;
}

namespace vesprane {

/// How a detail page ended.
enum class EditPageAction {
    /// Nothing was written.
    Cancel = 0,
    /// The value was valid and has been committed.
    Done = 1,
    /// The user went back or the editor was saved: a commit was tried once, whatever came of it.
    Forced = 2,
};

/// The owner of a detail page.
class ZvEditItemViewControllerDelegate {
public:
    virtual void editItemViewControllerDidCompleteWithAction(const Ref<ViewController>& page,
                                                             EditPageAction action) = 0;
    /// Takes the page's value over; false keeps a page open that was not forced to end.
    virtual bool editItemViewControllerCommit(const Ref<ViewController>& /*page*/) { return true; }
    virtual void editItemViewControllerWantsKeyboardPinned(bool /*pinned*/) {}

protected:
    ~ZvEditItemViewControllerDelegate() = default;
};

/// Adopted by a screen that a row of the editor or of the event details can open as its page.
class ZvEditItemViewControllerProtocol {
public:
    /// Ends the page as its Done does. False while it stays open, because its value is invalid (its alert says why)
    /// or its owner refuses it; a page without a value of its own has nothing to refuse.
    virtual bool saveAndDismiss() { return true; }
    /// Ends the page at once, committing what is valid without asking the user anything.
    virtual void saveAndDismissWithExtremePrejudice() {}

    Ref<ZvEditItemViewControllerDelegate> editDelegate() const { return _editDelegate.lock(); }
    virtual void setEditDelegate(Weak<ZvEditItemViewControllerDelegate> delegate)
    {
        _editDelegate = std::move(delegate);
    }

protected:
    ~ZvEditItemViewControllerProtocol() = default;

private:
    Weak<ZvEditItemViewControllerDelegate> _editDelegate;
};

} // namespace vesprane
