#pragma once

#include "platform/services/documents/DocumentProxy.h"
#include "platform/tallix/Types.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class ActivityIndicator;
}

namespace vesprane {

constexpr float kAttachmentRowHeight = 54;

/// The row of one attachment: its type's icon, its name and its size, and a spinner while it downloads.
class ZvEventAttachmentCell final : public TableViewCell {
public:
    ZvEventAttachmentCell();

    /// Null empties the row.
    void setAttachment(const Ref<ZvAttachment>& attachment);
    void showSpinner(bool shows);

    void layoutSubviews() override;

private:
    static Ref<Image> _iconForDocumentProxy(const DocumentProxy& document);

    Ref<ActivityIndicator> _activityIndicator;
};

/// The file name, or a stand-in for a missing one.
std::string displayNameOfAttachment(const ZvAttachment& attachment);

} // namespace vesprane
