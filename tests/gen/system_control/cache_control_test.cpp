// Cache and MMU control: the order of the CCR, MMUCR and array accesses, the emptied cache with
// and without ORA, the UTLB entries, and the interrupt mask kept on the stack and put back.
#include <gtest/gtest.h>

#include "gen/records/cache_control.h"
#include "gen/records/kernel.h"
#include "gen/tavun_part_04/cache_control.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/system_control/register_file.h"

namespace orvex::gen::test {
namespace {

using namespace cache_control;
using kernel::kCcr;
using kernel::kMmucr;

class CacheControl : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04f2d4u, 0x8c04f300u}) stubs.allow(a);
        mem.add_device_model(0xff000000, 0xff000100, p4);
        mem.add_device_model(kOcAddressArray, kOcAddressArray + kOcArrayBytes, p4);
        mem.add_device_model(kUtlbAddressArray, kUtlbAddressArray + 0x4000, p4);
        mem.add_device_model(kUtlbDataArray, kUtlbDataArray + 0x4000, p4);
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    // The device writes of the last run, as {address, value}.
    std::vector<std::pair<u32, u32>> writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address, u32(a.value)});
        return out;
    }
    // The writes that emptied the operand cache: every line's word, 0, ascending.
    static std::vector<std::pair<u32, u32>> emptied(bool ora) {
        std::vector<std::pair<u32, u32>> out;
        for (u32 off = 0; off < kOcArrayBytes; off += 32)
            if (!ora || off < 0x1000 || (off >= 0x2000 && off < 0x3000))
                out.push_back({kOcAddressArray + off, 0});
        return out;
    }
    RegisterFile p4;
};

TEST_F(CacheControl, CcrWritesFollowTheEmptiedCacheAndTheMaskComesBack) {
    struct Case {
        GuestFn fn;
        u32 old_ccr, level;
    };
    const Case cases[] = {{fn_8c04ea90, 0, 0},     {fn_8c04ea90, kCcrOra, 15},
                          {fn_8c04eb2e, 0x105, 5}, {fn_8c04eb2e, kCcrOra | 1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        mem.clear_logs();
        p4.values[kCcr] = c.old_ccr;
        fill_registers();
        set_imask(c.level);
        ctx.r[4] = 0x090b;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        auto want = emptied(c.old_ccr & kCcrOra);
        want.push_back({kCcr, 0x090b});
        want.push_back({kCcr, 0x090b | kCcrIci});
        want.push_back({kCcr, 0x090b | kCcrIci | kCcrOci});
        EXPECT_EQ(writes(), want);
        EXPECT_EQ(imask(), c.level);
        EXPECT_EQ(ctx.architectural_sr(), before.architectural_sr());
        expect_kept(before, {0, 1, 2});
        // pr, then the value word and the level halfword, then the write-back's level.
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        EXPECT_EQ(mem.get32(kStackTop - 12), 0x090bu);
        EXPECT_EQ(mem.get16(kStackTop - 8), c.level);
        EXPECT_EQ(mem.get16(kStackTop - 16), 15u);
    }
}

TEST_F(CacheControl, CacheOffLeavesCcrZero) {
    for (u32 level : {0u, 7u, 15u}) {
        mem.clear_logs();
        p4.values[kCcr] = 0x90b;
        set_imask(level);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04eae6));
        auto want = emptied(false);
        want.push_back({kCcr, 0});
        EXPECT_EQ(writes(), want);
        EXPECT_EQ(p4.values[kCcr], 0u);
        EXPECT_EQ(imask(), level);
        EXPECT_EQ(mem.get16(kStackTop - 12), level);
        EXPECT_EQ(mem.get32(kStackTop - 8), 0u);
        expect_kept(before, {0, 1, 2});
    }
}

