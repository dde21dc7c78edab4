// The native actor initialisation and its reset routines: the values every work area gets, the
// fields each routine leaves alone, and the translated resets where they exist (the hit
// bookkeeping resets among them).

#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_13/cpu_work_area.h"
#include "port/native/actor_init/actor_init.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c350000;
constexpr u32 kSource = 0x8c360000;
constexpr u32 kSize = 0x608;

constexpr u32 descriptor(u32 side, u32 slot) { return side << 2 | slot << 4 | 0x100; }

class ActorInitTest : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(kSize, 0xa5));
        mem.put_bytes(kSource, std::vector<u8>(0x40, 0));
        for (u32 i = 0; i < 0x40; ++i) mem.put8(kSource + i, u8(0x10 + i));
        tavun::view::enter(mem);
    }
};

struct Field {
    u32 offset, size, value;
};

TEST_F(ActorInitTest, InitialisationResetsEveryWorkArea) {
    uni_8c07961e(descriptor(1, 1), 0x1234, kActor);
    const Field fields[] = {
        {0xdc, 4, descriptor(1, 1)}, {0xea, 2, 0x1234}, {0xec, 2, 0}, {0xf0, 2, 0xffff},
        {0xf2, 2, 0xffff}, {0xf4, 2, 0xffff}, {0xf6, 1, 0xff}, {0xf7, 1, 0}, {0xf8, 4, 0},
        {0x1fe, 2, 0}, {0x208, 4, 0}, {0x214, 4, 1}, {0x218, 4, 1}, {0x21c, 1, 0xff},
        {0x268, 4, 0}, {0x288, 2, 0xffff}, {0x298, 1, 26}, {0x299, 1, 0}, {0x28c, 2, 0},
        {0x3a4, 2, 0x20}, {0x39e, 1, 0}, {0x3b8, 2, 0xffff}, {0x3d6, 2, 0xffff}, {0x3e9, 1, 0},
        {0x438, 1, 3}, {0x47c, 4, 0}, {0x48c, 4, 0}, {0x4a0, 4, 0}, {0x4a6, 2, 0},
        {0x4ee, 2, 0}, {0x4f0, 1, 0}, {0x4f6, 2, 0}, {0x50c, 2, 0}, {0x57c, 1, 0xff},
        {0x57f, 1, 0}, {0x5a0, 4, 0xffffffff}, {0x5a8, 1, 0}, {0x5ac, 2, 0x00ff},
        {0x5d0, 2, 0x00ff}, {0x59c, 1, 0xa5 & 0x18}, {0x5e2, 2, 0}, {0x5fc, 2, 0}, {0x604, 4, 0},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        const u32 v = f.size == 1 ? mem.get8(kActor + f.offset)
                      : f.size == 2 ? mem.get16(kActor + f.offset)
                                    : mem.get32(kActor + f.offset);
        EXPECT_EQ(v, f.value);
    }
    for (u32 off = 0; off < 140; ++off) ASSERT_EQ(mem.get8(kActor + off), 0u) << off;
    for (u32 k = 0; k < 3; ++k) {
        const u32 block = kActor + 0x29c + 40 * k;
        EXPECT_EQ(mem.get8(block + 0x10), 1u);
        EXPECT_EQ(mem.get16(block + 0x08), 0xffffu);
        EXPECT_EQ(mem.get8(block + 0x18), 0u);
        EXPECT_EQ(mem.get8(block + 0x19), 0u);
        for (u32 b = 0x1a; b <= 0x1d; ++b) EXPECT_EQ(mem.get8(block + b), 0xffu);
    }
    EXPECT_EQ(mem.get8(kActor + 0x204), 0xa5u) << "the action category is not reset";
}

TEST_F(ActorInitTest, CellNumbersAndCellRecords) {
    EXPECT_EQ(uni_8c0cf0d8(descriptor(0, 0)), 2u);
    EXPECT_EQ(uni_8c0cf0d8(descriptor(1, 1)), 26u);
    EXPECT_EQ(uni_8c0cf0d8(descriptor(2, 3)), 56u);
    EXPECT_EQ(uni_8c0cf110(kActor, 7), 1u);
    EXPECT_EQ(mem.get8(kActor + 0x0c), 7u);
    EXPECT_EQ(mem.get8(kActor + 0x0f), 0xa5u);
}

