// Frame nodes on the list side: opening with its waits, the slot probe, pass closing in both
// modes, the capacity check, the TA restart, frame closing and the completion callbacks.
#include <gtest/gtest.h>

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/frame_nodes.h"
#include "tests/gen/frame_scheduler/frame_fixture.h"

namespace orvex::gen::test {
namespace {

namespace pool = gfx_descriptor_pool;

// The list builder's records.
constexpr u32 kBuild = 0x8c340000;
constexpr u32 kPassInfo = 0x8c340100;
constexpr u32 kWritePointers = 0x8c340200;
constexpr u32 kDirectory = 0x8c340300;
constexpr u32 kStarts = 0x8c340400;   // the start table of slot s at kStarts + 0x100 s
constexpr u32 kPassRecord = 0x8c340800;

class FrameNodes : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        mem.record(kBuild).word(0, kWritePointers).word(8, kPassInfo).word(12, kDirectory).word(24, kPassRecord);
        for (u32 s = 0; s < 2; ++s) mem.put32(kDirectory + 4 * s, kStarts + 0x100 * s);
        mem.put32(gs::kBase + 2000, 1);  // one capacity per pass and type
        for (u32 i = 0; i < 40; ++i) mem.put32(gs::kBase + 1840 + 4 * i, 0x10000);
        set_imask(2);
    }
    // Pass p's lists in slot s: list t starts at 0xe0100000 + 0x1000 (5 p + t) and holds size[t].
    void lists(u32 s, u32 p, const std::array<u32, 5>& size) {
        mem.put32(kPassInfo + 12, s);
        mem.put32(kPassInfo + 16, p);
        for (u32 t = 0; t < 5; ++t) {
            const u32 start = 0xe0100000 + 0x1000 * (5 * p + t);
            mem.put32(kStarts + 0x100 * s + 4 * (5 * p + t), start);
            mem.put32(kWritePointers + 4 * t, start + size[t]);
        }
    }
    // Phase 7 runs `action` on its n-th dispatch.
    void on_wait(int n, std::function<void(Memory&)> action) {
        auto count = std::make_shared<int>(0);
        StubResult phase;
        phase.r0 = 0;
        phase.action = [count, n, action](sh4::Ctx& c, Memory& m) {
            if (c.r[4] == 7 && ++*count == n) action(m);
        };
        stubs.stub(kPhaseDispatch, phase);
    }
    std::vector<u32> phases() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kPhaseDispatch)) out.push_back(c.r[0]);
        return out;
    }
};

