/*
 * Checks a table with a date picker below it: where the picker sits, how much bottom inset the
 * table keeps clear for it, and what a double tap does to its minute steps. The fixture shows the
 * view first; tests then switch modes and let animations settle before checking the outcome.
 */
#include "support/device/DeviceTest.h"
#include "support/environment/TestEnvironment.h"
#include "vesprane/core/cells/ZvPickerTableView.h"

namespace {

using namespace vesprane;
using namespace std::chrono_literals;

class IntervalListener : public Object, public ZvPickerTableViewDelegate {
public:
    void pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>&) override { ++changes; }

    int changes = 0;
};

class PickerTable : public support::DeviceTest {
protected:
    // The members below are initialised before this body runs, view first, as the picker is taken
    // from it.
    PickerTable() { device.show(view); }

    float inset() const { return view->tableView()->contentInset().bottom; }

    Ref<ZvPickerTableView> view = make<ZvPickerTableView>();
    Ref<DatePicker> picker = view->datePicker();
};

TEST_F(PickerTable, ThePickerSlidesOutAndInAndTheTableFollows)
{
    EXPECT_EQ(picker->frame(), Rect(0, 352, 320, 216));
    EXPECT_EQ(inset(), 216);

    view->setShowsDatePickerAnimated(false, true);
    EXPECT_TRUE(picker->superview());
    device.settle();
    EXPECT_FALSE(picker->superview());
    EXPECT_EQ(inset(), 0);

    view->setShowsDatePicker(true);
    // The slide out is turned back after 100 ms; its end must not remove the picker, which is
    // wanted again.
    view->setShowsDatePickerAnimated(false, true);
    device.advance(100ms);
    view->setShowsDatePickerAnimated(true, true);
    device.settle();
    EXPECT_TRUE(device.shows("Today"));

    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(picker->frame(), Rect(0, 158, 568, 162));
    EXPECT_EQ(view->heightWithDatePickerAndTableHeight(100), 262);
}

TEST_F(PickerTable, TheTableStaysClearOfThePickerWhenTheKeyboardGoes)
{
    device.application().setKeyboardFrame({0, 300, 320, 268});
    // The keyboard covers 268 and the picker 216, and the inset follows the larger. Without the
    // keyboard it falls back to 216, not to 0.
    EXPECT_EQ(inset(), 268);
    device.application().setKeyboardFrame({});
    EXPECT_EQ(inset(), 216);
}

TEST_F(PickerTable, InKeyboardModeThePickerComesAndGoesWithTheFocus)
{
    view->setUsesKeyboard(true);
    view->setNeedsLayout();
    device.settle();
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(device.visibleRectOf(picker), Rect(0, 352, 320, 216));
    EXPECT_EQ(inset(), 216);

    view->setShowsDatePicker(false);
    device.settle();
    EXPECT_FALSE(device.shows("Today"));
    EXPECT_EQ(inset(), 0);

    view->setShowsDatePicker(true);
    view->setUsesKeyboard(false);
    device.settle();
    EXPECT_EQ(picker->superview(), view);
    EXPECT_EQ(inset(), 216);
}

TEST_F(PickerTable, ADoubleTapTogglesTheMinuteStepsAndReportsOnlyADateThatMoved)
{
    const auto listener = make<IntervalListener>();
    view->setDelegate(listener);
    picker->setDate(dateAt(2026, 3, 11, 10, 58));
    finger.doubleTap(picker);
    EXPECT_EQ(picker->minuteInterval(), 5);
    // 10:58 lies 2 minutes from 11:00 and 3 from 10:55. The third double tap brings back steps of
    // 5, but 11:00 already fits them, so only the first one is reported.
    EXPECT_EQ(picker->date(), dateAt(2026, 3, 11, 11, 0));

    finger.doubleTap(picker);
    EXPECT_EQ(picker->minuteInterval(), 1);
    finger.doubleTap(picker);
    EXPECT_EQ(listener->changes, 1);
}

} // namespace
