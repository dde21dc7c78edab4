// Button condition tests: the set comparison, the button condition at a frame distance (with the
// frame-log reader stubbed), the hold-time test on the live record, the hold or rapid-input
// choice, and the rapid-input test over a scripted change log.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/button_conditions.h"
#include "gen/tavun_part_07/button_tests.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kEntry = 0x8c310000;
constexpr u32 kChannel = 3;
constexpr u32 kFindChannel = 0x8c07a3e2;
constexpr u32 kFrameLog = 0x8c07a920;
constexpr u32 kChangeLog = 0x8c07a5ba;
constexpr u32 kCommandKey = 0x8c07f4dc;

class ButtonTests : public GuestTest {
protected:
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5, u32 r6 = 0, u32 r7 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        stubs.calls.clear();
        mem.clear_logs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
};

TEST_F(ButtonTests, SetComparison) {
    const struct {
        u32 tested, required, allowed, all, result;
    } cases[] = {
        {0, 0, 0x0100, 1, 1},           {0, 0x0100, 0x0100, 0, 0},
        {0x0300, 0x0100, 0x0300, 0, 1}, {0x0300, 0x0100, 0x0300, 2, 1},
        {0x0700, 0x0100, 0x0300, 0, 0}, {0x0300, 0x0500, 0x0700, 2, 0},
        {0x0300, 0x0500, 0x0700, 0, 1}, {0x8000, 0x8000, 0xffff, 0, 0},
        {0x10300, 0x0100, 0x0300, 0, 1},  // only the low halfwords count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.tested << " " << c.required << " "
                                        << c.allowed << " " << c.all);
        EXPECT_EQ(call(fn_8c07bf58, c.tested, c.required, c.allowed, c.all), c.result);
    }
}

TEST_F(ButtonTests, ConditionAtAFrameDistance) {
    const struct {
        const char* name;
        u16 mode, flags, condition_flags;
        u8 distance;
        u32 log, selector;  // the frame-log answer and the selector asked (0: not read)
        u16 required, allowed;
        u32 result;
    } cases[] = {
        {"pressed", 0, 0, 0, 2, 0x0104, 2, 0x0100, 0x0300, 1},
        {"released", 1, 0, 0, 0, 0x0200, 3, 0x0100, 0x0300, 0},
        {"held, all", 2, 2, 0, 1, 0x0301, 1, 0x0300, 0x0300, 1},
        {"not held: only 0x0100 missing", 3, 2, 0, 0, 0xfeff, 1, 0x0100, 0x0100, 1},
        {"not held: 0x0200 missing too", 3, 2, 0, 0, 0xfcff, 1, 0x0100, 0x0100, 0},
        {"distance 0 only: distance 1", 0, 0, 0x0100, 1, 0x0100, 0, 0x0100, 0x0100, 0},
        {"distance 0 only: distance 0", 0, 0, 0x0100, 0, 0x0100, 2, 0x0100, 0x0100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kDescriptor, 0x20f);
        mem.put16(kEntry + command::kConditionMode, c.mode);
        mem.put16(kEntry + command::kFlags, c.flags);
        mem.put16(kEntry + command::kConditionFlags, c.condition_flags);
        mem.put8(kEntry + command::kScanIndex, c.distance);
        mem.put16(kEntry + command::kButtons, c.required);
        mem.put16(kEntry + command::kButtonSet, c.allowed);
        stubs.stub(kFindChannel, returns(kChannel));
        stubs.stub(kFrameLog, returns(c.log));
        stubs.allow(0x8c07bf58);
        EXPECT_EQ(call(fn_8c07dd9c, kActor, kEntry), c.result);
        const auto channel = stubs.calls_to(kFindChannel);
        ASSERT_EQ(channel.size(), 1u);
        EXPECT_EQ(channel[0].r[0], 0x20fu);
        const auto reads = stubs.calls_to(kFrameLog);
        ASSERT_EQ(reads.size(), c.selector ? 1u : 0u);
        if (c.selector) {
            EXPECT_EQ(reads[0].r[0], kChannel);
            EXPECT_EQ(reads[0].r[1], c.selector);
            EXPECT_EQ(reads[0].r[2], c.distance);
            EXPECT_EQ(reads[0].pr, 0x8c07de1cu);
        }
        // The frame: pr, actor, entry; the channel at the bottom.
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, kActor, kEntry}));
        EXPECT_EQ(mem.get32(kStackTop - 20), kChannel);
    }
}

TEST_F(ButtonTests, HoldTime) {
    const struct {
        const char* name;
        std::vector<u16> counters;
        u16 mask, threshold;
        u8 all;
        u32 result;
    } cases[] = {
        {"threshold 1: counter 0 fails", {0, 0, 0, 0, 0, 0}, 0x0100, 1, 0, 0},
        {"threshold 1: counter 1 passes", {1, 0, 0, 0, 0, 0}, 0x0100, 1, 0, 1},
        {"any of two", {0, 9, 0, 0, 0, 0}, 0x0300, 5, 0, 1},
        {"all of two", {0, 9, 0, 0, 0, 0}, 0x0300, 5, 1, 0},
        {"all of two, both held", {5, 9, 0, 0, 0, 0}, 0x0300, 5, 1, 1},
        {"0x8000 passes a positive threshold", {0, 0, 0, 0, 0, 0x8000}, 0x2000, 100, 0, 1},
        {"0xffff passes 0xffff", {0, 0, 0, 0, 0xffff, 0}, 0x1000, 0xffff, 0, 1},
        {"negative threshold: 5 fails", {0, 0, 5, 0, 0, 0}, 0x0400, 0xfff0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 6; ++i)
            mem.put16(input::live_record(kChannel) + input::kHoldFrames + 2 * i, c.counters[i]);
        stubs.allow(0x8c07a1d0);
        EXPECT_EQ(call(fn_8c07bfec, kChannel, c.mask, c.threshold, 0xff00 | c.all), c.result);
    }
}