TEST_F(FrameNodes, OpeningLinksANodeAtTheTail) {
    struct Case {
        const char* name;
        std::vector<u32> in_use;  // nodes already in the list, in order
        u32 direct, list_mask, ctx_mask;
        int freed_at;             // phase-7 run that frees what is waited for; 0 = no wait
        u32 node, state, context_slot;
        std::vector<u32> phases;
    };
    const Case cases[] = {
        {"empty list: the head", {}, 0, 0, 0, 0, 0, 1, 0xffffffff, {}},
        {"after the tail", {0, 4}, 0, 0, 0, 0, 1, 1, 0xffffffff, {}},
        {"eight in use: waits for a retirement", {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0, 0, 2, 3, 1, 0xffffffff, {7, 7}},
        {"list buffer still held", {}, 0, 0b10, 0, 1, 0, 1, 0xffffffff, {7}},
        {"direct: waits for a render context", {}, 1, 0, 0b11, 3, 0, 3, 1, {7, 7, 7}},
        {"direct: a free context", {}, 1, 0, 0b01, 0, 0, 3, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 i = 0; i < 8; ++i) mem.put32(node(i) + fs::kInUse, 0);
        u32 prev = 0;
        for (u32 i : c.in_use) {
            node_in_use(i, 5, prev);
            prev = node(i);
        }
        mem.put32(fs::slot_mask(fs::kListSlots), c.list_mask);
        mem.put32(fs::slot_deferred(fs::kListSlots), 0);
        mem.put32(fs::slot_mask(fs::kContextSlots), c.ctx_mask);
        mem.put32(fs::slot_deferred(fs::kContextSlots), 0);
        mem.put32(fs::kFrameSequence, 0x80000005);
        mem.put32(kPassInfo + 12, 1);
        // What the interrupt side frees during the wait.
        on_wait(c.freed_at, [&c, this](Memory& m) {
            if (c.in_use.size() == 8) {  // node 3 retired: unlinked
                m.write32(node(3) + fs::kInUse, 0);
                m.write32(node(2) + fs::kNext, node(4));
                m.write32(node(4) + fs::kPrev, node(2));
            }
            if (c.list_mask) m.write32(fs::slot_deferred(fs::kListSlots), 0b10);
            if (c.ctx_mask == 0b11) m.write32(fs::slot_deferred(fs::kContextSlots), 0b10);
        });
        ctx.r[4] = kBuild;
        ctx.r[5] = c.direct;
        ASSERT_TRUE(run(fn_8c02857e));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(imask(), 2u);
        EXPECT_EQ(phases(), c.phases);
        const u32 n = node(c.node);
        EXPECT_EQ(mem.get32(fs::kOpenNode), n);
        EXPECT_EQ(mem.get32(n + fs::kInUse), 1u);
        EXPECT_EQ(mem.get32(n + fs::kState), c.state);
        EXPECT_EQ(mem.get32(n + fs::kSequence), 5u);
        EXPECT_EQ(mem.get32(fs::kFrameSequence), 0x80000006u);
        EXPECT_EQ(mem.get32(n + fs::kListSlot), 1u);
        EXPECT_EQ(mem.get32(n + fs::kContextSlot), c.context_slot);
        EXPECT_EQ(mem.get32(n + fs::kFbLock), 0xffffffffu);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kListSlots)), 0b10u);
        EXPECT_EQ(mem.get32(fs::kDirectSubmit), c.direct);
        const u32 tail = c.in_use.empty() ? 0 : node(c.in_use.back() == 3 ? 7 : c.in_use.back());
        EXPECT_EQ(mem.get32(n + fs::kPrev), tail);
        EXPECT_EQ(mem.get32(n + fs::kNext), 0u);
        if (tail) EXPECT_EQ(mem.get32(tail + fs::kNext), n);
        const auto list_init = stubs.calls_to(kTaCtxListInit);
        ASSERT_EQ(list_init.size(), c.direct);
        if (c.direct) {
            EXPECT_EQ(mem.get32(n + fs::kRenderCtx), kCtx1);
            EXPECT_EQ(list_init[0].r[0], kCtx1);
            EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), 0b11u);
        }
    }
}

TEST_F(FrameNodes, OpeningDecidesFieldPairMode) {
    struct Case {
        u32 fb_count, field, mode;
    };
    for (const Case& c : {Case{4, 1, 1}, Case{4, 0, 0}, Case{3, 1, 0}}) {
        mem.put32(fs::slot_count(fs::kFbSlots), c.fb_count);
        mem.put32(gs::kBase + gs::kFieldRendering, c.field);
        mem.put32(fs::kFieldPairMode, 7);
        for (u32 i = 0; i < 8; ++i) mem.put32(node(i) + fs::kInUse, 0);
        mem.put32(fs::slot_mask(fs::kListSlots), 0);
        ctx.r[4] = kBuild;
        ctx.r[5] = 0;
        ASSERT_TRUE(run(fn_8c02857e));
        EXPECT_EQ(mem.get32(fs::kFieldPairMode), c.mode);
    }
}

TEST_F(FrameNodes, SlotProbeAsksOnlyInDirectMode) {
    struct Case {
        u32 direct, ctx_mask, result;
    };
    for (const Case& c : {Case{0, 0b11, 1}, Case{1, 0b11, 0}, Case{1, 0b01, 1}}) {
        mem.put32(fs::kDirectSubmit, c.direct);
        mem.put32(fs::slot_mask(fs::kContextSlots), c.ctx_mask);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c028c14));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), c.ctx_mask);  // nothing claimed
    }
}

