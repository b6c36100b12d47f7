/*
 * Shows notes in a text view that fills the page. The text view is made in the constructor, so
 * `setNotes` and `notes` work before `loadView` has run, and it is the only place where the page
 * keeps the text.
 */
#include "vesprane/details/cells/ZvEventDetailExtendedNotesViewController.h"

#include "platform/toolkit/controls/TextView.h"
#include "vesprane/core/Resources.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/details/cells/ZvEventDetailNotesCell.h"

namespace vesprane {

ZvEventDetailExtendedNotesViewController::ZvEventDetailExtendedNotesViewController() : _textView(makeNotesTextView())
{
    setTitle(localized("NOTES", kGeneralTable));
    _textView->setTextMargins({kDetailMargin, kDetailMargin, kDetailMargin, kDetailMargin});
    _textView->setAlwaysBounceVertical(true);
}

const std::string& ZvEventDetailExtendedNotesViewController::notes() const
{
    return _textView->text();
}

void ZvEventDetailExtendedNotesViewController::setNotes(std::string_view notes)
{
    _textView->setText(notes);
}

void ZvEventDetailExtendedNotesViewController::loadView()
{
    ViewController::loadView();
    _textView->setFrame(view()->bounds());
    // The frame is copied from the bounds only once, so this mask is what makes the text follow
    // later changes of size.
    _textView->setAutoresizingMask(Autoresizing::FlexibleSize);
    view()->addSubview(_textView);
}

} // namespace vesprane
