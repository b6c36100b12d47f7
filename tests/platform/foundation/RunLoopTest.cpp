/*
 * Checks in which order posted work, timers, queues and notifications run, and that cancelling
 * them takes effect at once. The tests on the main loop use a simulated clock that moves when told
 * to, and record numbers whose sequence is then compared. The later tests use real threads. Where
 * a mistake would show as a deadlock, the work runs under a time limit and its state is shared, so
 * that a hanging thread does not outlive what it uses.
 */
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace foundation {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The environment is declared first, so it is in place before the main loop is asked for and is
// destroyed after the recorded notes.
class MainLoop : public testing::Test {
protected:
    // Makes work that records its number when it runs, so the notes show the order of running and
    // not of posting.
    RunLoop::Work note(int number)
    {
        return [this, number] { notes.push_back(number); };
    }

    TestEnvironment environment;
    RunLoop& loop = RunLoop::main();
    std::vector<int> notes;
};

TEST_F(MainLoop, WorkAddedDuringATurnWaitsForTheNext)
{
    const Subscription end = loop.atEndOfEachTurn(note(0));
    // The inner post happens while a turn is running. Its 3 must miss that turn, or a job that
    // keeps posting itself could hold the loop for ever.
    loop.post([&] { loop.post(note(3)); });
    // A timer that is already due runs ahead of posted work, although one job was posted before
    // it.
    const Subscription delayed = loop.after(0, note(1));
    loop.post(note(2));

    EXPECT_TRUE(loop.runDue());
    EXPECT_THAT(notes, ElementsAre(1, 2, 0));
    // The 3 is still waiting, so the next work is due at once. The observer of turn ends does not
    // count as work, which is why nothing is left after the second turn.
    EXPECT_EQ(loop.timeUntilNextWork(), 0);
    loop.runDue();
    EXPECT_THAT(notes, ElementsAre(1, 2, 0, 3, 0));
    EXPECT_FALSE(loop.timeUntilNextWork());
}

TEST_F(MainLoop, TimersFireAtTheirOwnTimesUntilCancelled)
{
    const Date start = Date::now();
    std::vector<TimeInterval> beats;
    Subscription repeating;
    // The interval is 2 and the first delay 0.5, hence beats at 0.5, 2.5 and 4.5. The third call
    // cancels its own timer from inside.
    repeating = loop.every(2, 0.5, [&] {
        beats.push_back(Date::now() - start);
        if (beats.size() == 3)
            repeating.cancel();
    });
    Subscription victim;
    // Both timers are due at the same moment, and this one was added first. The other must stay
    // silent although its time has already come.
    const Subscription canceller = loop.after(1, [&] { victim.cancel(); });
    victim = loop.after(1, note(1));

    environment.advance(1min);
    EXPECT_THAT(beats, ElementsAre(0.5, 2.5, 4.5));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Date::now() - start, 60);
}

