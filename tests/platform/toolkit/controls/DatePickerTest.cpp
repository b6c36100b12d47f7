/*
 * Turns the wheels of a date picker on a simulated device and checks the texts shown, the date
 * held and the dates reported. The picker is its own target for value changes, so reported grows
 * when a person turns a wheel and stays as it is when code sets a date. The helpers settle the
 * device, wheels before it reads the texts and turn after its drag, so that no wheel is still
 * moving.
 */
#include "platform/toolkit/controls/DatePicker.h"

#include "platform/toolkit/controls/picker/PickerWheel.h"
#include "support/device/DeviceTest.h"
#include "support/environment/TestEnvironment.h"

namespace {

using namespace support;

class DatePicking : public DeviceTest {
protected:
    DatePicking()
    {
        picker->addTargetActionForControlEvents(
            picker.get(), [this] { reported.push_back(picker->date()); }, ControlEvent::ValueChanged);
        device.show(picker);
    }

    std::string wheels()
    {
        device.settle();
        return join(device.visibleTexts(), "|");
    }

    void turn(std::size_t wheel, int rows)
    {
        // Dragging up brings later rows, hence the minus: turn(1, 2) pulls the second wheel up by
        // two row heights.
        finger.press(device.viewsOfClass<PickerWheel>().at(wheel))
            .moveBy(0, -static_cast<float>(rows) * PickerWheel::kRowHeight)
            .release();
        device.settle();
    }

    Ref<DatePicker> picker = make<DatePicker>(Rect(0, 200, 0, 0));
    std::vector<Date> reported;
};

TEST_F(DatePicking, TheWheelsFollowTheLocaleAtOnce)
{
    struct Case {
        const char* locale;
        const char* dayAndTime;
        const char* day;
    };
    picker->setDate(dateAt(2026, 3, 14, 15, 5));
    // Locales with a 24-hour clock show 15 and have no period wheel. In Arabic the order of the
    // wheels is mirrored, yet the hour still comes before the minute.
    for (const Case& each :
         {Case{"en_US", "Sat, Mar 14|3|05|PM", "March|14|2026"}, Case{"en_GB", "Sat, 14 Mar|15|05", "14|March|2026"},
          Case{"de_DE", "Sa., 14. März|15|05", "14|März|2026"}, Case{"ja_JP", "3月14日(土)|15|05", "2026年|3月|14日"},
          Case{"ko_KR", "3월 14일 (토)|오후|3|05", "2026년|3월|14일"},
          Case{"ar_EG", "م|٣|٠٥|السبت، ١٤ مارس", "٢٠٢٦|مارس|١٤"}}) {
        device.environment().setLocale(each.locale);
        picker->setDatePickerMode(DatePickerMode::DateAndTime);
        EXPECT_EQ(wheels(), each.dayAndTime);
        picker->setDatePickerMode(DatePickerMode::Date);
        EXPECT_EQ(wheels(), each.day);
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(DatePicking, TurningTheHourPastNoonMovesThePeriod)
{
    picker->setMinuteInterval(5);
    picker->setDate(dateAt(2026, 3, 11, 11, 58, 30));
    EXPECT_EQ(wheels(), "Today|11|55|AM");
    // The wheel can only show a multiple of five, so 58 appears as 55, but the date keeps its
    // exact minute and seconds until a wheel is turned.
    EXPECT_EQ(picker->date(), dateAt(2026, 3, 11, 11, 58, 30));

    // Two rows on from 11 pass noon, which gives 13:55 with the seconds gone. Turning the period
    // back gives 1:55, and one more minute row wraps from 55 to 00 without touching the hour.
    turn(1, 2);
    EXPECT_EQ(wheels(), "Today|1|55|PM");
    turn(3, -1);
    turn(2, 1);
    EXPECT_EQ(reported,
              (std::vector{dateAt(2026, 3, 11, 13, 55), dateAt(2026, 3, 11, 1, 55), dateAt(2026, 3, 11, 1, 0)}));
}

TEST_F(DatePicking, DaysAndHoursThatDoNotExistAreSkipped)
{
    // Clocks in the United States jump from 2:00 to 3:00 on March 8, 2026, so going back a day
    // from 2:30 lands on 3:30.
    picker->setDate(dateAt(2026, 3, 9, 2, 30));
    turn(0, -1);
    EXPECT_EQ(wheels(), "Sun, Mar 8|3|30|AM");

    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(dateAt(2028, 1, 31, 9, 15));
    // February has no 31st; the day drops to the 29th, as 2028 is a leap year, and the time of day
    // stays.
    turn(0, 1);
    EXPECT_EQ(picker->date(), dateAt(2028, 2, 29, 9, 15));
    EXPECT_EQ(wheels(), "February|29|2028");
}

TEST_F(DatePicking, AWheelTurnedBeforeTheMinimumComesBack)
{
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setMinimumDate(dateAt(2026, 3, 20));
    EXPECT_EQ(picker->date(), dateAt(2026, 3, 20));
    // Three rows back would be March 17. The wheel returns to the 20th, and since the date never
    // changed nothing is reported.
    turn(1, -3);
    EXPECT_EQ(wheels(), "March|20|2026");
    EXPECT_TRUE(reported.empty());
}

TEST_F(DatePicking, AFlingCoastsAndReportsOnceAndATapMovesOneRow)
{
    const Date start = picker->date();
    const auto days = device.viewsOfClass<PickerWheel>().front();
    finger.press(days).fling(0, -100);
    device.settle();
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_GT(reported[0] - start, 6 * kSecondsPerDay);

    // Without waiting for the wheel, as a person who goes straight on to Done.
    finger.press(device.visibleRectOf(days).center() - Point{0, PickerWheel::kRowHeight}).release();
    // The tap hits the row above the center, one day earlier, and the date must be right before
    // the wheel has come to rest.
    EXPECT_EQ(picker->date(), reported[0] - kSecondsPerDay);
}

TEST_F(DatePicking, APickerThatLeavesWhileItCoastsReportsNothing)
{
    finger.press(device.viewsOfClass<PickerWheel>().front()).fling(0, -100);
    picker->removeFromSuperview();
    device.settle();
    // Shown again, the wheels stand at the day they had before the fling.
    device.show(picker);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(wheels(), "Today|10|00|AM");
}

} // namespace
