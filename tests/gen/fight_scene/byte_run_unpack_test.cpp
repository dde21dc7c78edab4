// The byte-run unpacker on synthetic blocks: literal runs, back-references that repeat short
// distances, the size word, the allocation, and the mended cases outside the format (zero
// lengths and distances, items running past the end, a failed allocation).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gen/records/fight_scene.h"
#include "gen/tavun_part_12/byte_run_unpack.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kByteCopy = 0x8c022b34;
constexpr u32 kAllocate = 0x8c02193a;
constexpr u32 kPacked = 0x8c200000;
constexpr u32 kOutput = 0x8c210000;
constexpr u32 kHeapBlock = 0x8c220000;
constexpr u8 kUntouched = 0xee;

class ByteRunUnpack : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The byte copy as the guest's: ascending, one byte at a time.
        StubResult copy;
        copy.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, m.read8(c.r[5] + i));
        };
        stubs.stub(kByteCopy, copy);
        mem.put32(fight_scene::kLastUnpackedSize, 0x77777777);
    }
    void pack(u32 size, const std::string& code) {
        mem.put32(kPacked, size);
        for (u32 i = 0; i < code.size(); ++i) mem.put8(kPacked + 4 + i, u8(code[i]));
        for (u32 i = 0; i < 64; ++i) {
            mem.put8(kOutput + i, kUntouched);
            mem.put8(kHeapBlock + i, kUntouched);
        }
    }
    std::string output(u32 at, u32 n) const {
        std::string s;
        for (u8 b : mem.get_bytes(at, n)) s.push_back(char(b));
        return s;
    }
};

TEST_F(ByteRunUnpack, UnpacksIntoTheGivenDestination) {
    const std::string u(1, char(kUntouched));
    struct Case {
        const char* name;
        u32 size;
        std::string code;
        std::string out;  // the output and the byte after it
    };
    const Case cases[] = {
        {"empty block", 0, "\x05zzzzz", u},
        {"literal run", 4, std::string("\x04WXYZ"), "WXYZ" + u},
        {"distance 1 repeats one byte", 6, std::string("\x01X\x85\x01"), "XXXXXX" + u},
        {"distance 3 repeats three", 9, std::string("\x03" "ABC\x86\x03"), "ABCABCABC" + u},
        {"literal after a reference", 7, std::string("\x02" "AB\x83\x02\x02" "CD"), "ABABACD" + u},
        {"long distance", 6, std::string("\x04" "ABCD\x82\x04"), "ABCDAB" + u},
        // Outside the format, mended: nothing is written past the end.
        {"reference clamped at the end", 4, std::string("\x03" "ABC\x85\x01"), "ABCC" + u},
        {"literal clamped at the end", 2, std::string("\x03" "ABC"), "AB" + u},
        {"zero lengths copy nothing", 2, std::string("\x00\x80\x05\x02PQ", 6), "PQ" + u},
        {"distance 0 copies nothing", 3, std::string("\x01" "A\x82\x00\x01Z", 5), "A" + u + u + u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pack(c.size, c.code);
        fill_registers();
        ctx.r[4] = kOutput;
        ctx.r[5] = kPacked;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc5b6));
        EXPECT_EQ(ctx.r[0], kOutput);
        EXPECT_EQ(output(kOutput, u32(c.out.size())), c.out);
        EXPECT_EQ(mem.get32(fight_scene::kLastUnpackedSize), c.size);
        expect_kept(before, {0, 1, 2, 4, 5, 6});
        EXPECT_TRUE(stubs.calls_to(kAllocate).empty());
    }
}

TEST_F(ByteRunUnpack, CopiesGoThroughTheByteCopy) {
    pack(9, std::string("\x03" "ABC\x86\x03"));
    ctx.r[4] = kOutput;
    ctx.r[5] = kPacked;
    ASSERT_TRUE(run(fn_8c0cc5b6));
    const auto copies = stubs.calls_to(kByteCopy);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].r[0], kOutput);
    EXPECT_EQ(copies[0].r[1], kPacked + 5);
    EXPECT_EQ(copies[0].r[2], 3u);
    EXPECT_EQ(copies[0].pr, 0x8c0cc63cu);
    EXPECT_EQ(copies[1].r[0], kOutput + 3);
    EXPECT_EQ(copies[1].r[1], kOutput);
    EXPECT_EQ(copies[1].r[2], 6u);
    EXPECT_EQ(copies[1].pr, 0x8c0cc61cu);
}

TEST_F(ByteRunUnpack, AllocatesARoundedBufferWithoutADestination) {
    struct Case {
        u32 size, request;
    } const cases[] = {{5, 32}, {32, 32}, {33, 64}, {0, 0}};
    stubs.stub(kAllocate, returns(kHeapBlock));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        stubs.calls.clear();
        pack(c.size, std::string("\x01Q\xc0\x01"));
        ctx.r[4] = 0;
        ctx.r[5] = kPacked;
        ASSERT_TRUE(run(fn_8c0cc5b6));
        const auto allocations = stubs.calls_to(kAllocate);
        ASSERT_EQ(allocations.size(), 1u);
        EXPECT_EQ(allocations[0].r[0], c.request);
        EXPECT_EQ(allocations[0].pr, 0x8c0cc5d4u);
        EXPECT_EQ(ctx.r[0], kHeapBlock);
        EXPECT_EQ(output(kHeapBlock, c.size), std::string(c.size, 'Q'));
        EXPECT_EQ(mem.get8(kHeapBlock + c.size), kUntouched);
    }
}

TEST_F(ByteRunUnpack, FailedAllocationWritesNothing) {
    stubs.stub(kAllocate, returns(0));
    pack(6, std::string("\x01X\x85\x01"));
    mem.clear_logs();
    ctx.r[4] = 0;
    ctx.r[5] = kPacked;
    ASSERT_TRUE(run(fn_8c0cc5b6));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(fight_scene::kLastUnpackedSize), 0x77777777u);
    EXPECT_TRUE(stubs.calls_to(kByteCopy).empty());
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
}

}  // namespace
}  // namespace orvex::gen::test
