// Glyph texture sets: the start routine's task and work record, the builders' records and
// texture numbers, the continuation rows entered at their blocks, the budgeted upload step over
// a scripted frame time and load request, the upload handlers, and the start-up clear.
#include <gtest/gtest.h>

#include "gen/records/glyph.h"
#include "gen/records/loader.h"
#include "gen/records/task.h"
#include "gen/tavun_part_14/glyph_uploads.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace G = glyph;
constexpr u32 kTaskCreate = 0x8c079918, kTaskDelete = 0x8c079a54, kAllocate = 0x8c021c5c,
              kMakeCurrent = 0x8c01306a, kFillInfo = 0x8c0129b4, kFillEntry = 0x8c0129c0,
              kFrameTime = 0x8c095064, kRequest = 0x8c0f3448, kStep = 0x8c0f249c;
constexpr u32 kBuilders[4] = {0x8c0f2624, 0x8c0f27b0, 0x8c0f2934, 0x8c0f251c};
constexpr u32 kHandlers[4] = {0x8c0f23dc, 0x8c0f243c, 0x8c0f231c, 0x8c0f237c};
constexpr u32 kTask = 0x8c720000, kWork = 0x8c730000, kBlock = 0x8c800000;

struct KindData {
    u32 first_set, sets, slots, set_bytes, first_texture;
};
constexpr KindData kKinds[4] = {{0x8c36a6b4, 24, 18, 880, 0x600},
                                {0x8c371bc4, 2, 92, 4432, 0x800},
                                {0x8c36f934, 1, 184, 8848, 0x1500},
                                {0x8c36a4c4, 1, 10, 496, 0x500}};
u32 header(const KindData& k, u32 j) { return k.first_set + k.set_bytes * j + 48 * k.slots; }

StubResult frame_time(float t) {
    StubResult s;
    s.fr0 = t;
    return s;
}

class GlyphUploads : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0f1f76u, 0x8c0f1f8au, 0x8c0f1fb6u, 0x8c0f21dcu, 0x8c0f22b0u, 0x8c0f2308u, 0x8c0f231cu,
                      0x8c0f237cu, 0x8c0f23dcu, 0x8c0f243cu, 0x8c0f249cu, 0x8c0f24a8u, 0x8c0f24aau, 0x8c0f24c2u,
                      0x8c0f24ccu, 0x8c0f24e0u, 0x8c0f24ecu, 0x8c0f24fcu, 0x8c0f251cu, 0x8c0f2624u, 0x8c0f2632u,
                      0x8c0f26a0u, 0x8c0f26d0u, 0x8c0f276au, 0x8c0f2784u, 0x8c0f27b0u, 0x8c0f2934u, kFillInfo,
                      kFillEntry})
            stubs.allow(a);
        stubs.stub(kTaskCreate, returns(kTask));
        stubs.stub(kTaskDelete, returns(0));
        stubs.stub(kMakeCurrent, returns(1));
        stubs.stub(kAllocate, returns(kBlock));
        mem.put32(kTask + task::kData, kWork);
        font(32);
    }
    void font(u32 cell) {
        mem.put16(G::kTextureWidth, u16(cell));
        mem.put32(G::kTextureHeight, cell);
    }
    // Lays a fake caller frame on the stack for a continuation row entered as a fresh call: the
    // words its epilogue pops (pr first), newest at r15.
    void frame_for_epilogue(std::vector<u32> words) {
        for (auto it = words.rbegin(); it != words.rend(); ++it) {
            ctx.r[15] -= 4;
            mem.put32(ctx.r[15], *it);
        }
    }
};

TEST_F(GlyphUploads, StartCreatesTheTaskAndBuildsTheSets) {
    for (u32 b : kBuilders) stubs.stub(b, returns(0));
    const u32 counts[4] = {24, 2, 1, 1};
    for (u32 kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        stubs.calls.clear();
        mem.put8(G::kFontReady, 1);
        mem.put_bytes(kWork, {0xaa, 0xaa, 0xaa, 0xaa, 0xaa});
        fill_registers();
        ctx.r[4] = 0x100 | kind;
        ctx.r[5] = 0x204;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f21dc));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(mem.get8(G::kFontReady), 0);
        if (kind > 3) {
            EXPECT_TRUE(stubs.calls.empty());
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 2u);
        const StubCall create = stubs.calls[0];
        EXPECT_EQ((std::vector<u32>(create.r, create.r + 4)), (std::vector<u32>{kHandlers[kind], 0x8c1137ac, 4, 5}));
        EXPECT_EQ(create.stack[0], 0u);
        EXPECT_EQ(stubs.calls[1].target, kBuilders[kind]);
        EXPECT_EQ(mem.get_bytes(kWork, 5), (std::vector<u8>{0, 0, u8(kind), u8(counts[kind]), 0}));
    }
    // No task: no work record; the sets are built all the same.
    stubs.stub(kTaskCreate, returns(0));
    stubs.calls.clear();
    mem.put_bytes(kWork, {0xaa, 0xaa, 0xaa, 0xaa, 0xaa});
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c0f21dc));
    EXPECT_EQ(stubs.calls.back().target, kBuilders[2]);
    EXPECT_EQ(mem.get8(kWork), 0xaa);
}

