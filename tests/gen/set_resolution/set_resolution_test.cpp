// Texture-set entry resolution over a synthetic set and a stubbed render framework and file
// API: the source kind, the file handler's pieces and failures, the image, description and
// global-index handlers, the whole-set walk, and continuation rows entered at their blocks.
#include <gtest/gtest.h>

#include "gen/records/loader.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_14/set_resolution.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPrepare = 0x8c0119c0, kName = 0x8c02449c, kOpen = 0x8c020168, kUnits = 0x8c020b00,
              kRead = 0x8c02071a, kParse = 0x8c024964, kResolve = 0x8c012fa2, kWritePiece = 0x8c012eec,
              kWriteWhole = 0x8c012f32, kWait = 0x8c024b50, kClose = 0x8c020450, kRelease = 0x8c012f88,
              kPoll = 0x8c02084c, kDetail = 0x8c020474, kLookUp = 0x8c012d12, kFreeSlots = 0x8c024600,
              kBind = 0x8c012ebe, kCurrent = 0x8c013074;
constexpr u32 kHandlers = 0x8c13234c;
constexpr u32 kSet = 0x8c400000, kEntries = 0x8c401000, kSource = 0x8c402000, kBuffer = 0x8c410000;
constexpr u32 kFile = 0x8c320000, kHeaderPool = 0x8c430000, kRecordPool = 0x8c440000;
constexpr u32 kNone = 0xffffffff;
constexpr u32 kStatusCode = texture::kStatusError;

u32 entry(u32 i) { return kEntries + 12 * i; }

// A stub that stores words through its argument registers (reg, value), then answers r0.
StubResult stores(std::vector<std::pair<int, u32>> words, u32 r0) {
    StubResult s = returns(r0);
    s.action = [words](sh4::Ctx& c, Memory& m) {
        for (auto [reg, v] : words) m.write32(c.r[reg], v);
    };
    return s;
}

class SetResolution : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0f2f00u, 0x8c0f3166u, 0x8c0f3254u, 0x8c0f3324u, 0x8c0f33c6u, 0x8c0f3408u, 0x8c013144u,
                      0x8c0f2ea4u})
            stubs.allow(a);
        mem.put_words(kHandlers, {0x8c0f2f4c, 0x8c0f3166, 0x8c0f3254, 0x8c0f3324});
        mem.put32(kSet, kEntries);
        mem.put32(kSet + 4, 4);
        for (u32 i = 0; i < 4; ++i) mem.put_words(entry(i), {kSource, 0, 0x1234});
        mem.put32(loader::kBuffer, kBuffer);
        mem.put32(loader::kBufferSize, 2048);
        prepare(kNone, kNone);
        stubs.stub(kName, returns(0));
        stubs.stub(kOpen, returns(kFile));
        units(1);
        for (u32 a : {kRead, kWritePiece, kWriteWhole, kClose, kRelease, kBind}) stubs.stub(a, returns(0));
        stubs.stub(kWritePiece, returns(1));
        stubs.stub(kWriteWhole, returns(1));
        stubs.stub(kWait, returns(1));
        stubs.stub(kPoll, returns(5));
        stubs.stub(kDetail, returns(0xffffffe5));
        parse(kBuffer + 32, kNone);
        resolve(0, 7);
    }
    void prepare(u32 g, u32 v, u32 result = 0) { stubs.stub(kPrepare, stores({{6, g}, {7, v}}, result)); }
    void units(u32 n) { stubs.stub(kUnits, stores({{5, n}}, 1)); }
    void parse(u32 pixels, u32 global) { stubs.stub(kParse, stores({{5, global}}, pixels)); }
    // The header creation: X at the address in its second stack word.
    void resolve(u32 result, u32 header) {
        StubResult s = returns(result);
        s.action = [header](sh4::Ctx& c, Memory& m) { m.write32(m.read32(c.r[15] + 4), header); };
        stubs.stub(kResolve, s);
    }
    u32 resolve_entry(u32 index, sh4::GuestFn fn = fn_8c0f2f00) {
        fill_registers();
        ctx.r[4] = kSet;
        ctx.r[5] = index;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    u32 count(u32 target) const { return u32(stubs.calls_to(target).size()); }
};