TEST_F(ButtonTests, HoldOrRapidInput) {
    const struct {
        const char* name;
        u8 rapid;
        u16 hold, flags;
        u32 target;  // the test asked, 0 for none
    } cases[] = {
        {"neither: 1 without reading input", 0, 0, 2, 0},
        {"hold", 0, 12, 2, 0x8c07bfec},
        {"rapid input wins", 10, 12, 0, 0x8c07f570},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kDescriptor, 0x20f);
        mem.put8(kEntry + command::kRapidInput, c.rapid);
        mem.put16(kEntry + command::kHoldCount, c.hold);
        mem.put16(kEntry + command::kFlags, c.flags);
        mem.put16(kEntry + command::kButtons, 0x0600);
        stubs.stub(kFindChannel, returns(kChannel));
        stubs.stub(0x8c07bfec, returns(0x77));
        stubs.stub(0x8c07f570, returns(0x77));
        EXPECT_EQ(call(fn_8c07dea8, kActor, kEntry), c.target ? 0x77u : 1u);
        EXPECT_EQ(stubs.calls_to(0x8c07bfec).size() + stubs.calls_to(0x8c07f570).size(),
                  c.target ? 1u : 0u);
        if (!c.target) continue;
        const auto calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kChannel);
        EXPECT_EQ(calls[0].r[1], 0x0600u);
        EXPECT_EQ(calls[0].r[2], c.rapid ? c.rapid : c.hold);
        EXPECT_EQ(calls[0].r[3], c.flags & 2 ? 1u : 0u);
        EXPECT_EQ(calls[0].pr, 0x8c07df30u);
    }
}

// The change log as (press edges, frames) per distance; the key builder gives its argument.
class RapidInput : public ButtonTests {
protected:
    void log(std::vector<std::pair<u16, u16>> entries) {
        entries.resize(64, {0, 0});
        log_ = entries;
        StubResult read;
        read.action = [this](sh4::Ctx& c, Memory&) {
            const auto& e = log_.at(c.r[6]);
            c.r[0] = c.r[5] == input::kSelectPress ? e.first : e.second;
        };
        stubs.stub(kChangeLog, read);
        StubResult key;
        key.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] & 0x3f00; };
        stubs.stub(kCommandKey, key);
        stubs.allow(0x8c0fc218);
    }
    std::vector<std::pair<u16, u16>> log_;
};

TEST_F(RapidInput, FourPressesWithinTheGap) {
    const struct {
        const char* name;
        std::vector<std::pair<u16, u16>> entries;
        u32 rate, result;
    } cases[] = {
        {"four presses 6 apart", {{0x100, 6}, {0, 3}, {0x100, 3}, {0x100, 6}, {0x100, 6}}, 10, 1},
        {"a gap of 7 ends it", {{0x100, 6}, {0, 4}, {0x100, 3}, {0x100, 6}, {0x100, 6}}, 10, 0},
        {"three presses", {{0x100, 1}, {0x100, 1}, {0x100, 1}}, 10, 0},
        {"other buttons do not count", {{0x200, 1}, {0x200, 1}, {0x200, 1}, {0x200, 1}}, 10, 0},
        {"rate 61: only 0-frame runs", {{0x100, 0}, {0x100, 0}, {0x100, 0}, {0x100, 0}}, 61, 1},
        {"rate 61: one frame fails", {{0x100, 0}, {0x100, 1}}, 61, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log(c.entries);
        EXPECT_EQ(call(fn_8c07f570, kChannel, 0x0100, 0xff00 | c.rate, 0), c.result);
    }
}

TEST_F(RapidInput, FourthPressAtDistance63DoesNotPass) {
    std::vector<std::pair<u16, u16>> entries(64, {0, 0});
    entries[0] = entries[1] = entries[2] = entries[63] = {0x100, 0};
    log(entries);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    EXPECT_EQ(call(fn_8c07f570, kChannel, 0x0100, 1, 1), 0u);
    EXPECT_EQ(stubs.calls_to(kChangeLog).size(), 128u);
    std::size_t loop_polls = 0;
    for (const auto& p : hooks.polls) loop_polls += p.pc == 0x8c07f640;
    EXPECT_EQ(loop_polls, 63u);
    // The same log with the fourth press at 62 passes, one step later.
    entries[63] = {0, 0};
    entries[62] = {0x100, 0};
    log(entries);
    EXPECT_EQ(call(fn_8c07f570, kChannel, 0x0100, 1, 1), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
