// Slot request routines and stream part requests: "MIDI" allocation under the mask, request 1's
// checks and bank lookup, requests 2 and 14, the part reset, the stream stop and the record clear.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/sound_slot_requests.h"
#include "gen/tavun_part_04/sound_stream_requests.h"
#include "tests/gen/sound_slot_requests/request_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kAllocator = 0x8c0329c8;
constexpr u32 kBankLookup = 0x8c01c968;
constexpr u32 kSlotReset = 0x8c055a1c, kPartReset = 0x8c055c8c;
constexpr u32 kStopBookkeeping = 0x8c032c90;
constexpr u32 kOut = 0x8c340000;

class SlotRequests : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        for (u32 a : {kSlotReset, kPartReset, kStopBookkeeping}) stubs.stub(a);
        mem.record(handle_record(3)).byte(hr::kPartLimit, 4).byte(hr::kPartsInUse, 2);
        mem.put_bytes(handle_record(3) + hr::kPartChannel, {10, 0xff, 12, 13});
    }
    void bank(u32 code, u32 first, u32 second) {
        StubResult lookup;
        lookup.action = [=](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[6], first);
            m.write32(c.r[7], second);
            c.r[0] = code;
        };
        stubs.stub(kBankLookup, lookup);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(SlotRequests, MidiAllocationReportsAfterTheMask) {
    u32 level_in_allocator = 0;
    StubResult allocate;
    allocate.action = [&](sh4::Ctx& c, Memory& m) {
        level_in_allocator = (c.sr >> 4) & 15;
        m.write32(c.r[4], 0);
        c.r[0] = 0x07000101;
    };
    stubs.stub(kAllocator, allocate);
    u32 level_in_report = 99;
    StubResult report;
    report.action = [&](sh4::Ctx& c, Memory&) { level_in_report = (c.sr >> 4) & 15; };
    stubs.stub(kReporterFn, report);
    fill_registers();
    ctx.sr = (ctx.sr & ~0xf0u) | 0x20;
    ctx.r[4] = kOut;
    ASSERT_TRUE(run(fn_8c04c0b8));
    EXPECT_EQ(ctx.r[0], 0x07000101u);
    EXPECT_EQ(stubs.calls_to(kAllocator).at(0).r[1], dslot::kKindMidi);
    EXPECT_EQ(level_in_allocator, 15u);
    EXPECT_EQ(level_in_report, 2u);
    EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c04c0b8, 0x07000101}}));
    EXPECT_EQ(ctx.sr & 0xf0u, 0x20u);
    ASSERT_TRUE(call(fn_8c04c0b8, 0));
    EXPECT_EQ(ctx.r[0], 0x07000103u);
    EXPECT_TRUE(stubs.calls_to(kAllocator).empty());
}

TEST_F(SlotRequests, StartRequestChecksThenLooksUpTheBank) {
    struct Case {
        const char* name;
        u32 bank_number, value, shift;
        u32 lookup_code, first, second;
        u32 r0;
        bool looked_up;
    };
    const Case cases[] = {
        {"sent", 3, 100, 31, 0, 0x1000, 0x200, 0, true},
        {"32 refused", 3, 100, 32, 0, 1, 1, 0x03000001, false},
        {"negative bank", 0x80, 100, 1, 0, 1, 1, 0x03000001, false},
        {"negative value", 3, 0x80, 1, 0, 1, 1, 0x03000001, false},
        {"lookup refuses", 3, 100, 1, 0x09000004, 1, 1, 0x09000004, true},
        {"empty entry", 3, 100, 1, 0, 0x1000, 0, 0x09000110, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bank(c.lookup_code, c.first, c.second);
        ASSERT_TRUE(call(fn_8c04c1b4, midi_slot(5), c.bank_number, c.value, c.shift));
        EXPECT_EQ(ctx.r[0], c.r0);
        const std::vector<StubCall> lookups = stubs.calls_to(kBankLookup);
        ASSERT_EQ(lookups.size(), c.looked_up ? 1u : 0u);
        if (c.looked_up) {
            EXPECT_EQ(lookups[0].r[0], 0x42534d53u);
            EXPECT_EQ(lookups[0].r[1], c.bank_number);
        }
        if (c.r0 == 0) {
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0].block, rb::kRequest1);
            EXPECT_EQ(std::vector<u8>(queued[0].bytes.begin(), queued[0].bytes.begin() + 8),
                      (std::vector<u8>{1, 0, 0, 0, 5, 3, 100, 248}));
        } else {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(reports().back(), (std::pair<u32, u32>{0x8c04c1b4, c.r0}));
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(SlotRequests, StopAndReleaseRequests) {
    for (u32 mode : {1u, 0u, 2u}) {
        SCOPED_TRACE(mode);
        mem.put32(midi_slot(4) + dslot::kMode, mode);
        ASSERT_TRUE(call(fn_8c04c2a4, midi_slot(4)));
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].bytes[0], 2u);
        EXPECT_EQ(queued[0].bytes[4], 4u);
        EXPECT_EQ(queued[0].bytes[5], mode == 1 ? 0u : 1u);
    }
    ASSERT_TRUE(call(fn_8c04c13c, midi_slot(4)));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kSubmitFn, kSlotReset}));
    EXPECT_EQ(stubs.calls_to(kSlotReset).at(0).r[0], midi_slot(4));
    EXPECT_EQ(queued.at(0).bytes[0], 14u);
    submit_codes = {0x0a000001};
    ASSERT_TRUE(call(fn_8c04c13c, midi_slot(4)));
    EXPECT_EQ(ctx.r[0], 0x0a000001u);
    EXPECT_EQ(targets(), (std::vector<u32>{kSubmitFn, kReporterFn}));
}

