/*
 * Gives icons for document types and builds simple preview screens for text and pictures. A
 * preview takes its type from the file's name, then reads the contents, builds a view for them and
 * sets that view on a new controller; the first step that fails ends it with null. The shared
 * service is kept in a `ServiceSlot`.
 */
#include "platform/services/documents/DocumentService.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/services/ServiceSlot.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/TextView.h"
#include "platform/toolkit/navigation/ViewController.h"

namespace services {

namespace {

const char* iconName(DocumentType type)
{
    switch (type) {
    case DocumentType::Text: return "document-text";
    case DocumentType::Picture: return "document-picture";
    case DocumentType::Document: return "document-pages";
    case DocumentType::Spreadsheet: return "document-spreadsheet";
    case DocumentType::Presentation: return "document-presentation";
    case DocumentType::Audio: return "document-audio";
    case DocumentType::Video: return "document-video";
    case DocumentType::Archive: return "document-archive";
    // There is no default label, so a compiler can warn about a type added without a case.
    case DocumentType::Unknown: break;
    }
    return "document-blank";
}

Ref<View> viewForText(std::string_view text)
{
    constexpr float kMargin = 15;
    const auto view = make<TextView>();
    view->setEditable(false);
    view->setFont(Font::preferred(TextStyle::Body));
    view->setTextMargins({kMargin, kMargin, kMargin, kMargin});
    view->setAlwaysBounceVertical(true);
    view->setBackgroundColor(Color::white());
    view->setText(text);
    return view;
}

Ref<View> viewForPicture(const std::string& bytes, const std::string& name)
{
    // The extension, not the bytes, chooses the decoder: "Logo.SVG" goes to the one for SVG.
    const bool isDrawing = equalsIgnoringCase(pathExtension(name), "svg");
    const auto image = isDrawing ? Image::createFromSvg(bytes) : Image::createFromData(bytes);
    if (!image)
        return nullptr;
    const auto view = make<ImageView>(image);
    view->setContentMode(ContentMode::ScaleAspectFit);
    view->setBackgroundColor(Color::groupedBackground());
    return view;
}

} // namespace

Ref<DocumentService> DocumentService::shared()
{
    return ServiceSlot<DocumentService>::get<DocumentService>();
}

void DocumentService::setShared(const Ref<DocumentService>& service)
{
    ServiceSlot<DocumentService>::set(service);
}

Ref<Image> DocumentService::iconForDocument(const DocumentProxy& document, DocumentIconFormat format) const
{
    // Only `Row` has icons here; the other formats give null.
    return format == DocumentIconFormat::Row ? Image::named(iconName(document.type)) : nullptr;
}

Ref<ViewController> DocumentService::viewControllerForPreviewItem(const DocumentPreviewItem& item) const
{
    // A name without an extension gives way to the path: "Holiday" at "/tmp/a.svg" is taken as
    // "/tmp/a.svg", and `viewForPicture` later finds the extension in that same string.
    const auto document = DocumentProxy::forFileName(pathExtension(item.name).empty() ? item.url.path() : item.name);
    // Checked before reading, so that a large video is not loaded just to be turned down.
    if (document.type != DocumentType::Text && document.type != DocumentType::Picture)
        return nullptr;
    const auto bytes = item.url.readContents();
    if (!bytes)
        return nullptr;
    const auto view = document.type == DocumentType::Text ? viewForText(*bytes) : viewForPicture(*bytes, document.name);
    if (!view)
        return nullptr;
    const auto screen = make<ViewController>();
    screen->setView(view);
    return screen;
}

} // namespace services
