// One-shot requests, slot release, the pool walkers, the slot status and the driver image query.
#include <gtest/gtest.h>

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace dt = sound::data;

constexpr u32 kSubmit = 0x8c031eb0, kDefaults = 0x8c032d3c, kSlotFree = 0x8c03298c,
              kMidiRelease = 0x8c032af0, kStreamRelease = 0x8c032b94, kShotRelease = 0x8c01cc50;
constexpr u32 kArea = 0x8c14f0f0;
constexpr u32 kShot = kArea + 1120 + 9 * 112;  // slot number 9
constexpr u32 kRecord = 0x8c300000;

struct Sent {
    u32 opcode;
    std::vector<u32> bytes;  // +4 to +7
    bool operator==(const Sent&) const = default;
};

class SoundSlotRequests : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        set_field(kDataSlots, kArea);
        set_field(dt::kMirrorSosb + 8 * 4, 0x20000);  // bank 4
        set_field(dt::kMirrorSosb + 8 * 4 + 4, 0x1000);
        set_field(dt::kMirrorSosb + 8 * 2, 0);  // bank 2 not loaded
        set_field(dt::kMirrorSosb + 8 * 2 + 4, 0);
        mem.put8(kShot, 9);
        for (u32 a : {0x8c01c968u, 0x8c01cfa8u, 0x8c01cf44u, 0x8c0fc658u}) stubs.allow(a);
        stubs.stub(kDefaults, returns(0));
        arm_submit({0});
    }
    void arm_submit(std::vector<u32> codes) {
        sent.clear();
        std::vector<StubResult> results;
        for (u32 code : codes) {
            StubResult s;
            s.r0 = code;
            s.action = [this](sh4::Ctx& c, Memory& m) {
                Sent req{m.read32(c.r[4]), {}};
                for (u32 n = 4; n < 8; ++n) req.bytes.push_back(m.read8(c.r[4] + n));
                sent.push_back(req);
            };
            results.push_back(s);
        }
        stubs.script(kSubmit, results);
    }
    void start_case(u32 system = kSystem) {
        mem.put32(kSystemPointer, system);
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        for (u32 n = 4; n < 8; ++n)
            for (u32 block : {0x8c1329c0u, 0x8c1329d4u, 0x8c1329e8u, 0x8c1329fcu}) mem.put8(block + n, 0xee);
        stubs.calls.clear();
        fill_registers();
    }
    std::vector<Sent> sent;
};

