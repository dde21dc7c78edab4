#pragma once

// A fighter, its input channel's frame log and command candidate tables in guest memory for
// the command matcher and the input candidates; the matcher's callees stubbed.

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_07/command_matcher.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

struct Candidate {
    u16 action = 0;
    u16 buttons = 0;
    u16 extra = 0;
    s8 history_mode = -1;
    s16 meter_min = -32768, meter_cost = 0, gauge2_min = -32768, gauge2_cost = 0;
    u8 command = 0;
    u32 flags = 0;
};

class MatcherTest : public GuestTest {
protected:
    static constexpr u32 kActor = 0x8c300000;
    static constexpr u32 kTable = 0x8c340000;
    static constexpr u32 kChannel = 1, kSide = 1;
    static constexpr u32 kDescriptor = 0x5;  // channel 1, side 1
    static constexpr u32 kHead = 10;

    // Callees of the matcher.
    static constexpr u32 kCommandCheck = 0x8c07e3ec, kHeight = 0x8c0a4158, kSwitchA = 0x8c0a3d98,
                         kSwitchB = 0x8c0a3e64, kSwitchC = 0x8c0a3f50, kSwitchD = 0x8c0a4070,
                         kFarCheck = 0x8c07ff10, kPlain = 0x8c0a41a2, kGauge = 0x8c0a5a50,
                         kAvailability = 0x8c07f6c0, kHistoryReset = 0x8c07a210,
                         kVariant = 0x8c0bd39e;

    void SetUp() override {
        GuestTest::SetUp();
        for (u32 fn : {0x8c07a3e2u, 0x8c07a920u, 0x8c07a1d0u}) stubs.allow(fn);
        mem.put32(kActor + actor::kDescriptor, kDescriptor);
        mem.put16(kActor + actor::kCharId, 0x0007);
        if (real_callees) return;
        stubs.stub(kGauge, returns(0));
        stubs.stub(kAvailability, returns(0x0001));
        stubs.stub(kHistoryReset, returns(0));
    }
    // Set before SetUp: the gauges, availability check and history reset run translated.
    bool real_callees = false;

    u32 record() const { return input::live_record(kChannel); }
    // The frame log's state words from the newest back; older entries hold 0.
    void frames(const std::vector<u16>& newest_first, u16 fill) {
        mem.put16(record() + input::kFrameHead, kHead);
        mem.put16(record() + input::kFrameFill, fill);
        for (u32 i = 0; i < 64; ++i) mem.put32(record() + input::kFrameLog + 4 * i, 0);
        for (u32 i = 0; i < newest_first.size(); ++i)
            mem.put16(record() + input::kFrameLog + 4 * ((kHead - i + 64) % 64) + 2, newest_first[i]);
    }
    void table(u32 at, const std::vector<Candidate>& entries) {
        for (u32 j = 0; j < entries.size(); ++j) {
            const Candidate& c = entries[j];
            const u32 e = at + command::kCandidateSize * j;
            mem.put16(e + command::kCandidateAction, c.action);
            mem.put16(e + command::kCandidateButtons, c.buttons);
            mem.put16(e + command::kCandidateExtraButtons, c.extra);
            mem.put8(e + command::kCandidateHistoryMode, u8(c.history_mode));
            mem.put16(e + command::kCandidateMeterMin, u16(c.meter_min));
            mem.put16(e + command::kCandidateMeterCost, u16(c.meter_cost));
            mem.put16(e + command::kCandidateGauge2Min, u16(c.gauge2_min));
            mem.put16(e + command::kCandidateGauge2Cost, u16(c.gauge2_cost));
            mem.put8(e + command::kCandidateCommand, c.command);
            mem.put32(e + command::kCandidateFlags, c.flags);
        }
    }
    u32 match(u32 count, u32 latest = 0, u32 at = kTable) {
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = at;
        ctx.r[6] = count;
        ctx.r[7] = latest;
        mem.clear_logs();
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c07f724));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
};

}  // namespace orvex::gen::test
