// Sound data slots: allocation by kind, free, the music release and the parameter reset.
#include <gtest/gtest.h>

#include "gen/records/sound_data_slot.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace ds = sound::data_slot;

constexpr u32 kOut = 0x8c300000;
constexpr u32 kValidate = 0x8c04bea8, kMusicStop = 0x8c04c2a4, kMusicReset = 0x8c04c13c;

u32 slot_at(u32 table, u32 n) { return kDataSlotArea + table + ds::kSlotSize * n; }

class SoundSlots : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kDataSlots, kDataSlotArea);
        set_field(kErrorCallback, 0);
        for (u32 i = 0; i < ds::kSlotCount * ds::kSlotSize; i += 4) mem.put32(kDataSlotArea + i, 0xffffffff);
        // The slot validation: 0x07000103 for 0, 0x07000102 for -1 or not in use.
        StubResult validate;
        validate.action = [](sh4::Ctx& c, Memory& m) {
            c.r[0] = c.r[4] == 0 ? kErrNullHandle
                     : c.r[4] == 0xffffffff || m.read32(c.r[4] + ds::kInUse) != 1 ? kErrBadHandle
                                                                                  : 0;
        };
        stubs.stub(kValidate, validate);
        stubs.allow(0x8c03298c);
        stubs.allow(0x8c0fc4f4);
    }
    void allocate(u32 kind) {
        ctx.r[4] = kOut;
        ctx.r[5] = kind;
        ASSERT_TRUE(run(fn_8c0329c8));
    }
};

TEST_F(SoundSlots, AllocationTakesTheFirstFreeSlotOfItsKind) {
    struct Case {
        const char* name;
        u32 kind;
        u32 table, count;
    };
    const Case cases[] = {
        {"MIDI", ds::kKindMidi, ds::kMidiSlots, ds::kMidiCount},
        {"SHOT", ds::kKindShot, ds::kShotSlots, ds::kShotCount},
        {"PSTM", ds::kKindStream, ds::kStreamSlots, ds::kStreamCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 0; n < c.count; ++n) {
            mem.put32(slot_at(c.table, n) + 16, 0x16);
            mem.put32(slot_at(c.table, n) + 48, 0x48);
            mem.put32(slot_at(c.table, n) + 80, 0x80);
            mem.put32(slot_at(c.table, n) + ds::kKind, c.kind);
        }
        mem.put32(slot_at(c.table, 0) + ds::kInUse, 0);  // 0 and 0xffffffff both count as free
        for (u32 n = 0; n < c.count; ++n) {
            mem.clear_logs();
            allocate(c.kind);
            ASSERT_EQ(ctx.r[0], 0u);
            const u32 slot = slot_at(c.table, n);
            ASSERT_EQ(mem.get32(kOut), slot);
            const std::vector<StoreRecord> stores = data_stores();
            ASSERT_EQ(stores.size(), 24u);
            EXPECT_EQ(stores.front(), (StoreRecord{slot + ds::kInUse, 4, 1, 0x8c0329c8}));
            EXPECT_EQ(stores[22], (StoreRecord{slot + ds::kMode, 4, 1, 0x8c0329c8}));
            EXPECT_EQ(stores.back(), (StoreRecord{kOut, 4, slot, 0x8c0329c8}));
            for (u32 off = 4; off < 100; off += 4) {
                const u32 kept = off == 16 ? 0x16 : off == 48 ? 0x48 : off == 80 ? 0x80 : 0;
                EXPECT_EQ(mem.get32(slot + off), kept) << off;
            }
            EXPECT_EQ(mem.get32(slot + ds::kKind), c.kind);
        }
        allocate(c.kind);
        EXPECT_EQ(ctx.r[0], kErrNoFreeEntry);
        EXPECT_EQ(mem.get32(kOut), 0u);
        expect_reported(0x8c0329c8, kErrNoFreeEntry);
        // A freed slot is found again.
        ctx.r[4] = slot_at(c.table, 3 % c.count);
        ASSERT_TRUE(run(fn_8c03298c));
        EXPECT_EQ(ctx.r[0], 0u);
        allocate(c.kind);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kOut), slot_at(c.table, 3 % c.count));
    }
}