// Entered by itself, the write-back returns to its caller with the stack as before.
TEST_F(CacheControl, WriteBackSkipsTheRamHalvesWithOra) {
    for (u32 ccr : {0u, kCcrOra, kCcrOra | kCcrOix}) {
        mem.clear_logs();
        p4.values[kCcr] = ccr;
        set_imask(3);
        ASSERT_TRUE(run(fn_8c04f2d4));
        EXPECT_EQ(writes(), emptied(ccr & kCcrOra));
        EXPECT_EQ(imask(), 3u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(CacheControl, MmucrOnAndOff) {
    ASSERT_TRUE(run(fn_8c04f500));
    ASSERT_TRUE(run(fn_8c04f5e2));
    EXPECT_EQ(writes(), (std::vector<std::pair<u32, u32>>{{kMmucr, 0x40005}, {kMmucr, 0}}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(CacheControl, UtlbInstallTakesTheFirstFreeEntryFromUrb) {
    struct Case {
        const char* name;
        u32 urb;
        u32 valid_upto;  // entries below are valid
        u32 physical, virtual_, code;
        u32 index, address_word, data_word;
    };
    const Case cases[] = {
        {"1 MB page", 1, 1, 0x0c100000, 0xe0100000, 4, 1, 0xe0100100, 0x0c1001be},
        {"after valid entries", 1, 5, 0x0c000000, 0xe0000000, 4, 5, 0xe0000100, 0x0c0001be},
        {"4 KB code", 0, 0, 0x0c123456, 0xe0012345, 2, 0, 0xe0012100, 0x0c12313e},
        {"1 KB code", 2, 0, 0x0c123456, 0xe0012345, 1, 2, 0xe0012100, 0x0c12353e},
        {"64 KB code", 3, 0, 0x0c123456, 0xe0012345, 3, 3, 0xe0012100, 0x0c1201be},
        {"other code", 1, 0, 0xffffffff, 0xe0012345, 0x40, 1, 0xe0012100, 0xe001217e},
        {"all valid", 1, 64, 0x0c000000, 0xe0000000, 4, 255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p4.values.clear();
        p4.values[kMmucr] = (c.urb << 18) | 1;
        for (u32 i = c.urb; i < c.valid_upto; ++i) p4.values[kUtlbAddressArray + 256 * i] = 0x100;
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.physical;
        ctx.r[5] = c.virtual_;
        ctx.r[6] = c.code;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04f508));
        EXPECT_EQ(ctx.r[0], c.index);
        std::vector<std::pair<u32, u32>> want;
        if (c.index != 255)
            want = {{kUtlbAddressArray + 256 * c.index, c.address_word},
                    {kUtlbDataArray + 256 * c.index, c.data_word}};
        EXPECT_EQ(writes(), want);
        // Entries are probed upwards from URB.
        u32 probes = 0;
        for (const DeviceAccess& a : mem.device_log)
            if (!a.write && a.address >= kUtlbAddressArray && a.address < kUtlbAddressArray + 0x4000)
                EXPECT_EQ(a.address, kUtlbAddressArray + 256 * (c.urb + probes++));
        const u32 valid = std::max(std::min(c.valid_upto, 64u), c.urb) - c.urb;
        EXPECT_EQ(probes, valid + (c.index == 255 ? 0 : 1));
        expect_kept(before, {0, 1, 2});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CacheControl, UtlbReleaseClearsValidAndData) {
    for (u32 index : {0u, 5u, 63u, 64u, 0xffffffffu}) {
        SCOPED_TRACE(index);
        p4.values.clear();
        if (index < 64) {
            p4.values[kUtlbAddressArray + 256 * index] = 0xe0100123;
            p4.values[kUtlbDataArray + 256 * index] = 0x0c1001be;
        }
        mem.clear_logs();
        ctx.r[4] = index;
        ASSERT_TRUE(run(fn_8c04f59a));
        std::vector<std::pair<u32, u32>> want;
        if (index < 64)
            want = {{kUtlbAddressArray + 256 * index, 0xe0100023}, {kUtlbDataArray + 256 * index, 0}};
        EXPECT_EQ(writes(), want);
        if (index >= 64) EXPECT_TRUE(mem.device_log.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
