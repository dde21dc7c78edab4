// The native animation frame decoder over a synthetic animation (three section-10 blocks, all
// six boxes, position and value events), every guest call answered natively, against what the
// frame format gives and against the translated decoder; and its helper routines against theirs.

#include <stdexcept>
#include <string>

#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/frame_decoder.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "port/native/animation/decoder.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSection10 = 0x8c340000;
constexpr u32 kFrame = 0x40;  // offset of the frame from section 10
constexpr u32 kActor = 0x8c350000;
constexpr u32 kState = kActor + 0x268;
constexpr u32 kBlocks = kActor + 0x29c;
constexpr u32 kBoxes = kActor + 0x314;
constexpr u32 kExtras = 0x8c360000;
constexpr u32 kBodyData = 0x8c370000;
constexpr u32 kPositionCount = 0x8c217924;
constexpr u32 kValueCount = 0x8c217958;

// Header bytes 0-11: 5 ticks; loop mark; body entry 3 with bits 7 and 3; boxes 0-5; both
// extra blocks.
constexpr u8 kHeader[12] = {5, 0x20, 0x8b, 0x33, 0x44, 0x43, 0x66, 0xd5, 0x3f, 0x2a, 0xf0, 0x10};

class DecoderTest : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        prepare();
    }

    // The records, tables and frame every test starts from.
    void prepare() {
        mem.put_bytes(kActor, std::vector<u8>(0x600, 0xa5));
        // Operation tables: section-10 codes 2, 5, 9; channel codes 1 (reset) and 0 (no-op).
        mem.put32(0x8c12a850 + 4 * 2, 0x8c084f4a);
        mem.put32(0x8c12a850 + 4 * 5, 0x8c08506c);
        mem.put32(0x8c12a850 + 4 * 9, 0x8c085234);
        mem.put32(0x8c12a7e0 + 4 * 0, 0x8c08394c);
        mem.put32(0x8c12a7e0 + 4 * 1, 0x8c083966);
        // Body record table 0 of character 5 (data row 3), entry 3; and the default entry.
        mem.put16(kActor + 0xea, 5);
        mem.put8(0x8c35b058 + 5, 3);
        mem.put32(0x8c35b21c + 152 * 3, kBodyData);
        mem.put16(kBodyData + 6, 0x20);
        mem.put_bytes(kBodyData + 0x20 + 6 * 3, {0x00, 0x31, 0xfe, 0x03, 0x12, 0x34});
        mem.put_bytes(0x8c12a7c0, {0x00, 0x07, 0x01, 0x01, 0x02, 0x02});
        // Records with values the decoder must keep or change.
        mem.put32(kState + 0x00, kFrame);
        mem.put32(kState + 0x04, 0x10);
        mem.put32(kState + 0x08, 0);
        mem.put32(kActor + 0x498, 0x4000);
        mem.put8(kPositionCount, 0);
        mem.put8(kValueCount, 0);
        lay_out_frame();
    }

    // The frame at kFrame; answers its length in bytes.
    u32 lay_out_frame() {
        u32 at = kSection10 + kFrame;
        mem.put_bytes(at, std::vector<u8>(kHeader, kHeader + 12));
        at += 12;
        const u16 words[] = {
            0x0200, 0x01ff, 0x2155,  // block 0: x -512, y -511, code 2, frame word 0x155
            0xf5ff, 0x0200, 0x5c01,  // block 1: x 511, y 512, code 5 (2 operand bytes)
            0x0001, 0x0001, 0x9402,  // block 2: code 9 (4 operand bytes)
            0xc010,                  // control: both event kinds, channel codes 1 and 0
            0x8143, 0xfe02, 0x1020,  // box 0: H1 bit 15, bits 6-7
            0x0a3f, 0x0101, 0x0304,  // box 1
            0x7fff, 0x7f80, 0xffff,  // box 2
            0x0000, 0x0000, 0x0000,  // box 3
            0x9988, 0x0203, 0x0506,  // box 4 (whole bytes)
            0x1122, 0x8001, 0x0708,  // box 5
            0x00c7,                  // block 1's operand (kind 2, width 2): byte 0xc7
            0x00d8, 0xbeef,          // block 2's operands (kind 2, width 4)
            0x80ff, 0xe000,          // position event, another follows
            0x0102, 0x0000,          // position event, the last
            0x1111, 0x8001,          // value event, another follows
            0x2222, 0x0002,          // value event, the last
        };
        for (u16 w : words) {
            mem.put16(at, w);
            at += 2;
        }
        return at - (kSection10 + kFrame);
    }

    static u32 answer(void*, u32 target, u32, u32 x1, u32 x2, u32 x3, u32 x4) {
        u32 result = 0;
        if (!uni_animation_invoke_known(target, x1, x2, x3, x4, &result))
            throw std::logic_error("a guest call native code does not answer");
        return result;
    }
    u32 decode() {
        const UniAnimationCalls calls{answer, nullptr};
        return uni_decode_animation(kState, kSection10, kBlocks, kActor, kBoxes, kExtras, kActor,
                                    &calls);
    }
};

