/*
 * Shows an event's attachments in the editor and answers what the attachment cells and the list
 * page ask about their surroundings. The item is the delegate of both: it names the event they
 * belong to and, for the cells, the parent view controller. Both data members are set up by a
 * refresh and then read by the row methods.
 */
#pragma once

#include "vesprane/editor/ZvEventEditItem.h"
#include "vesprane/editor/pages/ZvEventAttachmentEditViewController.h"

namespace vesprane {

/// An event's attachments, to look at only: a row for each, or for many one row that opens their list.
class ZvEventAttachmentsEditItem final : public ZvEventEditItem,
                                         public ZvEventAttachmentCellControllerDelegate,
                                         public ZvEventAttachmentEditViewControllerDelegate {
public:
    void refreshFromCalendarItemAndStore() override;
    bool canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const override;
    int numberOfSubitemsInSubsection(int subsection) override;
    float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    void editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool usesDetailViewControllerForSubitemInSubsection(int, int) override { return false; }

    Ref<ViewController>
    parentViewControllerForAttachmentCellController(const Ref<ZvEventAttachmentCellController>& controller) override;
    Ref<ZvEvent>
    owningEventForAttachmentCellController(const Ref<ZvEventAttachmentCellController>& controller) override;
    Ref<ZvEvent>
    owningEventForAttachmentEditViewController(const Ref<ZvEventAttachmentEditViewController>& page) override;

private:
    bool _isCondensed() const;

    // As of the last refresh; the detail page asks the event for its attachments anew.
    std::vector<Ref<ZvAttachment>> _attachments;
    // Up to date only while _isCondensed() is false, so check that before reading it.
    ZvEventAttachmentCellController::List _controllers;
};

} // namespace vesprane
