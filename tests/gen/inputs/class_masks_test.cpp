// Action class mask tests: membership by class mask or flags_281, and the refusal rules in
// their order (flag word, mode bit 1, link code bits, class mask), with the classification
// stubbed to give the class.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_07/class_masks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kClassify = 0x8c0b6388;

class ClassMasks : public GuestTest {
protected:
    void setup(u32 cls, u8 mask, u8 flags281, u32 flags49c) {
        stubs.stub(kClassify, returns(0xffffff00 | cls | 0x5));
        mem.put8(kActor + actor::kClassMask282, mask);
        mem.put8(kActor + actor::kFlags281, flags281);
        mem.put32(kActor + actor::kActionFlags49c, flags49c);
        mem.put16(kActor + actor::kCharId, 0x0107);
        mem.put8(kActor + actor::kScriptByteF7, 3);
        mem.clear_logs();
        fill_registers();
        stubs.calls.clear();
    }
    u32 call(sh4::GuestFn fn, u32 r5, u32 r6, u32 r7 = 0) {
        ctx.r[4] = kActor;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        const auto calls = stubs.calls_to(kClassify);
        EXPECT_EQ(calls.size(), 1u);  // the lookup is always made
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].r[0], 0x0107u);
            EXPECT_EQ(calls[0].r[1], 3u);
            EXPECT_EQ(calls[0].r[2], r5 & 0xffff);
        }
        return ctx.r[0];
    }
};

TEST_F(ClassMasks, Membership) {
    const struct {
        const char* name;
        u32 cls;
        u8 mask, flags281;
        u32 mode, result;
    } cases[] = {
        {"class 0x70 allowed by bit 7", 0x70, 0x80, 0, 0, 1},
        {"class 0x70 not allowed", 0x70, 0x7f, 0, 0, 0},
        {"class 0x00 by bit 0", 0x00, 0x01, 0, 0, 1},
        {"class 0x80 never", 0x80, 0xff, 0x20, 0, 0},
        {"mode 1 follows flags_281 bit 5", 0x80, 0x00, 0x20, 1, 1},
        {"mode 1 with bit 5 clear", 0x10, 0xff, 0xdf, 1, 0},
        {"mode bit 0 of 0x03", 0x10, 0xff, 0x00, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.cls, c.mask, c.flags281, 0);
        EXPECT_EQ(call(fn_8c07d8ec, 0x10123, c.mode), c.result);
    }
}

TEST_F(ClassMasks, Refusal) {
    const struct {
        const char* name;
        u32 cls;
        u8 mask, flags281;
        u32 flags49c, link, mode, result;
    } cases[] = {
        {"flag word refuses class 0x30", 0x30, 0xff, 0x20, 0x08, 0, 2, 1},
        {"flag word ignores class 0x70", 0x70, 0x7f, 0, 0xffffffff, 0x1000, 0, 1},
        {"flag word ignores class 0x70, allowed", 0x70, 0x80, 0, 0xffffffff, 0x1000, 0, 0},
        {"no link bits", 0x20, 0x00, 0, 0, 0x8000, 0, 0},
        {"link 0x0100", 0x20, 0x00, 0, 0, 0x0100, 0, 0},
        {"link 0x0800 allowed", 0x20, 0x04, 0, 0, 0x0800, 0, 0},
        {"link 0x0800 not allowed", 0x20, 0x00, 0, 0, 0x0800, 0, 1},
        {"link 0x4000, class 0x90", 0x90, 0xff, 0, 0, 0x4000, 0, 1},
        {"mode 2 with flags_281 bit 5", 0x20, 0x00, 0x20, 0, 0x7800, 2, 0},
        {"mode 2 without flags_281 bit 5", 0x20, 0xff, 0x00, 0, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.cls, c.mask, c.flags281, c.flags49c);
        EXPECT_EQ(call(fn_8c07da5a, 0x0042, c.link, c.mode), c.result);
    }
}

}  // namespace
}  // namespace orvex::gen::test