TEST_F(DecoderTest, DecodesEveryFieldOfTheFrameNatively) {
    const u32 length = 12 + 18 + 2 + 36 + 2 + 4 + 8 + 8;
    tavun::view::enter(mem);
    EXPECT_EQ(decode(), 0u);
    EXPECT_EQ(mem.get32(kState + 0x00), kFrame + length) << "the next frame follows";
    EXPECT_EQ(mem.get32(kState + 0x04), kFrame) << "bit 5 of byte 1 marks the loop point";
    EXPECT_EQ(mem.get16(kState + 0x0e), 0x2000u);
    EXPECT_EQ(mem.get16(kState + 0x10), 0xc010u);
    EXPECT_EQ(mem.get8(kState + 0x15), 5u);
    for (u32 n = 2; n < 12; ++n) EXPECT_EQ(mem.get8(kState + 0x14 + n), kHeader[n]) << n;
    // Blocks.
    EXPECT_EQ(s16(mem.get16(kBlocks + 0x0c)), -512);
    EXPECT_EQ(s16(mem.get16(kBlocks + 0x0e)), -511);
    EXPECT_EQ(mem.get16(kBlocks + 0x08), 0x155u);
    EXPECT_EQ(mem.get8(kBlocks + 0x18), 2u);
    EXPECT_EQ(s16(mem.get16(kBlocks + 0x28 + 0x0c)), 511);
    EXPECT_EQ(s16(mem.get16(kBlocks + 0x28 + 0x0e)), 512);
    EXPECT_EQ(mem.get8(kBlocks + 0x28 + 0x12), 0xf1u);
    EXPECT_EQ(mem.get8(kBlocks + 0x28 + 0x15), 3u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get8(kBlocks + 0x28 * k + 0x11), 1u);
    // Their section-10 operations ran with flag 1.
    EXPECT_EQ(mem.get8(kBlocks + 0x18 + 1), 2u);
    EXPECT_EQ(mem.get8(kBlocks + 0x28 + 0x18 + 2), 0xc7u);
    EXPECT_EQ(mem.get16(kBlocks + 0x50 + 0x18 + 6), 0xbeefu);
    // Boxes: 0 from the packed first word, 4 from whole bytes, body box from entry 3.
    EXPECT_EQ(s16(mem.get16(kBoxes + 0)), -4);
    EXPECT_EQ(s16(mem.get16(kBoxes + 2)), 4);
    EXPECT_EQ(mem.get8(kBoxes + 4), 0x01u);
    EXPECT_EQ(mem.get8(kBoxes + 5), 0x04u | 0x01u | 0x20u) << "bit 15, bits 6-7, box flag";
    EXPECT_EQ(mem.get8(kBoxes + 6), 0x03u);
    EXPECT_EQ(mem.get8(kBoxes + 9), 0xffu);
    EXPECT_EQ(mem.get8(kBoxes + 0x28 + 4), 0x99u);
    EXPECT_EQ(mem.get8(kBoxes + 0x28 + 6), 0x88u);
    EXPECT_EQ(mem.get8(kBoxes + 0x28 + 5), 0x20u);
    EXPECT_EQ(mem.get8(kBoxes + 0x3c + 4), 0x31u);
    EXPECT_EQ(s16(mem.get16(kBoxes + 0x3c + 0)), 6);
    EXPECT_EQ(s16(mem.get16(kBoxes + 0x3c + 2)), -4);
    EXPECT_EQ(mem.get8(kBoxes + 0x3c + 7), 0x34u);
    EXPECT_EQ(mem.get8(kBoxes + 0x3c + 5), 0xa5u) << "left alone";
    // Channel 1 reset on the actor (selector 1), channel 2 untouched by the no-op.
    EXPECT_EQ(mem.get32(kActor + 0x18), 0u);
    EXPECT_EQ(mem.get8(kActor + 0x30), 1u);
    EXPECT_EQ(mem.get32(kActor + 0x1c), 0xa5a5a5a5u);
    // Events.
    ASSERT_EQ(mem.get8(kPositionCount), 2u);
    EXPECT_EQ(mem.get32(0x8c217928), kExtras);
    EXPECT_EQ(mem.get32(0x8c217928 + 4), 0xe000u);
    EXPECT_EQ(s16(mem.get16(0x8c217928 + 8)), -510);
    EXPECT_EQ(s16(mem.get16(0x8c217928 + 10)), -2);
    ASSERT_EQ(mem.get8(kValueCount), 2u);
    EXPECT_EQ(mem.get32(0x8c21795c + 4), 0x80011111u);
    EXPECT_EQ(mem.get32(0x8c21795c + 12), 0x00022222u);
    // Deferred queue, box state, action flags, facing.
    EXPECT_EQ(mem.get8(kActor + 0x5a8), 0u);
    EXPECT_EQ(mem.get32(kActor + 0x5a0), 0xffffffffu);
    EXPECT_EQ(mem.get8(kBoxes + 0x8a), (0x2au & 0x3f) | (0xd5u & 0xc0));
    EXPECT_EQ(mem.get8(kBoxes + 0x8d), (0xd5u >> 6) | ((0xf0u >> 4) & 0x0c));
    EXPECT_EQ(mem.get8(kBoxes + 0x8c), 0x44u);
    EXPECT_EQ(mem.get8(kBoxes + 0x8e), 0x05u);
    EXPECT_EQ(mem.get16(kBoxes + 0x90), (0xa5a5u & ~0x48u) | 0x08 | 0x40);
    EXPECT_EQ(mem.get32(kActor + 0x498), 0x4000u);
    EXPECT_EQ(mem.get32(kActor + 0x49c) & 0x20c00, 0x00c00u) << "bit 17 cleared: byte 5 bit 1 set";
    EXPECT_EQ(mem.get8(kActor + 0x8c), 0xa5u ^ 2);
}

