// Expansion-area probe and shutdown against stand-ins of the G2-safe copies: the board model's
// empty area, the type and class decoding, a device found, initialised and shut down with exactly
// its two writes, a time-out that makes a device absent, and the refusals that change nothing.
#include <map>

#include "gen/records/g2.h"
#include "gen/tavun_part_04/expansion_probe.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace g2;

constexpr u32 kRead = 0x8c03a4a0, kWrite = 0x8c03a60c;
constexpr u32 kErrorStatus = 0xa05f6908;
constexpr u32 kGaps = 0x53504147;
constexpr u32 kNone = 0x77777777;

struct DeviceWrite {
    u32 address, value, level;
    bool operator==(const DeviceWrite&) const = default;
};

class ExpansionProbe : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.add_device(0x005f6908, 0x005f690c, 0);
        mem.put32(kProbeState, 0);
        for (u32 k = 1; k < 9; ++k) mem.put32(kProbeState + 4 * k, kNone);
        stubs.stub(kRead, {.action = [this](sh4::Ctx& c, Memory& m) {
                       const u32 v = area.count(c.r[4]) ? area[c.r[4]] : 0;
                       if (c.r[6] == 1)
                           m.write8(c.r[5], u8(v));
                       else
                           m.write32(c.r[5], v);
                       c.r[0] = read_result;
                   }});
        stubs.stub(kWrite, {.action = [this](sh4::Ctx& c, Memory& m) {
                       writes.push_back({c.r[5], m.read32(c.r[4]), (c.sr >> 4) & 15});
                       c.r[0] = 0;
                   }});
        stubs.install();
        area[0xa0600000] = 0xff;  // the board model's registers at offsets 0 and 4
        area[0xa0600004] = 0xff;
    }
    std::vector<u32> record() const {
        std::vector<u32> out;
        for (u32 k = 0; k < 9; ++k) out.push_back(mem.get32(kProbeState + 4 * k));
        return out;
    }
    std::map<u32, u32> area;
    u32 read_result = 0;
    std::vector<DeviceWrite> writes;
};

TEST_F(ExpansionProbe, TheBoardModelShowsNoDevice) {
    ASSERT_TRUE(run(fn_8c052670));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(record(), (std::vector<u32>{0xffffffff, kNone, kNone, kNone, kNone, kNone, kNone,
                                          kNone, kNone}));
    EXPECT_TRUE(writes.empty());
    const auto reads = stubs.calls_to(kRead);
    ASSERT_EQ(reads.size(), 6u);
    // Two byte reads with fixed addresses, then the four identification words, advancing modes.
    EXPECT_EQ(reads[0].r[0], 0xa0600004u);
    EXPECT_EQ(reads[1].r[0], 0xa0600000u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(reads[k].r[2], 1u);
        EXPECT_EQ(reads[k].r[3], 1u);
        EXPECT_EQ(reads[k].stack[0], 0u);
        EXPECT_EQ(reads[k].stack[1], 0u);
    }
    const u32 bases[] = {0xa1000400, 0xa1000800, 0xa1001400, 0xa1001800};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(reads[2 + k].r[0], bases[k]);
        EXPECT_EQ(reads[2 + k].r[2], 4u);
        EXPECT_EQ(reads[2 + k].stack[0], 1u);
        EXPECT_EQ(reads[2 + k].stack[1], 1u);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(ExpansionProbe, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 probe_done;
    };
    for (const Case& c : {Case{"second probe", fn_8c052670, 0xffffffff},
                          Case{"shutdown before a probe", fn_8c05279a, 0},
                          Case{"probe of an unknown state", fn_8c052670, 5},
                          Case{"shutdown of an unknown state", fn_8c05279a, 5}}) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(kProbeState, c.probe_done);
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_TRUE(stubs.calls.empty());
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
}

TEST_F(ExpansionProbe, TypeAndClassBytes) {
    struct Case {
        u32 type, klass;
        u32 high, low, type16, type18;
    };
    const Case cases[] = {
        {16, 0x42, 2, 2, 0xffffffff, kNone},          {16, 0x8d, 0xffffffff, 4, 0xffffffff, kNone},
        {16, 0x00, 1, 1, 0xffffffff, kNone},          {16, 0xc6, 0xffffffff, 3, 0xffffffff, kNone},
        {16, 0x01, 1, 0xffffffff, 0xffffffff, kNone}, {18, 0x42, kNone, kNone, kNone, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 256 + c.klass);
        mem.put32(kProbeState, 0);
        for (u32 k = 1; k < 9; ++k) mem.put32(kProbeState + 4 * k, kNone);
        area[0xa0600004] = c.type;
        area[0xa0600000] = c.klass;
        ASSERT_TRUE(run(fn_8c052670));
        EXPECT_EQ(record(), (std::vector<u32>{0xffffffff, c.high, c.low, c.type16, c.type18, kNone,
                                              kNone, kNone, kNone}));
    }
}

TEST_F(ExpansionProbe, AFoundDeviceGetsItsTwoWritesAtProbeAndAtShutdown) {
    area[0xa1001400] = kGaps;
    ASSERT_TRUE(run(fn_8c052670));
    const std::vector<DeviceWrite> two = {{0xa1001414, 0, 15}, {0xa1001418, 0x5a14a500, 15}};
    EXPECT_EQ(writes, two);
    EXPECT_EQ(mem.get32(kProbeState + kDeviceFlags + 8), 0xffffffffu);
    EXPECT_EQ(mem.get32(kProbeState + kDeviceFlags), kNone);
    EXPECT_EQ((ctx.sr >> 4) & 15, 0u);

    writes.clear();
    ASSERT_TRUE(run(fn_8c05279a));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(writes, two);  // only the flags that read -1 count
    EXPECT_EQ(record(), (std::vector<u32>{0, 0xfffffffe, 0xfffffffe, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ExpansionProbe, AnAccessTimeOutMakesTheDeviceAbsent) {
    area[0xa1000400] = kGaps;
    // The probe's clear, device 0's clear, then its status read after the word: bit 27.
    mem.queue_reads(kErrorStatus, {0, 0, 1u << 27, 0});
    ASSERT_TRUE(run(fn_8c052670));
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(mem.get32(kProbeState + kDeviceFlags), kNone);
    u32 status_writes = 0;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write) {
            EXPECT_EQ(a.value & (1u << 27), 1u << 27);
            ++status_writes;
        }
    // The probe twice, each device check once, and once more after the time-out.
    EXPECT_EQ(status_writes, 2u + 4u + 1u);
}

TEST_F(ExpansionProbe, AFailedReadEndsTheProbe) {
    read_result = 1;
    ASSERT_TRUE(run(fn_8c052670));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(record(),
              (std::vector<u32>{0, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}));
    EXPECT_EQ(stubs.calls_to(kRead).size(), 1u);
}

TEST_F(ExpansionProbe, ClearingTheErrorStatusRestoresTheLevel) {
    mem.queue_reads(kErrorStatus, {0x00000300});
    ctx.sr = (ctx.sr & ~0xf0u) | (3 << 4) | 1;
    const u32 sr = ctx.architectural_sr();
    ASSERT_TRUE(run(fn_8c0528f4));
    EXPECT_EQ(ctx.architectural_sr(), sr);
    EXPECT_EQ(ctx.r[0], sr);
    ASSERT_FALSE(mem.device_log.empty());
    EXPECT_EQ(mem.device_log.back().write, true);
    EXPECT_EQ(mem.device_log.back().value, 0x08000300u);
}

}  // namespace
}  // namespace orvex::gen::test
