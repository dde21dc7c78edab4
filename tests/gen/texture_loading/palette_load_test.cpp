// The palette file load step through load slot 0, and the draw helpers' resource load.
#include <gtest/gtest.h>

#include "gen/tavun_part_08/palette_load.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBufferWord = 0x8c12b098;
constexpr u32 kSlot0 = 0x8c35a398;
constexpr u32 kSlotStatus = 0x8c0a9d9c;
constexpr u32 kStartLoad = 0x8c0aa340;
constexpr u32 kResetSlots = 0x8c0a9cb8;
constexpr u32 kFormat = 0x8c012530;
constexpr u32 kUpload = 0x8c0125a2;
constexpr u32 kFree = 0x8c0beb70;
constexpr u32 kName = 0x8c111cd0;

class PaletteLoad : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kStartLoad, kResetSlots, kFormat, kUpload, kFree}) stubs.stub(a);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(PaletteLoad, StepsByTheSlotStatusAndTheBuffer) {
    struct Case {
        const char* name;
        u32 first, second;  // the two status answers
        u32 buffer;
        u32 r0;
        std::vector<u32> calls;
    };
    const std::vector<Case> cases = {
        {"free: start, pending", u32(-1), u32(-2), 0, 0, {kSlotStatus, kStartLoad, kSlotStatus}},
        {"pending", u32(-2), u32(-2), 0, 0, {kSlotStatus, kSlotStatus}},
        {"ended with a buffer", 0, 0, 0x8c500000, 1,
         {kSlotStatus, kSlotStatus, kFormat, kUpload, kFree, kResetSlots}},
        {"ended without a buffer", 3, 3, 0, u32(-1), {kSlotStatus, kSlotStatus, kResetSlots}},
        {"free and done at once", u32(-1), u32(-1), 0x8c500000, 1,
         {kSlotStatus, kStartLoad, kSlotStatus, kFormat, kUpload, kFree, kResetSlots}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.script(kSlotStatus, {returns(c.first), returns(c.second)});
        mem.put32(kBufferWord, c.buffer);
        fill_registers();
        ctx.r[4] = kName;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c091d88));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(targets(), c.calls);
        expect_kept(before, {0, 4, 5, 6});
        for (const StubCall& s : stubs.calls) {
            if (s.target == kSlotStatus) EXPECT_EQ(s.r[0] | s.r[1], 0u);
            if (s.target == kStartLoad) {
                EXPECT_EQ(s.r[0], kName);
                EXPECT_EQ(s.r[1], kSlot0);
                EXPECT_EQ(s.r[2], kBufferWord);
            }
            if (s.target == kFormat) EXPECT_EQ(s.r[0], 0u);
            if (s.target == kUpload) {
                EXPECT_EQ(s.r[0], 608u);
                EXPECT_EQ(s.r[1], 160u);
                EXPECT_EQ(s.r[2], c.buffer);
            }
            if (s.target == kFree) EXPECT_EQ(s.r[0], kBufferWord);
        }
    }
}

TEST_F(PaletteLoad, DrawHelperResourceAnswer) {
    for (auto [answer, r0] : {std::pair<u32, u32>{0, 0}, {1, 0}, {0x7fffffff, 0}, {u32(-1), u32(-1)},
                              {0x80000000, u32(-1)}}) {
        SCOPED_TRACE(answer);
        stubs.stub(0x8c0c8662, returns(answer));
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c091e4c));
        EXPECT_EQ(ctx.r[0], r0);
        expect_kept(before, {0});
    }
}

}  // namespace
}  // namespace orvex::gen::test