TEST_F(FrameNodes, CapacityCheckReportsAnOverflowToPhaseEight) {
    struct Case {
        const char* name;
        u32 mode;
        std::array<u32, 3> sizes;  // type 1 in passes 0 to 2
        u32 capacity, peak_before;
        u32 pass;
        bool overflow;
        u32 peak_after;
    };
    const Case cases[] = {
        {"own capacity, fits", 1, {0, 0, 0x100}, 0x100, 0, 2, false, 0x100},
        {"own capacity, over", 1, {0, 0, 0x120}, 0x100, 0x200, 2, true, 0x200},
        {"shared: what the earlier passes left", 0, {0x600, 0x800, 0x900}, 0x1000, 0, 2, true, 0x1700},
        {"shared: the rest wraps when used up", 0, {0x1200, 0, 0x900}, 0x1000, 0x4000, 2, false, 0x4000},
        {"shared: pass 0", 0, {0x800, 0, 0}, 0x1000, 0, 0, false, 0x800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(2, 1);
        for (u32 p = 0; p < 3; ++p) mem.put32(node(2) + fs::list_size(p, 1), c.sizes[p]);
        mem.put32(gs::kBase + 2000, c.mode);
        mem.put32(gs::kBase + 1840 + 20 * c.pass + 4, c.mode ? c.capacity : 0x99);
        mem.put32(gs::kBase + 1840 + 4, c.mode ? mem.get32(gs::kBase + 1840 + 4) : c.capacity);
        mem.put32(gs::kBase + 2132 + 20 * c.pass + 4, c.peak_before);
        mem.put32(gs::kBase + gs::kErrorWord, 0);
        ctx.r[5] = node(2);
        ctx.r[6] = c.pass;
        ctx.r[7] = 1;
        ASSERT_TRUE(run(fn_8c028860));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(gfx(2132 + 20 * c.pass + 4), c.peak_after);
        EXPECT_EQ(gfx(gs::kErrorWord), c.overflow ? 2u : 0u);
        EXPECT_EQ(phases(), c.overflow ? std::vector<u32>{8} : std::vector<u32>{});
    }
}

TEST_F(FrameNodes, NormalPassClosingTerminatesEachList) {
    node_in_use(1, 1);
    mem.put32(fs::kOpenNode, node(1));
    mem.put32(fs::kDirectSubmit, 0);
    mem.put32(node(1) + fs::list_mask(1), 0x1f);
    lists(0, 1, {96, 0, 0x40, 0, 0});
    mem.put32(kPassRecord + 12, 3);  // used in direct mode only
    ctx.r[4] = kBuild;
    ASSERT_TRUE(run(fn_8c02894a));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(node(1) + fs::list_mask(1)), 0b101u);
    const u32 sizes[5] = {128, 0, 0x60, 0, 0};
    for (u32 t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        const u32 start = 0xe0100000 + 0x1000 * (5 + t);
        EXPECT_EQ(mem.get32(node(1) + fs::list_src(1, t)), start);
        EXPECT_EQ(mem.get32(node(1) + fs::list_size(1, t)), sizes[t]);
        EXPECT_EQ(mem.get32(kWritePointers + 4 * t), start + sizes[t]);
    }
    // The end-of-list words through the store queue, each flushed.
    std::vector<u32> sq;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= 0xe0000000) sq.push_back(s.address);
    EXPECT_EQ(sq, (std::vector<u32>{0xe0105000 + 96, 0xe0107000 + 0x40}));
    EXPECT_TRUE(stubs.calls_to(kListDescInit).empty());
    EXPECT_TRUE(phases().empty());
}

