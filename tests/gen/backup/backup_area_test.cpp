// The backup area's access routines: the argument checks in their order, the G1 idle check,
// what each routine copies or compares, the base-relative variants, and the CRC-32.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/backup_area.h"
#include "tests/gen/backup/backup_fixture.h"

namespace orvex::gen::test {
namespace {

namespace K = backup;
constexpr u32 kBuffer = 0x8c500000;
constexpr u32 kMemmove = 0x8c0fc7e0;

class BackupArea : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        stubs.stub(kMemmove);
    }
    // SB_GDST reads `status` from now on (the kit repeats a region's last queued value).
    void g1(u32 status) {
        mem.queue_reads(K::kG1DmaStatus, {status});
        mem.read8(K::kG1DmaStatus);
        mem.clear_logs();
    }
};

struct AccessCase {
    const char* what;
    u32 offset, buffer, count, g1;
    u32 status;
};
const AccessCase kAccessCases[] = {
    {"last reachable range", 0x1fff0, kBuffer, 15, 0, K::kDone},
    {"range reaching 0x20000", 0x1fff0, kBuffer, 16, 0, K::kRefused},
    {"the whole area", 0, kBuffer, 0x20000, 0, K::kRefused},
    {"offset 0x20000, count 0", 0x20000, kBuffer, 0, 0, K::kRefused},
    {"offset above the area, null buffer", 0x20001, 0, 4, 0, K::kBadOffset},
    {"null buffer, count 0", 0x100, 0, 0, 0, K::kRefused},
    {"count 0", 0x100, kBuffer, 0, 0, K::kDone},
    {"negative count", 0x100, kBuffer, 0x80000000, 0, K::kRefused},
    {"G1 busy", 0x100, kBuffer, 8, 1, K::kBusy},
    {"G1 busy, bad offset first", 0x30000, kBuffer, 8, 1, K::kBadOffset},
    {"G1 status above the byte", 0x100, kBuffer, 8, 0x100, K::kDone},
};

TEST_F(BackupArea, ReadAndWriteCheckInOrderAndCopyThroughMemmove) {
    struct Routine {
        sh4::GuestFn fn;
        bool read;
        u32 call_pc;
    };
    for (const Routine& routine : {Routine{fn_8c0fd088, true, 0x8c0fd0dc}, Routine{fn_8c0fd108, false, 0x8c0fd15c}}) {
        for (const AccessCase& c : kAccessCases) {
            SCOPED_TRACE(std::string(c.what) + (routine.read ? " (read)" : " (write)"));
            stubs.calls.clear();
            mem.clear_logs();
            g1(c.g1);
            fill_registers();
            const sh4::Ctx before = regs();
            EXPECT_EQ(call(routine.fn, c.offset, c.buffer, c.count), c.status);
            for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
            EXPECT_EQ(ctx.pr, before.pr);
            const auto copies = stubs.calls_to(kMemmove);
            if (c.status != K::kDone) {
                EXPECT_TRUE(copies.empty());
                continue;
            }
            ASSERT_EQ(copies.size(), 1u);
            const u32 area = K::kArea + c.offset;
            EXPECT_EQ(copies[0].r[0], routine.read ? c.buffer : area);
            EXPECT_EQ(copies[0].r[1], routine.read ? area : c.buffer);
            EXPECT_EQ(copies[0].r[2], c.count);
            EXPECT_EQ(copies[0].pc, routine.call_pc);
        }
    }
}

TEST_F(BackupArea, TheIdleCheckIsReadBeforeAnyAccessAndOnlyOnce) {
    g1(0);
    EXPECT_EQ(call(fn_8c0fd108, 0x40, kBuffer, 4), K::kDone);
    ASSERT_EQ(mem.device_log.size(), 1u);
    EXPECT_EQ(mem.device_log[0].address, K::kG1DmaStatus);
    EXPECT_EQ(mem.device_log[0].size, 1u);
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c0fd108, 0x30000, kBuffer, 4), K::kBadOffset);
    EXPECT_TRUE(mem.device_log.empty());
}

TEST_F(BackupArea, CompareStopsAtTheFirstDifference) {
    struct Case {
        const char* what;
        std::vector<u8> area, buffer;
        u32 status;
        u32 reads;  // bytes of the area read
    };
    const Case cases[] = {
        {"equal", {1, 2, 3, 0xff}, {1, 2, 3, 0xff}, K::kDone, 4},
        {"last byte differs", {1, 2, 3, 4}, {1, 2, 3, 5}, K::kRefused, 4},
        {"first byte differs", {9, 2, 3, 4}, {1, 2, 3, 4}, K::kRefused, 1},
        {"nothing to compare", {}, {}, K::kDone, 0},
    };
    u32 offset = 0x500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offset += 0x10;
        for (u32 i = 0; i < c.area.size(); ++i) mem.queue_reads(K::kArea + offset + i, {c.area[i]});
        mem.put_bytes(kBuffer, c.buffer);
        g1(0);
        EXPECT_EQ(call(fn_8c0fd19c, offset, kBuffer, u32(c.buffer.size())), c.status);
        u32 area_reads = 0;
        for (const DeviceAccess& a : mem.device_log) {
            if (a.address == K::kG1DmaStatus) continue;
            EXPECT_FALSE(a.write);
            EXPECT_EQ(a.address, K::kArea + offset + area_reads);
            ++area_reads;
        }
        EXPECT_EQ(area_reads, c.reads);
    }
    for (const AccessCase& c : kAccessCases) {
        if (c.status == K::kDone) continue;
        SCOPED_TRACE(c.what);
        mem.clear_logs();
        g1(c.g1);
        EXPECT_EQ(call(fn_8c0fd19c, c.offset, c.buffer, c.count), c.status);
        for (const DeviceAccess& a : mem.device_log) EXPECT_EQ(a.address, K::kG1DmaStatus);
    }
}