TEST_F(ActorInitTest, DeferredWorkKeepsOnlyBitsThreeAndFour) {
    mem.put8(kActor + 0x59c, 0xff);
    uni_8c0c5fe0(kActor);
    EXPECT_EQ(mem.get8(kActor + 0x59c), 0x18u);
    for (u32 slot : {0x5acu, 0x5b8u, 0x5c4u, 0x5d0u}) EXPECT_EQ(mem.get16(kActor + slot), 0x00ffu);
    EXPECT_EQ(mem.get8(kActor + 0x5ae), 0xa5u) << "only the first word of each slot";
}

TEST_F(ActorInitTest, BlockCopyLeavesItsOwnFlagAndTheRecordTail) {
    uni_8c08daae(kActor, kSource);
    EXPECT_EQ(mem.get8(kActor + 0x10), 0xa5u);
    for (u32 b = 0x1d; b <= 0x25; ++b) EXPECT_EQ(mem.get8(kActor + b), 0xa5u) << b;
    EXPECT_EQ(mem.get32(kActor), mem.get32(kSource));
    EXPECT_EQ(mem.get8(kActor + 0x1c), mem.get8(kSource + 0x1c));
    EXPECT_EQ(mem.get16(kActor + 0x26), mem.get16(kSource + 0x26));
}

TEST_F(ActorInitTest, ResetsLeaveWhatTheTranslatedResetsLeave) {
    expect_same([] { return uni_8c08da18(kActor); }, fn_8c08da18, kActor, 0, 0, 0, 0, false);
    for (u32 n : {0u, 1u, 3u}) {
        SCOPED_TRACE(n);
        expect_same([n] { return uni_8c08d9c8(kActor + 0x29c, n); }, fn_8c08d9c8, kActor + 0x29c, n,
                    0, 0, 0, false);
    }
    expect_same([] { return uni_8c08daae(kActor, kSource); }, fn_8c08daae, kActor, kSource, 0, 0,
                0, false);
    expect_same([] { uni_8c095b80(kActor); return 0u; }, fn_8c095b80, kActor, 0, 0, 0, 0, false);
    mem.put_bytes(kActor, std::vector<u8>(kSize, 0x5a));
    expect_same([] { uni_8c095d36(kActor); return 0u; }, fn_8c095d36, kActor, 0, 0, 0, 0, false);
}

// The computer opponent's block reset makes its stores in its twin's order, with the same pcs.
TEST_F(ActorInitTest, OpponentBlockResetStoresInItsTwinsOrder) {
    expect_same([] { uni_8c0e23bc(kActor); return 0u; }, fn_8c0e23bc, kActor, 0, 0, 0, 0, false);
    mem.write_base = nullptr;  // every native store goes through the memory with its pc
    tavun::view::enter(mem);
    mem.put_bytes(kActor, std::vector<u8>(kSize, 0xa5));
    mem.clear_logs();
    uni_8c0e23bc(kActor);
    const std::vector<StoreRecord> native = mem.stores;
    mem.put_bytes(kActor, std::vector<u8>(kSize, 0xa5));
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c0e23bc, kActor));
    EXPECT_EQ(native, mem.stores);
    EXPECT_EQ(native.size(), 28u);
}

TEST_F(ActorInitTest, HitBookkeepingResetsLeaveWhatTheirTwinsLeave) {
    for (u8 fill : {u8(0xa5), u8(0x00), u8(0xff), u8(0x7f)}) {
        SCOPED_TRACE(fill);
        mem.put_bytes(kActor, std::vector<u8>(kSize, fill));
        expect_same([] { uni_8c0aae3e(kActor); return 0u; }, fn_8c0aae3e, kActor, 0, 0, 0, 0, false);
        mem.put_bytes(kActor, std::vector<u8>(kSize, fill));
        expect_same([] { uni_8c0aaeac(kActor); return 0u; }, fn_8c0aaeac, kActor, 0, 0, 0, 0, false);
    }
}

TEST_F(ActorInitTest, AccessorsReadZeroExtendedAndWriteTheirWidth) {
    uni_actor_init_write32(kActor, 0x80818283);
    uni_actor_init_write16(kActor + 4, 0x1fffe);
    uni_actor_init_write8(kActor + 6, 0x1ff);
    EXPECT_EQ(uni_actor_init_read8(kActor), 0x83u);
    EXPECT_EQ(uni_actor_init_read16(kActor + 4), 0xfffeu);
    EXPECT_EQ(uni_actor_init_read32(kActor + 4), 0xa5fffffeu);
}

}  // namespace
}  // namespace orvex::gen::test
