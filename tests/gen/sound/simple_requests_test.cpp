// Requests 0x81 and 0x8a: the static blocks they fill and what reaches the ring.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_simple_requests.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kBlock81 = 0x8c13dfdc, kBlock8a = 0x8c13dff0, kSubmit = 0x8c031eb0;

class SoundSimpleRequests : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        for (u32 i = 0; i < 20; ++i) {
            mem.put8(kBlock81 + i, u8(0xc0 + i));
            mem.put8(kBlock8a + i, u8(0xd0 + i));
        }
        // The submission copies the block as it is at the call.
        StubResult submit;
        submit.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u8> bytes;
            for (u32 i = 0; i < 20; ++i) bytes.push_back(m.read8(c.r[4] + i));
            queued.push_back(bytes);
            c.r[0] = submit_result;
        };
        stubs.stub(kSubmit, submit);
    }
    std::vector<std::vector<u8>> queued;
    u32 submit_result = 0;
};

TEST_F(SoundSimpleRequests, Requests) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        u32 block;
        u32 value;
        u32 code;
        int byte4;  // -1: left as it was
    };
    const Case cases[] = {
        {"0x81 with 0x1f", fn_8c0325c8, 0x8c0325c8, kBlock81, 0x1f, 0, 0xf0},
        {"0x81 with 0x10", fn_8c0325c8, 0x8c0325c8, kBlock81, 0x10, 0, 0x00},
        {"0x81 with 5", fn_8c0325c8, 0x8c0325c8, kBlock81, 5, 0, 0x50},
        {"0x8a off", fn_8c032624, 0x8c032624, kBlock8a, 0, 0, 0xff},
        {"0x8a on", fn_8c032624, 0x8c032624, kBlock8a, 1, 0, 0x00},
        {"0x8a with 2", fn_8c032624, 0x8c032624, kBlock8a, 2, kErrBadValue, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queued.clear();
        mem.put8(c.block + 4, 0x77);
        mem.put32(kLastErrorFunction, 0);
        fill_registers();
        ctx.r[4] = c.value;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(c.block), c.block == kBlock81 ? 0x81u : 0x8au);
        EXPECT_EQ(mem.get8(c.block + 4), c.byte4 < 0 ? 0x77 : c.byte4);
        EXPECT_EQ(mem.get8(c.block + 5), u8((c.block == kBlock81 ? 0xc0 : 0xd0) + 5));
        EXPECT_EQ(mem.get32(kLastErrorFunction), c.code ? c.self : 0u);
        if (c.code == 0) {
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(stubs.calls_to(kSubmit).back().r[0], c.block);
            EXPECT_EQ(queued[0][4], u8(c.byte4));
        } else {
            EXPECT_TRUE(queued.empty());
        }
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(SoundSimpleRequests, FailuresOfTheQueueAndTheLibrary) {
    for (GuestFn fn : {fn_8c0325c8, fn_8c032624}) {
        const u32 self = fn == fn_8c0325c8 ? 0x8c0325c8 : 0x8c032624;
        submit_result = kErrRingFull;
        ctx.r[4] = 1;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], kErrRingFull);
        expect_reported(self, kErrRingFull);
        mem.put32(kSystemPointer, 0);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], kErrNotOpen);
        expect_reported(self, kErrNotOpen);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(data_stores().size(), 2u);  // the report only
        open_library();
    }
}

}  // namespace
}  // namespace orvex::gen::test
