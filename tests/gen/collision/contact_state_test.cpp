// Contact state of an actor: the reset of the contact block (order, reach and what it leaves),
// the flag clears, the lock countdowns and the box mode dispatch over handler tables laid out
// at the image addresses.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/contact_state.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kBlock = kActor + actor::kCollisionBoxes;

class ContactState : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a = kActor; a < kActor + actor::kRecordSize; ++a) mem.put8(a, u8(0xc0 ^ a));
    }
    std::vector<std::pair<u32, u32>> actor_stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kActor && s.address < kActor + actor::kRecordSize)
                out.emplace_back(s.address - kActor, s.size);
        return out;
    }
};

TEST_F(ContactState, ResetWritesTheBlockInOrder) {
    mem.put16(kActor + actor::kContactFlags3a4, 0xffff);
    mem.clear_logs();
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c0b18f4));
    std::vector<std::pair<u32, u32>> order = {{0x35d, 1}, {0x35f, 1}, {0x35c, 1}, {0x36d, 1},
                                              {0x36f, 1}, {0x36c, 1}, {0x37c, 2}, {0x37e, 2},
                                              {0x380, 1}, {0x381, 1}};
    for (u32 i = 0; i < 4; ++i)
        for (u32 j = 0; j < 4; ++j) order.emplace_back(0x382 + 6 * i + 2 * j, 2);
    for (auto s : std::vector<std::pair<u32, u32>>{{0x39a, 2}, {0x39c, 2}, {0x39e, 1}, {0x39f, 1},
                                                   {0x3a0, 1}, {0x3a1, 1}, {0x3a2, 1}, {0x3a4, 2},
                                                   {0x3a4, 2}, {0x3a6, 1}})
        order.push_back(s);
    EXPECT_EQ(actor_stores(), order);
    EXPECT_EQ(mem.get16(kActor + actor::kContactFlags3a4), 0x20);
    for (u32 off = 0x382; off <= 0x39c; off += 2) {
        EXPECT_EQ(mem.get16(kActor + off), 0) << off;
    }
    // Frame: +8 the actor, +4 and +0 the indices left at 4.
    EXPECT_EQ(mem.get32(kStackTop - 4), kActor);
    EXPECT_EQ(mem.get32(kStackTop - 8), 4u);
    EXPECT_EQ(mem.get32(kStackTop - 12), 4u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(ContactState, ResetLeavesTheBoxesAndTheOtherRecordBytes) {
    const std::vector<u8> boxes = mem.get_bytes(kActor + actor::kCollisionBoxes, 0x35c - 0x314);
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c0b18f4));
    EXPECT_EQ(mem.get_bytes(kActor + actor::kCollisionBoxes, 0x35c - 0x314), boxes);
    for (u32 off : {0x35eu, 0x360u, 0x36bu, 0x36eu, 0x370u, 0x37bu, 0x3a3u}) {
        EXPECT_EQ(mem.get8(kActor + off), u8(0xc0 ^ (kActor + off))) << std::hex << off;
    }
}

TEST_F(ContactState, ResetPollsAtBothLoopHeads) {
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c0b18f4));
    std::vector<u32> polls{0x8c0b18f4};
    for (int i = 0; i < 4; ++i) {
        polls.insert(polls.end(), 4, 0x8c0b1960);
        polls.push_back(0x8c0b1970);
    }
    EXPECT_EQ(hooks.poll_pcs(), polls);
}