TEST_F(GlyphUploads, BuildersLayOutEachKind) {
    struct Case {
        sh4::GuestFn fn;
        u32 kind, cell;
        u32 block;  // bytes per set
        u32 last_texture;
    };
    const Case cases[] = {
        {fn_8c0f2624, 0, 32, 36864, 0x7af},
        {fn_8c0f27b0, 1, 16, 92 * 512, 0x8b7},
        {fn_8c0f2934, 2, 32, 376832, 0x15b7},
        {fn_8c0f251c, 3, 16, 5120, 0x509},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const KindData& k = kKinds[c.kind];
        stubs.calls.clear();
        font(c.cell);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        const auto allocations = stubs.calls_to(kAllocate);
        ASSERT_EQ(allocations.size(), k.sets);
        for (const StubCall& a : allocations) EXPECT_EQ((std::vector<u32>{a.r[0], a.r[1]}), (std::vector<u32>{1, c.block}));
        const u32 texture = 2 * c.cell * c.cell;
        for (u32 j = 0; j < k.sets; ++j) {
            const u32 set = k.first_set + k.set_bytes * j;
            EXPECT_EQ(mem.get32(header(k, j) + G::kSlotTable), set);
            EXPECT_EQ(mem.get32(header(k, j) + G::kSlotCount), k.slots);
            EXPECT_EQ(mem.get32(header(k, j) + G::kPixels), kBlock);
            for (u32 i : {0u, k.slots - 1}) {
                const u32 info = set + 12 * k.slots + 36 * i;
                EXPECT_EQ(mem.get32(info), kBlock + texture * i);
                EXPECT_EQ(mem.get32(info + 4), 0x900u);
                EXPECT_EQ(mem.get32(info + 16), c.cell);
                EXPECT_EQ(mem.get32(info + 20), c.cell);
                EXPECT_EQ(mem.get32(set + 12 * i), info);
                EXPECT_EQ(mem.get32(set + 12 * i + 4), 0x40800000u);
                EXPECT_EQ(mem.get32(set + 12 * i + 8), k.first_texture + k.slots * j + i);
            }
        }
        EXPECT_EQ(mem.get32(k.first_set + k.set_bytes * (k.sets - 1) + 12 * (k.slots - 1) + 8), c.last_texture);
        // Kinds 0 and 1 leave their last set current.
        const auto current = stubs.calls_to(kMakeCurrent);
        EXPECT_EQ(current.size(), c.kind <= 1 ? k.sets : 0u);
        if (!current.empty()) EXPECT_EQ(current.back().r[0], header(k, k.sets - 1));
    }
}

TEST_F(GlyphUploads, KindZeroBlocksStoreWithTheirRowsAddresses) {
    ASSERT_TRUE(run(fn_8c0f2624));
    std::map<u32, u32> pcs;  // header stores and height pushes by pc
    for (const StoreRecord& s : mem.stores) {
        if (s.address == header(kKinds[0], 0) + G::kPixels) pcs[s.pc]++;
        if (s.address < kStackTop && s.address >= kStackTop - 0x40 && s.value == 32) pcs[s.pc]++;
    }
    EXPECT_EQ(pcs[0x8c0f2632], 1u);
    EXPECT_EQ(pcs[0x8c0f26d0], 24u * 18);
}

