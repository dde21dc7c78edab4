// One-shot parameter requests 21 and 22 and the driver slot table readers, over a stand-in of
// sound RAM behind the sound-RAM readers.
#include <gtest/gtest.h>

#include "gen/records/sound_data_slot.h"
#include "gen/tavun_part_02/sound_driver_tables.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace ds = sound::data_slot;

constexpr u32 kSlot = kDataSlotArea + ds::kShotSlots + 5 * ds::kSlotSize;  // one-shot slot 5
constexpr u32 kTableOffset = 0x8000;
constexpr u32 kEntry = kTableOffset + 0x200 + 64 * 5;
constexpr u32 kOut = 0x8c300000;
constexpr u32 kSubmit = 0x8c031eb0;

class SoundDriverTables : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        stub_sound_ram();
        set_field(kDriverTableOffset, kTableOffset);
        set_field(kErrorCallback, 0);
        mem.put8(kSlot + ds::kIndex, 5);
        // The byte and halfword readers of the library, over the same stand-in.
        StubResult byte;
        byte.r0 = 0;
        byte.action = [this](sh4::Ctx& c, Memory& m) { m.write8(c.r[5], aica.at(c.r[4])); };
        stubs.stub(0x8c04bd90, byte);
        StubResult half;
        half.r0 = 0;
        half.action = [this](sh4::Ctx& c, Memory& m) {
            m.write16(c.r[5], u16(aica.at(c.r[4]) | aica.at(c.r[4] + 1) << 8));
        };
        stubs.stub(0x8c04bdcc, half);
        StubResult submit;
        submit.action = [this](sh4::Ctx& c, Memory& m) {
            queued.push_back({m.read32(c.r[4]), m.read8(c.r[4] + 4), m.read8(c.r[4] + 5)});
            c.r[0] = submit_result;
        };
        stubs.stub(kSubmit, submit);
    }
    struct Queued {
        u32 code;
        u8 index, value;
        bool operator==(const Queued&) const = default;
    };
    std::vector<Queued> queued;
    u32 submit_result = 0;
};

TEST_F(SoundDriverTables, SendersCarryTheValuePlus128) {
    struct Case {
        GuestFn fn;
        u32 request;
        u32 block;
        u32 value;
        u8 sent;
    };
    const Case cases[] = {
        {fn_8c032e28, 21, 0x8c13e018, u32(-1), 127}, {fn_8c032e28, 21, 0x8c13e018, 127, 255},
        {fn_8c032e28, 21, 0x8c13e018, u32(-128), 0}, {fn_8c032e28, 21, 0x8c13e018, 0x1ff, 127},
        {fn_8c032db0, 22, 0x8c13e004, 0, 128},      {fn_8c032db0, 22, 0x8c13e004, 5, 133},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        queued.clear();
        mem.put8(c.block + 6, 0x66);
        fill_registers();
        ctx.r[4] = kSlot;
        ctx.r[5] = c.value;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(queued, (std::vector<Queued>{{c.request, 5, c.sent}}));
        EXPECT_EQ(stubs.calls_to(kSubmit).back().r[0], c.block);
        EXPECT_EQ(mem.get8(c.block + 6), 0x66);
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(SoundDriverTables, SenderFailures) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        bool open;
        u32 slot;
        u32 submit;
        u32 code;
    };
    const Case cases[] = {
        {"ring full", fn_8c032e28, 0x8c032e28, true, kSlot, kErrRingFull, kErrRingFull},
        {"null slot", fn_8c032db0, 0x8c032db0, true, 0, 0, kErrNullHandle},
        {"closed", fn_8c032db0, 0x8c032db0, false, kSlot, 0, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        submit_result = c.submit;
        queued.clear();
        ctx.r[4] = c.slot;
        ctx.r[5] = 1;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(c.self, c.code);
        EXPECT_EQ(queued.size(), c.submit ? 1u : 0u);
    }
}

TEST_F(SoundDriverTables, ParameterBytesLoseTheirBias) {
    struct Case {
        GuestFn fn;
        u32 field;
    };
    const Case readers[] = {{fn_8c032ef4, 12}, {fn_8c033114, 10}, {fn_8c03319c, 7}, {fn_8c033328, 5}};
    for (const Case& c : readers) {
        for (auto [driver, stored] : {std::pair<u8, u8>{0, 0x80}, {255, 127}, {128, 0}}) {
            SCOPED_TRACE(c.field);
            aica[kEntry + c.field] = driver;
            mem.put32(kOut, 0x55555555);
            ctx.r[4] = kSlot;
            ctx.r[5] = kOut;
            ASSERT_TRUE(run(c.fn));
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(mem.get32(kOut), 0x55555500u | stored);
        }
    }
}

TEST_F(SoundDriverTables, WordAndHalfwordReaders) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 field;
        u32 driver;
        u32 stored;
    };
    const Case cases[] = {
        {"+16 of 0x8000", fn_8c033224, 16, 0x8000, 0x55550000},
        {"+16 of 0x7fff", fn_8c033224, 16, 0x7fff, 0x5555ffff},
        {"+16 of 0x9234", fn_8c033224, 16, 0x9234, 0x55551234},
        {"+32", fn_8c0332b0, 32, 0xcafef00d, 0xcafef00d},
        {"+2", fn_8c032f7c, 2, 0xbeef, 0xbeef},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 4; ++i) aica[kEntry + (c.field & ~3u) + i] = 0;
        if (c.field == 2) {
            aica[kEntry + 2] = u8(c.driver);
            aica[kEntry + 3] = u8(c.driver >> 8);
        } else {
            set_aica_word(kEntry + c.field, c.driver);
        }
        mem.put32(kOut, 0x55555555);
        ctx.r[4] = kSlot;
        ctx.r[5] = kOut;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kOut), c.stored);
    }
}

