#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/text/Url.h"
#include "platform/services/documents/DocumentProxy.h"

namespace graphics {
class Image;
}

namespace toolkit {
class ViewController;
}

namespace services {

/// The forms in which a provider may have a type's icon.
enum class DocumentIconFormat { Row = 4, SmallRow = 5, PlainRow = 9, PlainSmallRow = 10 };

/// A local file that is to be shown.
struct DocumentPreviewItem {
    Url url;
    /// What the person knows it as. It is never used as a path.
    std::string name;
    /// The file comes from a managed account, so a provider must not hand it to unmanaged applications.
    bool sourceIsManaged = false;
};

/// Knows what files look like. This one shows text and pictures itself; a host derives from it to show more.
class DocumentService : public Object {
public:
    static Ref<DocumentService> shared();
    static void setShared(const Ref<DocumentService>& service);

    /// Null when there is none in that format.
    virtual Ref<Image> iconForDocument(const DocumentProxy& document, DocumentIconFormat format) const;
    /// A screen with the file's contents; null when the file cannot be read or its type cannot be shown.
    virtual Ref<ViewController> viewControllerForPreviewItem(const DocumentPreviewItem& item) const;
};

} // namespace services
