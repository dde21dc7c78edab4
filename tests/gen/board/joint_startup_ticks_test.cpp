// The board I/O interrupt's start-up over blank, 0xff and prepared backup areas, then many runs
// of its handler, with the backup storage code running for real against a stand-in of the
// backup block: what each start-up loads, defaults and writes, what every tick writes where,
// the alternation of the images, and a second start-up over the area the ticks left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_irq.h"
#include "gen/tavun_part_15/backup_retry.h"
#include "gen/units.h"
#include "tests/gen/backup/reference_crc.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::tavun_part_14 {
extern const std::vector<::orvex::gen::Row>& kTable;
}
namespace orvex::gen::tavun_part_15 {
extern const std::vector<::orvex::gen::Row>& kTable;
}

namespace orvex::gen::test {
namespace {

namespace K = backup;
namespace P = backup::play_time;
namespace S = backup::stats;
namespace D = backup::daily;
namespace M = backup::monthly;
namespace B = board_backup;
namespace st = io::state;
namespace bk = io::bookkeeping;
namespace se = io::settings;
using backup::RecordImage;

constexpr u32 kDepth = 0x8c022a66, kDepthWord = 0x8c039ccc, kRegistry = 0x8c0229ca,
              kClockQuery = 0x8c039ea2;
constexpr u32 kHandle = 3;
constexpr u32 kUntouched = 0x77;

// One backup write as the backup block saw it: a run of stores into the block that no other
// device access interrupts (each write first reads SB_GDST).
struct AreaWrite {
    u32 offset, count;
    bool operator==(const AreaWrite&) const = default;
};
std::ostream& operator<<(std::ostream& os, const AreaWrite& w) {
    return os << "{0x" << std::hex << w.offset << ", " << std::dec << w.count << "}";
}
using Writes = std::vector<AreaWrite>;

struct Calendar {
    u16 year;
    u8 month, day, weekday;
    u32 word() const { return u32(day) << 24 | u32(month) << 16 | year; }
};

// The board records' images, with stand-ins for the name strings of the program image.
struct Kind {
    RecordImage image;
    const char* name;
};
const Kind kCounters{K::kCountersImage, "COUNTERS"};
const Kind kRunCounters{K::kRunCountersImage, "RUNCOUNTERS"};
const Kind kIoSettings{K::kIoSettingsImage, "IOSETTINGSNAME"};
const Kind kGameSettings{K::kGameSettingsImage, "GAMESETTINGS"};
constexpr char kBoardStateName[] = "BOARDSTATE";
constexpr char kPlayTimeName[] = "PLAYTIME-REC";
constexpr char kStatsName[] = "STATISTICS-1";
constexpr u32 kStateImage = io::kCoinWordsOffset, kStateImageSize = B::kBlockSize;

class JointStartUp : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        mem.add_device_model(BackupBlock::kLo, BackupBlock::kHi, block);
        mem.add_device(K::kG1DmaStatus, K::kG1DmaStatus + 4, 0);
        mem.add_device(K::kAicaDmaStatus, K::kAicaDmaStatus + 4, 0);
        for (const Row& row : tavun_part_14::kTable) stubs.allow(row.entry.address);
        for (const Row& row : tavun_part_15::kTable) stubs.allow(row.entry.address);
        stubs.allow(kDepth);
        // The kernel's interrupt registry and clock, and the I/O settings record's accessor
        // (board menu code, not translated here).
        stubs.stub(kRegistry, returns(kHandle));
        stubs.stub(K::kIoSettingsImage.accessor, returns(board::kBoardSettings));
        stubs.stub(kClockQuery, act([this](sh4::Ctx& c, Memory&) {
                       mem.record(c.r[4]).half(0, today.year).byte(2, today.month).byte(3, today.day)
                           .byte(7, today.weekday);
                       c.r[0] = 0;
                   }));
        // Program image data: the record names, the coin masks and coin table rows, the bank
        // byte, the always-run word and the timers' start values.
        for (const Kind* k : {&kCounters, &kRunCounters, &kIoSettings, &kGameSettings})
            mem.put_string(k->image.name_text, k->name);
        mem.put_string(B::kNameText, kBoardStateName);
        mem.put_bytes(P::kNameText, twelve(kPlayTimeName));
        mem.put_bytes(S::kNameText, twelve(kStatsName));
        mem.put_bytes(io::kCoinInputMasks, {0x01, 0x02, 0x04, 0x08});
        mem.put_bytes(io::kMeterOutMasks, {0x01, 0x02, 0x10, 0x20});
        mem.put_bytes(io::kMeterLatchMasks, {0x40, 0x80, 0x01, 0x02});
        coin_row(0, 2, 1, 2);
        coin_row(4, 2, 1, 2);
        mem.put8(K::kSaveBank, 0);
        mem.put32(K::kAlwaysRun, 0);
        mem.put8(io::kFaultResetCount, 0);
        mem.put32(io::kBoardProgramActive, 0);
        mem.put8(board::kIoPresetFlag, 0);
        mem.put8(board::kGamePresetFlag, 0);
        // Words the start-up must leave alone or set.
        mem.put32(K::kStatsLoadCode, kUntouched);
        for (u32 a : {K::kLoadStatus, io::kBookkeepingLoadResult, io::kCoinStateLoadResult, io::kTimeLoadResult})
            mem.put32(a, kUntouched);
        mem.put32(kDepthWord, 1);
    }

