/*
 * Edits a reminder's title in an inline text row. The base class makes and styles the cell, and
 * the overrides add the placeholder, the focus tag and the title's own look. On saving, the typed
 * text is trimmed and compared with the stored title; only a difference is written, and it also
 * removes the reminder's action and raises the usage counters.
 */
#include "vesprane/reminders/ZvReminderTitleInlineEditItem.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/system/UsageCounters.h"
#include "platform/tallix/objects/ZvReminder.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/editor/items/InlineText.h"

namespace vesprane {

namespace {

constexpr const char* kTitleChangeCounter = "com.norvale.reminders.titlechange";
constexpr const char* kActionRemovalCounter = "com.norvale.reminders.actionremoval";

/// Counts nothing on a device without usage counters.
void incrementUsageCounter(const std::string& key)
{
    // Looked up at run time from an optional library, so the result must be tested before it is
    // called.
    const auto addValue = CalWeakLinkSymbol<UsageCounterAddValueForScalarKey>(kUsageCounterAddValueForScalarKey,
                                                                              OptionalLibrary::UsageCounters);
    if (addValue)
        addValue(key, 1);
}

} // namespace

std::string ZvReminderTitleInlineEditItem::textFromReminder() const
{
    return reminder() ? reminder()->title() : std::string();
}

Ref<ZvReminderInlineEditItemCell> ZvReminderTitleInlineEditItem::newCell()
{
    const auto made = ZvReminderInlineEditItem::newCell();
    made->setPlaceholder(localized("TITLE_PLACEHOLDER", kEventEditingTable));
    made->textView()->setTag(kTitleFocusTag);
    return made;
}

void ZvReminderTitleInlineEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell,
                                                                                  int subitem, int subsection)
{
    ZvReminderInlineEditItem::addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    const auto inlineCell = as<ZvReminderInlineEditItemCell>(cell);
    const auto& provider = styleProvider();
    if (!inlineCell || !provider)
        return;

    const auto& textView = inlineCell->textView();
    // The title's own font wins, then the general text font; with neither, the font from the base
    // call stays. The colour follows the same order, while the padding has no fallback.
    if (const auto font = provider->editorTitleFont() ? provider->editorTitleFont() : provider->defaultTextFont())
        textView->setFont(*font);
    if (const auto color = provider->editorTitleColor() ? provider->editorTitleColor() : provider->defaultTextColor())
        textView->setTextColor(*color);
    if (const auto padding = provider->editorTitleVerticalPadding())
        inlineCell->setVerticalPadding(*padding);
}

bool ZvReminderTitleInlineEditItem::saveAndDismissWithForce(bool)
{
    if (cell()) {
        // Trimmed before the comparison: with the title "Milk", typing " Milk " changes nothing,
        // while "Milk 2" is written. Spaces alone become an empty title.
        const std::string typed = trimmed(cell()->textView()->text());
        if (typed != reminder()->title()) {
            incrementUsageCounter(kTitleChangeCounter);
            // What carried the reminder out was made for the old title.
            if (reminder()->action()) {
                // Counted only when there was an action to remove, so one new title can raise both
                // counters by 1.
                incrementUsageCounter(kActionRemovalCounter);
                reminder()->setAction(std::nullopt);
            }
            reminder()->setTitle(typed);
        }
    }
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

} // namespace vesprane
