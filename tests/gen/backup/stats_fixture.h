#pragma once

// The fixture of the statistics record tests: the backup area stand-in, the CRC table built
// by the translated routine, a scripted clock, the board's play flag and board state copy,
// and builders of statistics blocks and their images.

#include <string>

#include "gen/tavun_part_15/backup_area.h"
#include "gen/units.h"
#include "tests/gen/backup/backup_fixture.h"

namespace orvex::gen::tavun_part_15 {
extern const std::vector<::orvex::gen::Row>& kTable;
}

namespace orvex::gen::test {

namespace P = backup::play_time;
namespace S = backup::stats;
namespace D = backup::daily;
namespace M = backup::monthly;

struct Date {
    u16 year;
    u8 month, day, weekday;
    u32 word() const { return u32(day) << 24 | u32(month) << 16 | year; }
};

class StatsTest : public BackupTest {
protected:
    static constexpr u32 kClockQuery = 0x8c039ea2;
    static constexpr u32 kPlayFlagQuery = 0x8c0f679a;
    static constexpr u32 kBoardStateCopy = 0x8c0f6f24;
    // The chute setting bytes the board state copy hands on at +1 + chute (a stand-in).
    static constexpr u32 kChuteSettings = 0x8c38c539;
    static constexpr char kPlayTimeName[] = "PLAYTIME-REC";
    static constexpr char kStatsName[] = "STATISTICS-1";

    void SetUp() override {
        BackupTest::SetUp();
        for (const Row& row : tavun_part_15::kTable) stubs.allow(row.entry.address);
        stand_in_area();
        ASSERT_TRUE(run(fn_8c0fd31e));
        mem.put_bytes(P::kNameText, bytes(kPlayTimeName));
        mem.put_bytes(S::kNameText, bytes(kStatsName));
        stubs.stub(kClockQuery, act([this](sh4::Ctx& c, Memory&) {
                       ++clock_queries;
                       mem.record(c.r[4]).half(0, today.year).byte(2, today.month).byte(3, today.day)
                           .byte(7, today.weekday);
                       c.r[0] = clock_busy > 0 ? (--clock_busy, 1u) : 0u;
                   }));
        stubs.stub(kPlayFlagQuery, act([this](sh4::Ctx& c, Memory&) { c.r[0] = play_flag; }));
        stubs.stub(kBoardStateCopy, act([this](sh4::Ctx& c, Memory&) {
                       for (u32 i = 0; i < 4; ++i) mem.put8(c.r[4] + 1 + i, mem.get8(kChuteSettings + i));
                   }));
        mem.put32(backup::kReady, 1);
        mem.put32(backup::kAlwaysRun, 0);
    }
    static std::vector<u8> bytes(const char* twelve) { return std::vector<u8>(twelve, twelve + 12); }

    // A valid statistics block in RAM with `days` daily and `months` monthly entries, the last
    // of each dated `today`, counters filled with a pattern, CRCs sealed.
    void build_stats(u32 days, u32 months, u8 save_count = 0) {
        for (u32 i = 0; i < S::kSize; ++i) mem.put8(S::kBlock + i, 0);
        mem.put_bytes(S::kBlock, bytes(kStatsName));
        mem.record(S::kBlock).byte(S::kSaveCount, save_count).byte(S::kDayCount, u8(days))
            .byte(S::kMonthCount, u8(months)).byte(S::kCurrentDaily, u8(days)).byte(S::kCurrentMonthly, u8(months));
        for (u32 j = 0; j < days; ++j) {
            const u32 e = daily(j);
            mem.record(e).word(D::kWeekday, j % 7).word(D::kDate, j + 1 == days ? today.word() : 0x01000000u * (j + 1) + 0x10000 + 2000);
            for (u32 o = D::kPlaysZero; o <= D::kCreditEvents; o += 4) mem.put32(e + o, 100 * j + o);
            mem.put32(e, reference_crc32(mem.get_bytes(e + 4, 36)));
        }
        for (u32 j = 0; j < months; ++j) {
            const u32 e = monthly(j);
            mem.put32(e + M::kDate, j + 1 == months ? today.word() : 0x01000000u + (j + 1) * 0x10000 + 1990);
            for (u32 o = M::kPlaysZero; o <= M::kCreditEvents; o += 4) mem.put32(e + o, 1000 * j + o);
            mem.put32(e, reference_crc32(mem.get_bytes(e + 4, 32)));
        }
    }
    // A valid play-time block in RAM.
    void build_play_time(u32 save_count, u32 seed = 1) {
        mem.put_bytes(P::kBlock, bytes(kPlayTimeName));
        for (u32 i = 0; i < 40; ++i) mem.put32(P::kBlock + P::kTable + 4 * i, seed * 1000 + i);
        mem.put32(P::kBlock + P::kSaveCount, save_count);
        mem.put32(P::kBlock + P::kCrc, reference_crc32(mem.get_bytes(P::kBlock + P::kTable, 160)));
    }
    static u32 daily(u32 slot) { return S::kBlock + S::kDaily + D::kSize * slot; }
    static u32 monthly(u32 slot) { return S::kBlock + S::kMonthly + M::kSize * slot; }
    static u32 word(u32 n) { return P::kBlock + P::kTable + 4 * n; }
    std::vector<u8> stats() const { return mem.get_bytes(S::kBlock, S::kSize); }
    std::vector<u8> play_time() const { return mem.get_bytes(P::kBlock, P::kSize); }
    void save_images(u32 lower_from, u32 upper_from, u32 size, u32 lower, u32 upper) {
        put_area(lower, mem.get_bytes(lower_from, size));
        put_area(upper, mem.get_bytes(upper_from, size));
    }
    std::vector<u32> write_offsets() const {
        std::vector<u32> out;
        for (const Access& a : writes) out.push_back(a.offset);
        return out;
    }

    Date today{2006, 3, 7, 2};
    int clock_busy = 0;
    int clock_queries = 0;
    u32 play_flag = 0;
};

}  // namespace orvex::gen::test