    static std::vector<u8> twelve(const char* name) { return std::vector<u8>(name, name + 12); }
    static StubResult act(std::function<void(sh4::Ctx&, Memory&)> a) {
        StubResult s;
        s.action = std::move(a);
        return s;
    }

    // --- the backup block -----------------------------------------------------------------
    std::vector<u8> area(u32 offset, u32 n) const {
        return std::vector<u8>(block.bytes.begin() + offset, block.bytes.begin() + offset + n);
    }
    u32 area32(u32 offset) const {
        u32 v = 0;
        for (u32 i = 0; i < 4; ++i) v |= u32(block.bytes[offset + i]) << (8 * i);
        return v;
    }
    void put_area(u32 offset, const std::vector<u8>& bytes) {
        std::copy(bytes.begin(), bytes.end(), block.bytes.begin() + offset);
    }
    // The backup writes since device access `from`.
    Writes writes_since(std::size_t from) const {
        Writes out;
        bool open = false;
        u32 lo = 0, hi = 0;
        for (std::size_t i = from; i < mem.device_log.size(); ++i) {
            const DeviceAccess& a = mem.device_log[i];
            const u32 p = a.address & 0x1fffffff;
            const bool in_block = a.write && p >= (BackupBlock::kLo & 0x1fffffff) && p < (BackupBlock::kHi & 0x1fffffff);
            if (!in_block) {
                if (open) out.push_back({lo, hi - lo});
                open = false;
                continue;
            }
            const u32 off = p & (BackupBlock::kSize - 1);
            if (!open) {
                lo = off;
                hi = off + a.size;
                open = true;
            } else {
                lo = std::min(lo, off);
                hi = std::max(hi, off + a.size);
            }
        }
        if (open) out.push_back({lo, hi - lo});
        return out;
    }

    // --- images as the backup code lays them out, checked with the reference CRC ----------
    // A board record image: payload, CRC over the image with its field 0, name and terminator.
    bool board_image_valid(const RecordImage& k, const char* name, u32 offset) const {
        std::vector<u8> image = area(offset, k.image_size);
        const u32 stored = area32(offset + k.crc_field);
        std::fill_n(image.begin() + k.crc_field, 4, 0);
        const std::string text(name);
        return reference_crc32(image) == stored &&
               std::equal(text.begin(), text.end(), image.begin() + k.name_field) &&
               image[k.name_field + text.size()] == 0;
    }
    bool kind_valid(const Kind& k, u32 offset) const { return board_image_valid(k.image, k.name, offset); }
    bool state_image_valid(u32 offset) const {
        const RecordImage state{st::kBase, 20, B::kBuffer, kStateImageSize, B::kCrc, B::kName, B::kNameText, kStateImage, 0};
        return board_image_valid(state, kBoardStateName, offset);
    }
    std::vector<u8> payload(const Kind& k, u32 offset) const { return area(offset, k.image.size); }
    void put_kind(const Kind& k, u32 offset, const std::vector<u8>& payload) {
        std::vector<u8> image(k.image.image_size, 0);
        std::copy(payload.begin(), payload.end(), image.begin());
        put_named(image, k.image.crc_field, k.image.name_field, k.name);
        put_area(offset, image);
    }
    // The board state image: slot coins, slot credits, pool coins and credits.
    void put_state(u32 offset, std::vector<u16> slot_coins, std::vector<u16> slot_credits, u16 coins, u16 credits) {
        std::vector<u8> image(kStateImageSize, 0);
        auto half = [&](u32 at, u16 v) {
            image[at] = u8(v);
            image[at + 1] = u8(v >> 8);
        };
        for (u32 s = 0; s < 4; ++s) {
            half(B::kSlotField4 + 2 * s, slot_coins[s]);
            half(B::kSlotField2 + 2 * s, slot_credits[s]);
        }
        half(B::kCoins, coins);
        half(B::kCredits, credits);
        put_named(image, B::kCrc, B::kName, kBoardStateName);
        put_area(offset, image);
    }
    static void put_named(std::vector<u8>& image, u32 crc_field, u32 name_field, const std::string& name) {
        std::copy(name.begin(), name.end(), image.begin() + name_field);
        image[name_field + name.size()] = 0;
        std::fill_n(image.begin() + crc_field, 4, 0);
        const u32 crc = reference_crc32(image);
        for (u32 b = 0; b < 4; ++b) image[crc_field + b] = u8(crc >> (8 * b));
    }
    bool play_time_image_valid(u32 offset) const {
        const std::vector<u8> image = area(offset, P::kSize);
        return std::equal(image.begin(), image.begin() + 12, kPlayTimeName) &&
               area32(offset + P::kCrc) == reference_crc32(area(offset + P::kTable, P::kTableBytes));
    }
    bool stats_image_valid(u32 offset) const {
        const std::vector<u8> image = area(offset, S::kSize);
        if (!std::equal(image.begin(), image.begin() + 12, kStatsName)) return false;
        for (u32 j = 0; j < image[S::kDayCount]; ++j) {
            const u32 e = offset + S::kDaily + D::kSize * j;
            if (area32(e) != reference_crc32(area(e + 4, D::kSize - 4))) return false;
        }
        for (u32 j = 0; j < image[S::kMonthCount]; ++j) {
            const u32 e = offset + S::kMonthly + M::kSize * j;
            if (area32(e) != reference_crc32(area(e + 4, M::kSize - 4))) return false;
        }
        return true;
    }
    static u32 daily(u32 slot) { return S::kBlock + S::kDaily + D::kSize * slot; }
    static u32 monthly(u32 slot) { return S::kBlock + S::kMonthly + M::kSize * slot; }
    static u32 play_word(u32 n) { return P::kBlock + P::kTable + 4 * n; }