TEST_F(BackupArea, CompareLoopPollsAtItsHead) {
    for (u32 i = 0; i < 3; ++i) mem.queue_reads(K::kArea + i, {7});
    mem.put_bytes(kBuffer, {7, 7, 7});
    g1(0);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    const u64 cycles = run_cycles([](sh4::Ctx& c, Memory& m) {
        c.r[4] = 0;
        c.r[5] = kBuffer;
        c.r[6] = 3;
        fn_8c0fd19c(c, m);
    });
    EXPECT_EQ(ctx.r[0], K::kDone);
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c0fd19c, 0x8c0fd2f8, 0x8c0fd1f0, 0x8c0fd1f0, 0x8c0fd1f0}));
    // Entry, four pushes, the call and the check (entry, load, return), three passes of two
    // loads and a loop head, four pops and the return.
    EXPECT_EQ(cycles, 1u + 4 + 2 + 4 + 3 * 3 + 4 + 2);
}

TEST_F(BackupArea, BaseRelativeRoutinesAddTheBase) {
    mem.put32(K::kBaseOffset, 0x2000);
    struct Case {
        u32 relative, count;
        u32 status;
    };
    for (const Case& c : {Case{0x1e000, 0, K::kRefused}, Case{0x1e001, 0, K::kBadOffset},
                          Case{0xffffe000, 16, K::kDone}, Case{0x10, 16, K::kDone}}) {
        SCOPED_TRACE(c.relative);
        for (sh4::GuestFn fn : {fn_8c0fd258, fn_8c0fd282}) {
            stubs.calls.clear();
            g1(0);
            fill_registers();
            const sh4::Ctx before = regs();
            EXPECT_EQ(call(fn, c.relative, kBuffer, c.count), c.status);
            EXPECT_EQ(ctx.r[14], before.r[14]);
            EXPECT_EQ(ctx.pr, before.pr);
            if (c.status != K::kDone) continue;
            const auto copies = stubs.calls_to(kMemmove);
            ASSERT_EQ(copies.size(), 1u);
            const u32 area = K::kArea + u32(c.relative + 0x2000);
            EXPECT_TRUE(copies[0].r[0] == area || copies[0].r[1] == area);
        }
        g1(0);
        EXPECT_EQ(call(fn_8c0fd2ac, c.relative, kBuffer, 0), c.status == K::kDone ? K::kDone : c.status);
    }
    EXPECT_EQ(call(fn_8c0fd2d6), 0x2000u);
    EXPECT_EQ(call(fn_8c0fd2e8), 0x1e000u);
}

TEST_F(BackupArea, IdleCheckReadsOneByte) {
    for (u32 v : {0u, 1u, 0x80u, 0x100u}) {
        g1(v);
        EXPECT_EQ(call(fn_8c0fd2f8), (v & 0xff) ? K::kBusy : K::kDone) << v;
    }
}

class Crc32 : public BackupTest {};

TEST_F(Crc32, TableAndChecksumAreTheStandardCrc32) {
    ASSERT_TRUE(run(fn_8c0fd31e));
    // Entry n is the register after byte n from a zero register.
    for (u32 n = 0; n < 256; ++n) {
        u32 c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xedb88320u : c >> 1;
        EXPECT_EQ(mem.get32(K::kCrcTable + 4 * n), c) << n;
    }
    constexpr u32 kData = 0x8c400000;
    for (u32 i = 0; i < 0x10000; ++i) mem.put8(kData + i, u8(i * 7 + (i >> 8)));
    struct Case {
        u32 r5;
        u32 covered;
    };
    for (const Case& c : {Case{0, 0}, Case{0x10000, 0}, Case{0x10001, 1}, Case{0xffff, 0xffff},
                          Case{0x8000, 0x8000}, Case{9, 9}}) {
        SCOPED_TRACE(c.r5);
        EXPECT_EQ(call(fn_8c0fd38a, kData, c.r5), reference_crc32(mem.get_bytes(kData, c.covered)));
    }
    mem.put_bytes(kData, {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    EXPECT_EQ(call(fn_8c0fd38a, kData, 9), 0xcbf43926u);
}

TEST_F(Crc32, ChecksumLoopPollsPerByte) {
    ASSERT_TRUE(run(fn_8c0fd31e));
    mem.put_bytes(0x8c400000, {1, 2});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    EXPECT_EQ(call(fn_8c0fd38a, 0x8c400000, 2), reference_crc32({1, 2}));
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c0fd38a, 0x8c0fd39c, 0x8c0fd39c}));
}

}  // namespace
}  // namespace orvex::gen::test