TEST_F(SoundSlotRequests, Builders) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        u32 system;
        u32 slot, r5, r6, r7;
        u32 stop_mode;
        u32 submit_code;
        std::vector<Sent> sent;
        u32 code;
    };
    const Case cases[] = {
        {"start, value 31", fn_8c01ce54, 0x8c01ce54, kSystem, kShot, 4, 0x22, 31, 1, 0, {{17, {9, 4, 0x22, 248}}}, 0},
        {"start, value 32", fn_8c01ce54, 0x8c01ce54, kSystem, kShot, 4, 0x22, 32, 1, 0, {}, kErrBadValue},
        {"start, sound low byte negative", fn_8c01ce54, 0x8c01ce54, kSystem, kShot, 4, 0x1ff, 1, 1, 0, {}, kErrBadValue},
        {"start, bank not loaded", fn_8c01ce54, 0x8c01ce54, kSystem, kShot, 2, 1, 1, 1, 0, {}, dt::kErrAreaNotSet},
        {"start, bank 16", fn_8c01ce54, 0x8c01ce54, kSystem, kShot, 16, 1, 1, 1, 0, {}, dt::kErrBadIndex},
        {"start, null slot", fn_8c01ce54, 0x8c01ce54, kSystem, 0, 4, 1, 1, 1, 0, {}, kErrNullHandle},
        {"stop, fresh slot", fn_8c01cfa8, 0x8c01cfa8, kSystem, kShot, 0, 0, 0, 1, 0, {{18, {9, 0, 0xee, 0xee}}}, 0},
        {"stop, other mode", fn_8c01cfa8, 0x8c01cfa8, kSystem, kShot, 0, 0, 0, 7, 0, {{18, {9, 1, 0xee, 0xee}}}, 0},
        {"stop, library closed", fn_8c01cfa8, 0x8c01cfa8, 0, kShot, 0, 0, 0, 1, 0, {}, kErrNotOpen},
        {"27, -128", fn_8c01d114, 0x8c01d114, kSystem, kShot, u32(-128), 0, 0, 1, 0, {{27, {9, 0, 0xee, 0xee}}}, 0},
        {"27, 127", fn_8c01d114, 0x8c01d114, kSystem, kShot, 127, 0, 0, 1, 0, {{27, {9, 255, 0xee, 0xee}}}, 0},
        {"27, low byte only", fn_8c01d114, 0x8c01d114, kSystem, kShot, 0x180, 0, 0, 1, 0, {{27, {9, 0, 0xee, 0xee}}}, 0},
        {"27, ring full", fn_8c01d114, 0x8c01d114, kSystem, kShot, 1, 0, 0, 1, kErrRingFull, {{27, {9, 129, 0xee, 0xee}}}, kErrRingFull},
        {"reset", fn_8c01cf44, 0x8c01cf44, kSystem, kShot, 0, 0, 0, 1, 0, {{30, {9, 0xee, 0xee, 0xee}}}, 0},
        {"reset, ring full", fn_8c01cf44, 0x8c01cf44, kSystem, kShot, 0, 0, 0, 1, kErrRingFull, {{30, {9, 0xee, 0xee, 0xee}}}, kErrRingFull},
        {"reset, null slot", fn_8c01cf44, 0x8c01cf44, kSystem, 0, 0, 0, 0, 1, 0, {}, kErrNullHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm_submit({c.submit_code});
        start_case(c.system);
        mem.put32(kShot + 104, c.stop_mode);
        ctx.r[4] = c.slot;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        ctx.r[7] = c.r7;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(sent, c.sent);
        expect_reported(c.code ? c.self : 0, c.code);
        if (c.fn == fn_8c01cf44) {
            const std::vector<StubCall> defaults = stubs.calls_to(kDefaults);
            ASSERT_EQ(defaults.size(), c.code == 0 ? 1u : 0u);
            if (c.code == 0) EXPECT_EQ(defaults[0].r[0], kShot);
        }
    }
}

TEST_F(SoundSlotRequests, OneShotRelease) {
    struct Case {
        const char* name;
        u32 submit_code;
        u32 free_code;
        u32 code;
        bool defaults;
        u8 count_after;
    };
    const Case cases[] = {
        {"released", 0, 0, 0, true, 2},
        {"slot not in use", 0, kErrBadHandle, kErrBadHandle, true, 3},
        {"ring full: still freed", kErrRingFull, 0, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm_submit({c.submit_code});
        std::vector<u32> masks;
        stub_seeing_mask(kSlotFree, masks, c.free_code);
        start_case();
        mem.put8(kSystem + 56, 3);
        mem.put32(kShot + 104, 1);
        ctx.r[4] = kShot;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01cc50));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        EXPECT_EQ(masks, std::vector<u32>{15});
        std::vector<u32> opcodes;
        for (const Sent& s : sent) opcodes.push_back(s.opcode);
        EXPECT_EQ(opcodes, (std::vector<u32>{18, 30}));
        EXPECT_EQ(stubs.calls_to(kDefaults).size(), c.defaults ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kSlotFree).at(0).r[0], kShot);
        EXPECT_EQ(mem.get8(kSystem + 56), c.count_after);
        if (c.code) expect_reported(0x8c01cc50, c.code);
    }
}