TEST_F(FrameNodes, DirectPassClosingQueuesInRotationOrder) {
    struct Case {
        const char* name;
        u32 pass_count;
        std::vector<u32> queued;  // list types, in order
    };
    const Case cases[] = {
        {"a middle pass", 3, {2, 3, 4, 0}},
        {"the last pass queues nothing", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 off = 0; off < 6208; off += 4) mem.put32(0x8c15ca80 + off, 0);
        mem.put32(0x8c15ca80, 6208);
        mem.put32(0x8c15ca84, 1);
        node_in_use(1, 3);
        mem.put32(node(1) + fs::kRenderCtx, kCtx1);
        mem.put32(fs::kOpenNode, node(1));
        mem.put32(fs::kDirectSubmit, 1);
        mem.put32(fs::kPassCount, c.pass_count);
        lists(1, 0, {0x40, 0, 0x20, 0x60, 0x80});
        mem.put32(kPassRecord + 12, 2);
        mem.put32(gs::kBase + gs::kTransferStamp, 0);
        mem.put32(fs::kLastListXfer, 0);
        ctx.r[4] = kBuild;
        ASSERT_TRUE(run(fn_8c02894a));
        EXPECT_EQ(gfx(gs::kTransferStamp), 0u);  // the TMU reads 0 here
        EXPECT_EQ(mem.get32(node(1) + fs::list_mask(0)), 0b11101u);
        EXPECT_EQ(mem.get32(node(1) + fs::list_src(0, 2)), 0x8c126c60u);
        EXPECT_EQ(mem.get32(node(1) + fs::list_size(0, 2)), 32u);
        EXPECT_EQ(mem.get32(node(1) + fs::list_size(0, 3)), 0x80u);
        EXPECT_EQ(mem.get32(kWritePointers + 8), 0xe0102000u + 0x40);  // the direct list moves on too
        const auto fills = stubs.calls_to(kListDescInit);
        ASSERT_EQ(fills.size(), c.queued.size());
        for (u32 i = 0; i < fills.size(); ++i) {
            const u32 t = c.queued[i];
            EXPECT_EQ(fills[i].r[1], kCtx1);
            EXPECT_EQ(fills[i].r[2], t == 2 ? 0x8c126c60u : 0x8c100000u + 0x1000 * t);
            EXPECT_EQ(fills[i].stack[0], 0u);
            EXPECT_EQ(fills[i].stack[1], 1u << t);
            EXPECT_EQ(mem.get32(pool::slot(0, i) + pool::kCallback), i == 0 ? 0x8c028920u : 0u);
        }
        EXPECT_EQ(mem.get32(fs::kLastListXfer), u32(c.queued.size()));
        EXPECT_EQ(stubs.calls_to(kSetList).size(), c.queued.empty() ? 0u : 1u);
        // Every list but the direct one is checked against its capacity: no report here.
        EXPECT_TRUE(phases().empty());
        EXPECT_EQ(imask(), 2u);
    }
}

