/*
 * Turns typed text into addresses for the delegate and shows the recipients as atoms that flow
 * over several lines, with the text entry after the last one. The delegate makes the recipients
 * and decides what becomes of a finished address or a deleted atom; the view calls it and is
 * called back through methods such as addRecipient() and removeRecipient(). The order of _atoms is
 * the order of the recipients and of their frames. _flow() computes those frames for both
 * measuring and layout, so the two agree.
 */
#include "platform/services/composer/ComposeRecipientView.h"

#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>

namespace services {

namespace {

constexpr float kLineHeight = 36;
// One line with this padding above and below it is exactly preferredHeight() tall.
constexpr float kVerticalPadding = (ComposeRecipientView::preferredHeight() - kLineHeight) / 2;
constexpr float kGap = 6;
constexpr float kButtonWidth = 48;
constexpr float kMinimumEntryWidth = 90;
constexpr float kFontSize = 15;

/// Reports a backspace that finds nothing to delete.
class AddressEntry final : public TextField {
public:
    explicit AddressEntry(std::function<void()> deleteBackwards) : _deleteBackwards(std::move(deleteBackwards)) {}

    bool keyPressed(const KeyEvent& event) override
    {
        // With text in the entry, a backspace edits it as usual.
        if (event.key != Key::Backspace || !text().empty())
            return TextField::keyPressed(event);
        _deleteBackwards();
        return true;
    }