TEST_F(GlyphUploads, ContinuationRowsRunAsFreshCalls) {
    const KindData& k = kKinds[0];
    // The texture loop of the last set from texture 16: textures 16 and 17, then the return.
    const u32 set = k.first_set + k.set_bytes * 23;
    fill_registers();
    ctx.r[14] = set;
    ctx.r[13] = 16;
    ctx.r[12] = kBlock + 16 * 2048;
    ctx.r[11] = 1;
    frame_for_epilogue({kCallerPr, 0x1111, 0x2222, 0x3333, 0x4444});
    ASSERT_TRUE(run(fn_8c0f26d0));
    EXPECT_EQ(mem.get32(set + 12 * 17 + 8), 0x7afu);
    EXPECT_EQ(mem.get32(set + 12 * k.slots + 36 * 17), kBlock + 17 * 2048);
    EXPECT_EQ((std::vector<u32>{ctx.r[11], ctx.r[12], ctx.r[13], ctx.r[14]}),
              (std::vector<u32>{0x1111, 0x2222, 0x3333, 0x4444}));
    EXPECT_EQ(ctx.r[15], kStackTop);
    // The start's kind-2 end: the work bytes 1 and 0 cleared, the epilogue.
    mem.put_bytes(kWork, {9, 9, 2, 1, 0});
    ctx.r[13] = kWork;
    frame_for_epilogue({kCallerPr, 0x5555, 0x6666});
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0f22b0));
    EXPECT_EQ(mem.get_bytes(kWork, 5), (std::vector<u8>{0, 0, 2, 1, 0}));
    EXPECT_EQ(mem.stores.at(0).pc, 0x8c0f22b0u);
    EXPECT_EQ((std::vector<u32>{ctx.r[13], ctx.r[14]}), (std::vector<u32>{0x5555, 0x6666}));
    // The upload step's return of 1.
    frame_for_epilogue({kCallerPr, 0x7777, 0x8888});
    ASSERT_TRUE(run(fn_8c0f24fc));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(GlyphUploads, UploadStepSpendsTheFramesBudget) {
    struct Case {
        const char* what;
        std::vector<float> times;
        std::vector<u32> requests;
        u32 result;
        u32 request_calls;
    };
    const Case cases[] = {
        {"budget spent: no request", {14.0f, 0}, {1}, 0, 0},
        {"13 still within the budget", {13.9f, 14.0f}, {0}, 0, 1},
        {"done at once", {0.0f}, {1}, 1, 1},
        {"two failures, then in progress", {0, 5, 14}, {0xffffffff, 0xffffffff, 0}, 0, 3},
        {"budget ends after a failure", {0, 14}, {0xffffffff, 0xffffffff}, 1, 2},
        {"failure, retry done", {0}, {0xffffffff, 1}, 1, 2},
        {"another value counts as finished", {0, 20}, {2}, 1, 1},
        {"in progress until done", {0, 1, 2, 3}, {0, 0, 0, 1}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        std::vector<StubResult> times, requests;
        for (float t : c.times) times.push_back(frame_time(t));
        for (u32 q : c.requests) requests.push_back(returns(q));
        stubs.script(kFrameTime, times);
        stubs.script(kRequest, requests);
        fill_registers();
        ctx.r[4] = header(kKinds[0], 3);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f249c));
        EXPECT_EQ(ctx.r[0], c.result);
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        const auto calls = stubs.calls_to(kRequest);
        EXPECT_EQ(calls.size(), c.request_calls);
        for (const StubCall& q : calls) EXPECT_EQ(q.r[0], header(kKinds[0], 3));
        // The time check comes before every request.
        EXPECT_EQ(stubs.calls.at(0).target, kFrameTime);
    }
}

TEST_F(GlyphUploads, UploadStepLoopPollsAtItsHead) {
    stubs.script(kFrameTime, {frame_time(0), frame_time(1), frame_time(2)});
    stubs.script(kRequest, {returns(0), returns(0), returns(1)});
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ctx.r[4] = header(kKinds[0], 0);
    ASSERT_TRUE(run(fn_8c0f249c));
    u32 heads = 0;
    for (u32 pc : hooks.poll_pcs()) heads += pc == 0x8c0f24ce;
    EXPECT_EQ(heads, 2u);
}

TEST_F(GlyphUploads, HandlersHandOverOneSetPerFinishedStep) {
    for (u32 kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const KindData& k = kKinds[kind];
        const sh4::GuestFn handlers[4] = {fn_8c0f23dc, fn_8c0f243c, fn_8c0f231c, fn_8c0f237c};
        stubs.calls.clear();
        // Every other frame the step finishes.
        std::vector<StubResult> steps;
        for (u32 n = 0; n < 2 * k.sets; ++n) steps.push_back(returns(n % 2));
        stubs.script(kStep, steps);
        mem.put_bytes(kWork, {0, 0, u8(kind), u8(k.sets), 0});
        mem.put8(G::kFontReady, 0);
        u32 frames = 0;
        while (stubs.calls_to(kTaskDelete).empty() && frames < 100) {
            ctx.r[4] = kTask;
            ASSERT_TRUE(run(handlers[kind]));
            ++frames;
            if (stubs.calls_to(kTaskDelete).empty()) EXPECT_EQ(mem.get8(G::kFontReady), 0);
        }
        EXPECT_EQ(frames, 2 * k.sets);
        const auto step_calls = stubs.calls_to(kStep);
        for (u32 n = 0; n < step_calls.size(); ++n) EXPECT_EQ(step_calls[n].r[0], header(k, n / 2)) << n;
        EXPECT_EQ(mem.get8(G::kFontReady), 1);
        EXPECT_EQ(stubs.calls_to(kTaskDelete)[0].r[0], kTask);
        EXPECT_EQ(mem.get8(kWork + 4), k.sets);
    }
}