TEST_F(FrameNodes, RestartWaitsForTheLastListThenSetsUpTheTa) {
    struct Case {
        const char* name;
        u32 direct, pass;
        u32 target;
        std::vector<u32> phases;
    };
    const Case cases[] = {
        {"normal mode", 0, 1, 0, {}},
        {"direct, first pass: full set-up", 1, 0, kTaCtxListInit, {7, 7}},
        {"direct, later pass: continuation", 1, 2, kTaCtxListCont, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(4, 3);
        mem.put32(node(4) + fs::kRenderCtx, kCtx0);
        mem.put32(fs::kOpenNode, node(4));
        mem.put32(fs::kDirectSubmit, c.direct);
        mem.put32(kPassInfo + 16, c.pass);
        // The last list still in ring 0 until the second wait.
        mem.put32(fs::kLastListXfer, 9);
        mem.put32(pool::slot(0, 0), 9);
        mem.put16(pool::ring_indexes(0) + pool::kCount, 1);
        on_wait(2, [](Memory& m) { m.write16(pool::ring_indexes(0) + pool::kCount, 0); });
        stubs.stub(kTaCtxListCont, returns(0xeeee));
        ctx.r[4] = kBuild;
        ASSERT_TRUE(run(fn_8c02878c));
        EXPECT_EQ(phases(), c.phases);
        if (!c.target) {
            EXPECT_EQ(ctx.r[0], 0u);
            continue;
        }
        const auto calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kCtx0);
        EXPECT_EQ(calls[0].pr, kCallerPr);  // continued in, not called
        EXPECT_EQ(ctx.r[0], c.target == kTaCtxListCont ? 0xeeeeu : 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(FrameNodes, ClosingDescribesTheFrameAndRunsTheScheduler) {
    struct Case {
        const char* name;
        u32 kind, shown, field_pair, fb_count, next_fb, dirty;
        u32 vblank_start, retire_state, fb_index, next_fb_after, attached;
    };
    const Case cases[] = {
        {"shown display frame", 1, 1, 0, 3, 2, 0x100, 1, 8, 2, 0, 0x100},
        {"not shown", 1, 0, 0, 3, 1, 0x100, 0, 6, 1, 1, 0x100},
        {"target render: never shown", 0, 1, 0, 3, 1, 0, 1, 6, 1, 1, 0},
        {"field pair keeps to 0 and 1", 1, 1, 1, 4, 1, 0, 1, 8, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 i = 0; i < 8; ++i) mem.put32(node(i) + fs::kInUse, 0);
        node_in_use(5, 1);
        mem.record(node(5)).word(fs::kSequence, 77).word(fs::kTarget, 0x1234);
        for (u32 w = 0; w < 25; ++w) mem.put32(node(5) + fs::kParams + 4 * w, 0xdead0000 + w);
        mem.put32(fs::kOpenNode, node(5));
        mem.put32(fs::kDirectSubmit, 0);
        mem.put32(fs::slot_mask(fs::kContextSlots), 0b11);  // the submission waits
        mem.put32(fs::kFieldPairMode, c.field_pair);
        mem.put32(fs::slot_count(fs::kFbSlots), c.fb_count);
        mem.put32(fs::kNextFb, c.next_fb);
        mem.put32(fs::kParamsBlock + fs::kDirty, c.dirty | 0x6);
        for (u32 w = 0; w < 25; ++w) mem.put32(fs::kParamsBlock + fs::kBgHeader + 4 * w, 0xb0000000 + w);
        for (u32 w = 0; w < 8; ++w) mem.put32(gs::kBase + 2056 + 4 * w, 0x100 + w);
        mem.put32(gs::kBase + gs::kVblankStartEnable, 1);
        mem.put32(gs::kBase + 2036, 2);
        ctx.r[4] = c.kind;
        ctx.r[5] = c.shown;
        ctx.r[6] = 1;
        ctx.r[7] = 0x8c330000;
        ASSERT_TRUE(run(fn_8c028c88));
        EXPECT_EQ(ctx.r[0], 77u);
        const u32 n = node(5);
        EXPECT_EQ(mem.get32(n + fs::kVblankStart), c.vblank_start);
        EXPECT_EQ(mem.get32(n + fs::kDither), 1u);
        EXPECT_EQ(mem.get32(n + fs::kTargetKind), c.kind);
        EXPECT_EQ(mem.get32(n + fs::kTarget), c.kind ? 0x1234u : 0x8c330000u);
        for (u32 w = 0; w < 8; ++w) EXPECT_EQ(mem.get32(n + fs::kClipX0 + 4 * w), 0x100 + w);
        EXPECT_EQ(mem.get32(n + fs::kParamsAttached), c.attached);
        EXPECT_EQ(mem.get32(n + fs::kParams), c.attached ? 0xb0000000u : 0xdead0000u);
        EXPECT_EQ(mem.get32(n + fs::kParams + 96), c.attached ? 0xb0000018u : 0xdead0018u);
        EXPECT_EQ(mem.get32(fs::kParamsBlock + fs::kDirty), 0x6u);
        EXPECT_EQ(mem.get32(n + fs::kFbIndex), c.fb_index);
        EXPECT_EQ(mem.get32(fs::kNextFb), c.next_fb_after);
        EXPECT_EQ(mem.get32(n + fs::kRetireState), c.retire_state);
        EXPECT_EQ(mem.get32(n + fs::kHoldVblanks), 2u);
        EXPECT_EQ(mem.get32(n + fs::kState), 2u);
    }
}

TEST_F(FrameNodes, DirectClosingQueuesTheLastPassWithTheFrameCallback) {
    node_in_use(5, 3);
    mem.record(node(5)).word(fs::kSequence, 4).word(fs::kRenderCtx, kCtx0);
    mem.put32(node(5) + fs::list_mask(1), 0b10010);
    for (u32 t = 0; t < 5; ++t) {
        mem.put32(node(5) + fs::list_src(1, t), 0xe0200000 + 0x100 * t);
        mem.put32(node(5) + fs::list_size(1, t), 0x40 + t);
    }
    mem.put32(fs::kOpenNode, node(5));
    mem.put32(fs::kDirectSubmit, 1);
    mem.put32(fs::kPassCount, 2);
    mem.put32(gs::kBase + 72, 2);
    mem.put32(gs::kBase + 1808 + 4, 4);  // the last pass starts with type 4
    mem.put32(fs::kRenderBusy, 1);
    ctx.r[4] = 1;
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c028c88));
    EXPECT_EQ(ctx.r[0], 4u);
    EXPECT_EQ(mem.get32(node(5) + fs::kState), 3u);
    const auto fills = stubs.calls_to(kListDescInit);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].r[2], 0x8c200400u);
    EXPECT_EQ(fills[0].r[3], 0x44u);
    EXPECT_EQ(fills[0].stack[1], 1u << 4);
    EXPECT_EQ(fills[1].r[2], 0x8c200100u);
    EXPECT_EQ(fills[1].stack[1], 1u << 1);
    EXPECT_EQ(mem.get32(pool::slot(0, 0) + pool::kCallback), 0u);
    EXPECT_EQ(mem.get32(pool::slot(0, 1) + pool::kCallback), 0x8c02848eu);
    const auto tags = stubs.calls_to(kSetList);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].r[0], pool::slot(0, 1));
    EXPECT_EQ(tags[0].r[1], 1u);
    EXPECT_EQ(mem.get32(fs::kLastListXfer), 2u);
}

