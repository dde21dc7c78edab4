// What the byte-source kinds share: the mask pair, counted pool start-up and release, the
// default error handler and the region splitter.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace voice_source;

struct KindCase {
    const char* name;
    const Pool& pool;
    GuestFn raise, restore, handler, start, release;
    u32 handler_address;
    GuestFn destroy, id_record, set_error_handler;
    u32 error_handler;  // field offset
};
const KindCase kKinds[] = {
    {"block", kBlockPool, fn_8c037f84, fn_8c037f9c, fn_8c037fb2, fn_8c037fb6, fn_8c037fd8, 0x8c037fb2,
     fn_8c038056, fn_8c038074, fn_8c038078, 28},
    {"ring", kRingPool, fn_8c038298, fn_8c0382b0, fn_8c0382c6, fn_8c0382ca, fn_8c0382ec, 0x8c0382c6,
     fn_8c03836a, fn_8c038388, fn_8c03838c, 40},
    {"queue", kQueuePool, fn_8c038704, fn_8c03871c, fn_8c038732, fn_8c038736, fn_8c038758, 0x8c038732,
     fn_8c0387de, fn_8c0387fc, fn_8c038800, 40},
};

class SourcePools : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc8a0);  // memset
        stubs.allow(0x8c0fc4f4);  // word copy
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        ctx.sr = 0x40000000;
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    void scribble(const Pool& p) {
        for (u32 i = 0; i < p.entries * p.entry_size; i += 4) mem.put32(p.base + i, 0x77777777);
    }
    bool cleared(const Pool& p) const {
        for (u32 i = 0; i < p.entries * p.entry_size; i += 4)
            if (mem.get32(p.base + i) != 0) return false;
        return mem.get32(p.base + p.entries * p.entry_size) == 0x99999999;
    }
};

TEST_F(SourcePools, MaskPairKeepsEveryOtherBit) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        fill_registers();
        set_imask(6);
        ctx.t = 1;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(k.raise));
        EXPECT_EQ(ctx.r[0], 6u);
        EXPECT_EQ(ctx.r[4], 6u);
        EXPECT_EQ(imask(), 15u);
        EXPECT_EQ(ctx.t, 1u);
        expect_kept(before, {0, 4});
        for (u32 saved : {6u, 0x26u}) {
            set_imask(15);
            ctx.r[5] = saved;
            ASSERT_TRUE(run(k.restore));
            EXPECT_EQ(imask(), 6u);
        }
        EXPECT_EQ(ctx.architectural_sr(), before.architectural_sr());
    }
}

TEST_F(SourcePools, StartUpAndReleaseCountTheirUsers) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const Pool& p = k.pool;
        mem.put32(p.base + p.entries * p.entry_size, 0x99999999);  // just past the pool
        mem.put32(p.users, 0);
        scribble(p);
        ASSERT_TRUE(run(k.start));
        EXPECT_TRUE(cleared(p));
        scribble(p);
        ASSERT_TRUE(run(k.start));
        ASSERT_TRUE(run(k.release));
        EXPECT_EQ(mem.get32(p.users), 1u);
        EXPECT_FALSE(cleared(p)) << "one user left";
        ASSERT_TRUE(run(k.release));
        EXPECT_EQ(mem.get32(p.users), 0u);
        EXPECT_TRUE(cleared(p));
        // Without a start-up the count goes negative and nothing is cleared.
        scribble(p);
        ASSERT_TRUE(run(k.release));
        EXPECT_EQ(mem.get32(p.users), 0xffffffffu);
        ASSERT_TRUE(run(k.start));
        EXPECT_EQ(mem.get32(p.users), 0u);
        EXPECT_FALSE(cleared(p));
    }
}

TEST_F(SourcePools, DefaultErrorHandlerNeverReturns) {
    hooks.poll_every_check = true;
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        hooks.polls.clear();
        hooks.poll_budget = hooks.polls.size() + 12;
        ctx.deadline = 0;
        ctx.r[4] = 0x8c200000;
        ctx.r[5] = kErrorCode;
        EXPECT_THROW(run_checked([&] { k.handler(ctx, mem); }), PollBudgetExceeded);
        ASSERT_GE(hooks.polls.size(), 10u);
        EXPECT_EQ(hooks.polls.back().pc, k.handler_address + 2);
    }
}

TEST_F(SourcePools, DestroyIdentityAndErrorHandler) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const u32 entry = k.pool.base + 3 * k.pool.entry_size;
        for (u32 i = 0; i < k.pool.entry_size + 4; i += 4) mem.put32(entry + i, 0x77777777);
        mem.put32(entry + 8, k.pool.identity);
        ctx.r[4] = entry;
        ASSERT_TRUE(run(k.id_record));
        EXPECT_EQ(ctx.r[0], k.pool.identity);
        ctx.r[5] = 0x8c2e0000;
        ctx.r[6] = 0x1234;
        ASSERT_TRUE(run(k.set_error_handler));
        EXPECT_EQ(mem.get32(entry + k.error_handler), 0x8c2e0000u);
        EXPECT_EQ(mem.get32(entry + k.error_handler + 4), 0x1234u);
        ctx.r[4] = entry;
        ASSERT_TRUE(run(k.destroy));
        for (u32 i = 0; i < k.pool.entry_size; i += 4) EXPECT_EQ(mem.get32(entry + i), 0u) << i;
        EXPECT_EQ(mem.get32(entry + k.pool.entry_size), 0x77777777u);
        mem.clear_logs();
        ctx.r[4] = 0;
        ASSERT_TRUE(run(k.destroy));
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(SourcePools, SplitterCutsAtTheLimit) {
    constexpr u32 kA = 0x8c230000, kSource = 0x8c200000, kFirst = 0x8c200010, kRest = 0x8c200020;
    struct Case {
        u32 limit;
        bool in_place;
        u32 first_len, rest_address, rest_len;
    };
    const Case cases[] = {
        {40, false, 40, kA + 40, 60}, {100, false, 100, 0, 0}, {150, false, 100, 0, 0},
        {0, false, 0, kA, 100},       {40, true, 40, kA + 40, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        mem.put_words(kSource, {kA, 100});
        mem.put_words(kFirst, {1, 2});
        mem.put_words(kRest, {3, 4});
        fill_registers();
        ctx.r[4] = kSource;
        ctx.r[5] = c.limit;
        ctx.r[6] = c.in_place ? kSource : kFirst;
        ctx.r[7] = kRest;
        ASSERT_TRUE(run(fn_8c038bd4));
        const u32 first = c.in_place ? kSource : kFirst;
        EXPECT_EQ(mem.get32(first), kA);
        EXPECT_EQ(mem.get32(first + 4), c.first_len);
        EXPECT_EQ(mem.get32(kRest), c.rest_address);
        EXPECT_EQ(mem.get32(kRest + 4), c.rest_len);
        if (!c.in_place) EXPECT_EQ(mem.get32(kSource + 4), 100u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
