// Object-script operations that look outside the object: fighters in a box or across a line
// over stubbed sides, the screen shake, a finished element, and the element start's calls.
#include <gtest/gtest.h>

#include <optional>

#include "gen/tavun_part_08/stage_reactions.h"
#include "tests/gen/object_ops/ops_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;

constexpr u32 kActiveActor = 0x8c0a3866;
constexpr u32 kElementStart = 0x8c06154c, kElementDepths = 0x8c061128, kElementPosition = 0x8c0614e8;
constexpr u32 kElementDone = 0x8c06175a;
constexpr u32 kActors = 0x8c540000;  // side k's actor at kActors + 0x100 k

struct Fighter {
    s16 x, y, reach;
};

class StageReactions : public ObjectOpTest {
protected:
    // The four sides' fighters; nullopt: no active fighter.
    void sides(const std::array<std::optional<Fighter>, 4>& fighters) {
        std::vector<StubResult> results;
        for (u32 k = 0; k < 4; ++k) {
            const u32 actor = kActors + 0x100 * k;
            if (fighters[k]) {
                mem.record(actor).half(0, u16(fighters[k]->x)).half(2, u16(fighters[k]->y)).half(0x0a, u16(fighters[k]->reach));
            }
            results.push_back(returns(fighters[k] ? actor : 0));
        }
        stubs.script(kActiveActor, results);
    }
};

TEST_F(StageReactions, FightersInsideABox) {
    using F = std::optional<Fighter>;
    struct Case {
        const char* name;
        u16 mode_a, mode_b;
        std::array<F, 4> fighters;
        bool posts;
    };
    // Box x 0..100, y 10..20.
    const Case cases[] = {
        {"both 0, one inside", 0, 0, {F{{50, 15, 0}}, F{}, F{}, F{}}, false},
        {"both 0, two inside", 0, 0, {F{{50, 15, 0}}, F{}, F{{0, 20, 0}}, F{}}, true},
        {"mode_a, one inside", 1, 0, {F{}, F{{100, 10, 0}}, F{}, F{}}, true},
        {"mode_a, just outside", 1, 0, {F{}, F{{101, 10, 0}}, F{{50, 9, 0}}, F{}}, false},
        {"both, nobody", 1, 1, {F{}, F{}, F{}, F{}}, true},
        {"both, two inside", 1, 1, {F{{1, 11, 0}}, F{{2, 12, 0}}, F{}, F{}}, false},
        {"mode_b, nobody inside", 0, 0xffff, {F{{500, 15, 0}}, F{}, F{}, F{}}, true},
        {"mode_b, one inside", 0, 1, {F{}, F{}, F{}, F{{50, 15, 0}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        sides(c.fighters);
        EXPECT_EQ(run_op(fn_8c08cc48, {0x44, c.mode_a, 10, 20, 0, 100, c.mode_b}), 7u);
        const auto asked = stubs.calls_to(kActiveActor);
        ASSERT_EQ(asked.size(), 4u);
        for (u32 k = 0; k < 4; ++k) EXPECT_EQ(asked[k].r[0], k);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{0x44} : std::vector<u32>{});
    }
    // An empty box (x_min above x_max) holds nobody.
    stubs.calls.clear();
    sides({F{{50, 15, 0}}, F{{50, 15, 0}}, F{}, F{}});
    run_op(fn_8c08cc48, {0x44, 0, 10, 20, 100, 0, 0});
    EXPECT_TRUE(posts().empty());
}

TEST_F(StageReactions, FighterAcrossALine) {
    using F = std::optional<Fighter>;
    struct Case {
        const char* name;
        Fighter f;
        bool posts;
    };
    const Case cases[] = {
        {"on the line never counts", {50, 0, 10}, false},
        {"on the line, reach beyond", {50, 0, 90}, false},
        {"right of it, reach on it", {51, 0, 50}, true},
        {"left of it, reach on it", {49, 0, 50}, true},
        {"left of it, reach short", {40, 0, 49}, false},
        {"right of it, reach behind", {60, 0, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        sides({F{}, F{}, F{c.f}, F{}});
        EXPECT_EQ(run_op(fn_8c08cd94, {0x55, 50}), 2u);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{0x55} : std::vector<u32>{});
    }
}

TEST_F(StageReactions, ScreenShake) {
    struct Case {
        u16 flags;
        u8 shake;
        u16 mode;
        bool posts;
    };
    for (const Case& c : {Case{0x0004, 2, 2, true}, Case{0x0000, 2, 2, false}, Case{0x0014, 3, 2, false},
                          Case{0xffff, 1, 0x10001 & 0xffff, true}}) {
        SCOPED_TRACE(c.flags);
        stubs.calls.clear();
        mem.put16(stage::kFlags, c.flags);
        mem.put8(stage::kShakeLevel, c.shake);
        EXPECT_EQ(run_op(fn_8c08ce4c, {0xffff, c.mode}), 2u);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{0xffffffff} : std::vector<u32>{});
    }
}

TEST_F(StageReactions, ElementFinished) {
    for (u32 done : {1u, 0u}) {
        stubs.calls.clear();
        stubs.stub(kElementDone, returns(done));
        EXPECT_EQ(run_op(fn_8c08ceb0, {0x66, 0xfff0}), 2u);
        const auto asked = stubs.calls_to(kElementDone);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].r[0], 0xfff0u);
        EXPECT_EQ(asked[0].r[1], 1u);
        EXPECT_EQ(posts(), done ? std::vector<u32>{0x66} : std::vector<u32>{});
    }
}