TEST_F(FrameNodes, PassCallbackRecordsTheTimeAndRestamps) {
    struct Case {
        u32 stamp, now, time;
    };
    for (const Case& c : {Case{0x5000, 0x3dcc, 0x1234}, Case{0x10, 0x20, 0xfffffff0}}) {
        stubs.stub(kDescTag, returns(2));
        mem.put32(gs::kBase + gs::kTransferStamp, c.stamp);
        timer.set({c.now, c.now - 5});
        ctx.r[4] = pool::slot(0, 3);
        ASSERT_TRUE(run(fn_8c028920));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(gfx(gs::kPassTimes + 8), c.time);
        EXPECT_EQ(gfx(gs::kTransferStamp), c.now - 5);
        EXPECT_EQ(stubs.calls_to(kDescTag).back().r[0], pool::slot(0, 3));
    }
}

TEST_F(FrameNodes, FrameCallbackMovesTheOldestTransferringNodeOn) {
    struct Case {
        const char* name;
        std::vector<std::array<u32, 2>> nodes;  // index, state; a chain
        u32 updating;
        u32 moved;  // node index, 8 = none
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"no node in use", {}, 0, 8, {}},
        {"the head renders, the next transfers", {{3, 5}, {6, 3}, {1, 3}}, 0, 6,
         {kDescTag, kContextQuery, kPhaseDispatch}},
        {"release posted during a claim", {{6, 3}}, 1, 6, {kDescTag, kContextQuery, kPhaseDispatch}},
        {"none transferring", {{3, 5}}, 0, 8, {kDescTag, kContextQuery, kPhaseDispatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kDescTag, returns(1));
        for (u32 i = 0; i < 8; ++i) mem.put32(node(i) + fs::kInUse, 0);
        u32 prev = 0;
        for (const auto& n : c.nodes) {
            node_in_use(n[0], n[1], prev, 9);
            mem.record(node(n[0])).word(fs::kListSlot, 1).word(fs::kRenderCtx, 0x8c320000 + n[0]);
            prev = node(n[0]);
        }
        mem.put32(fs::kRenderBusy, 1);
        mem.put32(fs::slot_mask(fs::kListSlots), 0b11);
        mem.put32(fs::slot_deferred(fs::kListSlots), 0);
        mem.put32(fs::slot_updating(fs::kListSlots), c.updating);
        mem.put32(gs::kBase + gs::kTransferStamp, 0x900);
        mem.put32(gs::kBase + gs::kPassTimes + 4, 0);
        mem.queue_reads(kTcnt0, {0x100});
        ctx.r[4] = pool::slot(0, 7);
        ASSERT_TRUE(run(fn_8c02848e));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        if (c.nodes.empty()) continue;
        EXPECT_EQ(gfx(gs::kPassTimes + 4), 0x800u);
        EXPECT_EQ(gfx(gs::kTransferStamp), 0x900u);  // not renewed
        const auto query = stubs.calls_to(kContextQuery);
        EXPECT_EQ(query[0].r[0], 0x8c320000 + c.nodes[0][0]);  // the head's context
        EXPECT_EQ(query[0].r[1], gs::kBase + 2108);
        EXPECT_EQ(stubs.calls_to(kPhaseDispatch)[0].r[0], 5u);
        for (const auto& n : c.nodes) {
            const bool moved = n[0] == c.moved;
            EXPECT_EQ(mem.get32(node(n[0]) + fs::kState), moved ? 4u : n[1]);
            EXPECT_EQ(mem.get32(node(n[0]) + fs::kListSlot), moved ? 0xffffffffu : 1u);
        }
        const bool released = c.moved != 8;
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kListSlots)), released && !c.updating ? 0b01u : 0b11u);
        EXPECT_EQ(mem.get32(fs::slot_deferred(fs::kListSlots)), released && c.updating ? 0b10u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
