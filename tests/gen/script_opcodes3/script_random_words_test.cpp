// Random wait, request 8 and the random script words: one draw exactly where the handlers
// make it, the amounts worked out as the guest does in single precision, the tables changed.
#include "gen/tavun_part_09/script_random_words.h"

#include <cmath>

#include "gen/fpu.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kParentLookup = 0x8c079830;
constexpr u32 kSignal = 0x8c097d08;

// trunc(K * (f32(n) * f32(r))) with saturation, as the handlers compute the amount.
u32 amount(float k, s32 n, u32 r) {
    return fpu::ftrc_value(double(k * (float(n) * float(s32(r)))));
}

class RandomWordOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kSignal, returns(1));
        stubs.stub(kParentLookup, returns(kOwner));
    }
    void draw(u32 r) { stubs.stub(kRand, returns(r)); }
};

TEST_F(RandomWordOpcodes, RandomWaitLimit) {
    constexpr u32 kFactor = 0x8c09c8d4;
    struct Case {
        const char* what;
        float k;
        u32 r;
        u16 base, end;
        u16 frames;
        bool signals;
    };
    const Case cases[] = {
        {"equal ends: the base exactly", 1.0f / 32768, 30000, 100, 100, 99, false},
        {"equal ends, reached on the drawing pass", 1.0f / 32768, 30000, 100, 100, 100, true},
        {"spread", 1.0f / 32768, 16384, 100, 200, 150, true},
        {"spread, one short", 1.0f / 32768, 16384, 100, 200, 149, false},
        {"end below base: drawn downward", 1.0f / 32768, 32767, 100, 50, 51, true},
        {"end below base, one short", 1.0f / 32768, 32767, 100, 50, 50, false},
        {"a large limit compares unsigned", 1.0f / 32768, 0, 0x9000, 0x9000, 0x100, false},
        {"a large limit reached", 1.0f / 32768, 0, 0x9000, 0x9000, 0x9000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_float(kFactor, c.k);
        mem.put16(kActor + kScriptFrames400, c.frames);
        draw(c.r);
        ASSERT_TRUE(handle(fn_8c09c844, 0xa077, {0xffff, c.base, c.end}));
        EXPECT_EQ(ctx.r[0], 3u);
        const u32 limit = (amount(c.k, s32(c.end) - s32(c.base), c.r) + c.base) & 0xffff;
        EXPECT_EQ(effects(), (std::vector{store(kActor + kWaitLimit402, 2, limit, 0x8c09c844)}));
        std::vector<u32> want{kRand};
        if (c.signals) want.push_back(kSignal);
        ASSERT_EQ(call_targets(), want);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09c86cu);
        if (c.signals) {
            EXPECT_EQ(stubs.calls[1].r[0], kActor);
            EXPECT_EQ(stubs.calls[1].r[1], 0xffffffffu);
            EXPECT_EQ(stubs.calls[1].pr, 0x8c09c8b8u);
        }
        expect_frame(true);
    }
    EXPECT_EQ(amount(1.0f / 32768, 100, 16384), 50u);
}

