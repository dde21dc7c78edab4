// Texture data transfer: what each writer hands to the transfer routine, its refusals with the
// status words, the wait for the graphics library, and the read-back's copy arguments.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/texture_transfer.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace td = gfx_texture_desc;
namespace ts = texture_set;
namespace tx = texture;

constexpr u32 kTransfer = 0x8c040ec0;  // r4 texture address, r5 data, r6 bytes
constexpr u32 kPending = 0x8c026d50, kCopy = 0x8c024c38;
constexpr u32 kHeaders = 0x8c310000, kSources = 0x8c320000;
constexpr u32 kSet = 0x8c300000, kTable = 0x8c300100;
constexpr u32 kData = 0x8c340000, kBuffer = 0x8c350000;
constexpr u32 kVram = 0x00200000, kSize = 64;
constexpr u32 header(u32 n) { return kHeaders + tx::kHeaderSize * n; }

class TextureTransfer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c02486eu, 0x8c013144u, 0x8c0245c8u, 0x8c0126e0u, 0x8c0127ecu}) stubs.allow(a);
        stubs.stub(kTransfer);
        stubs.stub(kCopy);
        layout(1);
    }
    // Header 1 holds source 0x2a with a 64-byte texture of data format `df`; header 0 is free.
    void layout(u32 df) {
        stubs.script(kPending, {returns(120), returns(120), returns(0)});
        stubs.calls.clear();
        mem.put32(tx::kHeaderPoolBase, kHeaders);
        mem.put32(tx::kHeaderPoolCount, 2);
        mem.record(header(0)).word(tx::kHeaderRecord, 0);
        mem.record(header(1)).word(tx::kHeaderRecord, kSources).word(tx::kHeaderRefs, 1);
        mem.record(kSources).word(tx::kRecordKey, 0x2a).word(tx::kRecordRefs, 1);
        const u32 object = kSources + tx::kRecordDescriptor;
        mem.record(object).word(td::kFormat, (df << 24) | 0x00010002).word(td::kDataSize, kSize).word(td::kVramOffset, kVram);
        mem.put32(rc::kCurrent, rc::record(2));
        mem.put32(rc::record(2) + rc::kResource, kSet);
        mem.record(kSet).word(ts::kTable, kTable).word(ts::kCount, 3);
        mem.record(kTable + 2 * ts::kRecordSize).word(ts::kRecordTcw, ts::kResident).word(ts::kRecordLink, header(1));
        mem.record(tx::kLoadStatus).word(0, 0x11).word(4, 0x22).word(8, 0x33);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 offset, u32 length) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = kData, ctx.r[6] = offset, ctx.r[7] = length;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
};

TEST_F(TextureTransfer, Writers) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, offset, length, df;
        u32 result;
        int sent_offset;  // -1: nothing handed over
        u32 sent_length;
        u32 index, key, error;  // status words after the call
        u32 pending_calls;
    };
    constexpr u32 kKept = 0x11, kKey = 0x22, kErr = 0x33;
    const Case cases[] = {
        {"upload rounds offset and length down", fn_8c012eec, 1, 6, 10, 1, 1, 4, 8, kKept, kKey, kErr, 0},
        {"upload is cut at the end of the texture", fn_8c012eec, 1, 32, 100, 1, 1, 32, 32, kKept, kKey, kErr, 0},
        {"upload at the end is refused", fn_8c012eec, 1, 64, 8, 1, u32(-1), -1, 0, kKept, kKey, 8, 0},
        {"data format 2 lies 4 bytes further", fn_8c012eec, 1, 60, 8, 2, u32(-1), -1, 0, kKept, kKey, 8, 0},
        {"data format 2 upload", fn_8c012eec, 1, 8, 8, 2, 1, 12, 8, kKept, kKey, kErr, 0},
        {"below 4 bytes: nothing, success", fn_8c012eec, 1, 0, 3, 1, 1, -1, 0, kKept, kKey, kErr, 0},
        {"free header", fn_8c012eec, 0, 0, 8, 1, u32(-1), -1, 0, kKept, kKey, 1, 0},
        {"whole upload", fn_8c012f32, 1, 0x77, 0x77, 1, 1, 0, kSize, kKept, kKey, kErr, 0},
        {"whole upload into a free header", fn_8c012f32, 0, 0, 0, 1, u32(-1), -1, 0, kKept, kKey, 1, 0},
        {"update by header waits", fn_8c0126e0, header(1), 16, 16, 1, 1, 16, 16, kKept, kKey, kErr, 3},
        {"update by header refused", fn_8c0126e0, header(1), 80, 16, 1, u32(-1), -1, 0, kKept, kKey, 8, 0},
        {"update by entry", fn_8c012730, 2, 0, 16, 1, 1, 0, 16, u32(-1), u32(-1), 0, 3},
        {"update by entry refused", fn_8c012730, 2, 64, 16, 1, u32(-1), -1, 0, 2, u32(-1), 8, 0},
        {"update by source id", fn_8c012772, 0x2a, 4, 16, 1, 1, 4, 16, u32(-1), u32(-1), 0, 3},
        {"update by source id refused", fn_8c012772, 0x2a, 64, 16, 1, u32(-1), -1, 0, u32(-1), 0x2a, 8, 0},
        {"source id not loaded", fn_8c012772, 0x2b, 0, 16, 1, u32(-1), -1, 0, u32(-1), 0x2b, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(c.df);
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        hooks.polls.clear();
        EXPECT_EQ(call(c.fn, c.r4, c.offset, c.length), c.result);
        const auto sent = stubs.calls_to(kTransfer);
        ASSERT_EQ(sent.size(), c.sent_offset < 0 ? 0u : 1u);
        if (c.sent_offset >= 0) {
            EXPECT_EQ(sent[0].r[0], kVram + u32(c.sent_offset));
            EXPECT_EQ(sent[0].r[1], kData);
            EXPECT_EQ(sent[0].r[2], c.sent_length);
        }
        EXPECT_EQ(mem.get32(tx::kStatusIndex), c.index);
        EXPECT_EQ(mem.get32(tx::kStatusKey), c.key);
        EXPECT_EQ(mem.get32(tx::kStatusError), c.error);
        const auto asks = stubs.calls_to(kPending);
        ASSERT_EQ(asks.size(), c.pending_calls);
        for (const StubCall& a : asks) EXPECT_EQ(a.pr, 0x8c012700u);
        u32 loop_polls = 0;
        for (u32 pc : hooks.poll_pcs()) loop_polls += pc == 0x8c0126fa;
        EXPECT_EQ(loop_polls, c.pending_calls == 0 ? 0u : c.pending_calls - 1);
    }
}

TEST_F(TextureTransfer, ReadBack) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, offset, length, result;
        bool copies;
    };
    const Case cases[] = {
        {"by header", fn_8c0127ec, header(1), 32, 64, 1, true},
        {"by set entry", fn_8c01281c, 2, 6, 6, 1, true},
        {"no header", fn_8c0127ec, 0, 0, 64, u32(-1), false},
        {"nothing to copy", fn_8c0127ec, header(1), 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(1);
        fill_registers();
        ctx.r[4] = c.r4, ctx.r[5] = kBuffer, ctx.r[6] = c.offset, ctx.r[7] = c.length;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        const auto copies = stubs.calls_to(kCopy);
        ASSERT_EQ(copies.size(), c.copies ? 1u : 0u);
        if (c.copies) {
            EXPECT_EQ(copies[0].r[0], kBuffer);
            EXPECT_EQ(copies[0].r[1], 0xa4000000u + kVram + c.offset);
            EXPECT_EQ(copies[0].r[2], c.length);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
