#pragma once

// The backup record store over a RAM stand-in for the backup area: the area's read and write
// serve the stand-in, its verify compares against it (and can be told to fail a number of
// times), the base-relative routines run translated, and the CRC-32 is the reference one.

#include <deque>

#include "gen/records/backup_records.h"
#include "gen/tavun_part_14/backup_records.h"
#include "tests/gen/backup/backup_fixture.h"

namespace orvex::gen::test {

inline constexpr u32 kLayout = 0x01234567;  // the game's layout id

class BackupStoreTest : public BackupTest {
protected:
    static constexpr u32 kBase = 0x2000;
    static constexpr u32 kBaseWord = 0x8c1325cc;
    static constexpr u32 kSizes = 0x8c126cb4;
    static constexpr u32 kBuffer = 0x8c600000;

    void SetUp() override {
        BackupTest::SetUp();
        mem.put32(kBaseWord, kBase);
        for (u32 a : {0x8c0fd258u, 0x8c0fd282u, 0x8c0fd2acu, 0x8c0fd2e8u}) stubs.allow(a);
        stand_in_area();
        reference_crc();
        stubs.stub(0x8c0fd19c, act([this](sh4::Ctx& c, Memory&) {
                       u32 status = 0;
                       if (!verify_failures.empty() && verify_failures.front() == c.r[4]) {
                           verify_failures.pop_front();
                           status = u32(-128);
                       } else if (mem.get_bytes(c.r[5], c.r[6]) != area(c.r[4], c.r[6])) {
                           status = u32(-128);
                       }
                       verifies.push_back({c.r[4], c.r[6], status});
                       c.r[0] = status;
                   }));
    }

    void set_sizes(std::vector<s32> sizes) {
        for (u32 i = 0; i < 7; ++i) mem.put32(kSizes + 4 * i, u32(i < sizes.size() ? sizes[i] : 0));
    }
    u32 mount(u32 layout = kLayout) { return call(fn_8c0f3e4c, layout, kSizes); }
    u32 load(u32 record, u32 length, u32 buffer = kBuffer) { return call(fn_8c0f4410, record, buffer, length); }
    u32 save(u32 record, u32 length, u32 buffer = kBuffer) { return call(fn_8c0f46ec, record, buffer, length); }
    void commit() { call(fn_8c0f4ab4); }

    // A valid header image with the given generation and record copy generations.
    std::vector<u8> header_image(u32 layout, u8 generation, u8 mark = backup_records::kFormatted) {
        std::vector<u8> h(96, 0);
        for (int k = 0; k < 4; ++k) h[k] = u8(layout >> (8 * k));
        h[4] = mark;
        h[5] = backup_records::kWritten;
        h[72] = generation;
        const u32 crc = reference_crc32({h.begin(), h.begin() + 68});
        for (int k = 0; k < 4; ++k) h[68 + k] = u8(crc >> (8 * k));
        return h;
    }
    void fill_buffer(u32 length, u8 seed) {
        for (u32 i = 0; i < length; ++i) mem.put8(kBuffer + i, u8(seed + 3 * i));
    }
    std::vector<u8> buffer(u32 length) const { return mem.get_bytes(kBuffer, length); }
    u32 word(u32 a) const { return mem.get32(a); }
    u32 table(u32 base, u32 i) const { return mem.get32(base + 4 * i); }
    void clear_transfers() {
        reads.clear();
        writes.clear();
        verifies.clear();
        stubs.calls.clear();
        mem.clear_logs();
    }

    std::deque<u32> verify_failures;  // area offsets whose next verify fails once
    std::vector<Access> verifies;
};

}  // namespace orvex::gen::test