TEST_F(DecoderTest, FlowBitsChooseTheNextFrame) {
    struct Case {
        u8 byte1;
        u32 offset, loop;
    };
    const u32 next = kFrame + 12 + 18 + 2 + 36 + 2 + 4 + 8 + 8;
    for (const Case& c : {Case{0x80, kFrame, kFrame}, Case{0x40, 0x10, 0x10},
                          Case{0x20, next, kFrame}, Case{0xa0, kFrame, kFrame}}) {
        SCOPED_TRACE(int(c.byte1));
        mem.put32(kState + 0x00, kFrame);
        mem.put32(kState + 0x04, 0x10);
        mem.put8(kPositionCount, 0);
        mem.put8(kValueCount, 0);
        mem.put8(kSection10 + kFrame + 1, c.byte1);
        tavun::view::enter(mem);
        decode();
        EXPECT_EQ(mem.get32(kState + 0x00), c.offset);
        EXPECT_EQ(mem.get32(kState + 0x04), c.loop);
    }
}

TEST_F(DecoderTest, MutedOperationsOnlyAdvanceAndAZeroBodyRecordUsesTheDefault) {
    mem.put32(kState + 0x08, 0x980);  // both mutes
    mem.put16(kBodyData + 6, 0xffff);  // no body table
    tavun::view::enter(mem);
    decode();
    EXPECT_EQ(mem.get8(kBlocks + 0x28 + 0x18 + 2), 0xa5u) << "flag 0 writes nothing";
    EXPECT_EQ(mem.get8(kActor + 0x30), 0xa5u) << "selector 0 writes nothing";
    EXPECT_EQ(mem.get32(kState + 0x00), kFrame + 12 + 18 + 2 + 36 + 2 + 4 + 8 + 8);
    EXPECT_EQ(mem.get8(kBoxes + 0x3c + 4), 0x07u);
}

