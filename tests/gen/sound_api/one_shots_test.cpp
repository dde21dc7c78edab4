// One-shot slot allocation and the ramps of slot parameters 0 and 1.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/sound_one_shots.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kAllocator = 0x8c0329c8, kSend21 = 0x8c032e28, kSend22 = 0x8c032db0;
constexpr u32 kOut = 0x8c300000, kSlot = 0x8c14f0f0 + 1120 + 5 * 112;
constexpr u32 kUntouched = 0x5555;
constexpr u32 kErrOneShotLimit = 0x05000001;

class SoundOneShots : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        stubs.allow(0x8c0338cc);
    }
    void start_case() {
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        stubs.calls.clear();
        fill_registers();
    }
};

TEST_F(SoundOneShots, AllocationCountsAgainstTheLimit) {
    struct Case {
        const char* name;
        u32 system;
        u32 out;
        u8 count, limit;
        u32 allocator_code;
        u32 code;
        bool allocator_called;
    };
    const Case cases[] = {
        {"allocated", kSystem, kOut, 3, 8, 0, 0, true},
        {"count at the limit", kSystem, kOut, 8, 8, 0, kErrOneShotLimit, false},
        {"limit 0", kSystem, kOut, 0, 0, 0, kErrOneShotLimit, false},
        {"pool exhausted", kSystem, kOut, 3, 8, kErrNoFreeEntry, kErrNoFreeEntry, true},
        {"null output", kSystem, 0, 3, 8, 0, kErrNullHandle, false},
        {"library closed", 0, kOut, 3, 8, 0, kErrNotOpen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u32> masks;
        StubResult alloc;
        alloc.r0 = c.allocator_code;
        alloc.action = [&masks, &c](sh4::Ctx& ctx, Memory& m) {
            masks.push_back(kernel::imask(ctx));
            m.write32(ctx.r[4], c.allocator_code ? 0 : kSlot);
        };
        stubs.stub(kAllocator, alloc);
        start_case();
        mem.put32(kSystemPointer, c.system);
        mem.put8(kSystem + 56, c.count);
        mem.put8(kSystem + 53, c.limit);
        mem.put32(kOut, kUntouched);
        ctx.r[4] = c.out;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01cdac));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_reported(c.code ? 0x8c01cdac : 0, c.code);
        ASSERT_EQ(stubs.calls.size(), c.allocator_called ? 1u : 0u);
        if (c.allocator_called) {
            EXPECT_EQ(stubs.calls[0].r[0], kOut);
            EXPECT_EQ(stubs.calls[0].r[1], 0x544f4853u);  // "SHOT"
            EXPECT_EQ(masks, std::vector<u32>{15});
        }
        EXPECT_EQ(mem.get8(kSystem + 56), c.code == 0 ? c.count + 1 : c.count);
        if (!c.allocator_called && c.out) EXPECT_EQ(mem.get32(kOut), kUntouched);
    }
}

TEST_F(SoundOneShots, RampsStoreTheTargetAndSendTheFirstStep) {
    struct Case {
        const char* name;
        u32 system;
        u32 slot;
        u32 level;
        s32 duration;
        s32 current;
        u32 send_code;
        u32 code;
        s32 target, current_after, step;
        bool sent;
        u32 value;
    };
    const Case cases[] = {
        {"duration 0 jumps", kSystem, kSlot, 0x10, 0, 0, 0, 0, 4096, 4096, 0, true, 16},
        {"short duration jumps", kSystem, kSlot, 0x10, 15, 0, 0, 0, 4096, 4096, 0, true, 16},
        {"0 to 127 over 500", kSystem, kSlot, 127, 500, 0, 0, 0, 32512, 1048, 1048, true, 4},
        {"level 0x80 is -128", kSystem, kSlot, 0x80, 0, 0, 0, 0, -32768, -32768, 0, true, 0xffffff80},
        {"-1 is sent as 0", kSystem, kSlot, 0, 32, -2, 0, 0, 0, -1, 1, true, 0},
        {"negative duration", kSystem, kSlot, 0x10, -1, 77, 0, kErrBadValue, 4096, 77, 0x33, false, 0},
        {"ring full", kSystem, kSlot, 0x10, 0, 0, kErrRingFull, kErrRingFull, 4096, 4096, 0, true, 16},
        {"null slot", kSystem, 0, 0x10, 0, 0, 0, kErrNullHandle, 0x11, 77, 0x33, false, 0},
        {"library closed", 0, kSlot, 0x10, 0, 0, 0, kErrNotOpen, 0x11, 77, 0x33, false, 0},
    };
    struct Param {
        GuestFn fn;
        u32 self, offset, sender;
    };
    const Param params[] = {{fn_8c01d23c, 0x8c01d23c, 0, kSend21}, {fn_8c01d188, 0x8c01d188, 4, kSend22}};
    for (const Param& p : params) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(p.self);
            stubs.stub(p.sender, returns(c.send_code));
            start_case();
            mem.put32(kSystemPointer, c.system);
            const bool untouched = c.code == kErrNullHandle || c.code == kErrNotOpen;
            mem.put32(kSlot + 4 + p.offset, 0x11);
            mem.put32(kSlot + 36 + p.offset, untouched || c.code ? 77 : u32(c.current));
            mem.put32(kSlot + 68 + p.offset, 0x33);
            ctx.r[4] = c.slot;
            ctx.r[5] = c.level;
            ctx.r[6] = u32(c.duration);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(p.fn));
            EXPECT_EQ(ctx.r[0], c.code);
            expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
            expect_reported(c.code ? p.self : 0, c.code);
            EXPECT_EQ(s32(mem.get32(kSlot + 4 + p.offset)), c.target);
            EXPECT_EQ(s32(mem.get32(kSlot + 36 + p.offset)), c.current_after);
            EXPECT_EQ(s32(mem.get32(kSlot + 68 + p.offset)), c.step);
            const std::vector<StubCall> sends = stubs.calls_to(p.sender);
            ASSERT_EQ(sends.size(), c.sent ? 1u : 0u);
            if (c.sent) {
                EXPECT_EQ(sends[0].r[0], kSlot);
                EXPECT_EQ(sends[0].r[1], c.value);
            }
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
