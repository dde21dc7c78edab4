// Stream buffers: the room a part's buffer has, a block's load with the wrap and the guard word,
// the load completion handing the block back to its owner, and the play position in bytes.
#include <gtest/gtest.h>

#include "gen/records/sound.h"
#include "gen/records/sound_handle_record.h"
#include "gen/records/stream_buffers.h"
#include "gen/tavun_part_04/stream_buffers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = sound::handle_record;
namespace sb = sound::stream_buffers;

constexpr u32 kSlotArea = 0x8c300000;
constexpr u32 kRecords = 0x8c310000;
constexpr u32 kSlot = kSlotArea + 8288 + 112 * 5;  // "PSTM" slot 5
constexpr u32 kRecord = kRecords + 672 * 5;
constexpr u32 kBlock = 0x8c320000;
constexpr u32 kOut = 0x8c340000;
constexpr u32 kLookup = 0x8c01c968, kWordRead = 0x8c04bd40, kReporter = 0x8c0336a8;
constexpr u32 kSetCallback = 0x8c032450, kGetCount = 0x8c032260, kGetOwner = 0x8c0322d8;
constexpr u32 kRamRead = 0x8c03293c, kRamWrite = 0x8c05a754, kTransferStart = 0x8c0320dc;
constexpr u32 kRunCallback = 0x8c031fe8;
constexpr u32 kDriverTables = 0x40000;

u32 load_record(u32 part) { return sb::kLoadRecords + 64 * 5 + 16 * part; }

class StreamBuffers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(sound::kSystemPointer, sound::kSystem);
        mem.put32(sound::kSystem + sound::kDataSlots, kSlotArea);
        mem.put32(sound::kSystem + sound::kHandleRecords, kRecords);
        mem.put32(sound::kSystem + sound::kDriverTableOffset, kDriverTables);
        mem.put8(kSlot, 5);
        mem.record(kRecord).byte(hr::kPartsInUse, 2).word(hr::kDataFormat, sb::kFormat8Bit);
        mem.put_bytes(kRecord + hr::kPartBlock, {3, 9, 0, 0});
        mem.put_bytes(kRecord + hr::kPartChannel, {6, 7, 0, 0});
        StubResult lookup;  // "SPSR" entry e: offset 0x100000 + 0x10000 e, the size the test sets
        lookup.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[6], 0x100000 + 0x10000 * c.r[5]);
            m.write32(c.r[7], buffer_size);
            c.r[0] = 0;
        };
        stubs.stub(kLookup, lookup);
        StubResult position;
        position.action = [this](sh4::Ctx& c, Memory& m) {
            position_offset = c.r[4];
            m.write32(c.r[5], channel_position);
            c.r[0] = 0;
        };
        stubs.stub(kWordRead, position);
        stubs.stub(kReporter);
        StubResult callback;  // the block's words +36 and +40
        callback.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4] + 36, c.r[5]);
            m.write32(c.r[4] + 40, c.r[6]);
            c.r[0] = 0;
        };
        stubs.stub(kSetCallback, callback);
        StubResult count;
        count.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], m.read32(c.r[4] + 32));
            c.r[0] = 0;
        };
        stubs.stub(kGetCount, count);
        StubResult ram_read;
        ram_read.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], 0xabcd0000 | (c.r[4] >> 16));
            c.r[0] = 0;
        };
        stubs.stub(kRamRead, ram_read);
        stubs.stub(kRamWrite, returns(0));
        stubs.stub(kTransferStart, returns(0));
        stubs.allow(0x8c059318);
    }
    bool call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        before = regs();
        return run(fn);
    }
    u32 write_pos(u32 p) const { return mem.get32(kRecord + hr::kPartLoaded + 4 * p); }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }

    u32 buffer_size = 0x8000;
    u32 channel_position = 0;
    u32 position_offset = 0;
    sh4::Ctx before;
};