TEST_F(SlotRequests, PartResetSendsToSelectedChannels) {
    struct Case {
        const char* name;
        u32 selector;
        std::vector<u32> codes;
        std::vector<u8> channels;
        std::vector<u32> reset_parts;
        u32 r0;
    };
    const Case cases[] = {
        {"all four parts whatever the count", 0xffffffff, {}, {10, 12, 13}, {0, 2, 3}, 0},
        {"part 2", 2, {}, {12}, {2}, 0},
        {"part 1 has no channel", 1, {}, {}, {}, 0},
        {"selector 4", 4, {}, {}, {}, 0},
        {"selector -2", 0xfe, {}, {}, {}, 0},
        {"failure ends it", 0xff, {0, 0x0a000001}, {10, 12}, {0}, 0x0a000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        submit_codes = c.codes;
        ASSERT_TRUE(call(fn_8c04c5f8, stream_slot(3), c.selector));
        EXPECT_EQ(ctx.r[0], c.r0);
        std::vector<u8> channels;
        for (const Queued& q : queued) {
            EXPECT_EQ(q.bytes[0], 46u);
            channels.push_back(q.bytes[4]);
        }
        EXPECT_EQ(channels, c.channels);
        std::vector<u32> parts;
        for (const StubCall& s : stubs.calls_to(kPartReset)) parts.push_back(s.r[1]);
        EXPECT_EQ(parts, c.reset_parts);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(SlotRequests, StreamStopThenBookkeeping) {
    ASSERT_TRUE(call(fn_8c04ca04, stream_slot(3)));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kSubmitFn, kSubmitFn, kStopBookkeeping}));
    EXPECT_EQ(queued.at(0).bytes[4], 10u);
    EXPECT_EQ(queued.at(1).bytes[4], 0xffu);  // no test for a missing channel
    mem.put8(handle_record(3) + hr::kPartsInUse, 0);
    ASSERT_TRUE(call(fn_8c04ca04, stream_slot(3)));
    EXPECT_EQ(targets(), (std::vector<u32>{kStopBookkeeping}));
    mem.put8(handle_record(3) + hr::kPartsInUse, 2);
    submit_codes = {0, 0x0a000001};
    ASSERT_TRUE(call(fn_8c04ca04, stream_slot(3)));
    EXPECT_EQ(ctx.r[0], 0x0a000001u);
    EXPECT_EQ(targets(), (std::vector<u32>{kSubmitFn, kSubmitFn, kReporterFn}));
}

TEST_F(SlotRequests, RecordClearEndsStreaming) {
    const u32 rec = handle_record(3);
    for (u8 parts : {u8(2), u8(0), u8(0xff)}) {
        SCOPED_TRACE(int(parts));
        mem.put8(rec + hr::kPartsInUse, parts);
        mem.put32(rec + hr::kFeedActive, 1);
        for (u32 p = 0; p < 4; ++p) mem.put32(rec + hr::kPartFeedOffset + 4 * p, 0x100);
        ASSERT_TRUE(call(fn_8c04cab8, stream_slot(3)));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(rec + hr::kFeedActive), 0u);
        for (u32 p = 0; p < 4; ++p) {
            const u32 want = p < 2 && parts == 2 ? 0u : 0x100u;
            EXPECT_EQ(mem.get32(rec + hr::kPartFeedOffset + 4 * p), want);
        }
    }
    no_library();
    ASSERT_TRUE(call(fn_8c04cab8, stream_slot(3)));
    EXPECT_EQ(ctx.r[0], 0x0d000001u);
    EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c04cab8, 0x0d000001}}));
}

}  // namespace
}  // namespace orvex::gen::test
