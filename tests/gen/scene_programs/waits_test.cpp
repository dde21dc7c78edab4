// Wait steps: the 200-frame button skip and what it stores, the overlay threshold and its draw,
// the 3600-frame time-out (also across the 16-bit wrap), the script-end tests and which frames
// are counted.
#include <gtest/gtest.h>

#include "gen/tavun_part_13/scene_programs.h"
#include "gen/tavun_part_14/scene_programs.h"
#include "tests/gen/scene_programs/scene_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kLive = sp::kSceneLiveByte, kRb = sp::kResourceByte, kFrames = sp::kResourceFrames,
              kSkip = sp::kResourceSkipByte, kTimeout = sp::kTimeoutFrames;

class Waits : public SceneFixture {};

struct SkipWait {
    sh4::GuestFn fn;
    u32 row, end, exit;
    bool stores_skip;
};
const SkipWait kSkipWaits[] = {
    {fn_8c0e99f0, 0x8c0e99f0, 0x8c0e9a6c, 0x8c0e9a6c, true},
    {fn_8c0e9bb8, 0x8c0e9bb8, 0x8c0e9c34, 0x8c0e9c34, true},
    {fn_8c0e9d70, 0x8c0e9d70, 0x8c0e9dec, 0x8c0e9dec, true},
    {fn_8c0e9f4c, 0x8c0e9f4c, 0x8c0e9fc8, 0x8c0e9fc8, true},
    {fn_8c0ea59c, 0x8c0ea59c, 0x8c0ea618, 0x8c0ea618, true},
    {fn_8c0ea764, 0x8c0ea764, 0x8c0ea7e0, 0x8c0ea7e0, true},
    {fn_8c0ea91c, 0x8c0ea91c, 0x8c0ea98c, 0x8c0ea98c, false},
};

TEST_F(Waits, SkippableWait) {
    struct Case {
        const char* name;
        u32 frames;
        u8 script_end, live;
        u32 button;  // the button test's result
        bool tests_button, switches;
    } cases[] = {
        {"200 frames: no button test", 200, 0, 1, 1, false, false},
        {"201 frames, no button", 201, 0, 1, 0, true, false},
        {"201 frames, button", 201, 0, 1, 1, true, true},
        {"script end before 200 frames", 5, 1, 1, 1, false, true},
        {"script end with a button held", 500, 1, 1, 1, true, true},
        {"not live: no count", 500, 0, 0, 0, true, false},
        {"the frame count wraps unsigned", 0xffffffff, 0, 1, 0, true, false},
    };
    for (const SkipWait& w : kSkipWaits) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << w.row << " " << c.name);
            mem.put32(kFrames, c.frames);
            mem.put8(kRb, c.script_end);
            mem.put8(kLive, c.live);
            mem.put8(kSkip, 0x5a);
            stubs.stub(kButtonTest, returns(c.button));
            ASSERT_TRUE(step(w.fn));
            std::vector<Call> calls;
            if (c.tests_button) calls.push_back(to(kButtonTest));
            if (c.switches) {
                calls.push_back(to(kSetHandler, w.exit));
                calls.push_back(to(kFlagsLocked));
            }
            expect_calls(calls);
            std::vector<std::pair<u32, u64>> stores;
            const u32 skip = c.tests_button ? c.button : 0;
            if (c.switches && w.stores_skip) stores.emplace_back(kSkip, skip);
            if (c.live) stores.emplace_back(kFrames, u32(c.frames + 1));
            EXPECT_EQ(data_stores(), stores);
            EXPECT_EQ(mem.get8(kSkip), c.switches && w.stores_skip ? skip : 0x5a);
            expect_sites_in(w.row, w.end);
        }
    }
}