TEST_F(MainLoop, AHostIsWokenOnlyForAnEarlierDeadline)
{
    // The handler tells a host that sleeps until the next deadline to look again. The timer at 5
    // calls it, the one at 9 does not because the host wakes earlier anyway, and posted work, due
    // at once, calls it again.
    loop.setWakeUpHandler(note(0));
    const Subscription first = loop.after(5, [] {});
    const Subscription later = loop.after(9, [] {});
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(loop.timeUntilNextWork(), 5);
    loop.post([] {});
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(MainLoop, MidnightAndASetClockOrZoneAreSignificant)
{
    std::vector<Date> changes;
    const Subscription observation = NotificationCenter::defaultCenter().addObserver(
        SignificantTimeChangeNotification, [&](const Notification&) { changes.push_back(Date::now()); });

    // This passes midnight, which is the first change expected.
    environment.advance(15h);
    environment.setNow(dateAt(2026, 11, 1, 0, 30));
    // Ninety minutes after 0:30 summer time ends in New York, and that counts as a change as well.
    environment.advance(3h);
    environment.setTimeZone("Asia/Tokyo");
    environment.drain();

    // The system's zone is Tokyo by now, so the expected dates must name New York themselves.
    const TimeZone newYork = zoneNamed("America/New_York");
    const Date set = dateAt(newYork, 2026, 11, 1, 0, 30);
    EXPECT_THAT(changes, ElementsAre(dateAt(newYork, 2026, 3, 12), set, set + 90 * 60, Date::now()));
}

TEST_F(MainLoop, BackgroundWorkKeepsItsOrderAndIsFollowed)
{
    const Queue queue = Queue::serial("test");
    const CompletionGroup group;
    group.async(queue, [&] {
        EXPECT_FALSE(isMainThread());
        // A job that calls its own serial queue must run the work in place, since waiting for the
        // queue would mean waiting for itself.
        queue.sync(note(1));
        Queue::main().sync([] { EXPECT_TRUE(isMainThread()); });
    });
    group.notify(Queue::main(), note(4));
    EXPECT_FALSE(group.wait(0));

    // The first job has to finish before this note, including its call to the main queue, although
    // the main thread is the one that waits here.
    queue.sync(note(2));
    // The exception reaches the caller, and the queue goes on working, as the 3 that follows
    // shows.
    EXPECT_THROW(queue.sync([] { throw std::runtime_error("failed"); }), std::runtime_error);
    group.async(queue, note(3));
    EXPECT_TRUE(group.wait());
    environment.drain();
    EXPECT_THAT(notes, ElementsAre(1, 2, 3, 4));
}

TEST_F(MainLoop, ObserversMayChangeTheCentreWhileItPosts)
{
    struct Sender : Object {};
    NotificationCenter& center = NotificationCenter::defaultCenter();
    const auto sender = make<Sender>();

    Subscription cancelled;
    Subscription added;
    // This observer changes the list while it is being walked. The one it cancels must not be
    // called any more, and the one it adds must wait for the next post.
    const Subscription first = center.addObserver("name", sender, [&](const Notification& notification) {
        notes.push_back(*notification.get<int>("number"));
        cancelled.cancel();
        added = center.addObserver("name", [&](const Notification&) { notes.push_back(9); });
    });
    cancelled = center.addObserver("name", [&](const Notification&) { notes.push_back(-1); });
    // The sender dies at the end of this statement. The later post without a sender must not be
    // taken for one from it.
    const Subscription ofDeadSender =
        center.addObserver("name", make<Sender>(), [&](const Notification&) { notes.push_back(-2); });

    center.post("name", sender, {{"number", 7}});
    // Without a sender the first observer does not match, so the 9 comes from the observer added
    // during the first post.
    center.post("name");
    EXPECT_THAT(notes, ElementsAre(7, 9));
}

TEST(QueueThreads, ASerialQueueLetsOneInAtATime)
{
    TestEnvironment environment(Threading::Real);
    const Queue lock = Queue::serial("counter");
    const CompletionGroup group;
    // A plain integer suffices, because the serial queue alone keeps the increments apart; a lost
    // one would show in the total.
    int count = 0;
    int countOnMain = 0;
    for (int job = 0; job < 200; ++job) {
        group.async(Queue::global(), [&] {
            // The inner job joins the group while the outer one is still in it, so the group
            // cannot count as finished in between. Two increments for each of 200 jobs make 400.
            group.async(lock, [&] { ++count; });
            lock.sync([&] { ++count; });
            Queue::main().sync([&] { ++countOnMain; });
        });
    }
    int countAtEnd = 0;
    group.notify(Queue::main(), [&] { countAtEnd = count; });

    environment.drain();
    EXPECT_EQ(countAtEnd, 400);
    EXPECT_EQ(countOnMain, 200);
}

TEST(NotificationThreads, AnObserverCancelledOnAnotherThreadHasReturned)
{
    // Shared with the threads, which keep it if they hang.
    struct Posting {
        NotificationCenter center;
        std::atomic<bool> entered = false;
        std::atomic<bool> released = false;
        std::atomic<bool> sawRelease = false;
        Subscription observation;
    };
    const auto posting = std::make_shared<Posting>();
    // The observer holds a plain reference, as a shared pointer kept inside the centre that it
    // owns would form a cycle.
    posting->observation = posting->center.addObserver("name", [&posting = *posting](const Notification&) {
        posting.entered = true;
        // Long enough for a cancellation that does not wait to let go of what the observer uses.
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (!posting.released && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        posting.sawRelease = posting.released.load();
    });

    EXPECT_TRUE(returnsInTime([posting] {
        std::thread poster([&] { posting->center.post("name"); });
        // The cancellation must meet a delivery that is under way, so it waits until the observer
        // has been entered.
        while (!posting->entered)
            std::this_thread::yield();
        // Must not return before the observer has. The release is set after it, so an observer
        // that still sees the release shows that the cancellation came back too early.
        posting->observation.cancel();
        posting->released = true;
        poster.join();
    }));
    EXPECT_FALSE(posting->sawRelease);
}

TEST(NotificationThreads, ObserversThatPostToOrCancelEachOtherOnTwoThreadsAtOnceAllReturn)
{
    for (const bool cancels : {false, true}) {
        // Shared with the threads, which keep it if they hang.
        struct Posting {
            NotificationCenter center;
            std::atomic<int> inside = 0;
            std::map<std::string, Subscription> observations;
        };
        const auto posting = std::make_shared<Posting>();
        for (const auto& [name, other] : {std::pair("a", "b"), std::pair("b", "a")}) {
            posting->observations[name] = posting->center.addObserver(
                name, [&posting = *posting, other, cancels](const Notification& notification) {
                    // An answer ends here. Otherwise the two observers would go on posting to each
                    // other.
                    if (notification.get<bool>("isAnswer"))
                        return;
                    // Both observers are under way before either answers.
                    ++posting.inside;
                    const auto until = std::chrono::steady_clock::now() + 5s;
                    while (posting.inside < 2 && std::chrono::steady_clock::now() < until)
                        std::this_thread::yield();
                    // Each observer now needs the other, which is still running on the other
                    // thread. If both waited for the other to return, neither would.
                    if (cancels)
                        posting.observations.at(other).cancel();
                    else
                        posting.center.post(other, nullptr, {{"isAnswer", true}});
                });
        }
        EXPECT_TRUE(returnsInTime([posting] {
            std::thread other([&] { posting->center.post("b"); });
            posting->center.post("a");
            other.join();
        })) << cancels;
        // Shows that the two really overlapped; without that, returning in time would prove
        // nothing.
        EXPECT_EQ(posting->inside, 2) << cancels;
    }
}

TEST(NotificationThreads, AnObserverThatThrewOrCancelledItselfLeavesNoDeliveryForAnotherThreadToWaitFor)
{
    struct Posting {
        NotificationCenter center;
        Subscription throwing;
        Subscription selfCancelling;
        bool threw = false;
        int calls = 0;
    };
    const auto posting = std::make_shared<Posting>();
    // A delivery that ends in an exception must be counted as finished, or the cancellation at the
    // end of this test could wait for it without end.
    posting->throwing = posting->center.addObserver(
        "throw", [](const Notification&) { throw std::runtime_error("The observer failed"); });
    posting->selfCancelling = posting->center.addObserver("cancel", [&posting = *posting](const Notification&) {
        ++posting.calls;
        // Cancelling from inside its own call must not wait for that call. The second post then
        // finds no observer, so one call is counted.
        posting.selfCancelling.cancel();
    });

    EXPECT_TRUE(returnsInTime([posting] {
        try {
            posting->center.post("throw");
        } catch (const std::runtime_error&) {
            posting->threw = true;
        }
        posting->center.post("cancel");
        posting->center.post("cancel");
        posting->throwing.cancel();
    }));
    EXPECT_TRUE(posting->threw);
    EXPECT_EQ(posting->calls, 1);
    EXPECT_FALSE(posting->center.hasObservers("throw"));
}

} // namespace
} // namespace foundation
