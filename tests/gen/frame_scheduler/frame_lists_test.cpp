// The render framework's frame calls: list start, frame end, frame status, texture-transfer
// poll, frame list set-up, pass close and advance, pass step, frame pacing and the empty-list
// test.
#include <gtest/gtest.h>

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "tests/gen/frame_scheduler/frame_fixture.h"

namespace orvex::gen::test {
namespace {

namespace pool = gfx_descriptor_pool;

constexpr u32 kPassSizes = 0x8c042680, kSplitFields = 0x8c043d60, kUploadGate = 0x8c041620;
constexpr u32 kTextureSerial = 0x8c0425c0, kTexturePoll = 0x8c026d50, kFrameClose = 0x8c028c88;
constexpr u32 kNodeOpen = 0x8c02857e, kEmptyTest = 0x8c027c84, kBlockCounts = 0x8c042380;
constexpr u32 kGeometry = 0x8c043f40, kContextRegisters = 0x8c043da0, kScaleFlag = 0x8c041680;
constexpr u32 kPassClose = 0x8c02894a, kPassAdvance = 0x8c027980, kListStart = 0x8c0275e0;
constexpr u32 kVblankWait = 0x8c027400, kSlotProbe = 0x8c028c14, kRestart = 0x8c02878c;

constexpr u32 kSetup = 0x8c13d7f0;
constexpr u32 kBuild = 0x8c13d7d0;
constexpr u32 kInfo = gs::kBase + 52;  // the ListPassInfo inside GfxState

u32 gsw(u32 offset) { return gs::kBase + offset; }

class FrameLists : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        for (u32 t : {kSplitFields, kUploadGate, kTextureSerial, kBlockCounts, kGeometry, kContextRegisters,
                      kScaleFlag})
            stubs.stub(t, returns(0));
        mem.record(kBuild).word(0, 0).word(8, kInfo).word(24, 0);
    }
    // The list-size query answers `w` (or refuses), and the split stores the five fields.
    void pass_sizes(u32 w, bool refused = false) {
        StubResult q;
        q.r0 = refused ? 0xeeee : 0;
        q.action = [w, refused](sh4::Ctx& c, Memory& m) {
            if (!refused) m.write32(c.r[6], w);
        };
        stubs.stub(kPassSizes, q);
        StubResult split;
        split.r0 = 0;
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 v = c.r[4];
            m.write32(c.r[5], v & 3);
            m.write32(c.r[6], (v >> 4) & 3);
            m.write32(c.r[7], (v >> 8) & 3);
            m.write32(m.read32(c.r[15]), (v >> 12) & 3);
            m.write32(m.read32(c.r[15] + 4), (v >> 16) & 3);
        };
        stubs.stub(kSplitFields, split);
    }
    std::vector<StubResult> results(std::vector<u32> r0s) {
        std::vector<StubResult> out;
        for (u32 v : r0s) out.push_back(returns(v));
        return out;
    }
};

TEST_F(FrameLists, ListStartOpensEachListInUse) {
    struct Case {
        const char* name;
        u32 sizes;
        bool refused;
        std::vector<u32> opened;  // list types with a header
    };
    const Case cases[] = {
        {"no list in use", 0, false, {}},
        {"types 0 and 4", 0x10001, false, {0, 4}},
        {"every type", 0x12321, false, {0, 1, 2, 3, 4}},
        {"refused query opens nothing", 0x11111, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        pass_sizes(c.sizes, c.refused);
        mem.put32(kInfo + 16, 2);  // pass 2
        mem.put32(kInfo + 24, 0);
        mem.put32(gsw(64), 1);     // start set 1
        for (u32 t = 0; t < 5; ++t) {
            mem.put32(gsw(368 + 160 + 40 + 4 * t), 0x8c200000 + 0x1000 * t);
            mem.put32(gsw(176 + 40 + 4 * t), 0x99);
            for (u32 w = 0; w < 8; ++w) mem.put32(0x8c200000 + 0x1000 * t + 4 * w, 0xabababab);
        }
        mem.put32(fs::kDirectSubmit, 0);
        ctx.r[4] = kBuild;
        ASSERT_TRUE(run(fn_8c0275e0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kBuild), gsw(176 + 40));
        const auto split = stubs.calls_to(kSplitFields);
        ASSERT_EQ(split.size(), 1u);
        EXPECT_EQ(split[0].r[0], c.refused ? 0u : c.sizes);
        EXPECT_EQ(stubs.calls_to(kPassSizes)[0].r[0], kCtx0);
        EXPECT_EQ(stubs.calls_to(kPassSizes)[0].r[1], 2u);
        for (u32 t = 0; t < 5; ++t) {
            SCOPED_TRACE(t);
            const bool open = std::find(c.opened.begin(), c.opened.end(), t) != c.opened.end();
            const u32 q = 0x8c200000 + 0x1000 * t;
            EXPECT_EQ(gfx(176 + 40 + 4 * t), open ? q + 32 : q);
            EXPECT_EQ(mem.get32(q), open ? (0x808c0002 | (t << 24)) : 0xababababu);
            EXPECT_EQ(mem.get32(q + 4), open ? 0x80000000u : 0xababababu);
            EXPECT_EQ(mem.get32(q + 8), open ? 0x20800000u : 0xababababu);
            EXPECT_EQ(mem.get32(q + 12), 0xababababu);  // the rest of the block is not written
        }
    }
}

TEST_F(FrameLists, ListStartWaitsForTheTextureTransferWhenAsked) {
    pass_sizes(0);
    stubs.script(kTexturePoll, results({120, 120, 0}));
    mem.put32(kInfo + 24, 4);
    ctx.r[4] = kBuild;
    ASSERT_TRUE(run(fn_8c0275e0));
    EXPECT_EQ(stubs.calls_to(kTexturePoll).size(), 3u);
    const auto gate = stubs.calls_to(kUploadGate);
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0].r[0], 0u);
}