    // --- runs -----------------------------------------------------------------------------
    // The start-up; the backup writes it made.
    Writes start_up() {
        const std::size_t from = mem.device_log.size();
        EXPECT_TRUE(run(fn_8c0f6084));
        return writes_since(from);
    }
    // One tick with coin switch 0 closed or open; the backup writes it made.
    Writes tick(bool coin = false) {
        const std::size_t from = mem.device_log.size();
        io_regs.coins = coin ? 0x0e : 0x0f;
        EXPECT_TRUE(run(fn_8c0f5d20));
        return writes_since(from);
    }
    // The three board record saves of a tick that writes the lower (bank 0) or upper images.
    static Writes board_saves(bool upper) {
        if (!upper) return {{0xe0, 32}, {0x2c0, 88}, {kStateImage, 40}};
        return {{0x100, 32}, {0x318, 88}, {kStateImage + 40, 40}};
    }
    static Writes joined(std::initializer_list<Writes> parts) {
        Writes out;
        for (const Writes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    std::vector<u8> record(u32 base, u32 size) const { return mem.get_bytes(base, size); }

    BackupBlock block;
    Calendar today{2006, 3, 7, 2};
};

// Over a blank or foreign area every record gets its defaults; only the settings records and
// the two statistics records write theirs, to both images; the counters are written by the
// ticks, one image per tick, alternating.
TEST_F(JointStartUp, BlankAreasGiveDefaultsThatTheTicksSaveAlternately) {
    for (u8 fill : {u8(0x00), u8(0xff)}) {
        SCOPED_TRACE(int(fill));
        std::fill(block.bytes.begin(), block.bytes.end(), fill);
        const Writes written = start_up();
        EXPECT_EQ(written, (Writes{{0x120, 40}, {0x148, 40}, {0x240, 32}, {0x260, 32},
                                   {P::kLowerImage, P::kSize}, {P::kUpperImage, P::kSize},
                                   {S::kLowerImage, S::kSize}, {S::kUpperImage, S::kSize}}));
        EXPECT_EQ(mem.get32(io::kIrqHandle), kHandle);
        EXPECT_EQ(mem.get32(io::kBookkeepingLoadResult), 1u);
        EXPECT_EQ(mem.get32(io::kCoinStateLoadResult), 1u);
        EXPECT_EQ(mem.get32(io::kTimeLoadResult), 1u);
        EXPECT_EQ(mem.get32(K::kLoadStatus), 0xffffffffu);
        EXPECT_EQ(mem.get32(K::kStatsLoadCode), kUntouched);
        EXPECT_EQ(mem.get32(K::kReady), 1u);
        EXPECT_EQ(mem.get32(K::kSaveRequest), 1u);
        EXPECT_EQ(mem.get32(K::kStatsSelector), 0u);
        EXPECT_EQ(mem.get32(K::kPlayTimeSelector), 0u);
        EXPECT_EQ(record(bk::kBase, bk::kSize), std::vector<u8>(bk::kSize, 0));
        EXPECT_EQ(record(io::time_record::kBase, 12), std::vector<u8>(12, 0));
        for (u32 s = 0; s < 4; ++s) {
            EXPECT_EQ(mem.get16(slot(s) + st::kCoins), 0);
            EXPECT_EQ(mem.get16(slot(s) + st::kCredits), 0);
        }
        // The settings defaults: byte 4 of the I/O settings 15, the layout mask 3.
        EXPECT_EQ(mem.get8(board::kBoardSettings + 4), 0x0f);
        EXPECT_EQ(mem.get8(se::kBase + se::kLayoutMask), 3);
        for (u32 offset : {0x120u, 0x148u}) EXPECT_TRUE(kind_valid(kGameSettings, offset)) << offset;
        for (u32 offset : {0x240u, 0x260u}) EXPECT_TRUE(kind_valid(kIoSettings, offset)) << offset;
        EXPECT_EQ(payload(kGameSettings, 0x148), record(se::kBase, se::kSavedSize));
        EXPECT_EQ(payload(kIoSettings, 0x260), record(board::kBoardSettings, 5));
        for (u32 offset : {P::kLowerImage, P::kUpperImage}) EXPECT_TRUE(play_time_image_valid(offset)) << offset;
        for (u32 offset : {S::kLowerImage, S::kUpperImage}) EXPECT_TRUE(stats_image_valid(offset)) << offset;
        EXPECT_EQ(area(S::kUpperImage, S::kSize), record(S::kBlock, S::kSize));
        EXPECT_EQ(mem.get32(daily(0) + D::kDate), today.word());
        EXPECT_EQ(mem.get32(monthly(0) + M::kDate), today.word());
        // The counters' images are not written by the start-up.
        EXPECT_FALSE(kind_valid(kCounters, 0x2c0));
        EXPECT_FALSE(kind_valid(kRunCounters, 0xe0));
        EXPECT_FALSE(state_image_valid(kStateImage));

        // Ticks without coins or play: the three board records each tick, lower images with
        // the bank byte 0, upper images with 0xff; the statistics have nothing to save.
        for (int t = 1; t <= 4; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(tick(), board_saves(t % 2 == 0));
            EXPECT_EQ(mem.get8(K::kSaveBank), t % 2 ? 0xff : 0x00);
            EXPECT_EQ(mem.get32(io::time_record::kBase), u32(t));
        }
        for (u32 a : {K::kRunCountersResult, K::kCountersResult, K::kBoardStateResult}) EXPECT_EQ(mem.get32(a), 0u);
        EXPECT_EQ(mem.get32(K::kStatsSelector), 0u);
        for (u32 offset : {0xe0u, 0x100u}) EXPECT_TRUE(kind_valid(kRunCounters, offset)) << offset;
        for (u32 offset : {0x2c0u, 0x318u}) EXPECT_TRUE(kind_valid(kCounters, offset)) << offset;
        for (u32 offset : {kStateImage, kStateImage + 40}) EXPECT_TRUE(state_image_valid(offset)) << offset;
        EXPECT_EQ(area32(0xe0), 3u);   // power-on ticks as the third tick saved them
        EXPECT_EQ(area32(0x100), 4u);  // and the fourth
        mem.clear_logs();
    }
}

// A prepared area: every record comes from its images by its kind's rule, nothing is written;
// then ticks carry the money state on, counted coins reach the statistics image named by its
// selector in the same tick.
class JointPrepared : public JointStartUp {
protected:
    void SetUp() override {
        JointStartUp::SetUp();
        // Counters: the lower image is newer in every compared word.
        put_kind(kCounters, 0x2c0, counters(40, 20));
        put_kind(kCounters, 0x318, counters(30, 15));
        // Run counters: the first valid image wins, even when the upper one counts more.
        put_kind(kRunCounters, 0xe0, words({1000, 0, 500}));
        put_kind(kRunCounters, 0x100, words({2000, 0, 900}));
        put_kind(kIoSettings, 0x240, {0x00, 0x11, 0x22, 0x33, 0x0e});
        put_kind(kIoSettings, 0x260, {0x00, 0x55, 0x55, 0x55, 0x0f});
        // Game settings: per-slot credits, setting 4 everywhere, prices 2.
        std::vector<u8> game(se::kSavedSize, 0);
        game[se::kSharedSlots] = 1;
        for (u32 s = 0; s < 4; ++s) {
            game[se::kSlotSetting + s] = 4;
            game[se::kSlotPrice0 + s] = 2;
            game[se::kSlotPrice1 + s] = 2;
        }
        game[se::kLayoutMask] = 3;
        put_kind(kGameSettings, 0x120, game);
        put_kind(kGameSettings, 0x148, game);
        // Board state: the lower copy damaged, the upper one holds three coins and a credit.
        put_state(kStateImage, {9, 9, 9, 9}, {9, 9, 9, 9}, 9, 9);
        block.bytes[kStateImage + 2] ^= 1;
        put_state(kStateImage + 40, {3, 0, 0, 0}, {1, 0, 0, 0}, 0, 0);
        // Play time: counters 7 (lower) and 8 (upper), the upper taken; statistics: 5 (lower)
        // and 4 (upper), the lower kept. Three days and two months, the last dated today.
        put_area(P::kLowerImage, play_time_image(7, 1));
        put_area(P::kUpperImage, play_time_image(8, 2));
        put_area(S::kLowerImage, stats_image(5, 100));
        put_area(S::kUpperImage, stats_image(4, 50));
    }
    static std::vector<u8> words(std::vector<u32> w) {
        std::vector<u8> out;
        for (u32 v : w)
            for (u32 b = 0; b < 4; ++b) out.push_back(u8(v >> (8 * b)));
        return out;
    }
    static std::vector<u8> counters(u32 coins, u32 paid) {
        std::vector<u32> w(18, 0);
        w[bk::kCoinsBySlot / 4] = coins;
        w[bk::kCoinsTotal / 4] = coins;
        w[bk::kPaidCredits / 4] = paid;
        w[bk::kTotalCredits / 4] = paid;
        w[bk::kKind0Uses / 4] = paid;
        w[bk::kKind1Uses / 4] = 1;
        return words(w);
    }
    static std::vector<u8> play_time_image(u32 save_count, u32 seed) {
        std::vector<u8> image = twelve(kPlayTimeName);
        std::vector<u32> table(40);
        for (u32 i = 0; i < 40; ++i) table[i] = seed * 1000 + i;
        const std::vector<u8> t = words(table);
        const std::vector<u8> head = words({reference_crc32(t), save_count});
        image.insert(image.end(), head.begin(), head.end());
        image.insert(image.end(), t.begin(), t.end());
        return image;
    }
    std::vector<u8> stats_image(u8 save_count, u32 seed) const {
        std::vector<u8> image(S::kSize, 0);
        const std::vector<u8> name = twelve(kStatsName);
        std::copy(name.begin(), name.end(), image.begin());
        image[S::kSaveCount] = save_count;
        image[S::kDayCount] = image[S::kCurrentDaily] = 3;
        image[S::kMonthCount] = image[S::kCurrentMonthly] = 2;
        auto entry = [&](u32 at, u32 size, std::vector<u32> w) {
            const std::vector<u8> body = words(w);
            std::copy(body.begin(), body.end(), image.begin() + at + 4);
            const u32 crc = reference_crc32(std::vector<u8>(image.begin() + at + 4, image.begin() + at + size));
            for (u32 b = 0; b < 4; ++b) image[at + b] = u8(crc >> (8 * b));
        };
        const Calendar days[] = {{2006, 3, 5, 0}, {2006, 3, 6, 1}, today};
        for (u32 j = 0; j < 3; ++j)
            entry(S::kDaily + D::kSize * j, D::kSize,
                  {days[j].weekday, days[j].word(), seed + j, seed, seed + 10 * j, 0, 0, 0, seed});
        entry(S::kMonthly, M::kSize, {Calendar{2006, 2, 1, 3}.word(), seed, seed, seed, 0, 0, 0, seed});
        entry(S::kMonthly + M::kSize, M::kSize, {Calendar{2006, 3, 5, 0}.word(), seed, seed, seed, 0, 0, 0, seed});
        return image;
    }
};

TEST_F(JointPrepared, StartUpRestoresEveryRecordWithoutWriting) {
    const std::vector<u8> before = block.bytes;
    EXPECT_EQ(start_up(), Writes{});
    EXPECT_TRUE(block.bytes == before);
    EXPECT_EQ(mem.get32(io::kBookkeepingLoadResult), 0u);
    EXPECT_EQ(mem.get32(io::kCoinStateLoadResult), 0u);
    EXPECT_EQ(mem.get32(io::kTimeLoadResult), 0u);
    EXPECT_EQ(record(bk::kBase, bk::kSize), counters(40, 20));
    EXPECT_EQ(record(io::time_record::kBase, 12), words({1000, 0, 500}));
    EXPECT_EQ(record(board::kBoardSettings, 5), (std::vector<u8>{0x00, 0x11, 0x22, 0x33, 0x0e}));
    EXPECT_EQ(mem.get8(se::kBase + se::kSharedSlots), 1);
    EXPECT_EQ(mem.get8(st::kBase + st::kSharedSlots), 1);
    for (u32 s = 0; s < 4; ++s) EXPECT_EQ(mem.get8(slot(s) + st::kSetting), 4);
    EXPECT_EQ(mem.get16(slot(0) + st::kCoins), 3);
    EXPECT_EQ(mem.get16(slot(0) + st::kCredits), 1);
    // The credit update after the load marks the slot's coins as booked.
    EXPECT_EQ(mem.get32(io::marks::kSlotCoin), 40u);
    // The statistics records: the newer play-time image, the lower statistics image.
    EXPECT_EQ(record(P::kBlock, P::kSize), play_time_image(8, 2));
    EXPECT_EQ(record(S::kBlock, S::kSize), stats_image(5, 100));
    EXPECT_EQ(mem.get32(K::kPlayTimeSelector), 1u);
    EXPECT_EQ(mem.get32(K::kStatsSelector), 0u);
    EXPECT_EQ(mem.get32(K::kStatsLoadCode), 1u);
    EXPECT_EQ(mem.get32(K::kLoadStatus), 0u);
    EXPECT_EQ(mem.get32(K::kReady), 1u);
    EXPECT_EQ(mem.get32(K::kSaveRequest), 1u);
}

TEST_F(JointPrepared, ACoinIsCreditedCountedAndSavedInTheTickThatCountsIt) {
    start_up();
    // The switch closes in the second tick; the third counts the coin and saves the
    // statistics entries it changed into the upper image (selector 0), after the board records.
    const u32 up = S::kUpperImage;
    const Writes stats_save{{up + 12, 8}, {up + S::kDaily + 2 * D::kSize, D::kSize}, {up + S::kMonthly + M::kSize, M::kSize}};
    struct Step {
        bool coin;
        u32 coins_by_slot;
        Writes writes;
    };
    const Step steps[] = {
        {false, 40, board_saves(false)},
        {true, 40, board_saves(true)},
        {false, 41, joined({board_saves(false), stats_save})},
        {false, 41, board_saves(true)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(&s - steps);
        EXPECT_EQ(tick(s.coin), s.writes);
        EXPECT_EQ(counter(bk::kCoinsBySlot), s.coins_by_slot);
    }
    // One more coin makes the fourth unit: two credits, one booked as paid.
    EXPECT_EQ(mem.get16(slot(0) + st::kCoins), 4);
    EXPECT_EQ(mem.get16(slot(0) + st::kCredits), 2);
    EXPECT_EQ(counter(bk::kCoinsTotal), 41u);
    EXPECT_EQ(counter(bk::kPaidCredits), 21u);
    // The coin in chute 0 of the current daily (slot 2) and monthly (slot 1) entries.
    EXPECT_EQ(mem.get32(daily(2) + D::kChuteCoins), 100u + 20 + 1);
    EXPECT_EQ(mem.get32(monthly(1) + M::kChuteCoins), 101u);
    EXPECT_EQ(mem.get32(K::kStatsSelector), 1u);
    EXPECT_EQ(mem.get32(K::kStatsSaveResult), 0u);
    EXPECT_EQ(mem.get8(S::kBlock + S::kSaveCount), 6);
    EXPECT_TRUE(stats_image_valid(up));
    EXPECT_EQ(area(up + S::kDaily + 2 * D::kSize, D::kSize), record(daily(2), D::kSize));
    EXPECT_EQ(area(up + S::kMonthly + M::kSize, M::kSize), record(monthly(1), M::kSize));
    // The last two ticks saved the new counts and coins in both images.
    for (u32 offset : {0x2c0u, 0x318u}) EXPECT_EQ(payload(kCounters, offset), record(bk::kBase, bk::kSize));
    for (u32 offset : {kStateImage, kStateImage + 40}) {
        EXPECT_TRUE(state_image_valid(offset));
        EXPECT_EQ(area(offset + B::kSlotField4, 2), (std::vector<u8>{4, 0}));
        EXPECT_EQ(area(offset + B::kSlotField2, 2), (std::vector<u8>{2, 0}));
    }
}

// Play time counted in the ticks of a game, the day change caught on the first tick after it,
// then a second start-up over the area the ticks left.
TEST_F(JointPrepared, PlayDayChangeAndASecondStartUp) {
    start_up();
    mem.put32(io::kGameActive, 1);
    const u32 lo = P::kLowerImage, up = P::kUpperImage;
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        if (t == 3) today = {2006, 3, 8, 3};  // the day changes during play: no roll yet
        const u32 image = t % 2 == 0 ? lo : up;  // selector 1 from the load: lower first
        EXPECT_EQ(tick(), joined({{{image + 12, 4}, {image + P::kTable + 4 * 2, 4},
                                   {image + P::kMonthlyWords + 4 * 1, 4}, {image + 16, 1}},
                                  board_saves(t % 2 == 1)}));
    }
    EXPECT_EQ(mem.get32(play_word(2)), 2002u + 6);
    EXPECT_EQ(mem.get32(play_word(28 + 1)), 2029u + 6);
    EXPECT_EQ(mem.get32(P::kBlock + P::kSaveCount), 8u + 6);
    EXPECT_EQ(mem.get32(K::kPlayTimeSaveState), 0u);
    EXPECT_EQ(mem.get32(K::kPlayTimeSelector), 1u);
    EXPECT_EQ(mem.get32(io::time_record::kBase + 8), 500u + 6);
    // Each play tick rewrites an image's CRC from the whole table in RAM but only the current
    // words: the lower image, stale since the load took the upper one, fails its check now.
    EXPECT_FALSE(play_time_image_valid(lo));
    EXPECT_TRUE(play_time_image_valid(up));
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 3);

    // Game over: the next tick opens daily entry 3 and writes both records twice, the
    // play-time block lower image first (selector 1), the statistics upper image first.
    mem.put32(io::kGameActive, 0);
    EXPECT_EQ(tick(), joined({{{lo, P::kSize}, {up, P::kSize}, {S::kUpperImage, S::kSize}, {S::kLowerImage, S::kSize}},
                              board_saves(false)}));
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 4);
    EXPECT_EQ(mem.get8(S::kBlock + S::kCurrentDaily), 4);
    EXPECT_EQ(mem.get8(S::kBlock + S::kMonthCount), 2);
    EXPECT_EQ(mem.get32(daily(3) + D::kDate), today.word());
    EXPECT_EQ(mem.get32(daily(3) + D::kWeekday), 3u);
    EXPECT_EQ(mem.get32(P::kBlock + P::kSaveCount), 8u + 6 + 2);
    EXPECT_EQ(mem.get8(S::kBlock + S::kSaveCount), 5 + 2);
    EXPECT_EQ(area(up, P::kSize), record(P::kBlock, P::kSize));
    EXPECT_EQ(area(S::kLowerImage, S::kSize), record(S::kBlock, S::kSize));
    // Quiet ticks after it write the board records only.
    EXPECT_EQ(tick(), board_saves(true));
    EXPECT_EQ(tick(), board_saves(false));
    EXPECT_EQ(tick(), board_saves(true));

