// Texture objects: create with the allocator its kind needs, release, the upload paths of one-
// and two-part objects, and the two forwarders.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/texture_objects.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDescribe = 0x8c047080, kSizeClass = 0x8c04742e, kSizeCode = 0x8c047388;
constexpr u32 kAllocate = 0x8c040960, kAllocateSlot = 0x8c040aa0, kRelease = 0x8c041a60;
constexpr u32 kReleaseSlot = 0x8c041c40, kUpload = 0x8c040ec0, kDispatch = 0x8c043ca0;
constexpr u32 kCompaction = 0x8c041dc0, kStatistics = 0x8c0423c0;
constexpr u32 kMode = 0x8c14ab98;
constexpr u32 kObject = 0x8c132908;

class TextureObjects : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kDescribe, kAllocate, kAllocateSlot, kRelease, kReleaseSlot, kUpload, kDispatch,
                      kCompaction, kStatistics})
            stubs.stub(t, returns(0));
        stubs.stub(kSizeClass, returns(5));
        stubs.allow(kSizeCode);  // the real size code
        stubs.allow(0x8c029fb8);
        // Size tables of the program image (they overlap there: each is read at its sizes only).
        for (u32 a = 0x8c10bd34; a < 0x8c10bdf0; a += 4) mem.put32(a, a & 0xfff);
        fill_registers();
    }
    void object(u32 kind, u32 width, u32 flags, u32 size = 0x8000, u32 address = 0x40000) {
        mem.record(kObject).half(0, u16(kind)).half(2, 0x77).word(12, width).word(20, size).word(24, flags)
            .word(28, address);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(TextureObjects, CreateAllocatesByKind) {
    struct Case {
        const char* name;
        u32 kind, mode_word, describe_result, allocate_result;
        std::vector<u32> calls;
        u32 result, mode;
    };
    const Case cases[] = {
        {"one part", 2, 0, 0, 0, {kDescribe, kAllocate}, 0, 0},
        {"two parts by size class", 3, 7, 0, 0, {kDescribe, kSizeClass, kAllocateSlot}, 0, 1},
        {"set-up error: nothing allocated", 2, 0, 4, 0, {kDescribe}, 4, 0},
        {"no texture memory: phase 3", 2, 0x100, 0, 3, {kDescribe, kAllocate, kDispatch}, 3, 1},
        {"kind word with a high half", 0x10003, 0, 0, 0, {kDescribe, kSizeClass, kAllocateSlot}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kDescribe, returns(c.describe_result));
        stubs.stub(kAllocate, returns(c.allocate_result));
        object(c.kind & 0xffff, 128, 0);
        mem.put32(kMode, c.mode_word);
        ctx.r[4] = kObject;
        ctx.r[5] = 128;
        ctx.r[6] = 64;
        ctx.r[7] = 768;
        ASSERT_TRUE(run(fn_8c029d60));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        const StubCall& describe = stubs.calls[0];
        EXPECT_EQ(describe.r[0], kObject);
        EXPECT_EQ(describe.r[1], 128u);
        EXPECT_EQ(describe.r[3], 768u);
        if (c.calls.size() < 2) continue;
        const StubCall& allocate = stubs.calls[c.calls[1] == kSizeClass ? 2 : 1];
        EXPECT_EQ(allocate.r[0], c.mode);
        EXPECT_EQ(allocate.r[1], c.calls[1] == kSizeClass ? 5u : 0x8000u);
        EXPECT_EQ(allocate.r[2], kObject + 28);
        if (c.result == 3) EXPECT_EQ(stubs.calls.back().r[0], 3u);
    }
}

TEST_F(TextureObjects, ReleaseByKind) {
    stubs.stub(kRelease, returns(7));
    object(2, 128, 0);
    ctx.r[4] = kObject;
    ASSERT_TRUE(run(fn_8c029e20));
    EXPECT_EQ(ctx.r[0], 7u);
    ASSERT_EQ(targets(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x40000u);

    stubs.calls.clear();
    stubs.stub(kReleaseSlot, returns(2));
    object(3, 16, 0);
    ctx.r[4] = kObject;
    ASSERT_TRUE(run(fn_8c029e20));
    EXPECT_EQ(ctx.r[0], 2u);
    ASSERT_EQ(targets(), (std::vector<u32>{kSizeClass, kReleaseSlot}));
    EXPECT_EQ(stubs.calls[1].r[0], 5u);
    EXPECT_EQ(stubs.calls[1].r[1], 0x40000u);
    EXPECT_EQ(mem.get32(kObject + 28), 0x40000u);
}

TEST_F(TextureObjects, UploadPathsByControlBits) {
    struct Case {
        const char* name;
        u32 kind, width, flags;
        std::vector<std::array<u32, 3>> uploads;  // destination, source, bytes
        u32 upload_result = 0;
    };
    const u32 src = 0x8c200000;
    auto entry = [](u32 table, u32 s) { return (table + 4 * s) & 0xfff; };
    const u32 mip = 0x8c10bd6c, part1 = 0x8c10bd34, part1_mip = 0x8c10bd50, part2 = 0x8c10bd98;
    const u32 part2_mip = 0x8c10bdc4;
    const Case cases[] = {
        {"plain: the byte size in one piece", 2, 128, 0, {{0x40000, src, 0x8000}}},
        {"mip-mapped, twiddled: 4 bytes in", 2, 128, 0x80000000, {{0x40004, src, entry(mip, 7) + 4}}},
        {"mip-mapped with bit 8: at the address", 2, 64, 0x80000100, {{0x40000, src, entry(mip, 6) + 4}}},
        {"mip-mapped, non-twiddled", 2, 128, 0x84000000, {{0x40000, src, 0x8000}}},
        {"mip-mapped VQ", 2, 128, 0xc0000000, {{0x40000, src, 0x8000}}},
        {"mip-mapped, bit 15", 2, 128, 0x80008000, {{0x40000, src, 0x8000}}},
        {"width not a power of two: code 3", 2, 100, 0x80000000, {{0x40004, src, entry(mip, 3) + 4}}},
        {"two parts", 3, 32, 0, {{0x40000, src, entry(part1, 5)}, {0x40800, src + entry(part1, 5), entry(part2, 5)}}},
        {"two parts, mip-mapped", 3, 32, 0x80000000, {{0x40000, src, entry(part1_mip, 5)}, {0x40800, src + entry(part1_mip, 5), entry(part2_mip, 5) + 10}}},
        {"a refused upload still answers 0", 2, 128, 0, {{0x40000, src, 0x8000}}, 0xeeee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kUpload, returns(c.upload_result));
        object(c.kind, c.width, c.flags);
        ctx.r[4] = kObject;
        ctx.r[5] = src;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c029f00));
        EXPECT_EQ(ctx.r[0], 0u);
        const auto uploads = stubs.calls_to(kUpload);
        ASSERT_EQ(uploads.size(), c.uploads.size());
        for (u32 i = 0; i < uploads.size(); ++i) {
            EXPECT_EQ(uploads[i].r[0], c.uploads[i][0]);
            EXPECT_EQ(uploads[i].r[1], c.uploads[i][1]);
            EXPECT_EQ(uploads[i].r[2], c.uploads[i][2]);
            EXPECT_EQ(uploads[i].r[3], 0u);
        }
        if (c.kind == 3) EXPECT_EQ(uploads[1].pr, 0x8c029f30u);  // the second part is a tail call
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[10], before.r[10]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(TextureObjects, ForwardersPassEverythingThrough) {
    stubs.stub(kCompaction, returns(3));
    stubs.stub(kStatistics, returns(9));
    struct Case {
        sh4::GuestFn fn;
        u32 target, result;
    };
    for (const Case& c : {Case{fn_8c029e80, kCompaction, 3}, Case{fn_8c029ec0, kStatistics, 9}}) {
        stubs.calls.clear();
        ctx.r[4] = 0x8c200000;
        ctx.r[5] = 0x8c200004;
        ctx.r[6] = 6;
        ctx.r[7] = 7;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.target);
        EXPECT_EQ(stubs.calls[0].pr, kCallerPr);
        EXPECT_EQ(stubs.calls[0].r[0], 0x8c200000u);
        EXPECT_EQ(stubs.calls[0].r[3], 7u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