TEST_F(FrameLists, FrameEndClosesTheOpenFrame) {
    struct Case {
        const char* name;
        u32 state, r4;
        u32 result, not_shown, show, slot_after;
    };
    const Case cases[] = {
        {"no frame open", 0, 0, 0xffffffff, 9, 0, 2},
        {"already handed over", 2, 0, 0xffffffff, 9, 0, 2},
        {"shown", 1, 0, 42, 0, 1, 0},
        {"not shown", 1, 1, 42, 1, 0, 0},
        {"2 counts as shown", 5, 2, 42, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kFrameClose, returns(42));
        mem.put32(gsw(76), c.state);
        mem.put32(gsw(2392), 9);
        mem.put32(gsw(16), 1);
        mem.put32(gsw(48), 3);
        mem.put32(gsw(64), 2);
        ctx.r[4] = c.r4;
        ASSERT_TRUE(run(fn_8c027540));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(gfx(2392), c.not_shown);
        EXPECT_EQ(gfx(64), c.slot_after);
        const auto close = stubs.calls_to(kFrameClose);
        if (c.result == 0xffffffff) {
            EXPECT_TRUE(close.empty());
            EXPECT_EQ(gfx(76), c.state);
            continue;
        }
        EXPECT_EQ(gfx(76), (c.state & ~3u) | 2);
        ASSERT_EQ(close.size(), 1u);
        EXPECT_EQ(close[0].r[0], 1u);
        EXPECT_EQ(close[0].r[1], c.show);
        EXPECT_EQ(close[0].r[2], 1u);
        EXPECT_EQ(close[0].r[3], 0u);
    }
}