TEST_F(StreamBuffers, RoomCheck) {
    struct Case {
        const char* name;
        u32 format, size, idle, position, write, n;
        u32 flag, r0;
    };
    const Case cases[] = {
        {"idle, fits exactly", 0, 0x8000, 1, 0, 0, 0x8000, 1, 0},
        {"idle, larger than the buffer", 0, 0x8000, 1, 0, 0, 0x8001, 0, 0x03000001},
        {"idle, 16-bit limit", 1, 0x20000, 1, 0, 0, 0x1f000, 1, 0},
        {"idle, above the 16-bit limit", 1, 0x20000, 1, 0, 0, 0x1f004, 0, 0x03000001},
        {"reader at the writer, nothing", 0, 0x8000, 0, 0x100, 0x100, 0, 1, 0},
        {"reader at the writer, one byte", 0, 0x8000, 0, 0x100, 0x100, 1, 0, 0},
        {"reader ahead", 0, 0x8000, 0, 0x900, 0x100, 0x800, 1, 0},
        {"reader ahead, too little", 0, 0x8000, 0, 0x900, 0x100, 0x801, 0, 0},
        {"reader behind: up to the end", 0, 0x8000, 0, 0x100, 0x7000, 0x1000, 1, 0},
        {"reader behind, past the end", 0, 0x8000, 0, 0x100, 0x7000, 0x1001, 0, 0},
        {"16-bit position in bytes", 1, 0x8000, 0, 0x480, 0x100, 0x380, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer_size = c.size;
        channel_position = c.position >> c.format;  // samples
        mem.record(kRecord)
            .word(hr::kDataFormat, c.format)
            .word(hr::kPartReady + 4, c.idle)
            .word(hr::kPartLoaded + 4, c.write);
        mem.put32(kOut, 0x5555);
        ASSERT_TRUE(call(fn_8c058d5c, kSlot, 1, c.n, kOut));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kOut), c.flag);
        EXPECT_EQ(stubs.calls_to(kLookup).at(0).r[1], 9u);  // part 1's buffer entry
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    ASSERT_TRUE(call(fn_8c058d5c, kSlot, 1, 4, 0));
    EXPECT_EQ(ctx.r[0], 0x07000203u);
}

