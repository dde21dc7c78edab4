// The frame decoder over a synthetic FrameRecord whose handler tables hold this program's own
// layer-effect handlers and channel operations: layers, boxes, operands, lists, flags, the
// probe's store pc, the frame layout and the end modes.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/frame_decoder.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000, kTask = 0x8c310000, kSection = 0x8c400000;
constexpr u32 kState = kActor + actor::kAnimationState;
constexpr u32 kRecord = 0x100;
constexpr u32 kDeferredReset = 0x8c0c5fcc, kBodyEntry = 0x8c0bd30e;

class FrameDecoder : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kDeferredReset);
        stubs.stub(kBodyEntry, returns(0));
        for (u32 i = 0; i < 16; ++i) {
            mem.put32(0x8c12a850 + 4 * i, 0x8c084e7c);  // layer effects: the no-op
            mem.put32(0x8c12a7e0 + 4 * i, 0x8c08394c);  // channels: the no-op
        }
        mem.put32(0x8c12a850 + 4 * 5, 0x8c085000);     // type 1, one operand
        mem.put32(0x8c12a7e0 + 4 * 3, 0x8c083a70);     // velocity, one operand
        mem.put32(0x8c12a7e0 + 4 * 4, 0x8c083afc);     // velocity and acceleration, two
        mem.put_words(0x8c12a7c0, {0x02047700, 0x00000506});  // default body entry
        mem.put8(animation::kA029Count, 0);
        mem.put8(animation::kEventCount, 0);
        put_record(0x00);
        mem.put32(kState + animation::kFrameOffset, kRecord);
        mem.put32(kState + animation::kLoopOffset, 0x40);
        mem.put16(kActor + actor::kFacing, 0x0002);
        mem.put32(kActor + actor::kActionFlags498, 0x4000);
    }
    void put_record(u8 mode) {
        const std::vector<u8> header = {6, u8(0x20 | mode), 0x88, 0x33, 0x44, 0x43, 0x66, 0xd5, 0x11, 0x3f, 0x10, 0x10};
        mem.put_bytes(kSection + kRecord, header);
        const std::vector<u16> body = {
            0xa7ff, 0x0001, 0x5923,            // layer 0: index 5, flip 2, image 0x123
            0x0010, 0x03ff, 0x0045,            // layer 1: index 0
            0xc034,                            // frame_ops: lists, channel ops 3 and 4
            0xffff, 0x80ff, 0x1020,            // box 0, form A
            0xffff, 0x0102, 0x0304,            // box 4, form B
            0x12ab,                            // layer 0's effect operand
            0x0002,                            // channel 1 operand
            0x0003, 0xffff,                    // channel 2 operands
            0xff80, 0xe029, 0x0102, 0x0031,    // two a029 commands
            0x0102, 0x8005, 0x0003, 0x0004,    // two events
        };
        for (u32 i = 0; i < body.size(); ++i) mem.put16(kSection + kRecord + 12 + 2 * i, body[i]);
    }
    bool decode(u32 flags = 0) {
        mem.put32(kState + animation::kStateFlags, flags);
        const u32 s = ctx.r[15];
        mem.put32(s, kActor + actor::kCollisionBoxes);
        mem.put32(s + 4, kTask);
        mem.put32(s + 8, kActor);
        ctx.r[4] = kState;
        ctx.r[5] = kSection;
        ctx.r[6] = kActor + actor::kSpriteLayers;
        ctx.r[7] = kActor;
        return run(fn_8c082d78);
    }
    u32 layer(u32 i) const { return kActor + actor::kSpriteLayers + 40 * i; }
    u32 box(u32 k) const { return kActor + actor::kCollisionBoxes + 10 * k; }
};