TEST_F(GlyphUploads, KindZeroTakesAFramePerSet) {
    // The real step: each frame starts with time 0 and a request done at once; the next check
    // of the same frame would be over budget.
    StubResult done = returns(1);
    stubs.stub(kRequest, done);
    stubs.stub(kFrameTime, frame_time(0));
    mem.put_bytes(kWork, {0, 0, 0, 24, 0});
    u32 frames = 0;
    while (stubs.calls_to(kTaskDelete).empty() && frames < 100) {
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0f23dc));
        ++frames;
    }
    EXPECT_EQ(frames, 24u);
    EXPECT_EQ(stubs.calls_to(kRequest).size(), 24u);
}

TEST_F(GlyphUploads, StartUpClearZeroesBothAreas) {
    for (u32 a = 0x8c373e60; a < 0x8c3740b0; ++a) mem.put8(a, 0xee);
    ASSERT_TRUE(run(fn_8c0f1f76));
    for (u32 a = 0x8c373e64; a < 0x8c373e64 + 386; ++a) ASSERT_EQ(mem.get8(a), 0) << std::hex << a;
    for (u32 a = 0x8c373fe6; a < 0x8c373fe6 + 194; ++a) ASSERT_EQ(mem.get8(a), 0) << std::hex << a;
    EXPECT_EQ(mem.get8(0x8c373e63), 0xee);
    EXPECT_EQ(mem.get8(0x8c373fe6 + 194), 0xee);
    std::map<u32, u32> bytes_by_pc;
    for (const StoreRecord& s : mem.stores)
        if (s.size == 1) bytes_by_pc[s.pc]++;
    EXPECT_EQ(bytes_by_pc, (std::map<u32, u32>{{0x8c0f1f8a, 386}, {0x8c0f1fb6, 194}}));
}

TEST_F(GlyphUploads, DigitSetUploadsThroughTheLoadRequestWithinTheBudget) {
    // The real step and load request; the load machine's state handlers and the frame time are
    // stubbed. Every entry loads in one handler run; each frame allows four requests before its
    // time runs out, so the ten digit entries take three frames.
    constexpr u32 kStateHandler = 0x8c7a0100;
    for (u32 a : {0x8c0f3448u, 0x8c0f34a2u}) stubs.allow(a);
    stubs.stub(0x8c013144);
    for (u32 s = 0; s < 4; ++s) mem.put32(loader::kMachineHandlers + 4 * s, 0x8c7a0000 + 0x100 * s);
    StubResult loaded = returns(1);
    loaded.action = [](sh4::Ctx&, Memory& m) { m.write32(loader::kMachineState, 0); };
    stubs.stub(kStateHandler, loaded);
    std::vector<StubResult> times;
    for (int frame = 0; frame < 3; ++frame)
        for (float t : {0.0f, 1.0f, 2.0f, 3.0f, 14.0f}) times.push_back(frame_time(t));
    stubs.script(kFrameTime, times);
    for (u32 b : kBuilders) stubs.stub(b, returns(0));
    ctx.r[4] = 3;
    ctx.r[5] = 4;
    ASSERT_TRUE(run(fn_8c0f21dc));
    mem.put32(header(kKinds[3], 0) + G::kSlotCount, 10);
    mem.put32(header(kKinds[3], 0) + G::kSlotTable, kKinds[3].first_set);
    std::vector<u32> loaded_per_frame;
    for (int frame = 0; frame < 5 && stubs.calls_to(kTaskDelete).empty(); ++frame) {
        const std::size_t before = stubs.calls_to(kStateHandler).size();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0f237c));
        loaded_per_frame.push_back(u32(stubs.calls_to(kStateHandler).size() - before));
    }
    EXPECT_EQ(loaded_per_frame, (std::vector<u32>{4, 4, 2}));
    EXPECT_EQ(mem.get8(G::kFontReady), 1);
    EXPECT_EQ(mem.get8(kWork + 4), 1);
}

}  // namespace
}  // namespace orvex::gen::test