TEST_F(FrameLists, StatusFollowsTheNodeState) {
    const u32 states[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const u32 expected[] = {105, 256, 256, 257, 102, 103, 104, 105};
    for (u32 i = 0; i < 8; ++i) {
        SCOPED_TRACE(states[i]);
        for (u32 n = 0; n < 8; ++n) mem.put32(node(n) + fs::kInUse, 0);
        node_in_use(1, 2);
        mem.put32(node(1) + fs::kSequence, 40);  // another frame
        node_in_use(6, states[i]);
        mem.put32(node(6) + fs::kSequence, 41);
        mem.put32(node(6) + fs::kInUse, 3);      // any non-zero value is in use
        ctx.r[4] = 41;
        ASSERT_TRUE(run(fn_8c0274a0));
        EXPECT_EQ(ctx.r[0], expected[i]);
    }
    ctx.r[4] = 77;
    ASSERT_TRUE(run(fn_8c0274a0));
    EXPECT_EQ(ctx.r[0], 105u);
}

TEST_F(FrameLists, TexturePollAsksForTheLastUploadSerial) {
    stubs.stub(kTextureSerial, returns(12));
    mem.put16(pool::ring_indexes(1) + pool::kCount, 1);
    mem.put32(pool::slot(1, 0), 12);
    ASSERT_TRUE(run(fn_8c026d50));
    EXPECT_EQ(ctx.r[0], 120u);
    mem.put16(pool::ring_indexes(1) + pool::kCount, 0);
    ASSERT_TRUE(run(fn_8c026d50));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(FrameLists, SetUpOpensTheFrameInItsMode) {
    struct Case {
        const char* name;
        u32 flags, state, pending, capacity_mode, info_flags;
        u32 result;
        std::vector<u32> calls;
        u32 direct, info_flags_after, vblank_start;
    };
    const Case cases[] = {
        {"frame already open", 0, 1, 0, 0, 0, 0xeeee, {}, 9, 0, 9},
        {"normal", 0, 4, 0, 0, 4, 0, {kNodeOpen}, 0, 0, 1},
        {"no vertical-blank pacing", 0x20, 0, 0, 0, 0, 0, {kNodeOpen}, 0, 0, 0},
        {"direct with the texture wait", 0x100010, 0, 0, 0, 0, 0, {kTexturePoll, kTexturePoll, kNodeOpen}, 1, 4,
         1},
        {"direct leaves the flag", 0x10, 0, 0, 1, 4, 0, {kTexturePoll, kTexturePoll, kNodeOpen}, 1, 4, 1},
        {"display changes applied with the list empty", 0, 0, 3, 0, 0, 0,
         {kEmptyTest, kEmptyTest, kBlockCounts, kGeometry, kListBuild, kContextRegisters, kBlockCounts, kGeometry,
          kListBuild, kContextRegisters, kScaleFlag, kSetLow16, kScaleFlag, kSetLow16, kNodeOpen},
         0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kNodeOpen, returns(0));
        stubs.script(kTexturePoll, results({120, 0}));
        stubs.script(kEmptyTest, results({0xeeee, 0}));
        mem.record(kSetup).word(4, c.flags).word(36, kBuild).word(52, 0x77).word(68, 2);
        mem.record(kBuild).word(24, 0);
        mem.put32(gsw(76), c.state);
        mem.put32(gsw(28), c.pending);
        mem.put32(gsw(2000), c.capacity_mode);
        mem.put32(kInfo + 24, c.info_flags | c.state);
        mem.put32(gsw(2032), 9);
        mem.put32(gsw(2388), 9);
        mem.put32(gsw(68), 5);
        mem.record(gs::kBase).word(12, 0x42).word(20, 0x3).word(32, 6);
        for (u32 t = 0; t < 5; ++t) mem.put32(gsw(1648 + 4 * t), 0x8c250000 + 0x100 * t);
        ctx.r[4] = kSetup;
        ASSERT_TRUE(run(fn_8c027720));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(gfx(2032), c.direct);
        EXPECT_EQ(gfx(2388), c.vblank_start);
        if (c.result) {
            EXPECT_EQ(gfx(76), c.state);
            continue;
        }
        EXPECT_EQ(gfx(76) & 3, 1u);
        EXPECT_EQ(gfx(76) & 4, c.info_flags_after);
        EXPECT_EQ(gfx(68), 0u);
        EXPECT_EQ(gfx(28), 0u);
        EXPECT_EQ(mem.get32(kBuild + 24), kSetup + 56);
        const auto open = stubs.calls_to(kNodeOpen);
        EXPECT_EQ(open[0].r[0], kBuild);
        EXPECT_EQ(open[0].r[1], c.direct);
        if (c.pending) {
            const auto geometry = stubs.calls_to(kGeometry);
            EXPECT_EQ(geometry[0].r[0], kCtx0);
            EXPECT_EQ(geometry[1].r[0], kCtx1);
            EXPECT_EQ(geometry[0].r[3], 0x77u);
            const auto scale = stubs.calls_to(kSetLow16);
            EXPECT_EQ(scale[1].r[0], kCtx1);
            EXPECT_EQ(scale[1].r[1], 6u);
            EXPECT_EQ(stubs.calls_to(kScaleFlag)[0].r[1], 3u);
        }
        if (c.flags & 0x10 && c.capacity_mode == 0) {
            // Pass 0 of slot 0 reloaded; type 2 goes to the TA, its buffered start to pass 1.
            EXPECT_EQ(gfx(368), 0x8c250000u);
            EXPECT_EQ(gfx(368 + 8), 0xe1000000u);
            EXPECT_EQ(gfx(388 + 8), 0x8c250200u);
        }
    }
}

TEST_F(FrameLists, PassAdvanceLaysOutTheNextPassStarts) {
    struct Case {
        const char* name;
        u32 direct, capacity_mode, pass_count, old_pass;
        std::array<u32, 3> first;  // first list type of passes old, new, new + 1
        std::array<u32, 5> starts_new;
        u32 start_after_new_t;     // T(new + 1, first[1]) afterwards, 0 = untouched
    };
    // Pass `old` stopped each list at W(old, t) = 0x8c2t0000 + 0x40; T(new, t) was 0x8c5t0000.
    const Case cases[] = {
        {"normal: each list continues", 0, 0, 3, 0, {0, 1, 2}, {0x8c200040, 0x8c210040, 0x8c220040, 0x8c230040,
                                                                 0x8c240040}, 0},
        {"shared areas off: nothing laid out", 0, 1, 3, 0, {0, 1, 2}, {0x8c500000, 0x8c510000, 0x8c520000,
                                                                       0x8c530000, 0x8c540000}, 0},
        {"after the last pass", 0, 0, 1, 0, {0, 1, 2}, {0x8c500000, 0x8c510000, 0x8c520000, 0x8c530000,
                                                        0x8c540000}, 0},
        {"direct: the new pass's TA type", 1, 0, 3, 0, {0, 3, 2}, {0x8c500000, 0x8c210040, 0x8c220040, 0xe1000000,
                                                                    0x8c240040}, 0x8c230040},
        {"direct: the same type first twice", 1, 0, 3, 0, {3, 3, 2}, {0x8c200040, 0x8c210040, 0x8c220040,
                                                                       0xe1000000, 0x8c240040}, 0x8c530000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kPassClose, returns(0));
        mem.record(kBuild).word(24, 0x8c13d828);
        mem.put32(fs::kDirectSubmit, c.direct);
        mem.put32(gsw(2000), c.capacity_mode);
        mem.put32(gsw(64), 1);  // slot 1
        mem.put32(kInfo + 16, c.old_pass);
        mem.put32(kInfo + 20, c.pass_count);
        mem.put32(kInfo + 24, 0);
        const u32 old_pass = c.old_pass, new_pass = c.old_pass + 1;
        for (u32 i = 0; i < 3; ++i) mem.put32(gsw(1808 + 4 * (old_pass + i)), c.first[i]);
        for (u32 t = 0; t < 5; ++t) {
            mem.put32(gsw(176 + 20 * old_pass + 4 * t), 0x8c200040 + 0x10000 * t);
            mem.put32(gsw(368 + 160 + 20 * new_pass + 4 * t), 0x8c500000 + 0x10000 * t);
            mem.put32(gsw(368 + 160 + 20 * (new_pass + 1) + 4 * t), 0);
        }
        ctx.r[4] = kBuild;
        ASSERT_TRUE(run(fn_8c027980));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kInfo + 16), new_pass);
        EXPECT_EQ(mem.get32(kBuild + 24), 0x8c13d828u + 56);
        for (u32 t = 0; t < 5; ++t) EXPECT_EQ(gfx(368 + 160 + 20 * new_pass + 4 * t), c.starts_new[t]) << t;
        EXPECT_EQ(gfx(368 + 160 + 20 * (new_pass + 1) + 4 * c.first[1]), c.start_after_new_t);
        EXPECT_EQ(stubs.calls_to(kPassClose)[0].r[0], kBuild);
    }
}

