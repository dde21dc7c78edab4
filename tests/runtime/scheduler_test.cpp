#include "runtime/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex::sched {
namespace {

constexpr u64 kNever = Scheduler::kNever;

struct Firing {
    std::string name;
    u64 now;
    u64 late;
    bool operator==(const Firing&) const = default;
};

// A scheduler whose events record their firings in one shared log.
struct Recorder {
    Scheduler s;
    std::vector<Firing> log;

    int add(const std::string& name, std::function<void()> extra = {}) {
        return s.add(name, [this, name, extra](u64 now, u64 late) {
            log.push_back({name, now, late});
            if (extra) extra();
        });
    }
};

TEST(Scheduler, StartsEmptyAndIdle) {
    Scheduler s;
    EXPECT_EQ(s.now, 0u);
    EXPECT_EQ(s.next_deadline(), kNever);
    EXPECT_FALSE(s.stale);
    s.advance_to(500);
    EXPECT_EQ(s.now, 500u);
}

TEST(Scheduler, AddAnswersIndicesInRegistrationOrderUnarmed) {
    Scheduler s;
    EXPECT_EQ(s.add("a", [](u64, u64) {}), 0);
    EXPECT_EQ(s.add("b", [](u64, u64) {}), 1);
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[1].name, "b");
    EXPECT_EQ(s.events[0].deadline, kNever);
    EXPECT_EQ(s.next_deadline(), kNever);
}

TEST(Scheduler, FiresInDeadlineOrderWithEqualDeadlinesByIndex) {
    Recorder r;
    int a = r.add("a"), b = r.add("b"), c = r.add("c"), d = r.add("d");
    r.s.request(d, 10);
    r.s.request(c, 30);
    r.s.request(b, 10);
    r.s.request(a, 20);
    EXPECT_EQ(r.s.next_deadline(), 10u);
    r.s.advance_to(30);
    std::vector<Firing> want{{"b", 10, 0}, {"d", 10, 0}, {"a", 20, 0}, {"c", 30, 0}};
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(r.s.now, 30u);
    EXPECT_EQ(r.s.next_deadline(), kNever);
}

TEST(Scheduler, EventDueExactlyAtTargetFiresAndLaterOnesWait) {
    Recorder r;
    int a = r.add("a"), b = r.add("b");
    r.s.request(a, 100);
    r.s.request(b, 101);
    r.s.advance_to(100);
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.log[0], (Firing{"a", 100, 0}));
    EXPECT_EQ(r.s.next_deadline(), 101u);
}

TEST(Scheduler, EventsAreOneShot) {
    Recorder r;
    int a = r.add("a");
    r.s.request(a, 5);
    r.s.advance_to(5);
    r.s.advance_to(1000);
    EXPECT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.s.events[a].deadline, kNever);
}

TEST(Scheduler, CancellationAndRearming) {
    Recorder r;
    int a = r.add("a"), b = r.add("b");
    r.s.request(a, 10);
    r.s.request(b, 20);
    r.s.request(a, kNever);  // cancel
    EXPECT_EQ(r.s.next_deadline(), 20u);
    r.s.request(b, kNever);
    EXPECT_EQ(r.s.next_deadline(), kNever);
    r.s.advance_to(100);
    EXPECT_TRUE(r.log.empty());

    r.s.request(a, 50);  // deadline 150
    r.s.request(a, 5);   // moved earlier: 105
    r.s.advance_to(110);
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.log[0], (Firing{"a", 105, 0}));
}

TEST(Scheduler, MovingTheEarliestEventLaterMarksStale) {
    Scheduler s;
    int a = s.add("a", [](u64, u64) {});
    int b = s.add("b", [](u64, u64) {});
    s.request(a, 10);
    s.request(b, 40);
    EXPECT_FALSE(s.stale);
    s.request(a, 70);
    EXPECT_TRUE(s.stale);
    EXPECT_EQ(s.next_deadline(), 40u);
    EXPECT_FALSE(s.stale);
}

TEST(Scheduler, CallbackArmingForNowFiresInSameAdvanceOnTime) {
    Recorder r;
    int b = -1;
    int a = r.add("a", [&] { r.s.request(b, 0); });
    b = r.add("b");
    r.s.request(a, 10);
    r.s.advance_to(50);
    std::vector<Firing> want{{"a", 10, 0}, {"b", 10, 0}};
    EXPECT_EQ(r.log, want);
}

TEST(Scheduler, PeriodicEventRearmsItselfWithinOneAdvance) {
    Recorder r;
    int tick = -1;
    tick = r.add("tick", [&] { r.s.request(tick, 25); });
    r.s.request(tick, 25);
    r.s.advance_to(100);
    std::vector<Firing> want{{"tick", 25, 0}, {"tick", 50, 0}, {"tick", 75, 0}, {"tick", 100, 0}};
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(r.s.next_deadline(), 125u);
}

TEST(Scheduler, LateFiringKeepsNowAndReportsLateness) {
    Recorder r;
    int a = r.add("a");
    r.s.request(a, 200);
    r.s.now = 300;  // time already past the deadline, as after restoring saved state
    r.s.advance_to(400);
    std::vector<Firing> want{{"a", 300, 100}};
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(r.s.now, 400u);
}

TEST(Scheduler, TimeNeverRunsBackwards) {
    Recorder r;
    int a = r.add("a");
    r.s.advance_to(1000);
    r.s.request(a, 10);
    r.s.advance_to(500);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(r.s.now, 1000u);
    EXPECT_EQ(r.s.next_deadline(), 1010u);
}

TEST(Scheduler, NestedAdvanceFromCallbackSeesOuterState) {
    Recorder r;
    int b = r.add("b");
    int a = r.add("a", [&] { r.s.advance_to(r.s.now + 5); });
    r.s.request(a, 10);
    r.s.request(b, 12);
    r.s.advance_to(100);
    std::vector<Firing> want{{"a", 10, 0}, {"b", 12, 0}};
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(r.s.now, 100u);
}

TEST(Scheduler, ThrowingCallbackLeavesSchedulerConsistent) {
    Recorder r;
    int a = r.s.add("a", [](u64, u64) { throw std::runtime_error("boom"); });
    int b = r.add("b");
    r.s.request(a, 10);
    r.s.request(b, 20);
    EXPECT_THROW(r.s.advance_to(100), std::runtime_error);
    EXPECT_EQ(r.s.now, 10u);
    EXPECT_EQ(r.s.events[a].deadline, kNever);
    EXPECT_EQ(r.s.next_deadline(), 20u);
    r.s.advance_to(100);
    std::vector<Firing> want{{"b", 20, 0}};
    EXPECT_EQ(r.log, want);
}

TEST(Scheduler, EmptyCallableFailsWhenItFires) {
    Scheduler s;
    int a = s.add("empty", {});
    s.request(a, 1);
    EXPECT_THROW(s.advance_to(1), std::bad_function_call);
    EXPECT_EQ(s.events[a].deadline, kNever);
    EXPECT_EQ(s.now, 1u);
}

TEST(Scheduler, HostTimingFormatStartsWithTheOutermostAdvance) {
    const std::string text = format_host_timing();
    EXPECT_EQ(text.rfind("host scheduler timing: advance_outermost calls=", 0), 0u) << text;
}

}  // namespace
}  // namespace orvex::sched
