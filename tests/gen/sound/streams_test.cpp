// Stream slot release and the part reset.
#include <gtest/gtest.h>

#include "gen/records/sound_data_slot.h"
#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_02/sound_streams.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace ds = sound::data_slot;
namespace hr = sound::handle_record;

constexpr u32 kSlot = kDataSlotArea + ds::kStreamSlots + 4 * ds::kSlotSize;  // stream slot 4
constexpr u32 kRecord = kHandleRecordArea + 4 * hr::kRecordSize;
constexpr u32 kStreamStop = 0x8c04ca04, kPartStop = 0x8c04c5f8, kFeedReset = 0x8c04cab8,
              kFree = 0x8c03298c;

class SoundStreams : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kHandleRecords, kHandleRecordArea);
        set_field(kErrorCallback, 0);
        mem.put8(kSlot + ds::kIndex, 4);
        // Three parts on channels 5, 6 and 9; a fourth entry that no part uses.
        mem.put8(kRecord + hr::kPartCount, 3);
        const u8 channels[4] = {5, 6, 9, 12};
        for (u32 p = 0; p < 4; ++p) {
            mem.put8(kRecord + hr::kPartChannel + p, channels[p]);
            mem.put8(kRecord + hr::kPartBlock + p, u8(20 + p));
        }
        for (u32 c = 0; c < 16; ++c) mem.put8(kSystem + kStreamChannelOwner + c, 0xff);
        for (u8 c : {5, 6, 9}) mem.put8(kSystem + kStreamChannelOwner + c, 4);
        mem.put8(kSystem + kStreamChannelOwner + 12, 7);
        mem.put8(kSystem + kChannelsUsed + 2, 5);
        stubs.stub(kStreamStop, returns(0));
        stubs.stub(kPartStop, returns(0x99));
        stubs.stub(kFree, returns(0));
    }
};

TEST_F(SoundStreams, ReleaseGivesTheChannelsBackAndFreesTheSlot) {
    std::vector<u32> masks;
    stub_seeing_mask(kFree, masks, 0);
    fill_registers();
    ctx.r[4] = kSlot;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c032b94));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kStreamStop, kPartStop, kFree}));
    EXPECT_EQ(stubs.calls[1].r[1], 0xffffffffu);
    for (const StubCall& c : stubs.calls) EXPECT_EQ(c.r[0], kSlot);
    for (u32 c = 0; c < 16; ++c)
        EXPECT_EQ(mem.get8(kSystem + kStreamChannelOwner + c), c == 12 ? 7 : 0xff) << c;
    EXPECT_EQ(mem.get_bytes(kRecord + hr::kPartChannel, 4), (std::vector<u8>{0xff, 0xff, 0xff, 12}));
    EXPECT_EQ(mem.get_bytes(kRecord + hr::kPartBlock, 4), (std::vector<u8>{0xff, 0xff, 0xff, 23}));
    EXPECT_EQ(mem.get8(kSystem + kChannelsUsed + 2), 2);
    EXPECT_EQ(mem.get8(kRecord + hr::kPartCount), 3);
    EXPECT_EQ(masks, std::vector<u32>{15});
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

// The channel -1 of a released part would otherwise index the byte before the owner table,
// the stream channel count itself.
TEST_F(SoundStreams, ASecondReleaseChangesNoChannel) {
    ctx.r[4] = kSlot;
    ASSERT_TRUE(run(fn_8c032b94));
    stubs.stub(kFree, returns(kErrBadHandle));
    ctx.r[4] = kSlot;
    ASSERT_TRUE(run(fn_8c032b94));
    EXPECT_EQ(ctx.r[0], kErrBadHandle);
    EXPECT_EQ(mem.get8(kSystem + kChannelsUsed + 2), 2);
    EXPECT_EQ(mem.get8(kSystem + kStreamChannelOwner + 12), 7);
}

TEST_F(SoundStreams, ReleaseFailures) {
    struct Case {
        const char* name;
        bool open;
        u32 slot;
        u32 stop;
        u32 code;
    };
    const Case cases[] = {
        {"stop refused", true, kSlot, kErrRingFull, kErrRingFull},
        {"null slot", true, 0, 0, kErrNullHandle},
        {"closed", false, kSlot, 0, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        stubs.stub(kStreamStop, returns(c.stop));
        stubs.calls.clear();
        ctx.r[4] = c.slot;
        ASSERT_TRUE(run(fn_8c032b94));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(0x8c032b94, c.code);
        EXPECT_EQ(mem.get8(kSystem + kChannelsUsed + 2), 5);
        EXPECT_EQ(mem.get8(kSystem + kStreamChannelOwner + 5), 4);
        EXPECT_TRUE(stubs.calls_to(kFree).empty());
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
}

TEST_F(SoundStreams, PartReset) {
    struct Case {
        const char* name;
        u32 feed;
        bool feed_reset;
    };
    for (const Case& c : {Case{"feeding", 1, true}, Case{"not feeding", 0, false}}) {
        SCOPED_TRACE(c.name);
        mem.put32(kRecord + hr::kFeedActive, c.feed);
        for (u32 k = 0; k < 4; ++k) {
            mem.put32(kRecord + hr::kPartReady + 4 * k, 7);
            mem.put32(kRecord + hr::kPartLoaded + 4 * k, 7);
            mem.put32(kRecord + hr::kPartLoads + 4 * k, 7);
        }
        stubs.calls.clear();
        stubs.stub(kFeedReset, returns(0x99));
        mem.clear_logs();
        ctx.r[4] = kSlot;
        ASSERT_TRUE(run(fn_8c032c90));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubs.calls_to(kFeedReset).size(), c.feed_reset ? 1u : 0u);
        std::vector<u32> order;
        for (const StoreRecord& s : data_stores()) order.push_back(s.address);
        std::vector<u32> expected;
        for (u32 k = 0; k < 3; ++k)
            for (u32 field : {hr::kPartReady, hr::kPartLoaded, hr::kPartLoads})
                expected.push_back(kRecord + field + 4 * k);
        EXPECT_EQ(order, expected);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get32(kRecord + hr::kPartReady + 4 * k), 1u);
        EXPECT_EQ(mem.get32(kRecord + hr::kPartReady + 12), 7u);
    }
}

TEST_F(SoundStreams, PartResetReportsUnderTheStreamStop) {
    for (auto [open, slot, code] : {std::tuple{true, 0u, kErrNullHandle}, std::tuple{false, kSlot, kErrNotOpen}}) {
        mem.put32(kSystemPointer, open ? kSystem : 0);
        ctx.r[4] = slot;
        ASSERT_TRUE(run(fn_8c032c90));
        EXPECT_EQ(ctx.r[0], code);
        expect_reported(0x8c04ca04, code);
    }
}

}  // namespace
}  // namespace orvex::gen::test
