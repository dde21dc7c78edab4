// The board state block in the backup area, the backup flash work records and the board
// control register's setters and level step.
#include <gtest/gtest.h>

#include <optional>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_records.h"
#include "tests/gen/libc/libc_fixture.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

namespace B = board_backup;
namespace Fl = board_backup::flash;
constexpr u32 kRecord = 0x8c38c538;
constexpr u32 kArea = 0x8c800000;  // stands in for the 128 KB backup area
constexpr char kName[] = "BOARDSTATE";

u32 crc32(const std::vector<u8>& bytes) {
    u32 crc = 0xffffffff;
    for (u8 b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

StubResult act(std::function<void(sh4::Ctx&, Memory&)> a) {
    StubResult s;
    s.action = std::move(a);
    return s;
}

class BoardBackup : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        mem.put_string(B::kNameText, kName);
        stubs.stub(0x8c0f70a4, returns(kRecord));
        stubs.stub(0x8c0fd38a, act([this](sh4::Ctx& c, Memory&) {
                       c.r[0] = crc32(mem.get_bytes(c.r[4], c.r[5] & 0xffff));
                   }));
        stubs.stub(0x8c0fd108, act([this](sh4::Ctx& c, Memory&) {
                       for (u32 i = 0; i < c.r[6]; ++i) mem.put8(kArea + c.r[4] + i, mem.get8(c.r[5] + i));
                       c.r[0] = 0;
                   }));
        stubs.stub(0x8c0fd088, act([this](sh4::Ctx& c, Memory&) {
                       if (busy > 0) {
                           --busy;
                           c.r[0] = 0xffffffffu;
                           return;
                       }
                       for (u32 i = 0; i < c.r[6]; ++i) mem.put8(c.r[5] + i, mem.get8(kArea + c.r[4] + i));
                       c.r[0] = 0;
                   }));
        fill_record(1);
    }
    // The ten fields from `base` upward, other fields of the record 0x77.
    void fill_record(u16 base) {
        for (u32 o = 0; o < 0x40; o += 2) mem.put16(kRecord + o, 0x7777);
        for (u32 k = 0; k < 10; ++k) mem.put16(kRecord + field(k), u16(base + k));
    }
    static u32 field(u32 k) {
        static const u32 kFields[10] = {0x14, 0x12, 0x1c, 0x1a, 0x24, 0x22, 0x2c, 0x2a, 0x0a, 0x0c};
        return kFields[k];
    }
    s32 call(GuestFn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return s32(ctx.r[0]);
    }
    int busy = 0;
};

TEST_F(BoardBackup, SaveBuildsTheBlockWithNameAndCrc) {
    EXPECT_EQ(call(fn_8c102fe4, 0x1c0, 0x100), 0);
    const std::vector<u8> block = mem.get_bytes(kArea + 0x1c0, 40);
    EXPECT_EQ(mem.get16(kArea + 0x1c0 + 0x00), 1);  // record 0x14
    EXPECT_EQ(mem.get16(kArea + 0x1c0 + 0x08), 2);  // record 0x12
    EXPECT_EQ(mem.get16(kArea + 0x1c0 + 0x06), 7);  // record 0x2c
    EXPECT_EQ(mem.get16(kArea + 0x1c0 + 0x10), 9);  // coins
    EXPECT_EQ(mem.get16(kArea + 0x1c0 + 0x12), 10);  // credits
    EXPECT_EQ(mem.get_string(kArea + 0x1c0 + 0x18), kName);
    ASSERT_EQ(block.size(), 40u);
    std::vector<u8> zeroed = block;
    zeroed.at(0x14) = zeroed.at(0x15) = zeroed.at(0x16) = zeroed.at(0x17) = 0;
    EXPECT_EQ(mem.get32(kArea + 0x1c0 + 0x14), crc32(zeroed));
    EXPECT_EQ(call(fn_8c102fe4, 0x1c0, 0xff), 0);
    EXPECT_EQ(mem.get_bytes(kArea + 0x1e8, 40), block);
}

