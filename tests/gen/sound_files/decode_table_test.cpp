// The stream decode table: allocation order, the job's life from post to acknowledge, what the
// advance hands the decoders and when it raises the decode flag, and the small accessors.
#include <gtest/gtest.h>

#include "gen/records/stream_decode_table.h"
#include "gen/tavun_part_04/stream_decode_table.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = sound::stream_table;

constexpr u32 kParameters = 0x8c033cc0;
constexpr u32 kOneChannel = 0x8c059bd8, kTwoChannels = 0x8c059cf0;
constexpr u32 kMemset = 0x8c0fc8a0;

u32 entry_at(u32 position) { return st::kTable + st::kEntrySize * position; }

class StreamDecodeTable : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kMemset);
        StubResult parameters;
        parameters.action = [](sh4::Ctx& c, Memory& m) {
            m.write16(c.r[6], u16(c.r[4] + 1));
            m.write16(c.r[7], u16(c.r[5] & 0xffff));
        };
        stubs.stub(kParameters, parameters);
        stubs.allow(0x8c057fc0);
        stubs.allow(0x8c057fa0);
        for (u32 i = 0; i < st::kEntryCount * st::kEntrySize; ++i) mem.put8(st::kTable + i, 0x77);
    }
    bool call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    void use_all() {
        for (u32 p = 0; p < st::kEntryCount; ++p) mem.put32(entry_at(p) + st::kInUse, 1);
    }
    u32 field(u32 position, u32 offset) const { return mem.get32(entry_at(position) + offset); }
};

TEST_F(StreamDecodeTable, AllocationTakesTheLowestFreeEntry) {
    ASSERT_TRUE(call(fn_8c057e74, 0));
    EXPECT_EQ(ctx.r[0], st::kTable);
    for (u32 i = 0; i < st::kEntryCount * st::kEntrySize; i += 4)
        ASSERT_EQ(mem.get32(st::kTable + i), 0u);
    use_all();
    mem.record(entry_at(2)).word(st::kHistoryFirst, 0x12345678).word(st::kHistorySecond, 9);
    ASSERT_TRUE(call(fn_8c057e7e, 0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(mem.stores.size() <= 3);  // the saved registers only
    ASSERT_TRUE(call(fn_8c057f0e, entry_at(2)));
    EXPECT_EQ(mem.stores.front().address, entry_at(2) + st::kInUse);
    EXPECT_EQ(ctx.r[0], entry_at(2));
    EXPECT_EQ(field(2, st::kHistoryFirst), 0u);
    ASSERT_TRUE(call(fn_8c057e7e, 0));
    EXPECT_EQ(ctx.r[0], entry_at(2));
    EXPECT_EQ(field(2, st::kInUse), 1u);
    EXPECT_EQ(field(2, st::kSlotIndex), 2u);
    EXPECT_EQ(field(2, st::kState), 0u);
    EXPECT_EQ(field(2, st::kHistoryFirst), 0u);
    EXPECT_EQ(field(2, st::kHistorySecond), 0u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& c = stubs.calls[0];
    EXPECT_EQ(c.r[0], st::kDefaultSetting);
    EXPECT_EQ(c.r[1], st::kDefaultRate);
    EXPECT_EQ(c.r[2], entry_at(2) + st::kParamA);
    EXPECT_EQ(c.r[3], entry_at(2) + st::kParamB);
    EXPECT_EQ(mem.get16(entry_at(2) + st::kParamA), 501u);
    EXPECT_EQ(mem.get16(entry_at(2) + st::kParamB), 44100u);
    // Freeing 0 does nothing and leaves r0.
    ASSERT_TRUE(call(fn_8c057f0e, 0));
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(ctx.r[0], regs().r[0]);
}

TEST_F(StreamDecodeTable, RecomputedParametersTakeTheSettingAndRate) {
    ASSERT_TRUE(call(fn_8c057ef6, entry_at(5), 22050, 300));
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& c = stubs.calls[0];
    EXPECT_EQ(c.r[0], 300u);
    EXPECT_EQ(c.r[1], 22050u);
    EXPECT_EQ(c.r[2], entry_at(5) + st::kParamA);
    EXPECT_EQ(c.r[3], entry_at(5) + st::kParamB);
}

TEST_F(StreamDecodeTable, JobRunsFromPostToAcknowledge) {
    const u32 e = entry_at(1);
    mem.record(e).word(st::kState, 0).word(st::kResult, 0x99);
    stubs.stub(kOneChannel, returns(5));
    ASSERT_TRUE(call(fn_8c057f2a, e, 0x8c300000, 7, 0x8c310000));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(field(1, st::kState), 0u);
    const std::vector<u32> order = {e + st::kCommand, e + st::kSource, e + st::kCount,
                                    e + st::kDestFirst, e + st::kDestSecond};
    std::vector<u32> stored;
    for (const StoreRecord& s : mem.stores) stored.push_back(s.address);
    EXPECT_EQ(stored, order);
    EXPECT_EQ(field(1, st::kDestSecond), 0u);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c057f66));
    EXPECT_EQ(ctx.r[0], 1u);  // the post's answer passes through the request
    EXPECT_EQ(field(1, st::kState), 1u);
    EXPECT_EQ(field(1, st::kResult), 0u);
    ASSERT_TRUE(call(fn_8c057f26, e));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c057fc0, e));
    EXPECT_EQ(field(1, st::kState), 3u);
    ASSERT_TRUE(call(fn_8c057f9c, e));
    EXPECT_EQ(ctx.r[0], 5u);
    ASSERT_TRUE(call(fn_8c057f8e, e));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(field(1, st::kState), 0u);
    ASSERT_TRUE(call(fn_8c057f8e, e));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(StreamDecodeTable, BusyEntryRefusesPostAndRequest) {
    const u32 e = entry_at(0);
    for (u32 state : {1u, 2u, 3u}) {
        SCOPED_TRACE(state);
        mem.record(e).word(st::kState, state).word(st::kCommand, 2).word(st::kSource, 0x1111);
        mem.record(e).word(st::kResult, 0x2222);
        ASSERT_TRUE(call(fn_8c057f48, e, 0x8c300000, 7, 0x8c310000));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_TRUE(run(fn_8c057f66));
        EXPECT_EQ(ctx.r[0], 0u);  // the post's answer passes through the request
        EXPECT_TRUE(mem.stores.empty());
        EXPECT_EQ(field(0, st::kSource), 0x1111u);
        EXPECT_EQ(field(0, st::kResult), 0x2222u);
        EXPECT_EQ(field(0, st::kState), state);
    }
}