TEST_F(FrameDecoder, DecodesEveryPartOfTheRecord) {
    for (u32 i = 0; i < 40; ++i) mem.put8(layer(2) + i, 0x5a);
    const u32 s = ctx.r[15];
    ASSERT_TRUE(decode());
    EXPECT_EQ(ctx.r[0], 0u);
    // Frame: pr at sp + 0x48, r4..r7 at sp + 0x44 down to sp + 0x38.
    EXPECT_EQ(mem.get32(s - 0x4c + 0x44), kState);
    EXPECT_EQ(mem.get32(s - 0x4c + 0x40), kSection);
    EXPECT_EQ(mem.get32(s - 0x4c + 0x3c), kActor + actor::kSpriteLayers);
    EXPECT_EQ(mem.get32(s - 0x4c + 0x38), kActor);
    EXPECT_EQ(mem.get32(s - 0x4c + 0x34), kSection + kRecord + 62);  // the cursor at the end
    // Header.
    EXPECT_EQ(mem.get32(kState + animation::kFrameOffset), kRecord + 62);
    EXPECT_EQ(mem.get32(kState + animation::kLoopOffset), kRecord);  // loop point
    EXPECT_EQ(mem.get8(kState + animation::kFrameLength), 6);
    EXPECT_EQ(mem.get16(kState + animation::kFrameMode), 0x2000);
    EXPECT_EQ(mem.get16(kState + animation::kFrameOps), 0xc034);
    EXPECT_EQ(mem.get_bytes(kState + 0x16, 10),
              (std::vector<u8>{0x88, 0x33, 0x44, 0x43, 0x66, 0xd5, 0x11, 0x3f, 0x10, 0x10}));
    // Layers.
    EXPECT_EQ(mem.get8(layer(0) + 0x11), 1);
    EXPECT_EQ(mem.get8(layer(0) + 0x12), 0xa1);
    EXPECT_EQ(s16(mem.get16(layer(0) + 0x0c)), -1);
    EXPECT_EQ(s16(mem.get16(layer(0) + 0x0e)), -1);
    EXPECT_EQ(mem.get8(layer(0) + 0x15), 2);
    EXPECT_EQ(mem.get16(layer(0) + 0x08), 0x123);
    EXPECT_EQ(mem.get8(layer(0) + 0x18), 5);
    EXPECT_EQ(mem.get8(layer(0) + 0x19), 1);      // the type-1 handler ran on its operand
    EXPECT_EQ(mem.get8(layer(0) + 0x1a), 0x12);
    EXPECT_EQ(s16(mem.get16(layer(1) + 0x0e)), 1);
    EXPECT_EQ(mem.get8(layer(2) + 0x11), 0);      // not carried: only active changes
    EXPECT_EQ(mem.get16(layer(2) + 0x08), 0x5a5a);
    std::vector<u32> index_stores;
    for (const StoreRecord& r : mem.stores)
        if (r.pc == 0x8c083028) index_stores.push_back(r.address);
    EXPECT_EQ(index_stores, (std::vector<u32>{layer(0) + 0x18, layer(1) + 0x18}));
    // Boxes.
    EXPECT_EQ(s16(mem.get16(box(0))), -256);
    EXPECT_EQ(s16(mem.get16(box(0) + 2)), -2);
    EXPECT_EQ(mem.get_bytes(box(0) + 4, 6), (std::vector<u8>{127, 0x27, 63, 0x10, 0x20, 255}));
    EXPECT_EQ(mem.get_bytes(box(4) + 4, 6), (std::vector<u8>{255, 0x20, 255, 3, 4, 255}));
    EXPECT_EQ(mem.get16(box(4)), 2);
    EXPECT_EQ(mem.get16(box(4) + 2), 4);
    EXPECT_EQ(mem.get_bytes(box(6) + 4, 5), (std::vector<u8>{0x77, 0, 0, 5, 6}));
    EXPECT_EQ(mem.get16(box(6)), 4);
    EXPECT_EQ(mem.get16(box(6) + 2), 8);
    EXPECT_EQ(stubs.calls_to(kBodyEntry)[0].r[2], 0u);  // body_bits & 7
    // Channels.
    EXPECT_EQ(mem.get32(kActor + actor::kVelocityX), 0x200u);
    EXPECT_EQ(mem.get32(kActor + actor::kVelocityY), 0x300u);
    EXPECT_EQ(s32(mem.get32(kActor + actor::kAccelY)), -16);
    // Lists.
    ASSERT_EQ(mem.get8(animation::kA029Count), 2);
    EXPECT_EQ(mem.get32(animation::kA029Queue), kTask);
    EXPECT_EQ(mem.get32(animation::kA029Queue + 4), 0xe029u);
    EXPECT_EQ(s16(mem.get16(animation::kA029Queue + 8)), -2);
    EXPECT_EQ(s16(mem.get16(animation::kA029Queue + 10)), -510);
    EXPECT_EQ(s16(mem.get16(animation::kA029Queue + 12 + 8)), 4);
    EXPECT_EQ(s16(mem.get16(animation::kA029Queue + 12 + 10)), 8);
    ASSERT_EQ(mem.get8(animation::kEventCount), 2);
    EXPECT_EQ(mem.get32(animation::kEventQueue + 4), 0x80050102u);
    EXPECT_EQ(mem.get32(animation::kEventQueue + 12), 0x00040003u);
    EXPECT_EQ(stubs.calls_to(kDeferredReset)[0].r[0], kActor);
    // Flags.
    EXPECT_EQ(mem.get8(kActor + actor::kActiveBoxMask), 0xff);
    EXPECT_EQ(mem.get8(kActor + actor::kBoxBits3a1), 0x03);  // layer_bits bits 6-7 clear
    EXPECT_EQ(mem.get8(kActor + actor::kBoxState3a0), 0x44);
    EXPECT_EQ(mem.get8(kActor + actor::kBoxBits3a2), 0x05);
    EXPECT_EQ(mem.get16(kActor + actor::kBoxFlags3a4), 0x48);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x4000u);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags49c), 0xc00u);
    EXPECT_EQ(mem.get16(kActor + actor::kFacing), 0x0000);
}

