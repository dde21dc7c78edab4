// Sound-RAM accessors by byte offset over a modelled sound RAM, and the data slot check.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/sound_data_slot.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/tavun_part_04/sound_ram_writes.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kCopyFromG2 = 0x8c03a4a0;
constexpr u32 kCopyToG2 = 0x8c03a60c;
constexpr u32 kDest = 0x8c290000;

class SoundRamAccessTest : public SoundMailboxTest {
protected:
    void SetUp() override {
        SoundMailboxTest::SetUp();
        stubs.stub(kReporter);
        // The G2-safe copies of r7 elements of r6 bytes, over the modelled sound RAM.
        StubResult from;
        from.action = [this](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[6] * c.r[7]; ++i) m.write8(c.r[5] + i, sound_ram[c.r[4] - kSoundRam + i]);
        };
        stubs.stub(kCopyFromG2, from);
        StubResult to;
        to.action = [this](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[6] * c.r[7]; ++i) sound_ram[c.r[5] - kSoundRam + i] = m.read8(c.r[4] + i);
        };
        stubs.stub(kCopyToG2, to);
        stubs.allow(0x8c03293c);  // the library's word read and the stream word write run translated
        stubs.allow(0x8c05a754);
        for (u32 i = 0; i < 4; ++i) sound_ram[kSoundRamSize - 4 + i] = u8(0xa1 + i);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    std::vector<u8> sound_ram = std::vector<u8>(kSoundRamSize, 0);
};

TEST_F(SoundRamAccessTest, WordReadAndWriteTakeAlignedOffsetsInsideSoundRam) {
    struct Case {
        u32 offset, result;
        bool copies;
    };
    for (const Case c : {Case{0x1ffffc, 0, true}, Case{0x200000, 0, false},
                         Case{0x1ffffe, kErrMisaligned, false}, Case{0xfffffffc, 0, false}}) {
        SCOPED_TRACE(c.offset);
        stubs.calls.clear();
        mem.put32(kDest, 0x5a5a5a5a);
        EXPECT_EQ(call(fn_8c04bd40, c.offset, kDest), c.result);
        EXPECT_EQ(mem.get32(kDest), c.copies ? 0xa4a3a2a1u : 0x5a5a5a5au);
        const auto reads = stubs.calls_to(kCopyFromG2);
        ASSERT_EQ(reads.size(), c.copies ? 1u : 0u);
        if (c.copies) {
            EXPECT_EQ((std::vector<u32>(reads[0].r, reads[0].r + 4)),
                      (std::vector<u32>{kSoundRam + c.offset, kDest, 4, 1}));
            EXPECT_EQ(reads[0].stack[0], 0u);
            EXPECT_EQ(reads[0].stack[1], 0u);
        }
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c04be50, c.offset, 0x01020304), c.result);
        EXPECT_EQ(stubs.calls_to(kCopyToG2).size(), c.copies ? 1u : 0u);
        if (c.copies) {
            EXPECT_EQ(sound_ram[c.offset], 0x04);
        }
    }
}

