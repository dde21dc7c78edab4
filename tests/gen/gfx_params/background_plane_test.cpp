// Background plane dispatchers: header copy with packed colours (the unsigned conversion of
// each channel), the converter of the vertex type, and the dirty bit set after it returns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gen/records/frame_scheduler.h"
#include "gen/tavun_part_01/background_plane.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace fs = frame_scheduler;

constexpr u32 kHeaderCopy = 0x8c13dbd4;
constexpr u32 kFace = kHeaderCopy + 16, kFaceOffset = kHeaderCopy + 20;
constexpr u32 kTable = 0x8c118578;
constexpr u32 kConverter = 0x8c0aa000;  // a stub converter every table entry points at
constexpr u32 kDirty = fs::kParamsBlock + fs::kDirty;
constexpr u32 kRecord = 0x8c200000;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class BackgroundPlane : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < 17; ++n) mem.put32(kTable + 4 * n, kConverter + 4 * n);
        for (u32 n = 0; n < 17; ++n) stubs.stub(kConverter + 4 * n, returns(n == 5 ? 7 : 0));
        mem.put_float(0x8c02a368, 255.0f);
        mem.put_float(0x8c02a5f0, 255.0f);
        mem.put32(kDirty, 0x6);
        fill_registers();
    }
    void floats(u32 a, std::array<float, 4> v) {
        for (u32 i = 0; i < 4; ++i) mem.put_float(a + 4 * i, v[i]);
    }
};

TEST_F(BackgroundPlane, PairPacksTheRecordColours) {
    struct Case {
        const char* name;
        float scale;
        std::array<float, 4> base, offset;
        u32 face, face_offset;
    };
    const Case cases[] = {
        {"in range", 255.0f, {1.0f, 0.5f, 1.01f, -1.0f}, {0.0f, 0.25f, 0.75f, 1.0f}, 0xff7f0101, 0x003fbfff},
        {"at and beyond 2^31, NaN and infinity", 1.0f, {2147483648.0f, 6442450944.0f, kNan, kInf},
         {4294967296.0f, 100.0f, -100.0f, 255.0f}, 0x00ff00ff, 0x00649cff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_float(0x8c02a5f0, c.scale);
        floats(kRecord + 112, c.base);
        floats(kRecord + 128, c.offset);
        mem.put_words(kRecord + 144, {0x80840008, 0x92800000, 0x20800440, 0x12345678});
        mem.clear_logs();
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(fn_8c02a4c0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kHeaderCopy), 0x80840008u);  // bits 6 and 7 kept here
        EXPECT_EQ(mem.get32(kHeaderCopy + 12), 0x12345678u);
        EXPECT_EQ(mem.get32(kFace), c.face);
        EXPECT_EQ(mem.get32(kFaceOffset), c.face_offset);
        EXPECT_EQ(mem.get32(kDirty), 0x6u);
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(BackgroundPlane, PairDispatchCallsTheTypesConverter) {
    mem.put_words(kRecord, {0x8c210000, 0x8c210040, 0x8c210080});
    ctx.r[4] = kRecord;
    ctx.r[5] = 5;
    ASSERT_TRUE(run(fn_8c02a600));
    EXPECT_EQ(ctx.r[0], 7u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kConverter + 20);
    EXPECT_EQ(stubs.calls[0].r[0], kHeaderCopy);
    EXPECT_EQ(stubs.calls[0].r[1], 0x8c210000u);
    EXPECT_EQ(stubs.calls[0].r[3], 0x8c210080u);
    EXPECT_EQ(mem.get32(kDirty), 0x106u);
    EXPECT_EQ(mem.stores.back().address, kDirty);
}

TEST_F(BackgroundPlane, GeneralEntryPacksColoursByVertexType) {
    struct Case {
        const char* name;
        u32 type, pcw;
        u32 face, face_offset;
    };
    const u32 kept = 0x11223344;
    const Case cases[] = {
        {"intensity, colour type not 2: white", 2, 0x30, 0xffffffff, 0xffffffff},
        {"intensity: face colour from +16", 7, 0x20, 0xff7f3f00, kept},
        {"intensity with offset colour: +32 and +48", 8, 0x24, 0x7fff0000, 0x0000ff7f},
        {"type 10 always takes both", 10, 0x20, 0x7fff0000, 0x0000ff7f},
        {"untextured packed: colours untouched", 0, 0x20, kept, kept},
        {"sprite: packed words copied", 15, 0x20, 0xaabbccdd, 0x01020304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(kFace, kept);
        mem.put32(kFaceOffset, kept);
        mem.put_words(kRecord, {c.pcw | 0xc0, 1, 2, 3});
        if (c.type == 15) {
            mem.put_words(kRecord + 16, {0xaabbccdd, 0x01020304});
        } else {
            floats(kRecord + 16, {1.0f, 0.5f, 0.25f, 0.0f});
        }
        floats(kRecord + 32, {0.5f, 1.0f, 0.0f, 0.0f});
        floats(kRecord + 48, {0.0f, 0.0f, 1.0f, 0.5f});
        mem.put32(kDirty, 0);
        ctx.r[4] = kRecord;
        ctx.r[5] = c.type;
        ctx.r[6] = 0x8c210000;
        ctx.r[7] = 0x8c210040;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0x8c210080);
        ASSERT_TRUE(run(fn_8c02a260));
        ctx.r[15] += 4;
        EXPECT_EQ(mem.get32(kHeaderCopy), c.pcw);  // bits 6 and 7 cleared in the copy
        EXPECT_EQ(mem.get32(kHeaderCopy + 4), 1u);
        EXPECT_EQ(mem.get32(kFace), c.face);
        EXPECT_EQ(mem.get32(kFaceOffset), c.face_offset);
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.target, kConverter + 4 * c.type);
        EXPECT_EQ(call.r[0], kRecord);  // the caller's header, bits 6 and 7 as they were
        EXPECT_EQ(call.r[1], 0x8c210000u);
        EXPECT_EQ(call.r[2], 0x8c210040u);
        EXPECT_EQ(call.r[3], 0x8c210080u);
        EXPECT_EQ(mem.get32(kDirty), 0x100u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
