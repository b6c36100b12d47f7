/*
 * Holds the host's link opener and offers a link in a sheet to be opened or copied. One handler
 * per Environment keeps the opener together with the link and button index of the sheet shown
 * last, and acts on them when a button is clicked. openLink does not consult isHarmlessLink; it
 * passes on whatever parses.
 */
#include "platform/toolkit/controls/text/Links.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>
#include <array>

namespace toolkit {

namespace {

/// Knows the opener, and answers the link sheet, which may outlive the text that it came from.
class LinkHandler final : public Object, public ActionSheetDelegate {
public:
    LinkOpener opener;
    std::string offeredLink;
    int openButton = kNoButton;

    void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int index) override
    {
        if (index == openButton)
            openLink(offeredLink);
        else if (index != sheet->cancelButtonIndex())
            Application::shared().setClipboardText(offeredLink);
    }
};

const Ref<LinkHandler>& sharedHandler()
{
    struct Holder {
        Ref<LinkHandler> handler = make<LinkHandler>();
    };
    return Environment::current().shared<Holder>().handler;
}

} // namespace

void setLinkOpener(LinkOpener opener)
{
    sharedHandler()->opener = std::move(opener);
}

bool isHarmlessLink(const Url& url)
{
    // Only the scheme is compared; the rest of the URL plays no part.
    constexpr std::array kSchemes{"http", "https", "mailto", "message", "tel", "geo"};
    return std::ranges::any_of(kSchemes, [&](const char* scheme) { return url.hasScheme(scheme); });
}

bool openLink(std::string_view link)
{
    // A copy, so that an opener that calls setLinkOpener does not destroy the function while it
    // runs.
    const LinkOpener opener = sharedHandler()->opener;
    const auto url = Url::parse(link);
    if (!opener || !url)
        return false;
    opener(*url);
    // True means that the opener was called, not that it accepted the link.
    return true;
}

void showLinkSheet(const std::string& link, const Ref<View>& view)
{
    const auto& handler = sharedHandler();
    const auto sheet = make<ActionSheet>(link, handler);
    handler->offeredLink = link;
    // Button indexes depend on whether Open is there, so they are recorded as the buttons are
    // added.
    handler->openButton = handler->opener ? sheet->addButtonWithTitle(localized("OPEN_LINK", "Toolkit")) : kNoButton;
    sheet->addButtonWithTitle(localized("COPY", "Toolkit"));
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(localized("CANCEL", "Toolkit")));
    sheet->showInView(view);
}

} // namespace toolkit