TEST_F(SetResolution, SourceKindSelectsTheHandler) {
    mem.put_words(kHandlers, {0x8c7b0000, 0x8c7b0010, 0x8c7b0020, 0x8c7b0030});
    for (u32 k = 0; k < 4; ++k) stubs.stub(0x8c7b0000 + 0x10 * k, returns(0x70 + k));
    struct Case {
        u32 control, kind;
    };
    const Case cases[] = {{0, 0},          {0x00a10000, 0}, {0x40000000, 1}, {0x08000000, 2},
                          {0x04000000, 3}, {0x10000000, 2}, {0x48000000, 2}, {0x44000000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        stubs.calls.clear();
        mem.put32(entry(2) + 4, c.control);
        EXPECT_EQ(resolve_entry(2), 0x70 + c.kind);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ((std::vector<u32>{stubs.calls[0].r[0], stubs.calls[0].r[1]}), (std::vector<u32>{kSet, 2}));
        EXPECT_EQ(stubs.calls[0].pr, kCallerPr);  // a jump: the handler returns to the caller
    }
}

TEST_F(SetResolution, FileHandlerWritesUnitByUnit) {
    struct Case {
        const char* what;
        u32 units, buffer_bytes;
        std::vector<std::vector<u32>> writes;  // piece address, offset, length
        std::vector<u32> reads;                // units per read
    };
    const Case cases[] = {
        {"fits in the first unit", 1, 2048, {{kBuffer + 32, 0, 2016}}, {1, 0}},
        {"three units", 3, 2048, {{kBuffer + 32, 0, 2016}, {kBuffer, 2016, 2048}, {kBuffer, 4064, 2048}}, {1, 1, 1, 0}},
        {"two units in a two-unit buffer", 2, 4096, {{kBuffer + 32, 0, 4064}}, {2, 0}},
        {"three units in a two-unit buffer", 3, 4096, {{kBuffer + 32, 0, 4064}, {kBuffer, 4064, 2048}}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        units(c.units);
        mem.put32(loader::kBufferSize, c.buffer_bytes);
        EXPECT_EQ(resolve_entry(1), 1u);
        std::vector<std::vector<u32>> writes;
        for (const StubCall& w : stubs.calls_to(kWritePiece)) {
            EXPECT_EQ(w.r[0], 7u);
            writes.push_back({w.r[1], w.r[2], w.r[3]});
        }
        EXPECT_EQ(writes, c.writes);
        std::vector<u32> reads;
        for (const StubCall& rd : stubs.calls_to(kRead)) {
            EXPECT_EQ(rd.r[0], kFile);
            EXPECT_EQ(rd.r[2], kBuffer);
            reads.push_back(rd.r[1]);
        }
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(count(kClose), 1u);
        EXPECT_EQ(count(kWait), u32(c.writes.size()));
        const StubCall name = stubs.calls_to(kName)[0];
        EXPECT_EQ((std::vector<u32>{name.r[1], name.r[2]}), (std::vector<u32>{kSource, 0x8c1137bc}));
        EXPECT_EQ(stubs.calls_to(kOpen)[0].r[0], name.r[0]);
    }
}

TEST_F(SetResolution, FileHandlerFailures) {
    struct Case {
        const char* what;
        u32 file;
        std::vector<StubResult> reads;
        u32 pixels, resolved;
        u32 write;
        u32 result, status;
        bool closes, releases, unbinds, records_file_state;
    };
    const Case cases[] = {
        {"not found", 0, {returns(0)}, kBuffer + 32, 0, 1, kNone, 2, false, false, false, false},
        {"first read fails", kFile, {returns(0xffffffeb)}, kBuffer + 32, 0, 1, kNone, 5, true, false, false, true},
        {"no PVRT", kFile, {returns(0)}, 0, 0, 1, kNone, 0, true, false, false, false},
        {"already in the pool", kFile, {returns(0)}, kBuffer + 32, 1, 1, 1, 0, true, false, false, false},
        {"no header", kFile, {returns(0)}, kBuffer + 32, kNone, 1, kNone, 0, true, false, false, false},
        {"write refused", kFile, {returns(0)}, kBuffer + 32, 0, kNone, kNone, 8, true, true, true, false},
        {"second read fails", kFile, {returns(0), returns(0xffffffeb)}, kBuffer + 32, 0, 1, kNone, 5, true, true, true, true},
    };
    units(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put_words(entry(1), {kSource, 0x00200000 | 0x40, 0x1234});
        stubs.stub(kOpen, returns(c.file));
        stubs.script(kRead, c.reads);
        parse(c.pixels, kNone);
        resolve(c.resolved, 7);
        stubs.stub(kWritePiece, returns(c.write));
        EXPECT_EQ(resolve_entry(1), c.result);
        EXPECT_EQ(mem.get32(kStatusCode), c.status);
        EXPECT_EQ(count(kClose), c.closes ? 1u : 0u);
        EXPECT_EQ(count(kRelease), c.releases ? 1u : 0u);
        if (c.releases) EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], 7u);
        EXPECT_EQ(mem.get32(entry(1) + 4), c.unbinds ? 0x40u : 0x00200040u);
        EXPECT_EQ(mem.get32(entry(1) + 8), c.unbinds ? 0u : 0x1234u);
        if (c.records_file_state) {
            EXPECT_EQ(mem.get32(texture::kStatusSpare0), 5u);
            EXPECT_EQ(mem.get32(texture::kStatusSpare1), 0xffffffe5u);
            // The file's state is read before it is closed.
            const auto t = targets();
            EXPECT_LT(std::find(t.begin(), t.end(), kDetail) - t.begin(), std::find(t.begin(), t.end(), kClose) - t.begin());
        }
    }
}