TEST_F(ContactState, FlagClearsWorkOnTheBoxBlock) {
    struct Case {
        sh4::GuestFn fn;
        u16 in, out;
    };
    const Case cases[] = {
        {fn_8c0b18c0, 0x0007, 0x0001}, {fn_8c0b18a4, 0x0007, 0x0006},
        {fn_8c0b18c0, 0xfff8, 0xfff8}, {fn_8c0b18a4, 0xfff9, 0xfff8},
        {fn_8c0b18c0, 0xffff, 0xfff9}, {fn_8c0b18a4, 0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        mem.put16(kActor + actor::kContactFlags3a4, c.in);
        mem.clear_logs();
        ctx.r[4] = kBlock;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get16(kActor + actor::kContactFlags3a4), c.out);
        EXPECT_EQ(actor_stores(), (std::vector<std::pair<u32, u32>>{{0x3a4, 2}}));
        EXPECT_EQ(mem.get32(kStackTop - 4), kBlock);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ContactState, LockCountdowns) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 lock;
        u16 in;
        u32 state_flags;
        u16 out;
    };
    const Case cases[] = {
        {"one runs out", fn_8c0b1a16, actor::kContactLock39a, 1, 0, 0},
        {"zero stays", fn_8c0b1a16, actor::kContactLock39a, 0, 0, 0},
        {"paused by bit 9", fn_8c0b1a16, actor::kContactLock39a, 5, 0x200, 5},
        {"paused by bit 19", fn_8c0b1a64, actor::kContactLock39c, 5, 0x80000, 5},
        {"other bits do not pause", fn_8c0b1a64, actor::kContactLock39c, 5, ~0xdb600u, 4},
        {"negative counts further", fn_8c0b1a16, actor::kContactLock39a, 0xffff, 0, 0xfffe},
        {"wraps past -32768", fn_8c0b1a64, actor::kContactLock39c, 0x8000, 0, 0x7fff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + actor::kContactLock39a, 0x1111);
        mem.put16(kActor + actor::kContactLock39c, 0x2222);
        mem.put16(kActor + c.lock, c.in);
        mem.put32(kActor + actor::kStateFlags270, c.state_flags);
        mem.clear_logs();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get16(kActor + c.lock), c.out);
        const u32 other =
            c.lock == actor::kContactLock39a ? actor::kContactLock39c : actor::kContactLock39a;
        EXPECT_EQ(mem.get16(kActor + other), other == actor::kContactLock39a ? 0x1111 : 0x2222);
        EXPECT_EQ(actor_stores().size(), c.in != c.out ? 1u : 0u);
        EXPECT_EQ(mem.get32(kStackTop - 4), kActor);
        EXPECT_EQ(mem.get32(kStackTop - 8), kBlock);
        EXPECT_EQ(mem.get32(kStackTop - 12), kActor + actor::kAnimationState);
    }
}

TEST_F(ContactState, HandlersChangeTheirBitPair) {
    struct Case {
        sh4::GuestFn fn;
        u16 in;
        std::vector<u16> stored;
    };
    const Case cases[] = {
        {fn_8c0b1b00, 0xffff, {}},
        {fn_8c0b1b1e, 0xffff, {0xfff9}},
        {fn_8c0b1b44, 0x0000, {0x0004}},
        {fn_8c0b1b64, 0x0002, {0x0006, 0x0004}},
        {fn_8c0b1be0, 0x0000, {}},
        {fn_8c0b1bfe, 0xffff, {0xfcff}},
        {fn_8c0b1c24, 0x0100, {0x0300}},
        {fn_8c0b1c46, 0x0100, {0x0300, 0x0200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        mem.put16(kActor + actor::kContactFlags3a4, c.in);
        mem.clear_logs();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(c.fn));
        std::vector<u16> stored;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kActor + actor::kContactFlags3a4) stored.push_back(u16(s.value));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(actor_stores().size(), c.stored.size());
        EXPECT_EQ(ctx.r[15], kStackTop);
        if (c.stored.empty()) {
            EXPECT_EQ(mem.get32(kStackTop - 4), kActor);
            EXPECT_EQ(mem.get32(kStackTop - 12), kActor + actor::kAnimationState);
        } else {
            EXPECT_EQ(mem.get32(kStackTop - 4), kActor);
            EXPECT_EQ(mem.get32(kStackTop - 8), kBlock);
        }
    }
}

// Each table holds its family's four handlers in mode order.
constexpr u32 kFamily1[] = {0x8c0b1b00, 0x8c0b1b1e, 0x8c0b1b44, 0x8c0b1b64};
constexpr u32 kFamily2[] = {0x8c0b1be0, 0x8c0b1bfe, 0x8c0b1c24, 0x8c0b1c46};