    // Power off and on: the records come back from the area as the ticks left it. The run
    // counters come from their lower image, saved one tick before the upper one.
    const std::vector<u8> play = record(P::kBlock, P::kSize), stats = record(S::kBlock, S::kSize),
                          counts = record(bk::kBase, bk::kSize);
    const u32 ticks = mem.get32(io::time_record::kBase);
    for (u32 a : {P::kBlock, S::kBlock})
        for (u32 i = 0; i < (a == P::kBlock ? P::kSize : S::kSize); ++i) mem.put8(a + i, 0);
    for (u32 i = 0; i < bk::kSize; ++i) mem.put8(bk::kBase + i, 0);
    for (u32 i = 0; i < 12; ++i) mem.put8(io::time_record::kBase + i, 0);
    mem.put8(K::kSaveBank, 0);
    EXPECT_EQ(start_up(), Writes{});
    EXPECT_EQ(record(P::kBlock, P::kSize), play);
    EXPECT_EQ(record(S::kBlock, S::kSize), stats);
    EXPECT_EQ(record(bk::kBase, bk::kSize), counts);
    EXPECT_EQ(mem.get32(io::time_record::kBase), ticks - 1);
    EXPECT_EQ(mem.get32(K::kPlayTimeSelector), 1u);  // the upper image is newer by one
    EXPECT_EQ(mem.get32(K::kStatsSelector), 0u);     // the lower image is newer by one
    EXPECT_EQ(mem.get32(K::kStatsLoadCode), 1u);
    EXPECT_EQ(mem.get16(slot(0) + st::kCoins), 3);
}