TEST_F(SoundDriverTables, FlagsTakeBitsTwoToFiveFromTheRamps) {
    struct Case {
        const char* name;
        u8 driver;
        std::vector<u32> ramping;  // step offsets set non-zero
        u32 stored;
    };
    const Case cases[] = {
        {"no ramps", 0xff, {}, 0xc3},
        {"parameter 6", 0xff, {92}, 0xe3},
        {"parameter 0", 0x00, {68}, 0x04},
        {"parameter 1", 0x00, {72}, 0x10},
        {"parameter 7", 0x00, {96}, 0x08},
        {"all", 0x01, {68, 72, 92, 96}, 0x3d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aica[kEntry] = c.driver;
        for (u32 off : {68u, 72u, 92u, 96u}) mem.put32(kSlot + off, 0);
        for (u32 off : c.ramping) mem.put32(kSlot + off, 0x100);
        ctx.r[4] = kSlot;
        ctx.r[5] = kOut;
        ASSERT_TRUE(run(fn_8c033028));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kOut), c.stored);
    }
}

TEST_F(SoundDriverTables, ZeroReader) {
    mem.put32(kOut, 0x55555555);
    ctx.r[4] = kSlot;
    ctx.r[5] = kOut;
    ASSERT_TRUE(run(fn_8c032ea0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kOut), 0u);
    mem.clear_logs();
    ctx.r[4] = kSlot;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c032ea0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(data_stores().empty());
}

TEST_F(SoundDriverTables, ReaderRefusals) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        bool open;
        u32 slot, out;
        u32 code;
    };
    const Case cases[] = {
        {"closed", fn_8c032ef4, 0x8c032ef4, false, kSlot, kOut, kErrNotOpen},
        {"null slot", fn_8c033224, 0x8c033224, true, 0, kOut, kErrNullHandle},
        {"null destination", fn_8c033114, 0x8c033114, true, kSlot, 0, kErrNullResult},
        {"+5 with a null destination", fn_8c033328, 0x8c033328, true, kSlot, 0, kErrNullResult},
        {"+32 with a null destination", fn_8c0332b0, 0x8c0332b0, true, kSlot, 0, kErrNullResult},
        {"flags, null destination", fn_8c033028, 0x8c033028, true, kSlot, 0, kErrNullResult},
        {"+2, slot -1", fn_8c032f7c, 0x8c032f7c, true, 0xffffffff, kOut, kErrBadHandle},
        {"+2, destination -1", fn_8c032f7c, 0x8c032f7c, true, kSlot, 0xffffffff, kErrBadSecond},
        {"zero reader, null slot", fn_8c032ea0, 0x8c032ea0, true, 0, kOut, kErrNullHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        mem.put32(kOut, 0x55555555);
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.slot;
        ctx.r[5] = c.out;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(c.self, c.code);
        EXPECT_EQ(mem.get32(kOut), 0x55555555u);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
    }
}

}  // namespace
}  // namespace orvex::gen::test
