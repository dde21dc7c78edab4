// Render parameter setters (the updating/dirty protocol), the border colour and the work-area
// sizes.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/frame_scheduler.h"
#include "gen/tavun_part_01/render_params.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace fs = frame_scheduler;

constexpr u32 kUpdating = fs::kParamsBlock + fs::kUpdating;
constexpr u32 kDirty = fs::kParamsBlock + fs::kDirty;

class RenderParams : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(0x8c043e00, returns(0x55));
        fill_registers();
    }
    std::vector<u32> flag_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kUpdating || s.address == kDirty)
                out.push_back((s.address == kDirty ? 0x10000000u : 0) | u32(s.value));
        return out;
    }
};

constexpr u32 D = 0x10000000;  // marks a store into dirty in flag_stores()

TEST_F(RenderParams, SettersFollowTheUpdateProtocol) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, r5;
        float fr4;
        std::vector<std::pair<u32, u32>> fields;
        std::vector<u32> flags;
        u32 result;
    };
    const u32 cull = fpu::bits(-1.5f);
    const Case cases[] = {
        {"shadow 300", fn_8c02b720, 300, 0, 0, {{124, 1}, {128, 255}}, {0x1004, D | 0x2005, 0x1000}, 0},
        {"shadow 255", fn_8c02b720, 255, 0, 0, {{124, 1}, {128, 255}}, {0x1004, D | 0x2005, 0x1000}, 0},
        {"shadow 0", fn_8c02b720, 0, 0, 0, {{124, 1}, {128, 0}}, {0x1004, D | 0x2005, 0x1000}, 0},
        {"shadow -1", fn_8c02b720, 0xffffffff, 0, 0, {{124, 0}, {128, 0xffffffff}}, {0x1004, D | 0x2005, 0x1000}, 0},
        {"shadow -256", fn_8c02b720, 0xffffff00, 0, 0, {{124, 0}, {128, 0xffffff00}}, {0x1004, D | 0x2005, 0x1000},
         0},
        {"cull value keeps its sign", fn_8c02b840, 0, 0, -1.5f, {{132, cull}}, {0x1002, D | 0x2003, 0x1000}, 120},
        {"alpha reference", fn_8c02b8a0, 0x80, 0, 0, {{144, 0x80}}, {0x1040, D | 0x2041, 0x1000}, 0},
        {"scaler coefficients", fn_8c02b900, 0x40, 0x80, 0, {{148, 0x40}, {152, 0x80}},
         {0x1080, D | 0x2081, 0x1000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kUpdating, 0x1000);  // another group's bits stay
        mem.put32(kDirty, 0x2001);
        mem.clear_logs();
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.fr[4] = c.fr4;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        for (const auto& [off, value] : c.fields) EXPECT_EQ(mem.get32(fs::kParamsBlock + off), value) << off;
        EXPECT_EQ(flag_stores(), c.flags);
        // The fields are written between the updating bit's set and the dirty bit's.
        EXPECT_EQ(mem.stores[1].address, fs::kParamsBlock + c.fields[0].first);
        for (int k = 8; k <= 15; ++k) EXPECT_EQ(ctx.r[k], before.r[k]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(RenderParams, FogClampsAreSetTogether) {
    mem.put32(kUpdating, 0);
    mem.put32(kDirty, 0x100);
    ctx.r[15] -= 8;
    mem.put_words(ctx.r[15], {0xff808080, 0x00101010});
    ASSERT_TRUE(run(fn_8c02b7a0));
    ctx.r[15] += 8;
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(fs::kParamsBlock + 136), 0xff808080u);
    EXPECT_EQ(mem.get32(fs::kParamsBlock + 140), 0x00101010u);
    EXPECT_EQ(flag_stores(), (std::vector<u32>{0x30, D | 0x120, D | 0x130, 0x10, 0x0}));
}

TEST_F(RenderParams, BorderColourIsWrittenAtOnce) {
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 0x00a0b0c0);
    ctx.r[4] = 0x1234;
    ASSERT_TRUE(run(fn_8c02b6e0));
    ctx.r[15] += 4;
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x00a0b0c0u);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(words_below_stack(2)[1], kCallerPr);  // pr kept on the stack around the call
}

TEST_F(RenderParams, WorkAreaSizes) {
    struct Case {
        const char* name;
        std::array<u32, 3> base;
        std::array<u32, 8> classes;
        u32 small, large, bytes, result;
    };
    const Case cases[] = {
        {"worked example", {2, 2, 10}, {0, 0, 0, 0, 0, 0, 0, 5}, 20, 5, 860, 0},
        {"a zero base count", {2, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 5}, 10, 5, 620, 18},
        {"sixteen share an entry", {1, 1, 1}, {1, 16, 17, 0, 0, 0, 3, 0}, 4 + 6, 6, 24 * 10 + 76 * 6, 0},
        {"eight, four and two", {1, 1, 1}, {0, 0, 0, 0, 9, 5, 3, 0}, 4 + 6, 6, 24 * 10 + 76 * 6, 0},
        {"bases only", {1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, 4, 0, 96, 0},
        {"a count near 2^32 wraps", {1, 1, 1}, {0xffffffff, 0, 0, 0, 0, 0, 0, 0}, 4, 0, 96, 0},
    };
    const u32 request = 0x8c200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < 3; ++k) mem.put32(request + 4 * k, c.base[k]);
        for (u32 k = 0; k < 8; ++k) mem.put32(request + 12 + 4 * k, c.classes[k]);
        mem.put_words(request + 44, {9, 9, 9});
        ctx.r[4] = request;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02b960));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(request + 44), c.small);
        EXPECT_EQ(mem.get32(request + 48), c.large);
        EXPECT_EQ(mem.get32(request + 52), c.bytes);
        expect_kept(before, {0, 1, 2, 3});
    }
}

}  // namespace
}  // namespace orvex::gen::test
