/*
 * Declares the screen that collects new sharees and the delegate that receives the outcome. The
 * owner of the screen sets a delegate, may set a search account, and shows it; on Add it reads
 * sharees() from within the callback. The screen does not close itself.
 */
#pragma once

#include "vesprane/calendars/sharing/ZvCalendarShareePicker.h"

namespace vesprane {

class ZvShareePickerViewController;

enum class ShareePickerAction { Cancel = 0, Add = 1 };

/// Takes the people who were picked, and takes the screen away.
class ZvShareePickerViewControllerDelegate {
public:
    // Called for both buttons. The screen's sharees() can be filled on Cancel too, so the action
    // has to be checked before they are used.
    virtual void shareePickerViewControllerDidCompleteWithAction(const Ref<ZvShareePickerViewController>& screen,
                                                                 ShareePickerAction action) = 0;
    /// The store that remembers which addresses are good.
    virtual Ref<ZvEventStore>
    eventStoreForShareePickerViewController(const Ref<ZvShareePickerViewController>& screen) = 0;

protected:
    // Protected and not virtual, so nobody can delete an implementer through this interface.
    ~ZvShareePickerViewControllerDelegate() = default;
};

/// The screen on which people are added to a shared calendar.
class ZvShareePickerViewController final : public ViewController, public ZvEventAttendeePickerDelegate {
public:
    explicit ZvShareePickerViewController(const Rect& frame);

    Ref<ZvShareePickerViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvShareePickerViewControllerDelegate> delegate) { _delegate = std::move(delegate); }
    void setSearchAccountID(std::string account) { _picker->setSearchAccountID(std::move(account)); }
    // Built afresh from the picker's recipients on each call.
    std::vector<Ref<ZvSharee>> sharees() const;
    /// Those without an e-mail address are left out.
    void setSharees(const std::vector<Ref<ZvSharee>>& sharees);

    void cancel() { _complete(ShareePickerAction::Cancel); }
    void add();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    Size preferredContentSize() override;

    EmailValidationStatus
    eventAttendeePickerGetValidationStatusForEmailAddress(const Ref<ZvEventAttendeePicker>& picker,
                                                          const std::string& address) override;
    void eventAttendeePickerCacheValidationStatusForEmail(const Ref<ZvEventAttendeePicker>& picker,
                                                          EmailValidationStatus status,
                                                          const std::string& address) override;

private:
    Ref<ZvEventStore> _store();
    void _complete(ShareePickerAction action);

    // Made in the constructor, so the account and the sharees can be set before the view is
    // loaded.
    const Ref<ZvCalendarShareePicker> _picker;
    // Weak, so the screen does not keep its delegate alive; delegate() gives null once it is gone.
    Weak<ZvShareePickerViewControllerDelegate> _delegate;
};

} // namespace vesprane
