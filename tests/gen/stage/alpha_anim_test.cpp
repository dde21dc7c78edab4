// Alpha animation: each mode over successive frames, the fields it leaves alone and its result.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/alpha_anim.h"
#include "gen/tavun_part_07/alpha_anim.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace alpha_anim;

constexpr u32 kRecord = 0x8c300010;

struct Anim {
    u8 mode, level_a, level_b, alpha;
    s16 rate_a, rate_b, step_a, step_b, counter;
};

class AlphaAnim : public GuestTest {
protected:
    void put(const Anim& a) {
        mem.put8(kRecord + kMode, a.mode);
        mem.put8(kRecord + 1, 0x11);
        mem.put8(kRecord + kLevelA, a.level_a);
        mem.put8(kRecord + kLevelB, a.level_b);
        mem.put8(kRecord + kAlpha, a.alpha);
        mem.put8(kRecord + 5, 0x55);
        mem.put16(kRecord + kRateA, u16(a.rate_a));
        mem.put16(kRecord + kRateB, u16(a.rate_b));
        mem.put16(kRecord + kRateStepA, u16(a.step_a));
        mem.put16(kRecord + kRateStepB, u16(a.step_b));
        mem.put16(kRecord + kCounter, u16(a.counter));
    }
    Anim get() const {
        return {mem.get8(kRecord + kMode),         mem.get8(kRecord + kLevelA),
                mem.get8(kRecord + kLevelB),       mem.get8(kRecord + kAlpha),
                s16(mem.get16(kRecord + kRateA)),  s16(mem.get16(kRecord + kRateB)),
                s16(mem.get16(kRecord + kRateStepA)), s16(mem.get16(kRecord + kRateStepB)),
                s16(mem.get16(kRecord + kCounter))};
    }
    // One frame: r0 = 0, nothing outside the record written, r4 kept.
    void step() {
        fill_registers();
        ctx.r[4] = kRecord;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c08552e));
        EXPECT_EQ(ctx.r[0], 0u);
        expect_kept(before, {0, 1, 2, 3});
        for (const StoreRecord& s : mem.stores) {
            EXPECT_TRUE(s.address >= kRecord && s.address < kRecord + kSize) << std::hex << s.address;
            EXPECT_EQ(s.pc, 0x8c08552eu);
        }
        EXPECT_EQ(mem.get8(kRecord + 1), 0x11);
        EXPECT_EQ(mem.get8(kRecord + 5), 0x55);
    }
};

TEST_F(AlphaAnim, ConstantAndUnknownModes) {
    struct Case {
        u8 mode;
        u8 alpha;
    };
    for (const Case& c : {Case{0, 255}, Case{4, 17}, Case{0xff, 17}}) {
        SCOPED_TRACE(int(c.mode));
        const Anim a{c.mode, 3, 4, 17, 0x100, 0x200, 1, 2, 9};
        put(a);
        step();
        Anim want = a;
        want.alpha = c.alpha;
        const Anim got = get();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
        EXPECT_EQ(got.alpha, c.alpha);
        EXPECT_EQ(got.counter, 9);
    }
}

TEST_F(AlphaAnim, SequencesOverFrames) {
    struct Case {
        const char* name;
        Anim start;
        std::vector<u8> alphas;
        std::vector<s16> counters;  // empty: not checked
        std::vector<u8> levels_a;   // empty: not checked
    };
    const Case cases[] = {
        {"blink two shown, three hidden", {1, 2, 3, 7, 0, 0, 0, 0, 0},
         {255, 255, 0, 0, 0, 255, 255}, {1, 2, 3, 4, 0, 1, 2}, {}},
        {"blink with both levels 0 keeps alpha and the counter", {1, 0, 0, 7, 0, 0, 0x0010, 0, 0},
         {7, 7, 7, 7}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"blink rate 1.5 lengthens the shown part by one per cycle",
         {1, 1, 1, 9, 0x0180, 0, 0, 0, 0}, {255, 0, 255, 255, 0, 255, 255, 255, 0},
         {1, 0, 1, 2, 0, 1, 2, 3, 0}, {1, 2, 2, 2, 3, 3, 3, 3, 4}},
        {"fade in stops at 255", {2, 0, 0, 250, 0x0a00, 0, 0, 0, 0}, {255, 255}, {}, {}},
        {"fade out stops at 0", {2, 0, 0, 5, -0x0a00, 0, 0, 0, 0}, {0, 0}, {}, {}},
        {"fade with a rate step", {2, 0, 0, 0, 0x0100, 0, 0x0100, 0, 0}, {1, 3, 6, 10}, {}, {}},
        {"swing turns at the upper bound", {3, 64, 192, 190, 0x0400, 0, 0, 0, 0},
         {192, 188, 184, 180}, {}, {}},
        {"swing turns at the lower bound", {3, 64, 192, 66, -0x0400, 0, 0, 0, 0}, {64, 68, 72}, {}, {}},
        {"swing with crossed bounds lands on the lower one", {3, 200, 100, 150, 0x0100, 0, 0, 0, 0},
         {200, 200}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.start);
        for (std::size_t k = 0; k < c.alphas.size(); ++k) {
            SCOPED_TRACE(k);
            step();
            const Anim a = get();
            EXPECT_EQ(a.alpha, c.alphas[k]);
            if (!c.counters.empty()) EXPECT_EQ(a.counter, c.counters[k]);
            if (!c.levels_a.empty()) EXPECT_EQ(a.level_a, c.levels_a[k]);
        }
    }
}

TEST_F(AlphaAnim, BlinkStepsBothLevelsAtEveryWrap) {
    // Both levels stay 0 (rates below 1), so every frame wraps and both steps apply.
    put({1, 0, 0, 7, 0, 0x0080, 0x0010, 0x0010, 0});
    for (int k = 0; k < 4; ++k) step();
    Anim a = get();
    EXPECT_EQ(a.rate_a, 0x40);
    EXPECT_EQ(a.rate_b, 0xc0);
    EXPECT_EQ(a.level_b, 0);
    // A hidden-count rate of 2 adds two hidden frames at the wrap.
    put({1, 0, 0, 7, 0, 0x0200, 0, -0x0100, 0});
    step();
    a = get();
    EXPECT_EQ(a.level_b, 2);
    EXPECT_EQ(a.rate_b, 0x0100);
    step();  // no wrap: counter 1 of 2
    EXPECT_EQ(get().level_b, 2);
    EXPECT_EQ(get().alpha, 0);
}

TEST_F(AlphaAnim, SwingNegatesRateAndStepAtATurn) {
    put({3, 64, 192, 190, 0x0400, 0x1234, 0x0010, 0x0020, 5});
    step();
    const Anim a = get();
    EXPECT_EQ(a.alpha, 192);
    EXPECT_EQ(a.rate_a, -0x0410);
    EXPECT_EQ(a.step_a, -0x0010);
    EXPECT_EQ(a.rate_b, 0x1234);  // the rate of the hidden count is the blink's only
    EXPECT_EQ(a.counter, 5);
}

}  // namespace
}  // namespace orvex::gen::test
