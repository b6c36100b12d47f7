/*
 * Checks where typed text goes, who may hold the focus, and how a form makes way for the keyboard
 * or for a view that replaces it. Two minimal fields lie in a scroll view as tall as the window,
 * one at the top and one near the bottom. Tests move the focus between them and read back what the
 * fields received or what the application reports. Notifications about the keyboard are observed
 * to see when it comes and goes.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/input/TextInputClient.h"
#include "platform/toolkit/views/ScrollView.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using testing::ElementsAre;

// A bare text client that stores what it is given. Typed text is appended, while composed text
// replaces the previous composition and stays apart from it.
class Field final : public View, public TextInputClient {
public:
    using View::View;

    bool canBecomeFirstResponder() const override { return true; }
    // While mayResign is false the base class isn't called at all, so the field stays first
    // responder.
    bool resignFirstResponder() override { return mayResign && View::resignFirstResponder(); }
    // Null unless a test sets a picker. With one set, it takes the place of the keyboard.
    Ref<View> inputView() const override { return picker; }
    void insertText(std::string_view typed) override { text += typed; }
    void setMarkedText(std::string_view composed, std::size_t) override { marked = composed; }
    // In the field's own coordinates and as tall as the field, so a visible caret means that the
    // field's full height shows.
    Rect caretRect() const override { return {0, 0, 2, 20}; }

    std::string text;
    std::string marked;
    Ref<View> picker;
    bool mayResign = true;
};

class Focusing : public DeviceTest {
protected:
    Focusing()
    {
        // The content is exactly as tall as the window, so the form has no reason to scroll until
        // a keyboard covers part of it.
        form->setContentSize({320, 568});
        form->addSubview(top);
        form->addSubview(bottom);
        device.show(form);
    }

    Ref<ScrollView> form = make<ScrollView>();
    Ref<Field> top = make<Field>(Rect(0, 0, 320, 20));
    Ref<Field> bottom = make<Field>(Rect(0, 500, 320, 20));
};

TEST_F(Focusing, TextGoesToTheFirstResponderUnlessADialogCoversIt)
{
    top->becomeFirstResponder();
    finger.type("né");
    device.application().handleComposition("に", 3);
    EXPECT_EQ(top->text, "né");
    EXPECT_EQ(top->marked, "に");
    // The field lies at the window's origin, so its caret has the same numbers in window
    // coordinates.
    EXPECT_EQ(device.application().textInputRect(), Rect(0, 0, 2, 20));

    // An overlay at dialog level cuts the field off from typing, and the application reports no
    // place for text input while it is there.
    device.window()->addOverlay(make<View>(), OverlayLevel::Dialog);
    finger.type("x");
    EXPECT_EQ(top->text, "né");
    EXPECT_FALSE(device.application().textInputRect());
}

TEST_F(Focusing, AResponderMayKeepTheFocusButNotOnceItLeavesTheWindow)
{
    top->becomeFirstResponder();
    top->mayResign = false;
    // The new field gets the focus only if the current one gives it up, so a refusal leaves both
    // as they were.
    EXPECT_FALSE(bottom->becomeFirstResponder());
    EXPECT_TRUE(top->isFirstResponder());
    // Removing the form takes the field out of the window, which ends its focus even though
    // mayResign is still false.
    form->removeFromSuperview();
    EXPECT_FALSE(device.application().firstResponder());
}

TEST_F(Focusing, TheCaretStaysAboveTheKeyboard)
{
    bottom->becomeFirstResponder();
    // The field ends at 520 and the keyboard begins at 352, so the form must scroll by at least
    // 168.
    device.application().setKeyboardFrame({0, 352, 320, 216});
    device.settle();
    EXPECT_LE(device.visibleRectOf(bottom).maxY(), 352);

    // An empty frame means that the keyboard is gone, and the form has to return to where it was.
    device.application().setKeyboardFrame({});
    device.settle();
    EXPECT_EQ(form->contentOffset().y, 0);
}

TEST_F(Focusing, AnInputViewComesAndGoesLikeTheKeyboardAndStaysBetweenFields)
{
    std::vector<float> tops;
    const auto record = [&](const Notification& notification) { tops.push_back(keyboardEndFrame(notification).y); };
    const auto shows = NotificationCenter::defaultCenter().addObserver(KeyboardWillShowNotification, record);
    const auto hides = NotificationCenter::defaultCenter().addObserver(KeyboardWillHideNotification, record);
    // Both fields share one picker, so moving between them needn't replace it.
    const auto picker = top->picker = bottom->picker = make<View>(Rect(0, 0, 100, 200));

    top->becomeFirstResponder();
    bottom->becomeFirstResponder();
    device.settle();
    // The picker is stretched to the window's width but keeps its height of 200, which puts its
    // top at 568 - 200 = 368.
    EXPECT_EQ(device.visibleRectOf(picker), Rect(0, 368, 320, 200));
    EXPECT_FALSE(device.application().textInputRect());

    device.application().endEditing();
    device.settle();
    EXPECT_FALSE(picker->window());
    // One entry for showing at 368 and one for hiding at 568, below the window's edge. The move
    // from one field to the other adds none.
    EXPECT_THAT(tops, ElementsAre(368, 568));
}

} // namespace
} // namespace support
