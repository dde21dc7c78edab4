// Object-script operations with chance in them, over a scripted rand: the random spawn (its
// three draws, the choice, the offsets and the child creation's words), the random signal time,
// the direction bit and the random variable operations.
#include <gtest/gtest.h>

#include "gen/records/spawn_params.h"
#include "gen/tavun_part_07/object_random.h"
#include "gen/tavun_part_08/random_vars.h"
#include "tests/gen/object_ops/ops_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;
using namespace object_script;

constexpr u32 kCreate = 0x8c08b394;
constexpr u32 kSpawnScale = 0x8c08c774, kSignalScale = 0x8c08c824;

class ObjectRandom : public ObjectOpTest {
protected:
    void SetUp() override {
        ObjectOpTest::SetUp();
        stubs.stub(kCreate, returns(1));
    }
    void draws(std::vector<u32> values) {
        std::vector<StubResult> results;
        for (u32 v : values) results.push_back(returns(v));
        stubs.script(kRand, results);
    }
    std::vector<u32> rand_sites() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kRand)) out.push_back(c.pr);
        return out;
    }
};

TEST_F(ObjectRandom, SpawnOnlyOnAFirstPass) {
    mem.put8(kObject + so::kScriptFlags, 0x05);
    mem.clear_logs();
    EXPECT_EQ(run_op(fn_8c08c646, {1, 2, 3, 4, 5, 6}), 6u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(ObjectRandom, SpawnChoiceAndOffsets) {
    struct Case {
        const char* name;
        u32 choice_draw, x_draw, y_draw;
        u16 spread_x, spread_y;
        s16 offset_x, offset_y;
        u32 script, arg, kind;  // the chosen set-up, sign-extended
        u32 r7, dy_word;
    };
    // K = 1/16384: choice 0 below 16384, 1 from it.
    const Case cases[] = {
        {"first set-up", 100, 8192, 16384, 100, 10, 10, -3, 7, 0xfffffff8, 1, u32(-40), u32(10 - 10 - 3)},
        {"second set-up", 16384, 8192, 16384, 100, 10, 10, -3, 0xffffffff, 9, 0xfffffffe, u32(-40), 0xfffffffd},
        {"no spread: the offsets alone", 0, 30000, 12345, 0, 0, -5, 6, 7, 0xfffffff8, 1, u32(-5), 6},
        {"dx wraps to 16 bits, dy kept whole", 0, 32767, 32767, 2, 2, 32767, 32767, 7, 0xfffffff8, 1, 0xffff8000, 0x8000},
    };
    mem.put_float(kSpawnScale, 1.0f / 16384);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        draws({c.choice_draw, c.x_draw, c.y_draw});
        mem.put8(kObject + so::kScriptFlags, 0x02);
        mem.put16(spawn_params::kSpreadX, c.spread_x);
        mem.put16(spawn_params::kSpreadY, c.spread_y);
        mem.put16(spawn_params::kOffsetX, u16(c.offset_x));
        mem.put16(spawn_params::kOffsetY, u16(c.offset_y));
        fill_registers();
        EXPECT_EQ(run_op(fn_8c08c646, {7, 0xfff8, 1, 0xffff, 9, 0xfffe}), 6u);
        const auto sites = rand_sites();
        ASSERT_EQ(sites.size(), 3u);
        EXPECT_TRUE(sites[0] < sites[1] && sites[1] < sites[2]);
        const auto created = stubs.calls_to(kCreate);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].r[0], c.script);
        EXPECT_EQ(created[0].r[1], c.arg);
        EXPECT_EQ(created[0].r[2], c.kind);
        EXPECT_EQ(created[0].r[3], c.r7);
        EXPECT_EQ(created[0].stack[0], c.dy_word);
        EXPECT_EQ(created[0].stack[1], kTask);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ObjectRandom, RandomSignalTime) {
    struct Case {
        const char* name;
        u8 flags;
        u16 low, high, frame_before, frames;
        u32 draw;
        u16 frame_after;
        bool posts;
        u32 rand_calls;
    };
    // K = 1/32768: the draw 16384 gives half of high - low.
    const Case cases[] = {
        {"first pass draws", 0x02, 10, 30, 0, 19, 16384, 20, false, 1},
        {"reached", 0x02, 10, 30, 0, 20, 16384, 20, true, 1},
        {"low equal high", 0x02, 10, 10, 0, 0, 32767, 10, false, 1},
        {"high below low", 0x02, 10, 2, 0, 6, 16384, 6, true, 1},
        {"not a first pass keeps the frame", 0x00, 10, 30, 5, 5, 16384, 5, true, 0},
        {"frame 0 posts on every run", 0x02, 0, 0, 9, 0, 1, 0, true, 1},
    };
    mem.put_float(kSignalScale, 1.0f / 32768);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        draws({c.draw});
        mem.put8(kObject + so::kScriptFlags, c.flags);
        mem.put16(kObject + so::kSignalFrame, c.frame_before);
        mem.put16(kObject + so::kFrameCount, c.frames);
        EXPECT_EQ(run_op(fn_8c08c794, {0x0033, c.low, c.high}), 3u);
        EXPECT_EQ(mem.get16(kObject + so::kSignalFrame), c.frame_after);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{0x33} : std::vector<u32>{});
        EXPECT_EQ(rand_sites().size(), c.rand_calls);
    }
}