TEST_F(StreamBuffers, LoadAdvancesWrapsAndCopiesTheGuardWord) {
    buffer_size = 0x20000;  // a 16-bit stream: 0x1f000 used
    mem.record(kRecord).word(hr::kDataFormat, sb::kFormat16Bit).word(hr::kPartLoaded, 0);
    mem.record(kBlock).word(32, 0xf800).word(36, 0x8c0a0000).word(40, 0x77);
    const u32 base = 0x100000 + 0x10000 * 3;
    struct Step {
        u32 write_after, wraps;
        bool guard_copied;
        bool guard_after;
    };
    // Four loads of 0xf800 bytes into 0x1f000: 0, 0xf800, wrap, then 0 again with the guard.
    const Step steps[] = {{0xf800, 0, false, true}, {0, 1, true, false}, {0xf800, 1, false, true},
                          {0, 2, true, false}};
    u32 expected_write = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(expected_write);
        ASSERT_TRUE(call(fn_8c059104, kSlot, 0, kBlock));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(load_record(0) + sb::kLoadedFlag), 1u);
        EXPECT_EQ(mem.get32(load_record(0) + sb::kBlock), kBlock);
        EXPECT_EQ(mem.get32(kBlock + 36), 0x8c0592c6u);
        EXPECT_EQ(mem.get32(kBlock + 40), load_record(0));
        const std::vector<StubCall> starts = stubs.calls_to(kTransferStart);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].r[0], kBlock);
        EXPECT_EQ(starts[0].r[1], base + expected_write);
        const std::vector<StubCall> writes = stubs.calls_to(kRamWrite);
        ASSERT_EQ(writes.size(), s.guard_copied ? 1u : 0u);
        if (s.guard_copied) {
            EXPECT_EQ(stubs.calls_to(kRamRead).at(0).r[0], base);
            EXPECT_EQ(writes[0].r[0], base + 0x1f000);
            EXPECT_EQ(writes[0].r[1], 0xabcd0000u | (base >> 16));
        }
        EXPECT_EQ(mem.get32(load_record(0) + sb::kGuardPending), s.guard_after ? 1u : 0u);
        EXPECT_EQ(write_pos(0), s.write_after);
        EXPECT_EQ(mem.get32(kRecord + hr::kPartLoads), s.wraps);
        expected_write = s.write_after;
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(StreamBuffers, LoadRefusals) {
    mem.record(kBlock).word(32, 0x1000).word(36, 0x8c0a0000);
    mem.put32(kRecord + hr::kPartLoaded + 4, 0x7800);
    ASSERT_TRUE(call(fn_8c059104, kSlot, 1, kBlock));
    EXPECT_EQ(ctx.r[0], 0x03000001u);  // 0x7800 + 0x1000 is past 0x8000
    EXPECT_EQ(mem.get32(kBlock + 36), 0x8c0592c6u);  // redirected all the same
    EXPECT_TRUE(stubs.calls_to(kTransferStart).empty());
    ASSERT_TRUE(call(fn_8c059104, kSlot, 2, kBlock));
    EXPECT_EQ(ctx.r[0], 0x03000001u);  // part 2 is not in use
    EXPECT_EQ(mem.get32(load_record(2) + sb::kLoadedFlag), 1u);
    EXPECT_TRUE(stubs.calls_to(kLookup).empty());
    ASSERT_TRUE(call(fn_8c059104, kSlot, 0, 0));
    EXPECT_EQ(ctx.r[0], 0x07000103u);
}

TEST_F(StreamBuffers, LoadCompletionHandsTheBlockBack) {
    mem.put32(load_record(1) + sb::kBlock, kBlock);
    mem.record(kBlock).word(20, 0x8c0b0000).word(24, 0x99).word(36, 0x8c0592c6);
    StubResult owner;
    owner.action = [](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[5], m.read32(c.r[4] + 20));
        m.write32(c.r[6], m.read32(c.r[4] + 24));
        c.r[0] = 0;
    };
    stubs.stub(kGetOwner, owner);
    stubs.stub(kRunCallback, returns(0x1234));
    ASSERT_TRUE(call(fn_8c0592c6, load_record(1)));
    EXPECT_EQ(targets(), (std::vector<u32>{kGetOwner, kSetCallback, kRunCallback}));
    EXPECT_EQ(mem.get32(kBlock + 36), 0x8c0b0000u);
    EXPECT_EQ(mem.get32(kBlock + 40), 0x99u);
    EXPECT_EQ(stubs.calls_to(kRunCallback).at(0).r[0], kBlock);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(StreamBuffers, PlayPositionInBytes) {
    struct Case {
        u32 format, samples, bytes;
    };
    const Case cases[] = {{0, 7, 7}, {1, 7, 14}, {2, 7, 3}, {2, u32(-7), u32(-3)}, {5, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        mem.put32(kRecord + hr::kDataFormat, c.format);
        channel_position = c.samples;
        ASSERT_TRUE(call(fn_8c059318, kSlot, 0x101, kOut));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kOut), c.bytes);
        EXPECT_EQ(position_offset, kDriverTables + 0x1200 + 64 * 7 + 28);
    }
    for (u32 part : {2u, 0xffu}) {
        ASSERT_TRUE(call(fn_8c059318, kSlot, part, kOut));
        EXPECT_EQ(ctx.r[0], 0x03000001u);
    }
    ASSERT_TRUE(call(fn_8c059318, kSlot, 0, 0));
    EXPECT_EQ(ctx.r[0], 0x07000203u);
}

}  // namespace
}  // namespace orvex::gen::test