TEST_F(SoundSlotRequests, PoolWalkersReleaseSlotsInUse) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        u32 pool, count, release;
        std::vector<u32> in_use;
        u32 failing;  // slot whose release fails with 0x0a000001 (count = none)
        std::vector<u32> released;
        u32 code;
    };
    const Case cases[] = {
        {"MIDI", fn_8c01cae0, 0x8c01cae0, 224, 8, kMidiRelease, {1, 7}, 8, {1, 7}, 0},
        {"PSTM", fn_8c01cb98, 0x8c01cb98, 0x2060, 16, kStreamRelease, {0, 15}, 16, {0, 15}, 0},
        {"SHOT", fn_8c01ccf4, 0x8c01ccf4, 1120, 64, kShotRelease, {3, 63}, 64, {3, 63}, 0},
        {"nothing in use", fn_8c01cae0, 0x8c01cae0, 224, 8, kMidiRelease, {}, 8, {}, 0},
        {"a failing release ends the walk", fn_8c01ccf4, 0x8c01ccf4, 1120, 64, kShotRelease, {3, 4, 5}, 4, {3, 4}, kErrRingFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 0; n < 0x2760; n += 4) mem.put32(kArea + n, 0);
        for (u32 n : c.in_use) mem.put32(kArea + c.pool + 112 * n + 108, 1);
        const u32 failing_slot = kArea + c.pool + 112 * c.failing;
        StubResult release;
        release.action = [failing_slot](sh4::Ctx& ctx, Memory&) {
            ctx.r[0] = ctx.r[4] == failing_slot ? kErrRingFull : 0;
        };
        stubs.stub(c.release, release);
        start_case();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        std::vector<u32> released;
        for (const StubCall& call : stubs.calls_to(c.release)) released.push_back(call.r[0]);
        std::vector<u32> expected;
        for (u32 n : c.released) expected.push_back(kArea + c.pool + 112 * n);
        EXPECT_EQ(released, expected);
        expect_reported(c.code ? c.self : 0, c.code);
    }
    start_case(0);
    ASSERT_TRUE(run(fn_8c01cb98));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    expect_reported(0x8c01cb98, kErrNotOpen);
}

TEST_F(SoundSlotRequests, StatusReadsEveryFieldInOrder) {
    const u32 readers[] = {0x8c032f7c, 0x8c033028, 0x8c033328, 0x8c03319c, 0x8c033224,
                           0x8c033114, 0x8c032ef4, 0x8c032ea0, 0x8c0332b0};
    const u32 fields[] = {20, 24, 2, 3, 6, 4, 5, 16, 12};
    for (u32 a : readers) stubs.stub(a, returns(0));
    struct Case {
        const char* name;
        u32 system, slot, record, code;
    };
    const Case cases[] = {
        {"read", kSystem, kShot, kRecord, 0},
        {"null record", kSystem, kShot, 0, kErrNullResult},
        {"null slot", kSystem, 0, kRecord, kErrNullHandle},
        {"library closed", 0, kShot, kRecord, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case(c.system);
        for (u32 n = 0; n < 28; n += 4) mem.put32(kRecord + n, 0xaaaaaaaa);
        ctx.r[4] = c.slot;
        ctx.r[5] = c.record;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01d02c));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        expect_reported(c.code ? 0x8c01d02c : 0, c.code);
        if (c.code == 0) {
            ASSERT_EQ(stubs.calls.size(), 9u);
            for (u32 n = 0; n < 9; ++n) {
                EXPECT_EQ(stubs.calls[n].target, readers[n]);
                EXPECT_EQ(stubs.calls[n].r[0], kShot);
                EXPECT_EQ(stubs.calls[n].r[1], kRecord + fields[n]);
            }
            EXPECT_EQ(mem.get16(kRecord), 0u);
            EXPECT_EQ(mem.get16(kRecord + 8), 0u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_EQ(mem.get32(kRecord), 0xaaaaaaaau);
        }
    }
}

TEST_F(SoundSlotRequests, DriverImageQuery) {
    constexpr u32 kAddress = 0x8c300100, kSize = 0x8c300104, kBytes = 0x8c300109;
    mem.put32(0x8c121c58, 0x6000);
    for (u32 n = 0; n < 4; ++n) mem.put8(0x8c118bd8 + 16 + n, u8(0xa0 + n));
    for (u32 system : {kSystem, 0u}) {
        SCOPED_TRACE(system);
        start_case(system);
        for (u32 n = 0; n < 16; n += 4) mem.put32(0x8c300100 + n, 0x11111111);
        ctx.r[4] = kAddress;
        ctx.r[5] = kSize;
        ctx.r[6] = kBytes;
        ASSERT_TRUE(run(fn_8c01d2f0));
        EXPECT_EQ(ctx.r[0], system ? 0 : kErrNotOpen);
        EXPECT_EQ(mem.get32(kAddress), system ? 0x8c118bd8 : 0x11111111);
        EXPECT_EQ(mem.get32(kSize), system ? 0x6000 : 0x11111111);
        for (u32 n = 0; n < 4; ++n) EXPECT_EQ(mem.get8(kBytes + n), system ? 0xa0 + n : 0x11);
        expect_reported(0, 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