TEST_F(BoardBackup, LoadChecksCrcAndNameAndFallsBack) {
    call(fn_8c102fe4, 0x1c0, 0);
    fill_record(101);
    call(fn_8c102fe4, 0x1c0, 1);
    // Copy 0 damaged in its name: copy 1 is loaded.
    mem.put8(kArea + 0x1c0 + 0x19, 'x');
    fill_record(500);
    busy = 3;
    EXPECT_EQ(call(fn_8c103212, 0x1c0), 0);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(mem.get16(kRecord + field(k)), 101 + k);
    EXPECT_EQ(mem.get16(kRecord + 0x10), 0x7777);
    EXPECT_EQ(mem.get32(B::kBuffer + B::kCrc), 0u);

    // A different name with a recomputed CRC is still rejected.
    mem.put8(kArea + 0x1e8 + 0x18, 'C');
    mem.put32(kArea + 0x1e8 + 0x14, 0);
    mem.put32(kArea + 0x1e8 + 0x14, crc32(mem.get_bytes(kArea + 0x1e8, 40)));
    EXPECT_EQ(call(fn_8c1030f0, 0x1e8), 1);
    // Both bad (zeros and erased): the ten fields become 0, nothing else.
    for (u32 i = 0; i < 40; ++i) {
        mem.put8(kArea + 0x1c0 + i, 0);
        mem.put8(kArea + 0x1e8 + i, 0xff);
    }
    EXPECT_EQ(call(fn_8c103212, 0x1c0), 1);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(mem.get16(kRecord + field(k)), 0);
    EXPECT_EQ(mem.get16(kRecord + 0x10), 0x7777);
}

class FlashWork : public LibcTest {
protected:
    static constexpr u32 kWork = 0x8c650000;
    static constexpr u32 kBuffer = 0x8c660000;
    static constexpr u32 kSig = 0x8c132800;
    void SetUp() override {
        LibcTest::SetUp();
        mem.put32(Fl::kSignaturePtr, kSig);
        mem.put_string(kSig, "AWFLASH");
        stubs.stub(0x8c02193a, returns(kBuffer));
        stubs.stub(0x8c021a08, returns(0));
    }
    void image(u32 sector, bool good_sig, bool good_sum, u8 fill) {
        for (u32 i = 0; i < Fl::kImageSize; ++i) mem.put8(sector + i, u8(fill + i));
        if (good_sig) mem.put_string(sector, "AWFLASH");
        u32 sum = 0;
        mem.put32(sector + 8, 0);
        for (u32 i = 0; i < Fl::kImageSize; ++i) sum += mem.get8(sector + i);
        mem.put32(sector + 8, good_sum ? sum : sum + 1);
    }
    s32 choose() {
        ctx.r[4] = kWork;
        EXPECT_TRUE(run(fn_8c1052bc));
        EXPECT_EQ(ctx.r[0], kBuffer);
        mem.clear_logs();
        ctx.r[4] = kWork;
        EXPECT_TRUE(run(fn_8c1052ea));
        return s32(mem.get32(kWork + Fl::kWorkChosen));
    }
    bool read_from(u32 sector) const {
        for (const StoreRecord& s : mem.stores)
            if (s.address == kBuffer && s.value == mem.get8(sector)) return true;
        return false;
    }
};

// The signature check polls once per byte compared; a guest thread switch there resumes the
// compare at the next byte.
TEST_F(FlashWork, SignatureCheckResumesAtTheNextByte) {
    struct Case {
        const char* image;
        u32 result;
    };
    for (const Case& c : {Case{"AWFLASH", 1}, Case{"AWFLASX", 0}}) {
        SCOPED_TRACE(c.image);
        mem.put_string(kBuffer, c.image);
        ctx.r[4] = kBuffer;
        ctx.r[0] = 0x55;
        ASSERT_TRUE(
            run_switched_at(hooks, ctx, mem, fn_8c1053d6, fn_8c1053d6__resume, 0x8c1053e0, 3));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_TRUE(hooks.resumed.empty());
    }
}

TEST_F(FlashWork, ChoosesTheFirstValidSector) {
    // The flash view stands in RAM for the test: the sectors' addresses point into it.
    const u32 s0 = 0x8c670000, s1 = 0x8c680000;
    struct Case {
        bool sig0, sum0, sig1, sum1;
        s32 chosen;
        u32 r0;
    };
    for (const Case& c : {Case{true, true, true, true, 0, 1}, Case{false, true, true, true, 1, 1},
                          Case{true, false, true, true, 1, 1}, Case{true, false, false, true, -1, 0}}) {
        image(s0, c.sig0, c.sum0, 3);
        image(s1, c.sig1, c.sum1, 5);
        ctx.r[4] = kWork;
        ASSERT_TRUE(run(fn_8c1052bc));
        mem.put32(kWork + Fl::kWorkSector0, s0);
        mem.put32(kWork + Fl::kWorkSector1, s1);
        ctx.r[4] = kWork;
        ASSERT_TRUE(run(fn_8c1052ea));
        EXPECT_EQ(s32(mem.get32(kWork + Fl::kWorkChosen)), c.chosen);
        EXPECT_EQ(ctx.r[0], c.r0);
        const u32 src = c.chosen == 0 ? s0 : s1;
        EXPECT_EQ(mem.get_bytes(kBuffer, 64), mem.get_bytes(src, 64));
    }
    EXPECT_EQ(mem.get32(kWork + Fl::kWorkSector0), s0);
    ctx.r[4] = kWork;
    ASSERT_TRUE(run(fn_8c105338));
    EXPECT_EQ(stubs.calls_to(0x8c021a08).back().r[0], kBuffer);
}

