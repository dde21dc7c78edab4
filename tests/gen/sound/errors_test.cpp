// The sound library's reporter, critical section and message channel.
#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_02/sound_errors.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kCallback = 0x8c0a0000;

class SoundErrors : public SoundTest {};

TEST_F(SoundErrors, ReporterRecordsThenForwardsToTheCallback) {
    struct Case {
        const char* name;
        bool open;
        u32 callback;
        bool forwarded;
    };
    const Case cases[] = {
        {"closed library", false, kCallback, false},
        {"open, no callback", true, 0, false},
        {"open with callback", true, kCallback, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        set_field(kErrorCallback, c.callback);
        stubs.calls.clear();
        stubs.stub(kCallback, returns(0x55));
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = 0x8c031eb0;
        ctx.r[5] = kErrRingFull;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0336a8));
        ASSERT_EQ(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[0], (StoreRecord{kLastErrorFunction, 4, 0x8c031eb0, 0x8c0336a8}));
        EXPECT_EQ(mem.stores[1], (StoreRecord{kLastErrorCode, 4, kErrRingFull, 0x8c0336a8}));
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        if (c.forwarded) {
            ASSERT_EQ(stubs.calls.size(), 1u);
            const StubCall& call = stubs.calls[0];
            EXPECT_EQ(call.r[0], 0x8c031eb0u);
            EXPECT_EQ(call.r[1], kErrRingFull);
            EXPECT_EQ(call.r[2], 0u);
            EXPECT_EQ(call.pr, kCallerPr);  // a tail jump: the callback returns to our caller
            EXPECT_EQ(ctx.r[0], 0x55u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
            expect_kept(before, {1});
        }
    }
}

TEST_F(SoundErrors, CriticalSectionNests) {
    struct Step {
        GuestFn fn;
        u32 mask_before;
        u32 depth_after;
        u32 mask_after;
    };
    struct Case {
        const char* name;
        u32 depth;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"two entries, two leaves restore the first mask",
         0,
         {{fn_8c033c68, 3, 1, 15}, {fn_8c033c68, 7, 2, 7}, {fn_8c033c90, 15, 1, 15},
          {fn_8c033c90, 15, 0, 3}}},
        {"a leave at depth 0 goes to -1 and keeps the mask",
         0,
         {{fn_8c033c90, 5, 0xffffffff, 5}}},
        {"reset sets the depth to 0 only", 7, {{fn_8c033c60, 6, 0, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kLockDepth, c.depth);
        mem.put32(kLockSavedMask, 9);
        for (const Step& s : c.steps) {
            kernel::set_imask(ctx, s.mask_before);
            ASSERT_TRUE(run(s.fn));
            EXPECT_EQ(mem.get32(kLockDepth), s.depth_after);
            EXPECT_EQ(kernel::imask(ctx), s.mask_after);
        }
    }
    EXPECT_EQ(mem.get32(kLockSavedMask), 9u);  // the reset left it alone
}

TEST_F(SoundErrors, ClearsEmptyTheBufferAndTheCallback) {
    for (GuestFn fn : {fn_8c034094, fn_8c0340ae}) {
        for (u32 i = 0; i < 256; ++i) mem.put8(kMessageBuffer + i, 'x');
        mem.put8(kMessageBuffer + 256, 'y');
        mem.put32(kMessageCallback, kCallback);
        mem.put32(kMessageUser, 7);
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(mem.get_bytes(kMessageBuffer, 256), std::vector<u8>(256, 0));
        EXPECT_EQ(mem.get8(kMessageBuffer + 256), 'y');
        EXPECT_EQ(mem.get32(kMessageCallback), 0u);
        EXPECT_EQ(mem.get32(kMessageUser), 0u);
    }
}

TEST_F(SoundErrors, MessagesAreCutToTheBufferAndHandedToTheCallback) {
    constexpr u32 kText = 0x8c300000;
    constexpr u32 kSecond = 0x8c301000;
    struct Case {
        const char* name;
        std::string first;
        std::string second;  // empty: the one-text message
        bool callback;
        std::string expected;
    };
    const std::string a300(300, 'a'), a200(200, 'a'), b100(100, 'b');
    const Case cases[] = {
        {"short text", "hello", "", true, "hello"},
        {"300 characters", a300, "", true, std::string(255, 'a')},
        {"no callback", "quiet", "", false, "quiet"},
        {"joined short texts", "left ", "right", true, "left right"},
        {"200 and 100 characters", a200, b100, true, a200 + std::string(55, 'b')},
        {"first text fills the buffer", a300, b100, true, std::string(255, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(fn_8c034094));
        mem.put_string(kText, c.first);
        mem.put_string(kSecond, c.second);
        ctx.r[4] = kCallback;
        ctx.r[5] = 0x1234;
        if (c.callback) {
            ASSERT_TRUE(run(fn_8c0340c8));
        }
        stubs.calls.clear();
        stubs.stub(kCallback, returns(0));
        fill_registers();
        ctx.r[4] = kText;
        ctx.r[5] = kSecond;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.second.empty() ? fn_8c0340d2 : fn_8c0340f8));
        EXPECT_EQ(mem.get_string(kMessageBuffer, 256), c.expected);
        EXPECT_EQ(mem.get8(kMessageBuffer + 255), 0);
        EXPECT_EQ(before.r[8], ctx.r[8]);
        EXPECT_EQ(before.r[14], ctx.r[14]);
        EXPECT_EQ(before.pr, ctx.pr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        if (c.callback) {
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].r[0], 0x1234u);
            EXPECT_EQ(stubs.calls[0].r[1], kMessageBuffer);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