TEST_F(FrameLists, PassStepClosesThenStartsTheNextPass) {
    stubs.stub(kPassAdvance, returns(7));
    stubs.stub(kListStart, returns(0xeeee));
    ctx.r[4] = kBuild;
    ASSERT_TRUE(run(fn_8c027940));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kPassAdvance, kListStart}));
    EXPECT_EQ(stubs.calls[1].r[0], kBuild);
}

TEST_F(FrameLists, TextureWaitRaisesTheUploadGateForTheNextPass) {
    stubs.stub(kPassClose, returns(0));
    ctx.r[4] = kBuild;
    mem.put32(kInfo + 24, 4);
    mem.put32(gsw(2000), 1);
    ASSERT_TRUE(run(fn_8c027980));
    const auto gate = stubs.calls_to(kUploadGate);
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0].r[0], 1u);
}

TEST_F(FrameLists, PacingWaitsForAVerticalBlank) {
    struct Case {
        const char* name;
        u32 setup, flags, not_shown, probe;
        u32 waits;
    };
    const Case cases[] = {
        {"no set-up record", 0, 0, 0, 1, 0},
        {"no pacing", kSetup, 0x20, 0, 1, 0},
        {"not shown", kSetup, 0, 1, 1, 0},
        {"one vertical blank", kSetup, 0, 0, 1, 1},
        {"both contexts busy: a second", kSetup, 0x10, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kVblankWait, returns(0));
        stubs.stub(kSlotProbe, returns(c.probe));
        mem.put32(kSetup + 4, c.flags);
        mem.put32(gsw(2392), c.not_shown);
        mem.put32(gsw(76), 6);
        ctx.r[4] = c.setup;
        ASSERT_TRUE(run(fn_8c027b60));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(gfx(76), 4u);
        EXPECT_EQ(stubs.calls_to(kVblankWait).size(), c.waits);
    }
}

TEST_F(FrameLists, EmptyTestEndsFieldPairModeFirst) {
    stubs.stub(kVblankWait, returns(0));
    mem.put32(fs::kFieldPairMode, 1);
    node_in_use(7, 6);
    mem.put32(node(7) + fs::kInUse, 2);
    ASSERT_TRUE(run(fn_8c027c84));
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    EXPECT_EQ(mem.get32(fs::kFieldPairMode), 0u);
    EXPECT_EQ(stubs.calls_to(kVblankWait).size(), 1u);
    mem.put32(node(7) + fs::kInUse, 0);
    ASSERT_TRUE(run(fn_8c027c84));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kVblankWait).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
