#pragma once

#include "platform/foundation/text/Url.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

using LinkOpener = std::function<void(const Url&)>;

/// Tells the toolkit how the host opens a link that the person has tapped. The text around a link may come from
/// anybody, so the opener decides which schemes it trusts. Without one, a link can only be copied.
void setLinkOpener(LinkOpener opener);

/// Whether a link from a stranger may be opened: it leads to a web page, a message, a phone call or a place, and so
/// can neither name a file nor start just any program.
bool isHarmlessLink(const Url& url);

/// Answers false when there is no opener or the text is no URL.
bool openLink(std::string_view link);

/// Shows the link in a sheet that offers to open it and to copy it.
void showLinkSheet(const std::string& link, const Ref<View>& view);

} // namespace toolkit
