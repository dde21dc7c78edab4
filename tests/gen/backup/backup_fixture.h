#pragma once

// The fixture of the backup storage tests: the G1 and AICA DMA status registers as device
// regions with scripted values, a reference CRC-32, and a RAM stand-in for the backup area
// that stubs of the area's read and write serve.

#include <functional>
#include <vector>

#include "gen/records/board.h"
#include "tests/gen/backup/reference_crc.h"
#include "tests/gen/libc/libc_fixture.h"

namespace orvex::gen::test {

inline StubResult act(std::function<void(sh4::Ctx&, Memory&)> a) {
    StubResult s;
    s.action = std::move(a);
    return s;
}

class BackupTest : public LibcTest {
protected:
    static constexpr u32 kAreaStandIn = 0x8c800000;  // 128 KB of RAM for the backup area

    void SetUp() override {
        LibcTest::SetUp();
        stubs.set_strict(true);
        mem.add_device(backup::kG1DmaStatus, backup::kG1DmaStatus + 4, 0);
        mem.add_device(backup::kAicaDmaStatus, backup::kAicaDmaStatus + 4, 0);
        mem.add_device(backup::kArea, backup::kArea + backup::kAreaSize, 0);
        // Translated code that runs as it is.
        for (u32 a : {0x8c0fd088u, 0x8c0fd108u, 0x8c0fd19cu, 0x8c0fd2d6u, 0x8c0fd2f8u, 0x8c0fd38au,
                      0x8c0fc7e0u, 0x8c0fc8a0u, 0x8c107698u, 0x8c0fc598u, 0x8c0fc990u, 0x8c1055dcu,
                      0x8c0fc97cu, 0x8c10562cu, 0x8c1065bcu, 0x8c0fc658u, 0x8c0fc4f4u, 0x8c0fc500u})
            stubs.allow(a);
    }

    // Serves the area's read and write from the RAM stand-in; `write_status` decides each
    // write (0 writes, anything else refuses and leaves the area alone).
    void stand_in_area() {
        stubs.stub(0x8c0fd108, act([this](sh4::Ctx& c, Memory&) {
                       const u32 status = write_status ? write_status(c.r[4], c.r[6]) : 0;
                       writes.push_back({c.r[4], c.r[6], status});
                       if (status == 0)
                           for (u32 i = 0; i < c.r[6]; ++i)
                               mem.put8(kAreaStandIn + c.r[4] + i, mem.get8(c.r[5] + i));
                       c.r[0] = status;
                   }));
        stubs.stub(0x8c0fd088, act([this](sh4::Ctx& c, Memory&) {
                       const u32 status = read_status ? read_status(c.r[4], c.r[6]) : 0;
                       reads.push_back({c.r[4], c.r[6], status});
                       if (status == 0)
                           for (u32 i = 0; i < c.r[6]; ++i)
                               mem.put8(c.r[5] + i, mem.get8(kAreaStandIn + c.r[4] + i));
                       c.r[0] = status;
                   }));
    }
    // The real CRC-32 over the fixture's memory.
    void reference_crc() {
        stubs.stub(0x8c0fd38a, act([this](sh4::Ctx& c, Memory&) {
                       c.r[0] = reference_crc32(mem.get_bytes(c.r[4], c.r[5] & 0xffff));
                   }));
    }
    std::vector<u8> area(u32 offset, u32 n) const { return mem.get_bytes(kAreaStandIn + offset, n); }
    void put_area(u32 offset, const std::vector<u8>& bytes) { mem.put_bytes(kAreaStandIn + offset, bytes); }
    void fill_area(u8 value) {
        for (u32 i = 0; i < 0x2000; ++i) mem.put8(kAreaStandIn + i, value);
    }

    struct Access {
        u32 offset, count, status;
        bool operator==(const Access&) const = default;
    };
    std::vector<Access> writes, reads;
    std::function<u32(u32 offset, u32 count)> write_status, read_status;

    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

}  // namespace orvex::gen::test