TEST_F(StreamDecodeTable, RequestLeavesR0AsItWas) {
    mem.put32(entry_at(0) + st::kState, 0);
    fill_registers();
    ctx.r[0] = 0xabcdef01;
    ctx.r[4] = entry_at(0);
    ASSERT_TRUE(run(fn_8c057f66));
    EXPECT_EQ(ctx.r[0], 0xabcdef01u);
    EXPECT_EQ(field(0, st::kState), 1u);
}

TEST_F(StreamDecodeTable, AdvanceHandsTheJobToItsDecoder) {
    struct Case {
        const char* name;
        u32 command;
        u32 result;
        bool flag;
    };
    const Case cases[] = {
        {"one channel, odd result", 1, 3, false}, {"two channels, odd", 2, 3, true},
        {"two channels, even", 2, 2, false},      {"two channels, none", 2, 0, false},
        {"two channels, negative", 2, u32(-1), false}, {"command 7 as two", 7, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 e = entry_at(3);
        mem.record(e)
            .word(st::kState, 1)
            .word(st::kCommand, c.command)
            .word(st::kSource, 0x8c300000)
            .word(st::kCount, 9)
            .word(st::kDestFirst, 0x8c310000)
            .word(st::kDestSecond, 0x8c320000)
            .half(st::kParamA, 0xfff0)
            .half(st::kParamB, 0x0123);
        mem.put32(st::kDecodeFlag, 0);
        stubs.stub(kOneChannel, returns(c.result));
        stubs.stub(kTwoChannels, returns(c.result));
        ASSERT_TRUE(call(fn_8c057fc0, e));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& d = stubs.calls[0];
        EXPECT_EQ(d.target, c.command == 1 ? kOneChannel : kTwoChannels);
        EXPECT_EQ(d.r[0], 0x8c300000u);
        EXPECT_EQ(d.r[1], 9u);
        EXPECT_EQ(d.r[2], 0x8c310000u);
        EXPECT_EQ(d.r[3], e + st::kHistoryFirst);
        if (c.command == 1) {
            EXPECT_EQ(d.stack[0], 0xfffffff0u);
            EXPECT_EQ(d.stack[1], 0x123u);
        } else {
            EXPECT_EQ(d.stack[0], 0x8c320000u);
            EXPECT_EQ(d.stack[1], e + st::kHistorySecond);
            EXPECT_EQ(d.stack[2], 0xfffffff0u);
            EXPECT_EQ(d.stack[3], 0x123u);
        }
        EXPECT_EQ(field(3, st::kResult), c.result);
        EXPECT_EQ(field(3, st::kState), 3u);
        EXPECT_EQ(mem.get32(st::kDecodeFlag), c.flag ? 1u : 0u);
        EXPECT_EQ(ctx.r[15], regs().r[15]);
    }
    // Idle and done entries are left alone.
    for (u32 state : {0u, 3u}) {
        mem.put32(entry_at(3) + st::kState, state);
        ASSERT_TRUE(call(fn_8c057fc0, entry_at(3)));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(field(3, st::kState), state);
    }
}

TEST_F(StreamDecodeTable, AdvanceAllTakesEntriesInUseInOrder) {
    const u32 in_use[] = {1, 2, 0, 1, 0xffffffff, 0, 0, 1};
    for (u32 p = 0; p < st::kEntryCount; ++p) {
        mem.record(entry_at(p)).word(st::kInUse, in_use[p]).word(st::kState, 1);
        mem.put32(entry_at(p) + st::kCommand, 1);
    }
    stubs.stub(kOneChannel, returns(1));
    ASSERT_TRUE(call(fn_8c05805a, 0));
    std::vector<u32> decoded;
    for (const StubCall& c : stubs.calls) decoded.push_back(c.r[3]);
    EXPECT_EQ(decoded, (std::vector<u32>{entry_at(0) + 40, entry_at(3) + 40, entry_at(7) + 40}));
    for (u32 p = 0; p < st::kEntryCount; ++p) {
        EXPECT_EQ(field(p, st::kState), in_use[p] == 1 ? 3u : 1u);
    }
}

TEST_F(StreamDecodeTable, ResetClearsStateAndHistories) {
    mem.record(entry_at(4)).word(st::kState, 2).word(st::kResult, 8);
    mem.record(entry_at(4)).word(st::kHistoryFirst, 5).word(st::kHistorySecond, 6);
    ASSERT_TRUE(call(fn_8c057f78, entry_at(4)));
    EXPECT_EQ(ctx.r[0], entry_at(4) + st::kHistoryFirst);
    EXPECT_EQ(field(4, st::kState), 0u);
    EXPECT_EQ(field(4, st::kHistoryFirst), 0u);
    EXPECT_EQ(field(4, st::kHistorySecond), 0u);
    EXPECT_EQ(field(4, st::kResult), 8u);
}

}  // namespace
}  // namespace orvex::gen::test