TEST_F(Waits, OverlayWaitDrawsAfter1450Frames) {
    const float floats[4] = {1.5f, -2.25f, 320.0f, 48.0f};
    for (int k = 0; k < 4; ++k) mem.put_float(kIdleOverlayFloats + 4 * k, floats[k]);
    struct Case {
        u32 frames;
        u8 live, script_end;
        bool draws;
    } cases[] = {{1450, 1, 0, false}, {1451, 1, 0, true}, {1451, 0, 1, true}, {3, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        mem.put32(kFrames, c.frames);
        mem.put8(kLive, c.live);
        mem.put8(kRb, c.script_end);
        ASSERT_TRUE(step(fn_8c0e9838));
        std::vector<Call> calls;
        if (c.draws) {
            calls.push_back(to(kDrawState, 0xffffffff));
            calls.push_back(to(kSpriteDraw, 0x8c12ef3c));
        }
        if (c.script_end) {
            calls.push_back(to(kSetHandler, 0x8c0e98ec));
            calls.push_back(to(kFlagsSwitch));
        }
        expect_calls(calls);
        if (c.draws) {
            const StubCall& d = stubs.calls[1];
            EXPECT_EQ(d.r[1], 0x8c35be94u);
            EXPECT_EQ(d.r[2], 0u);
            EXPECT_EQ(d.r[3], 1u);
            EXPECT_EQ(d.fr[3], floats[0]);  // fr7 from the first word
            EXPECT_EQ(d.fr[2], floats[1]);
            EXPECT_EQ(d.fr[1], floats[2]);
            EXPECT_EQ(d.fr[0], floats[3]);
            EXPECT_EQ(d.stack[0], 0xffffffffu);
            EXPECT_EQ(d.stack[1], 0u);
        }
        EXPECT_EQ(mem.get32(kFrames), c.frames + c.live);
        expect_sites_in(0x8c0e9838, 0x8c0e98ec);
    }
}

// The timed wait installs its exit in the frame the time-out reads 3601 and counts on to 3602;
// the scene 0x200 wait also ends on resource_byte == 1, the start screen never on the script.
TEST_F(Waits, TimedWaits) {
    struct Wait {
        sh4::GuestFn fn;
        u32 row, end, exit, floats;
        bool script_end;
    } waits[] = {{fn_8c0ea124, 0x8c0ea124, 0x8c0ea1d0, 0x8c0ea1d0, kTimedOverlayFloats, true},
                 {fn_8c0ea2c4, 0x8c0ea2c4, 0x8c0ea364, 0x8c0ea364, kStartScreenOverlayFloats, false}};
    struct Case {
        u16 timeout;
        u8 resource, live;
        bool by_time;
    } cases[] = {{3600, 0, 0, false}, {3601, 0, 1, true}, {0xffff, 0, 0, true},
                 {10, 1, 0, false}, {10, 2, 1, false}};
    for (const Wait& w : waits) {
        for (int k = 0; k < 4; ++k) mem.put_float(w.floats + 4 * k, float(k + 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << w.row << " " << std::dec << c.timeout
                                            << " rb " << int(c.resource));
            mem.put16(kTimeout, c.timeout);
            mem.put8(kRb, c.resource);
            mem.put8(kLive, c.live);
            mem.put32(kFrames, 1000);
            ASSERT_TRUE(step(w.fn));
            const bool ends = c.by_time || (w.script_end && c.resource == 1);
            std::vector<Call> calls;
            if (c.live) {
                calls.push_back(to(kDrawState, 0xffffffff));
                calls.push_back(to(kSpriteDraw, 0x8c12ef3c));
            }
            if (ends) {
                calls.push_back(to(kSetHandler, w.exit));
                calls.push_back(to(kFlagsSwitch));
            }
            expect_calls(calls);
            if (c.live) EXPECT_EQ(stubs.calls[1].fr[3], 1.0f);
            EXPECT_EQ(data_stores(), (std::vector<std::pair<u32, u64>>{{kTimeout, u16(c.timeout + 1)}}));
            expect_sites_in(w.row, w.end);
        }
    }
}

TEST_F(Waits, ScriptWaits) {
    struct Wait {
        sh4::GuestFn fn;
        u32 row, end, exit;
        bool every_frame;
    } waits[] = {{fn_8c0ea44c, 0x8c0ea44c, 0x8c0ea498, 0x8c0ea498, true},
                 {fn_8c0eaab8, 0x8c0eaab8, 0x8c0eab1c, 0x8c0eab1c, false},
                 {fn_8c0eac68, 0x8c0eac68, 0x8c0eaccc, 0x8c0eaccc, false}};
    for (const Wait& w : waits) {
        for (u8 script_end : {0, 1}) {
            for (u8 live : {0, 1}) {
                SCOPED_TRACE(testing::Message() << std::hex << w.row << " end " << int(script_end)
                                                << " live " << int(live));
                mem.put32(kFrames, 300);
                mem.put8(kRb, script_end);
                mem.put8(kLive, live);
                mem.put8(kSkip, 1);
                ASSERT_TRUE(step(w.fn));
                std::vector<Call> calls;
                std::vector<std::pair<u32, u64>> stores;
                if (script_end) {
                    calls = {to(kSetHandler, w.exit), to(kFlagsSwitch)};
                    if (!w.every_frame) stores.emplace_back(kSkip, 0);
                }
                if (w.every_frame || live) stores.emplace_back(kFrames, 301);
                expect_calls(calls);
                EXPECT_EQ(data_stores(), stores);
                expect_sites_in(w.row, w.end);
            }
        }
    }
}

// Players at player_count or above are ignored; bits 2 and 3 do not count as pending.
TEST_F(Waits, NameEntryWaitHoldsWhileAnEntryIsPending) {
    struct Case {
        const char* name;
        u8 count;
        std::array<u8, 4> flags;
        bool done;
    } cases[] = {
        {"nobody marked", 2, {0, 0, 0, 0}, true},
        {"player 1 pending score", 2, {0, 1, 0, 0}, false},
        {"player 0 pending wins", 2, {2, 0, 0, 0}, false},
        {"save requests only", 2, {0x0c, 0x04, 0, 0}, true},
        {"a flag beyond player_count", 2, {0, 0, 3, 3}, true},
        {"no players", 0, {3, 3, 3, 3}, true},
        {"four players, the last pending", 4, {0, 0, 0, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(0x8c27cb70, c.count);
        for (u32 p = 0; p < 4; ++p) mem.put8(0x8c27d384 + p, c.flags[p]);
        ASSERT_TRUE(step(fn_8c0ead9c));
        if (c.done) {
            expect_calls({to(kFlagsSwitch), to(kSetHandler, 0x8c0eae04)});
        } else {
            expect_calls({});
        }
        EXPECT_TRUE(data_stores().empty());
        expect_sites_in(0x8c0ead9c, 0x8c0eae04);
    }
}

}  // namespace
}  // namespace orvex::gen::test