TEST_F(FrameDecoder, HoldsStillPassOverTheOperands) {
    ASSERT_TRUE(decode(0x80 | 0x800));
    EXPECT_EQ(mem.get32(kState + animation::kFrameOffset), kRecord + 62);
    EXPECT_EQ(mem.get8(layer(0) + 0x18), 5);       // the index is written all the same
    EXPECT_EQ(mem.get8(layer(0) + 0x19), 0);       // but the handler stores nothing
    EXPECT_EQ(mem.get32(kActor + actor::kVelocityX), 0u);
    EXPECT_EQ(mem.get8(animation::kA029Count), 2);  // the lists are read correctly
    EXPECT_EQ(mem.get32(animation::kEventQueue + 12), 0x00040003u);
}

TEST_F(FrameDecoder, EndModes) {
    struct Case {
        u8 mode;
        u32 frame_offset, loop_offset;
    };
    // Every record here has the loop-point bit, so the loop offset is this record.
    for (const Case& c : {Case{0x80, kRecord, kRecord}, Case{0x40, kRecord, kRecord},
                          Case{0xc0, kRecord, kRecord}, Case{0x00, kRecord + 62, kRecord}}) {
        SCOPED_TRACE(int(c.mode));
        put_record(c.mode);
        mem.put32(kState + animation::kFrameOffset, kRecord);
        mem.put32(kState + animation::kLoopOffset, 0x40);
        ASSERT_TRUE(decode());
        EXPECT_EQ(mem.get32(kState + animation::kFrameOffset), c.frame_offset);
        EXPECT_EQ(mem.get32(kState + animation::kLoopOffset), c.loop_offset);
    }
}

TEST_F(FrameDecoder, FallingActionBitSetsBit17Once) {
    std::vector<u32> bit17;
    for (u8 action : {0x02, 0x02, 0x00, 0x00}) {
        mem.put32(kState + animation::kFrameOffset, kRecord);
        mem.put8(kSection + kRecord + 5, action);
        mem.put8(animation::kA029Count, 0);
        mem.put8(animation::kEventCount, 0);
        ASSERT_TRUE(decode());
        bit17.push_back((mem.get32(kActor + actor::kActionFlags49c) >> 17) & 1);
    }
    EXPECT_EQ(bit17, (std::vector<u32>{0, 0, 1, 0}));
}

}  // namespace
}  // namespace orvex::gen::test