TEST_F(SoundSlots, AllocationOfAnotherKind) {
    mem.put32(kOut, 0x1234);
    mem.clear_logs();
    allocate(ds::kKindGlobal);
    EXPECT_EQ(ctx.r[0], kErrBadKind);
    EXPECT_EQ(mem.get32(kOut), 0x1234u);
    expect_reported(0x8c0329c8, kErrBadKind);
    EXPECT_EQ(data_stores().size(), 2u);
}

TEST_F(SoundSlots, Free) {
    const u32 slot = slot_at(ds::kShotSlots, 2);
    mem.put32(slot + ds::kInUse, 1);
    struct Case {
        const char* name;
        u32 slot;
        u32 code;
    };
    const Case cases[] = {
        {"allocated", slot, 0},
        {"twice", slot, kErrBadHandle},
        {"-1", 0xffffffff, kErrBadHandle},
        {"null", 0, kErrNullHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kLastErrorFunction, 0);
        ctx.r[4] = c.slot;
        ASSERT_TRUE(run(fn_8c03298c));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(slot + ds::kInUse), 0u);
        EXPECT_EQ(mem.get32(kLastErrorFunction), c.code ? 0x8c03298cu : 0u);
    }
}

TEST_F(SoundSlots, MusicRelease) {
    const u32 slot = slot_at(ds::kMidiSlots, 1);
    struct Case {
        const char* name;
        bool open;
        u32 slot;
        u32 stop, reset;
        u32 code;
        std::vector<u32> calls;
        u32 in_use_after;
    };
    const Case cases[] = {
        {"released", true, slot, 0, 0, 0, {kMusicStop, kMusicReset, kValidate}, 0},
        {"ring full", true, slot, kErrRingFull, 0, kErrRingFull, {kMusicStop}, 1},
        {"reset refused", true, slot, 0, kErrRingFull, kErrRingFull, {kMusicStop, kMusicReset}, 1},
        {"null slot", true, 0, 0, 0, kErrNullHandle, {}, 1},
        {"library closed", false, slot, 0, 0, kErrNotOpen, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_library();
        if (!c.open) mem.put32(kSystemPointer, 0);
        mem.put32(slot + ds::kInUse, 1);
        std::vector<u32> masks;
        stub_seeing_mask(kMusicStop, masks, c.stop);
        stub_seeing_mask(kMusicReset, masks, c.reset);
        stubs.calls.clear();
        mem.put32(kLastErrorFunction, 0);
        ctx.r[4] = c.slot;
        ASSERT_TRUE(run(fn_8c032af0));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(call_targets(), c.calls);
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.r[0], slot);
        for (u32 m : masks) EXPECT_EQ(m, 15u);
        EXPECT_EQ(mem.get32(slot + ds::kInUse), c.in_use_after);
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        EXPECT_EQ(mem.get32(kLastErrorFunction), c.code ? 0x8c032af0u : 0u);
    }
}

TEST_F(SoundSlots, ParameterReset) {
    const u32 slot = slot_at(ds::kShotSlots, 0);
    for (u32 k = 0; k < 8; ++k) mem.put32(ds::kDefaultParameters + 4 * k, 0x100 + k);
    ctx.r[4] = slot;
    ASSERT_TRUE(run(fn_8c032d3c));
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 block : {ds::kTarget, ds::kValue, ds::kStep})
        for (u32 k = 0; k < 8; ++k) EXPECT_EQ(mem.get32(slot + block + 4 * k), 0x100 + k);
    EXPECT_EQ(mem.get32(slot + ds::kKind), 0xffffffffu);
    for (auto [open, handle, code] : {std::tuple{true, 0u, kErrNullHandle}, std::tuple{false, slot, kErrNotOpen}}) {
        mem.put32(kSystemPointer, open ? kSystem : 0);
        ctx.r[4] = handle;
        ASSERT_TRUE(run(fn_8c032d3c));
        EXPECT_EQ(ctx.r[0], code);
        expect_reported(0x8c032d3c, code);
    }
}

}  // namespace
}  // namespace orvex::gen::test
