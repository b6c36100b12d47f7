/*
 * Fills a table row from an attachment's metadata and keeps its icon centred beside the text.
 * setAttachment rewrites the labels and the icon but does not touch the spinner, which showSpinner
 * alone creates and drops. Both may be called repeatedly, in either order.
 */
#include "vesprane/details/attachments/ZvEventAttachmentCell.h"

#include "platform/foundation/text/NumberFormatter.h"
#include "platform/services/documents/DocumentService.h"
#include "platform/tallix/objects/ZvAttachment.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"

namespace vesprane {

ZvEventAttachmentCell::ZvEventAttachmentCell() : TableViewCell(TableViewCellStyle::Subtitle, "AttachmentCell")
{
    // A cut in the middle keeps both the start of a long name and its extension in sight.
    textLabel()->setLineBreakMode(LineBreakMode::TruncateMiddle);
}

void ZvEventAttachmentCell::setAttachment(const Ref<ZvAttachment>& attachment)
{
    // An unknown size leaves the second line empty, while a known size of zero is still written
    // out.
    const auto size = attachment ? attachment->fileSize() : std::nullopt;
    textLabel()->setText(attachment ? displayNameOfAttachment(*attachment) : "");
    detailTextLabel()->setText(size ? stringForByteCount(*size) : "");
    // The type is judged by the file name, so the icon needs no downloaded file.
    imageView()->setImage(attachment ? _iconForDocumentProxy(DocumentProxy::forFileName(attachment->fileName()))
                                     : nullptr);
    setAccessoryType(TableViewCellAccessoryType::None);
}

void ZvEventAttachmentCell::showSpinner(bool shows)
{
    // The indicator exists only while it is shown, so asking twice for the same state changes
    // nothing.
    if (shows && !_activityIndicator) {
        _activityIndicator = make<ActivityIndicator>(ActivityIndicatorStyle::Gray);
        _activityIndicator->startAnimating();
    } else if (!shows && _activityIndicator) {
        // The exchange empties the member before the accessory view is set from it below, which
        // removes the spinner from the row.
        std::exchange(_activityIndicator, nullptr)->stopAnimating();
    }
    setAccessoryView(_activityIndicator);
}

void ZvEventAttachmentCell::layoutSubviews()
{
    constexpr float kIconSide = 42;
    textLabel()->setFont(Font::preferred(TextStyle::Body));
    detailTextLabel()->setFont(Font::preferred(TextStyle::Caption1));
    TableViewCell::layoutSubviews();
    // This must follow the base layout, which places the text. With the text at x 60 in a row 54
    // high, the icon's centre is (30, 27) and it spans x 9 to 51.
    imageView()->setFrame(CalRoundRectToScreenScale(
        Rect::centeredAt({textLabel()->frame().x / 2, bounds().height / 2}, {kIconSide, kIconSide})));
}

Ref<Image> ZvEventAttachmentCell::_iconForDocumentProxy(const DocumentProxy& document)
{
    using enum DocumentIconFormat;
    // The formats are tried in order of preference, and the first that yields an icon wins.
    for (const auto format : {Row, PlainRow, SmallRow, PlainSmallRow}) {
        if (auto icon = DocumentService::shared()->iconForDocument(document, format))
            return icon;
    }
    return nullptr;
}

std::string displayNameOfAttachment(const ZvAttachment& attachment)
{
    const std::string name = attachment.fileName();
    return name.empty() ? localized("UNTITLED_ATTACHMENT", kGeneralTable) : name;
}

} // namespace vesprane