// A tick of play that counts a coin while the G1 bus is busy writes nothing and marks every
// save pending; the main loop's retry then makes them under the cart I/O lock: the board
// records into the images the bank byte now names, the statistics into the image whose save
// failed, and one more tick of play time into the image after the refused one.
TEST_F(JointPrepared, SavesRefusedByABusyBusAreMadeByTheMainLoopRetry) {
    constexpr u32 kTryLock = 0x8c03f000, kRelease = 0x8c03f04c, kPending = 0xffffffff;
    stubs.stub(kTryLock, returns(1));
    stubs.stub(kRelease);
    start_up();
    mem.put32(io::kGameActive, 1);
    auto play_writes = [](u32 image) {
        return Writes{{image + 12, 4}, {image + P::kTable + 4 * 2, 4}, {image + P::kMonthlyWords + 4 * 1, 4}, {image + 16, 1}};
    };
    EXPECT_EQ(tick(false), joined({play_writes(P::kLowerImage), board_saves(false)}));
    EXPECT_EQ(tick(true), joined({play_writes(P::kUpperImage), board_saves(true)}));
    mem.queue_reads(K::kG1DmaStatus, {1});
    EXPECT_EQ(tick(false), Writes{});
    EXPECT_EQ(counter(bk::kCoinsBySlot), 41u);
    for (u32 a : {K::kRunCountersResult, K::kCountersResult, K::kBoardStateResult, K::kStatsSaveResult,
                  K::kPlayTimeSaveState})
        EXPECT_EQ(mem.get32(a), kPending) << std::hex << a;
    EXPECT_EQ(mem.get32(K::kStatsSelector), 0u);
    EXPECT_EQ(mem.get8(K::kSaveBank), 0xff);

    mem.queue_reads(K::kG1DmaStatus, {0});
    mem.read8(K::kG1DmaStatus);
    const std::size_t from = mem.device_log.size();
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0fc0e8));
    const u32 up = S::kUpperImage;
    EXPECT_EQ(writes_since(from),
              joined({board_saves(true),
                      {{up + 12, 8}, {up + S::kDaily + 2 * D::kSize, D::kSize}, {up + S::kMonthly + M::kSize, M::kSize}},
                      play_writes(P::kUpperImage)}));
    EXPECT_EQ(stubs.calls_to(kTryLock).size(), 5u);
    EXPECT_EQ(stubs.calls_to(kRelease).size(), 5u);
    for (u32 a : {K::kRunCountersResult, K::kCountersResult, K::kBoardStateResult, K::kStatsSaveResult,
                  K::kPlayTimeSaveState})
        EXPECT_EQ(mem.get32(a), 0u) << std::hex << a;
    EXPECT_EQ(mem.get32(K::kStatsSelector), 1u);
    EXPECT_EQ(mem.get32(play_word(2)), 2002u + 4);
    EXPECT_EQ(mem.get32(io::time_record::kBase + 8), 500u + 3);  // the retry is no board tick
    EXPECT_EQ(payload(kCounters, 0x318), record(bk::kBase, bk::kSize));
    EXPECT_EQ(payload(kRunCounters, 0x100), record(io::time_record::kBase, 12));
    EXPECT_TRUE(stats_image_valid(up));
    EXPECT_TRUE(play_time_image_valid(P::kUpperImage));
}