TEST_F(SoundRamAccessTest, ByteAndHalfwordReadsPickTheirValueOutOfTheAlignedWord) {
    ASSERT_EQ(call(fn_8c04be50, 0x100, 0x12345678), 0u);
    EXPECT_EQ((std::vector<u8>(sound_ram.begin() + 0x100, sound_ram.begin() + 0x104)),
              (std::vector<u8>{0x78, 0x56, 0x34, 0x12}));
    struct Case {
        sh4::GuestFn fn;
        u32 offset, width, value;
    };
    const Case cases[] = {
        {fn_8c04bd90, 0x101, 1, 0x56},    {fn_8c04be14, 0x101, 1, 0x56},
        {fn_8c04bd90, 0x1fffff, 1, 0xa4}, {fn_8c04be14, 0x100, 1, 0x78},
        {fn_8c04bdcc, 0x102, 2, 0x1234},  {fn_8c04bdcc, 0x103, 2, 0x1234},
        {fn_8c04bdcc, 0x100, 2, 0x5678},  {fn_8c04bd90, 0x200000, 1, 0xee},
        {fn_8c04bdcc, 0xffffffff, 2, 0xeeee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        mem.put32(kDest, 0xeeeeeeee);
        mem.clear_logs();
        EXPECT_EQ(call(c.fn, c.offset, kDest), 0u);
        EXPECT_EQ(c.width == 1 ? u32(mem.get8(kDest)) : u32(mem.get16(kDest)), c.value);
        EXPECT_EQ(mem.get8(kDest + c.width), 0xee) << "only the destination's own bytes";
        EXPECT_EQ(outside_stores().size(), c.value == 0xee || c.value == 0xeeee ? 0u : 1u);
    }
}

TEST_F(SoundRamAccessTest, StreamWordAndByteWritesStayInsideSoundRam) {
    struct Case {
        sh4::GuestFn fn;
        u32 offset, value, result;
        std::vector<u8> last_word;  // sound RAM 0x1ffffc..0x1fffff after the write
    };
    const std::vector<u8> untouched{0xa1, 0xa2, 0xa3, 0xa4};
    const Case cases[] = {
        {fn_8c05a754, 0x1ffffc, 0x04030201, 0, {1, 2, 3, 4}},
        {fn_8c05a754, 0x200000, 0x04030201, 0, untouched},
        {fn_8c05a754, 0x200002, 0x04030201, kErrMisaligned, untouched},
        {fn_8c05a754, 0x80000000, 0x04030201, 0, untouched},
        {fn_8c058d0c, 0x1fffff, 0x1ff, 0, {0xa1, 0xa2, 0xa3, 0xff}},
        {fn_8c058d0c, 0x1ffffd, 0x77, 0, {0xa1, 0x77, 0xa3, 0xa4}},
        {fn_8c058d0c, 0x200000, 0x77, 0, untouched},
        {fn_8c058d0c, 0x80000001, 0x77, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        for (u32 i = 0; i < 4; ++i) sound_ram[kSoundRamSize - 4 + i] = u8(0xa1 + i);
        stubs.calls.clear();
        EXPECT_EQ(call(c.fn, c.offset, c.value), c.result);
        EXPECT_EQ(std::vector<u8>(sound_ram.end() - 4, sound_ram.end()), c.last_word);
        if (c.last_word == untouched) {
            EXPECT_TRUE(stubs.calls.empty()) << "nothing read or written";
        }
    }
    // A byte write leaves the word's other bytes as they were.
    ASSERT_EQ(call(fn_8c04be50, 0x100, 0x12345678), 0u);
    EXPECT_EQ(call(fn_8c058d0c, 0x101, 0x1ff), 0u);
    EXPECT_EQ((std::vector<u8>(sound_ram.begin() + 0x100, sound_ram.begin() + 0x104)),
              (std::vector<u8>{0x78, 0xff, 0x34, 0x12}));
}

TEST_F(SoundRamAccessTest, SlotCheckAcceptsOnlyAnAllocatedSlot) {
    constexpr u32 kSlot = 0x8c2a0000;
    struct Case {
        u32 slot, in_use, result;
    };
    for (const Case c : {Case{kSlot, 1, 0}, Case{kSlot, 0xffffffff, kErrBadHandle}, Case{kSlot, 0, kErrBadHandle},
                         Case{0, 1, kErrNullHandle}, Case{0xffffffff, 1, kErrBadHandle}}) {
        SCOPED_TRACE(c.slot);
        stubs.calls.clear();
        mem.clear_logs();
        mem.put32(kSlot + data_slot::kInUse, c.in_use);
        EXPECT_EQ(call(fn_8c04bea8, c.slot, 0), c.result);
        const auto reports = stubs.calls_to(kReporter);
        ASSERT_EQ(reports.size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(reports[0].r[0], 0x8c04bea8u);
            EXPECT_EQ(reports[0].r[1], c.result);
        }
        EXPECT_TRUE(outside_stores().empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