TEST_F(SetResolution, PreparedEntriesAndTheGlobalIndex) {
    // Served without loading: the framework's result at once.
    prepare(kNone, kNone, 1);
    EXPECT_EQ(resolve_entry(0), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kPrepare}));
    // The prepared global index replaces the file's.
    stubs.calls.clear();
    prepare(0x55, 3);
    parse(kBuffer + 32, 0x99);
    EXPECT_EQ(resolve_entry(0), 1u);
    const StubCall r = stubs.calls_to(kResolve)[0];
    EXPECT_EQ((std::vector<u32>(r.r, r.r + 4)), (std::vector<u32>{kSet, 0, 0x55, 3}));
    stubs.calls.clear();
    prepare(kNone, 3);
    EXPECT_EQ(resolve_entry(0), 1u);
    EXPECT_EQ(stubs.calls_to(kResolve)[0].r[2], 0x99u);
}

TEST_F(SetResolution, ImageHandler) {
    mem.put32(entry(3) + 4, 0x40000000);
    struct Case {
        const char* what;
        std::vector<StubResult> parses;
        u32 resolved, write;
        u32 result;
        u32 pixels;  // handed to the whole write
        bool unbinds;
    };
    const u32 kInfo = kSource, kPixels = 0x8c420000;
    const Case cases[] = {
        {"a PVR image", {stores({{5, kNone}}, 0x8c402040)}, 0, 1, 1, 0x8c402040, false},
        {"through the word at the source", {returns(0), returns(0x8c460040)}, 0, 1, 1, 0x8c460040, false},
        {"a TextureInfo", {returns(0), returns(0)}, 0, 1, 1, kPixels, false},
        {"in the pool", {returns(0x8c402040)}, 1, 1, 1, 0, false},
        {"write refused", {returns(0x8c402040)}, 0, 0xffffffff, kNone, 0x8c402040, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put_words(kInfo, {kPixels, 0x00010203, 0, 0, 0x10020, 0x20040});
        mem.put_words(entry(3), {kInfo, 0x40200000, 0x1234});
        stubs.script(kParse, c.parses);
        resolve(c.resolved, 9);
        stubs.stub(kWriteWhole, returns(c.write));
        mem.put32(kStatusCode, 4);  // as two failed parses leave it
        EXPECT_EQ(resolve_entry(3), c.result);
        if (c.pixels) {
            const StubCall w = stubs.calls_to(kWriteWhole).at(0);
            EXPECT_EQ((std::vector<u32>{w.r[0], w.r[1]}), (std::vector<u32>{9, c.pixels}));
        } else {
            EXPECT_EQ(count(kWriteWhole), 0u);
        }
        if (c.parses.size() == 2) EXPECT_EQ(stubs.calls_to(kParse)[1].r[2], kPixels);  // the word at the source
        if (c.pixels == kPixels) {
            // The header from the description: type word, low halves of width and height.
            const u32 h = stubs.calls_to(kResolve)[0].stack[0];
            EXPECT_EQ(mem.get32(h), 0x00010203u);
            EXPECT_EQ(mem.get16(h + 4), 0x20u);
            EXPECT_EQ(mem.get16(h + 6), 0x40u);
        }
        EXPECT_EQ(count(kRelease), c.unbinds ? 1u : 0u);
        EXPECT_EQ(mem.get32(entry(3) + 4), c.unbinds ? 0x40000000u : 0x40200000u);
        EXPECT_EQ(count(kWait), c.result == 1 && c.pixels ? 1u : 0u);
    }
}

TEST_F(SetResolution, DescriptionHandlerMakesAHeaderOnly) {
    struct Case {
        u32 g, resolved, result;
        u32 index;
    };
    for (const Case& c : {Case{kNone, 0, 1, 0x1234}, Case{0x77, 1, 1, 0x77}, Case{kNone, kNone, kNone, 0x1234}}) {
        SCOPED_TRACE(c.resolved);
        stubs.calls.clear();
        mem.put_words(kSource, {0x8c420000, 0x900, 0, 0, 32, 16});
        mem.put_words(entry(2), {kSource, 0x08200000, 0x1234});
        prepare(c.g, 5);
        resolve(c.resolved, 9);
        EXPECT_EQ(resolve_entry(2), c.result);
        const StubCall r = stubs.calls_to(kResolve)[0];
        EXPECT_EQ((std::vector<u32>(r.r, r.r + 4)), (std::vector<u32>{kSet, 2, c.index, 5}));
        EXPECT_EQ(count(kWriteWhole) + count(kWritePiece) + count(kRelease), 0u);
        const bool failed = c.result == kNone;
        EXPECT_EQ(mem.get32(entry(2) + 4), failed ? 0x08000000u : 0x08200000u);
        EXPECT_EQ(mem.get32(entry(2) + 8), failed ? 0u : 0x1234u);
    }
}

TEST_F(SetResolution, GlobalIndexHandlerReservesAHeader) {
    mem.put32(texture::kRecordsInUse, 3);
    mem.put32(kHeaderPool + 24 * 5 + 12, 0);
    mem.put32(kRecordPool + 40 * 2, kNone);
    struct Case {
        const char* what;
        u32 g, look_up, slot;
        u32 result;
        bool binds;
    };
    const Case cases[] = {
        {"in the pool: unbound", kNone, 1, 5, 1, false},
        {"look-up failed", kNone, kNone, 5, kNone, false},
        {"no free slot", kNone, 0, kNone, kNone, false},
        {"a new header", kNone, 0, 5, 1, true},
        {"a new header for the prepared index", 0x66, 0, 5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put_words(entry(3), {kSource, 0x04000000, 0x1234});
        prepare(c.g, 2);
        stubs.stub(kLookUp, returns(c.look_up));
        stubs.stub(kFreeSlots, stores({{4, kHeaderPool + 24 * 5}, {5, kRecordPool + 40 * 2}}, c.slot));
        const u32 before = mem.get32(texture::kRecordsInUse);
        EXPECT_EQ(resolve_entry(3), c.result);
        const u32 index = c.g != kNone ? c.g : 0x1234;
        const StubCall l = stubs.calls_to(kLookUp)[0];
        EXPECT_EQ((std::vector<u32>(l.r, l.r + 3)), (std::vector<u32>{index, 2, 0}));
        EXPECT_EQ(count(kBind), c.binds ? 1u : 0u);
        EXPECT_EQ(mem.get32(entry(3) + 8), 0x1234u);  // the binding itself is the framework's
        if (!c.binds) {
            EXPECT_EQ(mem.get32(texture::kRecordsInUse), before);
            continue;
        }
        const StubCall b = stubs.calls_to(kBind)[0];
        EXPECT_EQ((std::vector<u32>(b.r, b.r + 3)), (std::vector<u32>{kSet, 3, 5}));
        EXPECT_EQ(mem.get32(kHeaderPool + 24 * 5 + 12), kRecordPool + 80);
        EXPECT_EQ(mem.get32(kRecordPool + 80), index);
        EXPECT_EQ(mem.get32(texture::kRecordsInUse), before + 1);
    }
}

TEST_F(SetResolution, WholeSetAndCurrentSet) {
    mem.put_words(kHandlers, {0x8c7b0000, 0x8c7b0000, 0x8c7b0000, 0x8c7b0000});
    stubs.script(0x8c7b0000, {returns(1), returns(0), returns(kNone), returns(1)});
    ctx.r[4] = kSet;
    ASSERT_TRUE(run(fn_8c0f33c6));
    EXPECT_EQ(ctx.r[0], kNone);
    EXPECT_EQ(mem.get32(texture::kStatusIndex), 2u);
    EXPECT_EQ(count(0x8c7b0000), 3u);

    stubs.calls.clear();
    stubs.stub(0x8c7b0000, returns(1));
    ASSERT_TRUE(run(fn_8c0f33c6));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(count(0x8c7b0000), 4u);

    mem.put32(kSet + 4, 0);
    mem.put32(kStatusCode, 0);
    ASSERT_TRUE(run(fn_8c0f33c6));
    EXPECT_EQ(ctx.r[0], kNone);
    EXPECT_EQ(mem.get32(kStatusCode), 1u);

    stubs.calls.clear();
    stubs.stub(kCurrent, returns(kSet));
    stubs.stub(0x8c7b0000, returns(0x42));
    ctx.r[4] = 3;
    ASSERT_TRUE(run(fn_8c0f3408));
    EXPECT_EQ(ctx.r[0], 0x42u);
    EXPECT_EQ((std::vector<u32>{stubs.calls_to(0x8c7b0000)[0].r[0], stubs.calls_to(0x8c7b0000)[0].r[1]}),
              (std::vector<u32>{kSet, 3}));
}

TEST_F(SetResolution, ContinuationRowsRunTheHandlersTail) {
    // Each row entered as a fresh call with the handler's registers and frame: the frame words
    // below, then the saved registers and pr that the common return pops.
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 frame_bytes;
        std::vector<u32> saved;  // popped: pr, then the registers from the lowest
        u32 r4;
        u32 result;
    };
    const Case cases[] = {
        {"image: return r4", fn_8c0f320c, 24, {kCallerPr, 0x11, 0x12, 0x13, 0x14}, 0x99, 0x99},
        {"image: the common return", fn_8c0f3246, 24, {kCallerPr, 0x11, 0x12, 0x13, 0x14}, 0x99, 0x5a000000},
        {"global index: return -1", fn_8c0f3390, 24, {kCallerPr, 0x12, 0x13, 0x14}, 0x99, kNone},
        {"global index: return 1", fn_8c0f33b8, 24, {kCallerPr, 0x12, 0x13, 0x14}, 0x99, 1},
        {"description: the common return", fn_8c0f331a, 24, {kCallerPr, 0x13, 0x14}, 0x99, 0x5a000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_registers();
        for (auto it = c.saved.rbegin(); it != c.saved.rend(); ++it) {
            ctx.r[15] -= 4;
            mem.put32(ctx.r[15], *it);
        }
        ctx.r[15] -= c.frame_bytes;
        ctx.r[4] = c.r4;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[14], 0x14u);
    }
    // The description handler from its header creation, the global index in r6.
    stubs.calls.clear();
    mem.put_words(entry(2), {kSource, 0x08200000, 0x1234});
    resolve(kNone, 9);
    fill_registers();
    for (u32 w : {0x14u, 0x13u, kCallerPr}) {
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], w);
    }
    ctx.r[15] -= 24;
    mem.put32(ctx.r[15] + 4, 6);  // V
    ctx.r[14] = kSet;
    ctx.r[13] = 2;
    ctx.r[6] = 0x4321;
    ASSERT_TRUE(run(fn_8c0f32de));
    EXPECT_EQ(ctx.r[0], kNone);
    const StubCall r = stubs.calls_to(kResolve).at(0);
    EXPECT_EQ((std::vector<u32>(r.r, r.r + 4)), (std::vector<u32>{kSet, 2, 0x4321, 6}));
    EXPECT_EQ(mem.get32(entry(2) + 4), 0x08000000u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