TEST_F(StageReactions, ElementStartAtTheObject) {
    constexpr u32 kElementTask = 0x8c550000, kElementWork = 0x8c560000;
    mem.put32(kElementTask + task::kData, kElementWork);
    mem.put_float(0x8c08cc34, 0.5f);
    mem.record(kObject).half(so::kPosX, 0xfff0).half(so::kPosY, 33).real(so::kDepth, 7.25f).byte(so::kInherit79, 0xc4);
    stubs.stub(kElementDepths);
    stubs.stub(kElementPosition);
    struct Case {
        const char* name;
        u8 flags;
        u32 started;  // the start's answer
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"not a first pass", 0x00, kElementTask, {}},
        {"undefined element", 0x02, 0, {kElementStart}},
        {"started", 0x02, kElementTask, {kElementStart, kElementDepths, kElementPosition}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kElementStart, returns(c.started));
        mem.put16(kElementWork + 0x1a, 0);
        mem.put8(kObject + so::kScriptFlags, c.flags);
        EXPECT_EQ(run_op(fn_8c08cbaa, {0x8003}), 1u);
        std::vector<u32> calls;
        for (const StubCall& s : stubs.calls) calls.push_back(s.target);
        EXPECT_EQ(calls, c.calls);
        if (c.calls.size() < 3) continue;
        EXPECT_EQ(stubs.calls[0].r[0], 0x8003u);
        EXPECT_EQ(stubs.calls[0].r[1], 2u);
        EXPECT_EQ(stubs.calls[0].r[2], 1u);
        EXPECT_EQ(stubs.calls[1].r[0], 0xffff8003u);
        EXPECT_EQ(stubs.calls[1].r[2], 1u);
        EXPECT_EQ(stubs.calls[1].fr[0], 7.25f);
        EXPECT_EQ(stubs.calls[1].fr[1], 0.5f);
        EXPECT_EQ(mem.get16(kElementWork + 0x1a), 0xc4);
        EXPECT_EQ(stubs.calls[2].r[0], 0x8003u);
        EXPECT_EQ(stubs.calls[2].r[1], 0xfffffff0u);
        EXPECT_EQ(stubs.calls[2].r[2], 33u);
        EXPECT_EQ(stubs.calls[2].r[3], 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
