// Accessors of a sound stream slot and the forwarders to its stream player.
#include <gtest/gtest.h>

#include "gen/records/sound_stream_slot.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ss = sound::stream_slot;

constexpr u32 kSlot = 0x8c300000, kPlayer = 0x8c310000;

class SoundStreamSlotAccess : public SoundTest {
protected:
    void start_case() {
        for (u32 n = 0; n < ss::kSlotSize; n += 4) mem.put32(kSlot + n, 0x1000 + n);
        mem.put32(kSlot + ss::kPlayer, kPlayer);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSlot;
        ctx.r[5] = 0x55;
        ctx.r[6] = 0x66;
    }
};

TEST_F(SoundStreamSlotAccess, GettersAndSetters) {
    struct Case {
        GuestFn fn;
        u32 self;
        u32 r0;                   // 0: r0 not set
        std::vector<u32> stores;  // fields written, r5 then r6
    };
    const Case cases[] = {
        {fn_8c03499a, 0x8c03499a, 0x1000 + ss::kSamplesTotal, {}},
        {fn_8c034a82, 0x8c034a82, 0x1000 + ss::kHeaderBytes, {}},
        {fn_8c034a94, 0x8c034a94, kSlot + ss::kHeaderCopy, {}},
        {fn_8c03499e, 0x8c03499e, 0, {ss::kSamplePosition}},
        {fn_8c0349ba, 0x8c0349ba, 0, {ss::kMark}},
        {fn_8c0349c2, 0x8c0349c2, 0, {ss::kMarkCount}},
        {fn_8c0349ce, 0x8c0349ce, 0, {ss::kMarkBytes}},
        {fn_8c0349a6, 0x8c0349a6, 0, {ss::kChannelCallback, ss::kChannelArgument}},
        {fn_8c0349b0, 0x8c0349b0, 0, {ss::kMarkCallback, ss::kMarkArgument}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        start_case();
        mem.clear_logs();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        if (c.r0) EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0});
        std::vector<u32> written;
        for (const StoreRecord& s : data_stores()) written.push_back(s.address - kSlot);
        EXPECT_EQ(written, c.stores);
        if (!c.stores.empty()) EXPECT_EQ(mem.get32(kSlot + c.stores[0]), 0x55u);
        if (c.stores.size() > 1) EXPECT_EQ(mem.get32(kSlot + c.stores[1]), 0x66u);
    }
}

TEST_F(SoundStreamSlotAccess, ForwardersHandThePlayerOn) {
    struct Case {
        GuestFn fn;
        u32 self, getter;
    };
    const Case cases[] = {
        {fn_8c0349da, 0x8c0349da, 0x8c04e200}, {fn_8c0349e6, 0x8c0349e6, 0x8c04e206},
        {fn_8c0349f2, 0x8c0349f2, 0x8c04e20a}, {fn_8c0349fe, 0x8c0349fe, 0x8c04e212},
        {fn_8c034a0a, 0x8c034a0a, 0x8c04e24e}, {fn_8c034a22, 0x8c034a22, 0x8c04e256},
        {fn_8c034a3a, 0x8c034a3a, 0x8c04e262}, {fn_8c034a52, 0x8c034a52, 0x8c04e268},
        {fn_8c034a5e, 0x8c034a5e, 0x8c04e26c}, {fn_8c034a6a, 0x8c034a6a, 0x8c04e270},
        {fn_8c034a76, 0x8c034a76, 0x8c04e274}, {fn_8c034a88, 0x8c034a88, 0x8c04e20e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        stubs.stub(c.getter, returns(c.getter - 0x8c000000));
        start_case();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(call_targets(), std::vector<u32>{c.getter});
        EXPECT_EQ(stubs.calls[0].r[0], kPlayer);
        EXPECT_EQ(stubs.calls[0].pr, kCallerPr);
        EXPECT_EQ(ctx.r[0], c.getter - 0x8c000000);
    }
}

}  // namespace
}  // namespace orvex::gen::test