TEST_F(DecoderTest, EventQueuesRefuseAFifthEntry) {
    tavun::view::enter(mem);
    mem.put8(kPositionCount, 4);
    mem.put8(kValueCount, 4);
    mem.put32(0x8c21795c + 32, 0x12345678);
    EXPECT_EQ(uni_queue_extended_position(1, 2, 3, 4), 0u);
    EXPECT_EQ(uni_queue_extended_value(1, 2), 0u);
    EXPECT_EQ(mem.get8(kPositionCount), 4u);
    EXPECT_EQ(mem.get8(kValueCount), 4u);
    EXPECT_EQ(mem.get32(0x8c21795c + 32), 0x12345678u) << "nothing written past the queue";
    u32 result = 0xdead;
    EXPECT_EQ(uni_animation_invoke_known(0x8c083a70, 0, 0, 0, 0, &result), 0);
    EXPECT_EQ(result, 0xdeadu);
}

// The translated decoder with its untranslated callees answered by the native routines.
TEST_F(DecoderTest, LeavesWhatTheTranslatedDecoderLeaves) {
    StubResult reset;
    reset.action = [](sh4::Ctx& c, Memory& m) {
        tavun::view::enter(m);
        c.r[0] = uni_reset_collision_work(c.r[4]);
    };
    StubResult body;
    body.action = [](sh4::Ctx& c, Memory& m) {
        tavun::view::enter(m);
        c.r[0] = uni_resolve_body_record(c.r[4], c.r[5], c.r[6]);
    };
    stubs.stub(0x8c0c5fcc, reset);
    stubs.stub(0x8c0bd30e, body);
    for (u32 flags : {0u, 0x180u, 0x800u}) {
        SCOPED_TRACE(flags);
        prepare();
        mem.put32(kState + 0x08, flags);
        mem.put8(kPositionCount, 1);
        mem.put8(kValueCount, 3);
        mem.put32(ctx.r[15] + 4, kExtras);
        mem.put32(ctx.r[15] + 8, kActor);
        expect_same([&] { return decode(); }, fn_8c082d78, kState, kSection10, kBlocks, kActor,
                    kBoxes);
    }
}

TEST_F(DecoderTest, HelpersLeaveWhatTheirTwinsLeave) {
    constexpr u32 kRecord = 0x8c380000;
    mem.put_bytes(kRecord, std::vector<u8>(0x100, 0x5a));
    expect_same([] { return uni_8c082330(kRecord); }, fn_8c082330, kRecord, 0, 0, 0, 0, false);
    expect_same([] { return uni_8c0823c0(kRecord); }, fn_8c0823c0, kRecord, 0, 0, 0, 0, false);
    expect_same([] { return uni_8c08408c(kRecord); }, fn_8c08408c, kRecord);
    expect_same([] { return uni_8c0849a0(kRecord); }, fn_8c0849a0, kRecord, 0, 0, 0, 0, false);
    for (u16 count : {u16(0), u16(1), u16(2), u16(0xffff)}) {
        SCOPED_TRACE(count);
        mem.put16(kRecord, count);
        mem.put16(kRecord + 2, 0x8001);
        mem.put16(kRecord + 4, 0x7ffe);
        expect_same([] { return uni_8c084a34(kRecord); }, fn_8c084a34, kRecord);
    }
    for (u8 count : {u8(0), u8(3), u8(4)}) {
        SCOPED_TRACE(int(count));
        mem.put8(kPositionCount, count);
        mem.put8(kValueCount, count);
        expect_same([] { return uni_queue_extended_position(1, 2, 0xfffe, 4); }, fn_8c082408, 1, 2,
                    0xfffe, 4);
        expect_same([] { return uni_queue_extended_value(5, 6); }, fn_8c082528, 5, 6);
    }
}

}  // namespace
}  // namespace orvex::gen::test
