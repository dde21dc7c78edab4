// Cache control and operand-cache range maintenance: what reaches the cache control register
// and the operand-cache address array, the interrupt mask around it, the frame and the loops.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/cache_maintenance.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCcr = 0x1f00001c;           // 0xff00001c in the 29-bit space
constexpr u32 kAddressArray = 0x14000000;  // 0xf4000000
constexpr u32 kCallerMask = 3;

// The cache control register: reads answer `value`, writes are only logged.
struct CcrModel : DeviceModel {
    u64 read(u32, u32) override { return value; }
    void write(u32, u32, u64) override {}
    u32 value = 0;
};

class CacheMaintenance : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        kernel::set_imask(ctx, kCallerMask);
        stubs.allow(0x8c035ce4);
        mem.add_device_model(kCcr, kCcr + 4, ccr_);
        mem.add_device(kAddressArray, kAddressArray + 0x4000, 0x0c000000);
    }
    // Runs `fn` with r4, r5 and the CCR reading `ccr`.
    u64 run_with(GuestFn fn, u32 r4, u32 r5, u32 ccr) {
        ccr_.value = ccr;
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        return ctx.cycles - start;
    }
    CcrModel ccr_;
    u32 accesses(u32 lo, u32 hi, bool write) const {
        u32 n = 0;
        for (const DeviceAccess& a : mem.device_log) {
            const u32 p = a.address & 0x1fffffff;
            if (p >= lo && p < hi && a.write == write) ++n;
        }
        return n;
    }
};

TEST_F(CacheMaintenance, SmallRangesTouchNoRegister) {
    const u64 none = run_with(fn_8c035dc2, 0x8c000010, 0, 0);
    EXPECT_TRUE(mem.device_log.empty());
    // 0x20 bytes from a line start are one line; from 16 bytes in, two.
    const u64 one = run_with(fn_8c035dc2, 0x8c000000, 0x20, 0);
    const u64 two = run_with(fn_8c035dc2, 0x8c000010, 0x20, 0);
    EXPECT_EQ(two - one, 1u);
    EXPECT_GT(one, none);
    const u64 most = run_with(fn_8c035dc2, 0x8c000000, 0x2ffff, 0);
    EXPECT_EQ(most - one, 6144u - 1);
    EXPECT_TRUE(mem.device_log.empty());
    // The frame: r14, r13, r12 saved, then 8 bytes.
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{ctx.r[14], ctx.r[13], ctx.r[12]}));
}

TEST_F(CacheMaintenance, LargeRangesWalkTheAddressArrayMasked) {
    struct Case {
        u32 count, ccr;
        u32 reads, oix;
    };
    const Case cases[] = {
        {0x30000, 0, 512, 0},
        {0x30000, 0x80, 512, 0x80},
        {0x30000, 0x20, 256, 0},
        {0xffffffff, 0xa0, 256, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ccr);
        std::vector<u32> masks;
        hooks.on_poll_at(0x8c035e90, [&masks](sh4::Ctx& cx, Memory&) { masks.push_back(kernel::imask(cx)); });
        hooks.poll_every_check = true;
        run_with(fn_8c035dc2, 0x8c010000, c.count, c.ccr);
        hooks.poll_every_check = false;
        EXPECT_EQ(accesses(kAddressArray, kAddressArray + 0x4000, false), c.reads);
        EXPECT_EQ(accesses(kCcr, kCcr + 4, false), 1u);
        EXPECT_EQ(accesses(kCcr, kCcr + 4, true), 0u);
        ASSERT_FALSE(masks.empty());
        EXPECT_EQ(masks.front(), 15u);
        // [sp] the saved mask (a halfword stored by the masking row), [sp+4] the OIX bit.
        std::vector<StoreRecord> frame;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kStackTop - 32 && s.address < kStackTop) frame.push_back(s);
        ASSERT_EQ(frame.size(), 5u);
        EXPECT_EQ(frame[3], (StoreRecord{kStackTop - 20, 2, kCallerMask, 0x8c035e26}));
        EXPECT_EQ(frame[4], (StoreRecord{kStackTop - 16, 4, c.oix, 0x8c035e54}));
    }
}

TEST_F(CacheMaintenance, InvalidationClearsTheAddressArray) {
    for (auto [ccr, entries] : {std::pair{0u, 512u}, std::pair{0x20u, 256u}}) {
        SCOPED_TRACE(ccr);
        run_with(fn_8c035ce4, 0, 0, ccr);
        EXPECT_EQ(accesses(kAddressArray, kAddressArray + 0x4000, true), entries);
        EXPECT_EQ(mem.stores.front(), (StoreRecord{kStackTop - 4, 2, kCallerMask, 0x8c035ce4}));
        EXPECT_EQ(mem.stores[1].pc, 0x8c035d10u);
        EXPECT_EQ(mem.stores.back().address, 0xf4000000u + (ccr ? 0x2fe0u : 0x3fe0u));
    }
    // Cache control: the invalidation, CCR = r4 | ICI, then CCR |= OCI.
    run_with(fn_8c035d98, 0x0105, 0, 0x40);
    std::vector<u64> writes;
    for (const DeviceAccess& a : mem.device_log)
        if ((a.address & 0x1fffffff) == kCcr && a.write) writes.push_back(a.value);
    EXPECT_EQ(writes, (std::vector<u64>{0x0905, 0x48}));
    EXPECT_EQ(accesses(kAddressArray, kAddressArray + 0x4000, true), 512u);
}

}  // namespace
}  // namespace orvex::gen::test
