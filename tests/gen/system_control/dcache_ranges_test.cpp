// Data-cache range routines: the path each family takes by count, the lines of the line loop,
// the address-array reads of the cache walk with and without ORA, and the frame and mask.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/records/cache_control.h"
#include "gen/records/kernel.h"
#include "gen/tavun_part_04/dcache_ranges.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/system_control/register_file.h"

namespace orvex::gen::test {
namespace {

using namespace cache_control;
using kernel::kCcr;

struct FamilyCase {
    const char* name;
    GuestFn entry;
    u32 address, threshold;
};
const FamilyCase kFamilies[] = {{"family 1", fn_8c04eb9a, 0x8c04eb9a, 0x2ffff},
                                {"family 2", fn_8c04edf6, 0x8c04edf6, 0xffff},
                                {"family 3", fn_8c04f046, 0x8c04f046, 0xffff}};

class DcacheRanges : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04ec02u, 0x8c04ec30u, 0x8c04ed5eu, 0x8c04edd8u, 0x8c04edecu, 0x8c04ee52u,
                      0x8c04ee80u, 0x8c04efaeu, 0x8c04f028u, 0x8c04f03cu, 0x8c04f0a2u, 0x8c04f0d0u,
                      0x8c04f1feu, 0x8c04f278u, 0x8c04f28cu})
            stubs.allow(a);
        mem.add_device_model(0xff000000, 0xff000100, p4);
        mem.add_device_model(kOcAddressArray, kOcAddressArray + kOcArrayBytes, p4);
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    void set_range(u32 start, u32 count) {
        mem.clear_logs();
        hooks.polls.clear();
        fill_registers();
        ctx.r[4] = start;
        ctx.r[5] = count;
    }
    u32 ccr_reads() const {
        return u32(std::count_if(mem.device_log.begin(), mem.device_log.end(),
                                 [](const DeviceAccess& a) { return !a.write && a.address == kCcr; }));
    }
    std::vector<u32> array_reads() const {
        std::vector<u32> out;
        for (const DeviceAccess& a : mem.device_log)
            if (!a.write && a.address - kOcAddressArray < kOcArrayBytes) out.push_back(a.address - kOcAddressArray);
        return out;
    }
    RegisterFile p4;
};

TEST_F(DcacheRanges, ZeroCountDoesNothing) {
    for (const FamilyCase& fam : kFamilies) {
        SCOPED_TRACE(fam.name);
        set_imask(6);
        set_range(0x8c001000, 0);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fam.entry));
        EXPECT_TRUE(mem.device_log.empty());
        EXPECT_EQ(imask(), 6u);
        expect_kept(before, {});
        EXPECT_EQ(mem.get32(kStackTop - 12), before.r[12]) << "r14, r13, r12 pushed";
    }
}

// The line loop covers every line the range touches; above the threshold the cache is walked.
TEST_F(DcacheRanges, CountChoosesThePathAndTheLines) {
    struct Case {
        u32 start, count;
        s32 above;  // count relative to the threshold, or 0 for a plain count
        u32 lines;  // 0: the walk
    };
    const Case cases[] = {
        {0x8c000010, 0x20, 0, 2}, {0xac001000, 0x40, 0, 2}, {0x8c000000, 1, 0, 1},
        {0x8c00001f, 0x41, 0, 3}, {0x8c000000, 0, -0, 0},   {0x8c000000, 0, 1, 0},
    };
    hooks.poll_every_check = true;
    for (const FamilyCase& fam : kFamilies) {
        for (const Case& c : cases) {
            const bool at_threshold = c.count == 0;
            const u32 count = at_threshold ? fam.threshold + u32(c.above) : c.count;
            SCOPED_TRACE(testing::Message() << fam.name << " count " << std::hex << count);
            ctx.deadline = 0;
            set_range(c.start, count);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fam.entry));
            const bool walk = count > fam.threshold;
            EXPECT_EQ(ccr_reads(), walk ? 1u : 0u);
            if (!walk) {
                const u32 lines = at_threshold ? (count + 31) >> 5 : c.lines;
                u32 passes = 0;
                for (const PollRecord& p : hooks.polls) passes += p.pc == fam.address + 0x2c;
                EXPECT_EQ(passes, lines - 1);
            }
            expect_kept(before, {1});
        }
    }
}

TEST_F(DcacheRanges, WalkReadsEveryLineOfTheUsedHalvesWithTheMaskRaised) {
    struct Case {
        u32 ccr, level;
    };
    const Case cases[] = {{0, 0}, {kCcrOra, 3}, {kCcrOix, 15}, {kCcrOra | kCcrOix, 9}};
    for (const FamilyCase& fam : kFamilies) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << fam.name << " ccr " << c.ccr);
            p4.values[kCcr] = c.ccr;
            for (u32 off = 0; off < kOcArrayBytes; off += 32)
                p4.values[kOcAddressArray + off] = 0x0c001000 | 0x100;
            set_imask(c.level);
            set_range(0xac001004, 0x80000);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fam.entry));
            std::vector<u32> want;
            for (u32 off = 0; off < kOcArrayBytes; off += 32)
                if (!(c.ccr & kCcrOra) || off < 0x1000 || (off >= 0x2000 && off < 0x3000))
                    want.push_back(off);
            EXPECT_EQ(array_reads(), want);
            EXPECT_EQ(ccr_reads(), 1u);
            EXPECT_EQ(imask(), c.level);
            EXPECT_EQ(mem.get16(kStackTop - 20), c.level) << "the level halfword at the frame top";
            EXPECT_EQ(mem.get32(kStackTop - 16), (c.ccr & kCcrOix) ? 1u : 0u) << "the OIX word";
            EXPECT_TRUE(std::none_of(mem.device_log.begin(), mem.device_log.end(),
                                     [](const DeviceAccess& a) { return a.write; }));
            expect_kept(before, {1});
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