TEST_F(ObjectRandom, DirectionBit) {
    for (auto [mode, before, after] : {std::tuple<u16, u8, u8>{0, 0x41, 0x43}, {1, 0xff, 0xfd}, {2, 0x41, 0x41},
                                       {0xffff, 0x02, 0x02}}) {
        mem.put8(kObject + so::kDirection, before);
        EXPECT_EQ(run_op(fn_8c08c848, {mode}), 1u);
        EXPECT_EQ(mem.get8(kObject + so::kDirection), after) << mode;
    }
}

TEST_F(ObjectRandom, RandomVariables) {
    struct Case {
        const char* name;
        sh4::GuestFn op;
        u32 scale_at;
        u32 record;
        u16 before, range;
        float scale;
        u16 after;
    };
    // One draw of 1000 each time; amount = (1000 x range) x K.
    const Case cases[] = {
        {"set", fn_8c08c8a0, 0x8c08c910, kObject, 99, 3, 0.001f, 3},
        {"set, range 0", fn_8c08c8a0, 0x8c08c910, kObject, 99, 0, 0.001f, 0},
        {"add 0.7 leaves 3", fn_8c08c914, 0x8c08c990, kObject, 3, 7, 0.0001f, 3},
        {"add wraps", fn_8c08c914, 0x8c08c990, kObject, 65535, 2, 0.001f, 1},
        {"subtract 5.5 from 3", fn_8c08c994, 0x8c08ca10, kObject, 3, 11, 0.0005f, 0xfffe},
        {"subtract, range 0", fn_8c08c994, 0x8c08ca10, kObject, 3, 0, 0.0005f, 3},
        {"parent set", fn_8c08ca14, 0x8c08ca90, kParent, 1, 4, 0.001f, 4},
        {"parent add", fn_8c08ca94, 0x8c08cb10, kParent, 10, 4, 0.001f, 14},
        {"parent subtract", fn_8c08cb1e, 0x8c08cb9c, kParent, 10, 4, 0.001f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        draws({1000});
        mem.put_float(c.scale_at, c.scale);
        const u32 other = c.record == kObject ? kParent : kObject;
        mem.put16(c.record + so::kScriptVars + 2, c.before);
        mem.put16(other + so::kScriptVars + 2, 0x4444);
        mem.put8(kObject + so::kScriptFlags, 0);  // every run, first pass or not
        EXPECT_EQ(run_op(c.op, {1, c.range}), 2u);
        EXPECT_EQ(mem.get16(c.record + so::kScriptVars + 2), c.after);
        EXPECT_EQ(mem.get16(other + so::kScriptVars + 2), 0x4444);
        EXPECT_EQ(rand_sites().size(), 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