struct DispatchCase {
    const char* what;
    sh4::GuestFn fn;
    u8 mask, select;
    u32 state_flags;
    u16 out;      // the flags word after the translated handler ran
    u32 handler;  // 0: none called
    u32 ret;
};
const DispatchCase kDispatchCases[] = {
    {"mask 0xc3 picks entry 3", fn_8c0b1ab4, 0xc3, 0xff, 0x20, 0x0104, 0x8c0b1b64, 0x8c0b1af0},
    {"mask 0x3f picks entry 0", fn_8c0b1ab4, 0x3f, 0x00, 0x20, 0x0106, 0x8c0b1b00, 0x8c0b1af0},
    {"mask 0x40 picks entry 1", fn_8c0b1ab4, 0x40, 0x00, 0xffffffff, 0x0100, 0x8c0b1b1e,
     0x8c0b1af0},
    {"select 0x08 picks entry 2", fn_8c0b1b94, 0xff, 0x08, 0x20, 0x0306, 0x8c0b1c24, 0x8c0b1bd0},
    {"select 0xf3 picks entry 0", fn_8c0b1b94, 0xff, 0xf3, 0x20, 0x0106, 0x8c0b1be0, 0x8c0b1bd0},
    {"select 0x0c picks entry 3", fn_8c0b1b94, 0x00, 0x0c, 0x20, 0x0206, 0x8c0b1c46, 0x8c0b1bd0},
    {"bit 5 clear: no handler", fn_8c0b1ab4, 0xc0, 0xff, 0xffffffdf, 0x0106, 0, 0},
    {"bit 5 clear: no handler either", fn_8c0b1b94, 0xff, 0xff, 0x0, 0x0106, 0, 0},
};

class BoxModeDispatch : public ContactState {
protected:
    void SetUp() override {
        ContactState::SetUp();
        for (u32 n = 0; n < 4; ++n) {
            mem.put32(kBoxModeHandlers39e + 4 * n, kFamily1[n]);
            mem.put32(kBoxModeHandlers3a1 + 4 * n, kFamily2[n]);
        }
    }
    void run_case(const DispatchCase& c) {
        mem.put8(kActor + actor::kActiveBoxMask, c.mask);
        mem.put8(kActor + actor::kBoxSelect3a1, c.select);
        mem.put32(kActor + actor::kStateFlags270, c.state_flags);
        mem.put16(kActor + actor::kContactFlags3a4, 0x0106);
        mem.put32(kStackTop - 16, 0x77777777);
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(mem.get32(kStackTop - 8), kActor);
        // The box block word is written only when the dispatch runs.
        EXPECT_EQ(mem.get32(kStackTop - 16), c.handler ? kBlock : 0x77777777u);
        if (c.handler == 0) {
            EXPECT_EQ(ctx.r[0], c.state_flags);
        }
    }
};

TEST_F(BoxModeDispatch, TheSelectedHandlerChangesTheFlags) {
    for (u32 n = 0; n < 4; ++n) {
        stubs.allow(kFamily1[n]);
        stubs.allow(kFamily2[n]);
    }
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.what);
        run_case(c);
        EXPECT_EQ(mem.get16(kActor + actor::kContactFlags3a4), c.out);
    }
}

TEST_F(BoxModeDispatch, TheHandlerIsCalledWithTheActorAndItsResultKept) {
    for (u32 n = 0; n < 4; ++n) {
        StubResult result;
        result.r0 = 0x1230 + n;
        stubs.stub(kFamily1[n], result);
        stubs.stub(kFamily2[n], result);
    }
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.what);
        run_case(c);
        if (c.handler == 0) {
            EXPECT_TRUE(stubs.calls.empty());
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.handler);
        EXPECT_EQ(stubs.calls[0].pr, c.ret);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(ctx.r[0] & 0xfff0, 0x1230u);
        EXPECT_EQ(mem.get16(kActor + actor::kContactFlags3a4), 0x0106);
    }
}

}  // namespace
}  // namespace orvex::gen::test