TEST_F(RandomWordOpcodes, RandomWaitWithoutFirstPassDrawsNothing) {
    mem.put8(kActor + kScriptFlags438, 0);
    mem.put16(kActor + kWaitLimit402, 7);
    for (u16 frames : {6, 7}) {
        SCOPED_TRACE(frames);
        mem.put16(kActor + kScriptFrames400, frames);
        ASSERT_TRUE(handle(fn_8c09c844, 0xa077, {0x0031, 100, 200}));
        EXPECT_EQ(ctx.r[0], 3u);
        EXPECT_TRUE(effects().empty());
        if (frames == 7) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kSignal}));
            EXPECT_EQ(stubs.calls[0].r[1], 0x31u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

TEST_F(RandomWordOpcodes, RequestEight) {
    mem.put32(kActor + kScriptRequests410, 0x80000001);
    ASSERT_TRUE(handle(fn_8c09c8f8, 0xa078, {0xbeef}));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(effects(),
              (std::vector{store(kActor + kScriptRequests410, 4, 0x80000101, 0x8c09c8f8),
                           store(kActor + kRequestParams414 + 16, 2, 0xbeef, 0x8c09c8f8)}));
    EXPECT_EQ(cycles_, 22u);
    expect_frame(false);
}

struct WordCase {
    const char* what;
    int member;  // 0-5: 0xA079 to 0xA07E
    float k;
    u32 r;
    u16 index, range, entry;
};

struct Member {
    sh4::GuestFn fn;
    u32 fn_address;
    u16 opcode;
    u32 factor;
    bool parent;
    int change;  // 0 set, 1 add, 2 subtract
    u32 rand_pr, parent_pr;
};
const Member kMembers[6] = {
    {fn_8c09c936, 0x8c09c936, 0xa079, 0x8c09c99c, false, 0, 0x8c09c95c, 0},
    {fn_8c09c9aa, 0x8c09c9aa, 0xa07a, 0x8c09ca1c, false, 1, 0x8c09c9d0, 0},
    {fn_8c09ca2a, 0x8c09ca2a, 0xa07b, 0x8c09ca9c, false, 2, 0x8c09ca50, 0},
    {fn_8c09caaa, 0x8c09caaa, 0xa07c, 0x8c09cb1c, true, 0, 0x8c09cad4, 0x8c09cac4},
    {fn_8c09cb2a, 0x8c09cb2a, 0xa07d, 0x8c09cba8, true, 1, 0x8c09cb54, 0x8c09cb44},
    {fn_8c09cbb6, 0x8c09cbb6, 0xa07e, 0x8c09cc34, true, 2, 0x8c09cbe0, 0x8c09cbd0},
};

TEST_F(RandomWordOpcodes, RandomScriptWords) {
    const WordCase cases[] = {
        {"set", 0, 1.0f / 32768, 16384, 1, 100, 0x1234},
        {"set with range 0 is 0", 0, 1.0f / 32768, 32767, 2, 0, 0x1234},
        {"add", 1, 1.0f / 32768, 16384, 3, 100, 7},
        {"add with range 0 keeps the entry", 1, 1.0f / 32768, 16384, 0, 0, 999},
        {"add on 0xffff wraps", 1, 1.0f, 1, 0, 1, 0xffff},
        {"subtract", 2, 1.0f / 32768, 16384, 1, 100, 60},
        {"subtract 2.7 from 0 gives -2", 2, 2.7f / 10000, 10000, 1, 1, 0},
        {"parent set", 3, 1.0f / 32768, 8192, 2, 400, 5},
        {"parent add", 4, 0.5f, 3, 1, 3, 10},
        {"parent subtract", 5, 1.0f / 32768, 32767, 3, 65535, 0x8000},
        {"index beyond the table", 0, 1.0f, 5, 4, 1, 0},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Member& m = kMembers[c.member];
        const u32 holder = m.parent ? kOwner : kActor;
        const u32 word = holder + kScriptWords406 + 2 * c.index;
        mem.put_float(m.factor, c.k);
        mem.put16(word, c.entry);
        draw(c.r);
        ASSERT_TRUE(handle(m.fn, m.opcode, {c.index, c.range}));
        EXPECT_EQ(ctx.r[0], 2u);
        const float q = c.k * (float(c.range) * float(c.r));
        u32 v = fpu::ftrc_value(q);
        if (m.change == 1) v = fpu::ftrc_value(float(c.entry) + q);
        if (m.change == 2) v = fpu::ftrc_value(float(c.entry) - q);
        EXPECT_EQ(effects(), (std::vector{store(word, 2, v & 0xffff, m.fn_address)}));
        std::vector<u32> want;
        if (m.parent) want.push_back(kParentLookup);
        want.push_back(kRand);
        ASSERT_EQ(call_targets(), want);
        if (m.parent) {
            EXPECT_EQ(stubs.calls[0].r[0], kTask);
            EXPECT_EQ(stubs.calls[0].pr, m.parent_pr);
        }
        EXPECT_EQ(stubs.calls.back().pr, m.rand_pr);
        expect_frame(true, m.parent ? 4 : 0);
    }
}

TEST_F(RandomWordOpcodes, StatedAmounts) {
    const u32 word = kActor + kScriptWords406 + 2;
    mem.put_float(0x8c09ca9c, 2.7f / 10000);
    mem.put16(word, 0);
    draw(10000);
    ASSERT_TRUE(handle(fn_8c09ca2a, 0xa07b, {1, 1}));
    EXPECT_EQ(mem.get16(word), 0xfffeu);
    mem.put_float(0x8c09ca1c, 1.0f);
    mem.put16(word, 0xffff);
    draw(1);
    ASSERT_TRUE(handle(fn_8c09c9aa, 0xa07a, {1, 1}));
    EXPECT_EQ(mem.get16(word), 0u);
}

TEST_F(RandomWordOpcodes, ParentWithoutRecordStillDraws) {
    stubs.stub(kParentLookup, returns(0));
    for (const Member& m : kMembers) {
        if (!m.parent) continue;
        draw(5);
        ASSERT_TRUE(handle(m.fn, m.opcode, {0, 10}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(call_targets(), (std::vector<u32>{kParentLookup, kRand}));
        EXPECT_TRUE(effects().empty());
        EXPECT_TRUE(mem.unmapped.empty());
        expect_frame(true, 4);
    }
}

}  // namespace
}  // namespace orvex::gen::test