TEST_F(FlashWork, ChecksumCountsItsOwnFieldAsZero) {
    for (u32 i = 0; i < Fl::kImageSize; ++i) mem.put8(kBuffer + i, 0xff);
    ctx.r[4] = kBuffer;
    ASSERT_TRUE(run(fn_8c105420));
    EXPECT_EQ(ctx.r[0], 16380u * 255);
    EXPECT_EQ(mem.get32(kBuffer + 8), 0xffffffffu);
    mem.put32(kBuffer + 8, 16380u * 255);
    ctx.r[4] = kBuffer;
    ASSERT_TRUE(run(fn_8c10547a));
    EXPECT_EQ(ctx.r[0], 1u);
    mem.put8(kBuffer + 7, 0xfe);
    ctx.r[4] = kBuffer;
    ASSERT_TRUE(run(fn_8c10547a));
    EXPECT_EQ(ctx.r[0], 0u);
    // Load and verify takes only the low byte of the sector index.
    mem.put32(kWork + Fl::kWorkSector0, 0x8c670000);
    mem.put32(kWork + Fl::kWorkSector1, 0x8c680000);
    mem.put32(kWork + Fl::kWorkBuffer, kBuffer);
    image(0x8c680000, true, true, 9);
    ctx.r[4] = 0x101;
    ctx.r[5] = kWork;
    ASSERT_TRUE(run(fn_8c105354));
    EXPECT_EQ(ctx.r[0], 1u);
}

class Control : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        mem.add_device(0x0060028c, 0x00600290, 0);
    }
    // Runs `fn` with the register reading `old`; the byte written, if any.
    // The register reads `old` from now on (a canned read repeats its last value).
    void reads(u8 old) {
        mem.queue_reads(0x0060028c, {old});
        mem.read8(0xa060028c);
        mem.clear_logs();
    }
    std::optional<u8> with(u8 old, GuestFn fn, u32 arg) {
        reads(old);
        ctx.r[4] = arg;
        EXPECT_TRUE(run(fn));
        std::optional<u8> written;
        u32 reads = 0;
        for (const DeviceAccess& a : mem.device_log) {
            EXPECT_EQ(a.size, 1u);
            if (a.write) written = u8(a.value);
            else ++reads;
        }
        EXPECT_EQ(reads, 1u);
        return written;
    }
};

TEST_F(Control, Setters) {
    EXPECT_EQ(with(0xff, fn_8c103498, 5), 0xeb);
    EXPECT_EQ(with(0x00, fn_8c103498, u32(-3)), 0x06);
    EXPECT_EQ(with(0x00, fn_8c103498, 16), 0x01);
    EXPECT_EQ(with(0xe0, fn_8c103498, 0x100), 0xe0);
    EXPECT_EQ(with(0xe0, fn_8c103314, 0x3f), 0x9f);
    EXPECT_EQ(with(0x12, fn_8c10334a, 2), std::nullopt);
    EXPECT_EQ(with(0x12, fn_8c10334a, 1), 0x92);
    EXPECT_EQ(with(0x92, fn_8c10334a, 0), 0x12);
    EXPECT_EQ(with(0x13, fn_8c103394, 0x102), 0x12);
    reads(0x80);
    ASSERT_TRUE(run(fn_8c103304));
    EXPECT_EQ(ctx.r[0], 0xffffff80u);
}

TEST_F(Control, LevelStepPassesThroughZero) {
    struct Step {
        s8 applied, target;
        s32 result;
        std::optional<u8> written;  // bits 0-4 from a register of 0
    };
    for (const Step& s : {Step{7, -4, 0, 0x00}, Step{0, -4, -4, 0x08}, Step{0, 20, 20, std::nullopt},
                          Step{20, 3, 3, 0x07}, Step{-2, -2, -2, std::nullopt}}) {
        mem.put8(B::kLevelApplied, u8(s.applied));
        mem.put8(B::kLevelTarget, u8(s.target));
        reads(0);
        ASSERT_TRUE(run(fn_8c1033e8));
        EXPECT_EQ(s32(ctx.r[0]), s.result);
        EXPECT_EQ(s8(mem.get8(B::kLevelApplied)), s.result);
        std::optional<u8> written;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) written = u8(a.value);
        EXPECT_EQ(written, s.written) << int(s.applied) << " -> " << int(s.target);
        mem.clear_logs();
    }
}

}  // namespace
}  // namespace orvex::gen::test