    /// The room around the entry belongs to the atoms of the neighbouring lines.
    bool pointInsideWithEvent(Point point, const TouchEvent&) const override { return bounds().contains(point); }

private:
    const std::function<void()> _deleteBackwards;
};

/// The text cut at the commas and semicolons that are outside quotes and parentheses.
std::vector<std::string> splitAtSeparators(const std::string& text)
{
    // There is always a last piece, if only an empty one: "a," gives "a" and "".
    std::vector<std::string> pieces(1);
    // The character that ends the open quotes or parentheses, or 0 outside both. In "(a, b) c; d"
    // the comma is kept, as ')' is awaited, and the semicolon cuts, which gives "(a, b) c" and "
    // d".
    char awaited = 0;
    for (const char character : text) {
        if (!awaited && (character == ',' || character == ';')) {
            pieces.emplace_back();
            continue;
        }
        // The else below matters for quotes: without it, the quote that ends a stretch would at
        // once begin another.
        if (character == awaited)
            awaited = 0;
        else if (!awaited && (character == '"' || character == '('))
            awaited = character == '(' ? ')' : '"';
        pieces.back() += character;
    }
    return pieces;
}

} // namespace

ComposeRecipientView::ComposeRecipientView(const Rect& frame)
    : View(frame),
      _label(make<Label>()),
      _textEntry(make<AddressEntry>(weakly(this, &ComposeRecipientView::_deleteBackwards))),
      _addButton(make<Button>(ButtonType::ContactAdd)),
      _separator(make<View>())
{
    _label->setFont(Font::system(kFontSize));
    _label->setTextColor(Color::systemGray());
    _separator->setBackgroundColor(Color::separator());

    _textEntry->setFont(Font::system(kFontSize));
    _textEntry->setKeyboardType(KeyboardType::EmailAddress);
    _textEntry->setAutocapitalizationType(TextAutocapitalizationType::None);
    _textEntry->setAutocorrectionType(TextAutocorrectionType::No);
    // Brings the return key and the end of editing to textFieldShouldReturn() and
    // textFieldDidEndEditing().
    _textEntry->setDelegate(this);
    _textEntry->addTargetActionForControlEvents(this, &ComposeRecipientView::_textChanged,
                                                ControlEvent::EditingChanged);

    const auto requestRecipient = [this] {
        if (const auto delegate = _delegate.lock())
            delegate->composeRecipientViewRequestAddRecipient(this);
    };
    _addButton->addTargetActionForControlEvents(this, requestRecipient, ControlEvent::TouchUpInside);
    addGestureRecognizer(make<TapGestureRecognizer>(weakly(this, [this] {
        _select(nullptr);
        becomeFirstResponder();
    })));

    for (const auto& view : std::initializer_list<Ref<View>>{_label, _textEntry, _addButton, _separator})
        addSubview(view);
}

void ComposeRecipientView::setLabel(const std::string& label)
{
    _label->setText(label);
}

std::string ComposeRecipientView::navigationTitle() const
{
    // A label of "To: " gives the title "To".
    return trimmedOfCharacters(_label->text(), ": ");
}

ComposeRecipients ComposeRecipientView::recipients() const
{
    ComposeRecipients recipients;
    for (const auto& atom : _atoms)
        recipients.push_back(atom->recipient());
    return recipients;
}

std::vector<std::string> ComposeRecipientView::addresses() const
{
    std::vector<std::string> addresses;
    for (const auto& atom : _atoms)
        addresses.push_back(atom->recipient()->address());
    return addresses;
}

void ComposeRecipientView::setAddresses(const std::vector<std::string>& addresses)
{
    // recipients() returns a list of its own, so removing atoms doesn't disturb the loop.
    for (const auto& recipient : recipients())
        removeRecipient(recipient);
    // Only the delegate can make a recipient from an address; without one the field stays empty.
    if (const auto delegate = _delegate.lock()) {
        for (const std::string& address : addresses)
            addRecipient(delegate->composeRecipientViewComposeRecipientForAddress(this, address));
    }
}

void ComposeRecipientView::addRecipient(const Ref<CalendarComposeRecipient>& recipient)
{
    // Dereferences the recipient only when it is called, which is after the test for null below.
    const auto isSame = [&](const auto& atom) { return atom->recipient()->hasSameAddress(*recipient); };
    if (!recipient || std::ranges::any_of(_atoms, isSame))
        return;

    const auto atom = make<ComposeRecipientAtom>(recipient);
    atom->addTargetActionForControlEvents(this, &ComposeRecipientView::_atomTapped, ControlEvent::TouchUpInside);
    _atoms.push_back(atom);
    addSubview(atom);
    // Told last, when the atom is in place, so that the delegate can already set its presentation
    // options.
    if (const auto delegate = _delegate.lock())
        delegate->composeRecipientViewDidAddRecipient(this, recipient);
}

void ComposeRecipientView::removeRecipient(const Ref<CalendarComposeRecipient>& recipient)
{
    const auto found = std::ranges::find(_atoms, recipient, &ComposeRecipientAtom::recipient);
    if (found == _atoms.end())
        return;
    (*found)->removeFromSuperview();
    // The recipient passed in may be a reference into the atom that is released here, so it
    // mustn't be used after this.
    _atoms.erase(found);
}

void ComposeRecipientView::addRecordPropertyIdentifier(const Contact& record, ContactProperty property,
                                                       std::int32_t identifier)
{
    const auto delegate = _delegate.lock();
    if (!delegate)
        return;
    if (property == ContactProperty::EmailAddress)
        addRecipient(delegate->composeRecipientViewComposeRecipientForRecordIdentifier(this, record, identifier));
    // Sent for other properties too, although they add no recipient, so that the delegate learns
    // that the picking is over.
    delegate->composeRecipientViewDidFinishPickingRecipient(this);
}

void ComposeRecipientView::setAtomPresentationOptionsForRecipient(AtomPresentationOptions options,
                                                                  const Ref<CalendarComposeRecipient>& recipient)
{
    if (const auto found = std::ranges::find(_atoms, recipient, &ComposeRecipientAtom::recipient);
        found != _atoms.end())
        (*found)->setPresentationOptions(options);
}

void ComposeRecipientView::clearText()
{
    _textEntry->setText({});
}

void ComposeRecipientView::setSeparatorHidden(bool hidden)
{
    _separator->setHidden(hidden);
}

// The first line begins after the label and later ones at the margin; each ends before the
// button's column. The result holds one frame for each atom and then the entry's, so it is never
// empty and callers can use back().
std::vector<Rect> ComposeRecipientView::_flow(float width) const
{
    const float right = width - kButtonWidth;
    Point pen{kTableMargin + _label->intrinsicContentSize().width + kGap, kVerticalPadding};
    const auto makeRoomFor = [&](float needed) {
        // At a width of 320 the right end is 272: an atom 80 wide at x = 200 would end at 280 and
        // moves to the next line, while one 70 wide stays. At the start of a line nothing moves,
        // as a new line would have no more room.
        if (pen.x + needed > right && pen.x > kTableMargin)
            pen = {kTableMargin, pen.y + kLineHeight};
    };

    std::vector<Rect> frames;
    for (const auto& atom : _atoms) {
        // The first atom gets what the label leaves of its line, so that a long one is narrowed
        // and stays beside the label. Later atoms are offered a whole line, since makeRoomFor()
        // can move them to one.
        const float room = right - (frames.empty() ? pen.x : kTableMargin);
        const Size size = atom->sizeThatFits({std::max(0.f, room), kLineHeight});
        makeRoomFor(size.width);
        // Centers the atom in its line: a height of 26 leaves (36 - 26) / 2 = 5 above and below.
        frames.emplace_back(pen + Point{0, (kLineHeight - size.height) / 2}, size);
        pen.x += size.width + kGap;
    }
    // The entry moves to a new line when less than 90 is left, and otherwise takes all the rest of
    // this one.
    makeRoomFor(kMinimumEntryWidth);
    frames.emplace_back(pen, Size{std::max(0.f, right - pen.x), kLineHeight});
    return frames;
}

Size ComposeRecipientView::sizeThatFits(Size size) const
{
    // The last frame is the entry's, which stands on the lowest line, so its bottom decides the
    // height.
    return {size.width, _flow(size.width).back().maxY() + kVerticalPadding};
}

void ComposeRecipientView::layoutSubviews()
{
    const float width = bounds().width;
    const std::vector<Rect> frames = _flow(width);
    const float height = frames.back().maxY() + kVerticalPadding;

    // Keeps the atoms and the entry from sliding when the layout happens within an animation.
    performWithoutAnimation([&] {
        _label->setFrame({kTableMargin, kVerticalPadding, _label->intrinsicContentSize().width, kLineHeight});
        for (std::size_t index = 0; index < _atoms.size(); ++index)
            _atoms[index]->setFrame(frames[index]);
        _textEntry->setFrame(frames.back());
        // Placed from the bottom up, which keeps the button on the entry's line as the field
        // grows.
        _addButton->setFrame({width - kButtonWidth, height - preferredHeight(), kButtonWidth, preferredHeight()});
        _separator->setFrame({0, height - hairlineWidth(), width, hairlineWidth()});
    });

    // The view doesn't resize itself but reports the height that it needs. Once it has that height
    // the test fails, so layout and delegate don't keep calling each other.
    if (const auto delegate = _delegate.lock(); delegate && height != bounds().height)
        delegate->composeRecipientViewDidChangeSize(this, {width, height});
}

bool ComposeRecipientView::textFieldShouldReturn(const Ref<TextField>&)
{
    _finishAddress(text());
    return false;
}

void ComposeRecipientView::textFieldDidEndEditing(const Ref<TextField>&)
{
    _finishAddress(text());
}

void ComposeRecipientView::_textChanged()
{
    // An edit drops the selection, so a later backspace in the empty entry selects an atom again
    // before one can be removed.
    _select(nullptr);
    const std::vector<std::string> pieces = splitAtSeparators(text());
    if (pieces.size() > 1) {
        // A separator has ended each piece but the last, which is still being typed: "a, b; c"
        // finishes "a" and "b" and leaves "c" in the entry.
        std::for_each(pieces.begin(), pieces.end() - 1, [this](const std::string& piece) { _finishAddress(piece); });
        // Set after the loop, so that a delegate that calls clearText() for a finished piece
        // doesn't wipe out the rest.
        _textEntry->setText(trimmed(pieces.back()));
    }
    // The text is read again, as the steps above may have changed it.
    if (const auto delegate = _delegate.lock())
        delegate->composeRecipientViewTextDidChange(this, trimmed(text()));
}

// Only hands the address over: adding a recipient and emptying the entry are left to the delegate.
// Blank text is dropped, so ",," or a return in an empty entry reports nothing.
void ComposeRecipientView::_finishAddress(const std::string& text)
{
    const std::string address = trimmed(text);
    if (const auto delegate = _delegate.lock(); delegate && !address.empty())
        delegate->composeRecipientViewDidFinishEnteringAddress(this, address);
}

// Deleting takes two backspaces: the first selects the last atom, the second reports the selected
// one to the delegate. The atom stays until removeRecipient() is called.
void ComposeRecipientView::_deleteBackwards()
{
    const auto selected = std::ranges::find_if(_atoms, &ComposeRecipientAtom::isSelected);
    if (selected == _atoms.end()) {
        _select(_atoms.empty() ? nullptr : _atoms.back());
    } else if (const auto delegate = _delegate.lock()) {
        // A copy, since recipient() returns a reference into the atom, which the delegate may
        // remove during the call.
        const auto recipient = (*selected)->recipient();
        delegate->composeRecipientViewDidRemoveRecipient(this, recipient);
    }
}

void ComposeRecipientView::_atomTapped(const Ref<ComposeRecipientAtom>& atom)
{
    // Text left in the entry is finished before the tap is handled, so that the address is
    // reported first.
    _finishAddress(text());
    becomeFirstResponder();
    _select(atom);
    if (const auto delegate = _delegate.lock())
        delegate->composeRecipientViewShowPersonCardForAtom(this, atom);
}

// Leaves at most one atom selected; null deselects them all.
void ComposeRecipientView::_select(const Ref<ComposeRecipientAtom>& selected)
{
    for (const auto& atom : _atoms)
        atom->setSelected(atom == selected);
}

} // namespace services
