#pragma once

#include "platform/services/documents/DocumentService.h"

namespace toolkit {
class View;
}

namespace services {

class DocumentPreviewController;

/// Says where a preview is shown, and hears when it ends.
class DocumentPreviewControllerDelegate {
public:
    /// Without one nothing is shown.
    virtual Ref<ViewController> viewControllerForPreview(const Ref<DocumentPreviewController>& preview) = 0;
    /// The view that stands for the file. The preview takes its tint.
    virtual Ref<View> viewForPreview(const Ref<DocumentPreviewController>&) { return nullptr; }
    virtual void previewWillEnd(const Ref<DocumentPreviewController>&) {}

protected:
    ~DocumentPreviewControllerDelegate() = default;
};

/// Presents a local file over the whole screen until the person taps Done. A preview that shows keeps itself alive.
class DocumentPreviewController final : public Object {
public:
    explicit DocumentPreviewController(DocumentPreviewItem item) : _item(std::move(item)) {}

    void setDelegate(Weak<DocumentPreviewControllerDelegate> delegate) { _delegate = std::move(delegate); }

    /// False when the file cannot be shown.
    bool presentPreviewAnimated(bool animated);

private:
    void _end();

    DocumentPreviewItem _item;
    Weak<DocumentPreviewControllerDelegate> _delegate;
    Weak<ViewController> _screen;
};

} // namespace services