// Forty days of a board over an area that starts blank: each day opens with a tick that rolls
// the statistics over (the month too on 1 April, the oldest day once 28 are kept), then coins
// and a game. Every tick's backup writes are checked against the images the selectors and the
// bank byte name; at the end the tables hold the last 28 days and both months, and a second
// start-up brings every record back from the area.
TEST_F(JointStartUp, FortyDaysOfCoinsGamesAndRollOvers) {
    std::fill(block.bytes.begin(), block.bytes.end(), 0x00);
    start_up();
    // Where the next writes go: the selectors and the bank byte as the start-up left them.
    u32 play_selector = 0, stats_selector = 0, daily_slot = 0, monthly_slot = 0;
    bool upper_bank = false;
    auto full_play_time = [&] {
        const u32 at = play_selector ? P::kLowerImage : P::kUpperImage;
        play_selector ^= 1;
        return AreaWrite{at, P::kSize};
    };
    auto full_stats = [&] {
        const u32 at = stats_selector ? S::kLowerImage : S::kUpperImage;
        stats_selector ^= 1;
        return AreaWrite{at, S::kSize};
    };
    auto run_tick = [&](bool coin, Writes before, Writes after) {
        Writes expected = before;
        const Writes saves = board_saves(upper_bank);
        expected.insert(expected.end(), saves.begin(), saves.end());
        expected.insert(expected.end(), after.begin(), after.end());
        upper_bank = !upper_bank;
        EXPECT_EQ(tick(coin), expected);
    };
    const u8 month_days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Calendar date = today;
    std::vector<Calendar> dates;
    std::vector<u32> coins, plays;
    u32 total_coins = 0, total_play = 0;
    for (u32 d = 0; d < 40; ++d) {
        SCOPED_TRACE(d);
        if (d > 0) {
            const bool new_month = date.day == month_days[date.month];
            date = new_month ? Calendar{date.year, u8(date.month + 1), 1, u8((date.weekday + 1) % 7)}
                             : Calendar{date.year, date.month, u8(date.day + 1), u8((date.weekday + 1) % 7)};
            today = date;
            Writes rolls;
            for (int n = new_month ? 2 : 1; n > 0; --n) {
                const AreaWrite a = full_play_time(), b = full_play_time(), c = full_stats(), e = full_stats();
                rolls.insert(rolls.end(), {a, b, c, e});
            }
            daily_slot = std::min(daily_slot + 1, 27u);
            if (new_month) ++monthly_slot;
            run_tick(false, rolls, {});
        }
        dates.push_back(date);
        // d % 4 coins on chute 0, each counted the tick after its switch closed and saved in
        // that tick into the image the statistics selector names.
        coins.push_back(d % 4);
        for (u32 c = 0; c < d % 4; ++c) {
            run_tick(true, {}, {});
            const u32 image = stats_selector ? S::kLowerImage : S::kUpperImage;
            stats_selector ^= 1;
            run_tick(false, {}, {{image + 12, 8}, {image + S::kDaily + D::kSize * daily_slot, D::kSize},
                                 {image + S::kMonthly + M::kSize * monthly_slot, M::kSize}});
        }
        // A game of 5 to 7 ticks: the play-time writer's four writes into alternate images.
        plays.push_back(5 + d % 3);
        mem.put32(io::kGameActive, 1);
        for (u32 t = 0; t < plays.back(); ++t) {
            const u32 image = play_selector ? P::kLowerImage : P::kUpperImage;
            play_selector ^= 1;
            run_tick(false, {{image + 12, 4}, {image + P::kTable + 4 * daily_slot, 4},
                             {image + P::kMonthlyWords + 4 * monthly_slot, 4}, {image + 16, 1}}, {});
        }
        mem.put32(io::kGameActive, 0);
        total_coins += coins.back();
        total_play += plays.back();
        if (testing::Test::HasFailure()) return;
        mem.clear_logs();
    }
    EXPECT_EQ(mem.get32(K::kPlayTimeSelector), play_selector);
    EXPECT_EQ(mem.get32(K::kStatsSelector), stats_selector);
    EXPECT_EQ(mem.get8(K::kSaveBank), upper_bank ? 0xff : 0x00);

    // The last 28 days, oldest first, and the two months.
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 28);
    EXPECT_EQ(mem.get8(S::kBlock + S::kCurrentDaily), 28);
    EXPECT_EQ(mem.get8(S::kBlock + S::kMonthCount), 2);
    EXPECT_EQ(mem.get8(S::kBlock + S::kCurrentMonthly), 2);
    for (u32 j = 0; j < 28; ++j) {
        SCOPED_TRACE(j);
        const u32 d = 12 + j;
        EXPECT_EQ(mem.get32(daily(j) + D::kDate), dates[d].word());
        EXPECT_EQ(mem.get32(daily(j) + D::kWeekday), dates[d].weekday);
        EXPECT_EQ(mem.get32(daily(j) + D::kChuteCoins), coins[d]);
        EXPECT_EQ(mem.get32(play_word(j)), plays[d]);
    }
    u32 month_coins[2] = {0, 0}, month_play[2] = {0, 0};
    for (u32 d = 0; d < 40; ++d) {
        month_coins[d >= 25] += coins[d];
        month_play[d >= 25] += plays[d];
    }
    for (u32 m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(mem.get32(monthly(m) + M::kDate), dates[m ? 25 : 0].word());
        EXPECT_EQ(mem.get32(monthly(m) + M::kChuteCoins), month_coins[m]);
        EXPECT_EQ(mem.get32(play_word(28 + m)), month_play[m]);
    }
    EXPECT_EQ(counter(bk::kCoinsTotal), total_coins);
    EXPECT_EQ(counter(bk::kCoinsBySlot), total_coins);
    EXPECT_EQ(mem.get32(io::time_record::kBase + 8), total_play);

    // Power off and on over the area the ticks left.
    const std::vector<u8> play = record(P::kBlock, P::kSize), stats = record(S::kBlock, S::kSize),
                          counts = record(bk::kBase, bk::kSize);
    for (u32 i = 0; i < P::kSize; ++i) mem.put8(P::kBlock + i, 0);
    for (u32 i = 0; i < S::kSize; ++i) mem.put8(S::kBlock + i, 0);
    for (u32 i = 0; i < bk::kSize; ++i) mem.put8(bk::kBase + i, 0);
    EXPECT_EQ(start_up(), Writes{});
    EXPECT_EQ(mem.get32(K::kLoadStatus), 0u);
    // The play-time writer leaves the record's own CRC word as the last full write set it; the
    // loaded record has the image's, which covers the table as it stands.
    std::vector<u8> loaded = record(P::kBlock, P::kSize);
    EXPECT_EQ(mem.get32(P::kBlock + P::kCrc), reference_crc32(mem.get_bytes(P::kBlock + P::kTable, P::kTableBytes)));
    std::copy_n(play.begin() + P::kCrc, 4, loaded.begin() + P::kCrc);
    EXPECT_EQ(loaded, play);
    if (storm_mode()) EXPECT_GT(storms, 0u) << "no forced thread switch in the whole run";
    EXPECT_EQ(record(S::kBlock, S::kSize), stats);
    EXPECT_EQ(record(bk::kBase, bk::kSize), counts);
}

}  // namespace
}  // namespace orvex::gen::test
