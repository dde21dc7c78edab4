// The texture header and record pools.
#include <gtest/gtest.h>

#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture;

constexpr u32 kHeaders = 0x8c300000, kRecords = 0x8c310000, kContext = 0x8c320000;
constexpr u32 kHeaderCount = 8, kRecordCount = 6;
constexpr u32 kMemoryRelease = 0x8c029e20;

u32 header(u32 i) { return kHeaders + kHeaderSize * i; }
u32 texture_record(u32 j) { return kRecords + kRecordSize * j; }

class TexturePool : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kMemoryRelease, returns(0x99));
        ctx.r[4] = kHeaders;
        ctx.r[5] = kHeaderCount;
        EXPECT_TRUE(run(fn_8c02456c));
        ctx.r[4] = kRecords;
        ctx.r[5] = kRecordCount;
        EXPECT_TRUE(run(fn_8c024596));
        mem.put32(kCurrentRenderContext, kContext);
    }
    // Header i points at record j holding `key`.
    void use(u32 i, u32 j, u32 key, u32 palette = 0xffffffff) {
        mem.record(texture_record(j)).word(kRecordKey, key).word(kRecordRefs, 1).word(kRecordDescriptor, 0x77);
        mem.record(header(i)).word(kHeaderRecord, texture_record(j)).word(kHeaderPalette, palette)
            .word(kHeaderRefs, 1).word(kHeaderTcw, 0x1234).word(kHeaderSizeBits, 0x2b).word(kHeaderUserWord, 9);
    }
    u32 call(GuestFn fn, u32 r4 = 0, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(TexturePool, InitialisationsWriteEverySlot) {
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kHeaderPoolBase), kHeaders);
    EXPECT_EQ(mem.get32(kRecordPoolCount), kRecordCount);
    for (u32 i = 0; i < kHeaderCount; ++i) {
        EXPECT_EQ(mem.get32(header(i) + kHeaderPalette), 0xffffffffu);
        EXPECT_EQ(mem.get32(header(i) + kHeaderRecord), 0u);
    }
    for (u32 j = 0; j < kRecordCount; ++j) EXPECT_EQ(mem.get32(texture_record(j) + kRecordKey), 0xffffffffu);
    mem.clear_logs();
    call(fn_8c02456c, kHeaders, 0);  // a count of 0 writes nothing but the globals
    EXPECT_EQ(mem.stores.size(), 2u);
}

TEST_F(TexturePool, LookUps) {
    use(2, 0, 100, 3);
    use(5, 1, 100, 7);
    use(6, 2, 200);
    mem.put32(header(1) + kHeaderPalette, 3);  // free header: never matches
    struct Case {
        const char* name;
        GuestFn fn;
        u32 key, palette;
        u32 index;
    };
    const Case cases[] = {
        {"key: lowest index", fn_8c0245c8, 100, 0, 2},
        {"key 200", fn_8c0245c8, 200, 0, 6},
        {"missing key", fn_8c0245c8, 300, 0, 0xffffffff},
        {"key and palette 7", fn_8c024668, 100, 7, 5},
        {"key and palette 3", fn_8c024668, 100, 3, 2},
        {"palette without texture", fn_8c024668, 200, 3, 0xffffffff},
        {"key -1 of a free record", fn_8c0245c8, 0xffffffff, 0, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(c.fn, c.key, c.palette), c.index);
    }
    mem.put32(kHeaderPoolCount, 0);
    EXPECT_EQ(call(fn_8c0245c8, 100), 0xffffffffu);
}

TEST_F(TexturePool, FreeSlotSearch) {
    constexpr u32 kH = 0x8c330000, kR = 0x8c330010;
    struct Case {
        const char* name;
        u32 used_headers, used_records;
        u32 r5;
        u32 result;
        u32 header_word, record_word;
        u32 error;
    };
    const Case cases[] = {
        {"both free", 2, 1, kR, 2, header(2), texture_record(1), 0},
        {"no record asked", 2, 1, 0, 2, header(2), 0x5555, 0},
        {"no record free", 3, kRecordCount, kR, 0xffffffff, header(3), 0, kErrNoFreeSlot},
        {"no header free", kHeaderCount, 0, kR, 0xffffffff, 0, 0x5555, kErrNoFreeSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[4] = kHeaders;
        ctx.r[5] = kHeaderCount;
        ASSERT_TRUE(run(fn_8c02456c));
        ctx.r[4] = kRecords;
        ctx.r[5] = kRecordCount;
        ASSERT_TRUE(run(fn_8c024596));
        for (u32 i = 0; i < c.used_headers; ++i) mem.put32(header(i) + kHeaderRecord, texture_record(0));
        for (u32 j = 0; j < c.used_records; ++j) mem.put32(texture_record(j) + kRecordKey, j);
        mem.put32(kH, 0x5555);
        mem.put32(kR, 0x5555);
        mem.put32(kStatusError, 0);
        mem.clear_logs();
        EXPECT_EQ(call(fn_8c024600, kH, c.r5), c.result);
        EXPECT_EQ(mem.get32(kH), c.header_word);
        EXPECT_EQ(mem.get32(kR), c.record_word);
        EXPECT_EQ(mem.get32(kStatusError), c.error);
        for (const StoreRecord& s : mem.stores)  // nothing is claimed
            EXPECT_TRUE(s.address == kH || s.address == kR || s.address == kStatusError) << s.address;
    }
}

TEST_F(TexturePool, ReleaseOfOneHeader) {
    struct Case {
        const char* name;
        u32 record_refs, header_refs;
        bool record_freed, header_freed;
    };
    const Case cases[] = {
        {"both counts out", 0, 0, true, true},
        {"record out, header held", 0, 1, true, false},
        {"record shared", 1, 0, false, true},
        {"negative counts", 0xffffffff, 0xffffffff, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(4, 3, 55, 2);
        mem.put32(texture_record(3) + kRecordRefs, c.record_refs);
        mem.put32(header(4) + kHeaderRefs, c.header_refs);
        mem.put32(kRecordsInUse, 5);
        call(fn_8c02469a, header(4));
        EXPECT_EQ(mem.get32(texture_record(3) + kRecordKey), c.record_freed ? 0xffffffffu : 55u);
        EXPECT_EQ(mem.get32(texture_record(3) + kRecordDescriptor), c.record_freed ? 0u : 0x77u);
        EXPECT_EQ(mem.get32(texture_record(3) + kRecordRefs), c.record_refs);
        EXPECT_EQ(mem.get32(kRecordsInUse), c.record_freed ? 4u : 5u);
        EXPECT_EQ(mem.get32(header(4) + kHeaderRecord), c.header_freed ? 0u : texture_record(3));
        EXPECT_EQ(mem.get32(header(4) + kHeaderPalette), c.header_freed ? 0xffffffffu : 2u);
        EXPECT_EQ(mem.get32(header(4) + kHeaderUserWord), c.header_freed ? 0u : 9u);
        EXPECT_EQ(mem.get32(header(4) + kHeaderRefs), c.header_refs);
    }
}

TEST_F(TexturePool, UsedExtent) {
    EXPECT_EQ(call(fn_8c0246d4), 0u);
    use(4, 0, 1);
    use(1, 1, 2);
    EXPECT_EQ(call(fn_8c0246d4), 5u);
    EXPECT_EQ(mem.get32(kHeaderExtent), 5u);
    use(7, 2, 3);
    EXPECT_EQ(call(fn_8c0246d4), 8u);
}

TEST_F(TexturePool, ReleaseOfEverything) {
    use(0, 0, 10);
    use(3, 4, 20);
    mem.put32(texture_record(4) + kRecordRefs, 3);
    mem.put32(kRecordsInUse, 2);
    mem.put32(kContext + 28, 0);
    ASSERT_TRUE(run(fn_8c0242c4));
    const auto releases = stubs.calls_to(kMemoryRelease);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].r[0], texture_record(0) + 4);
    EXPECT_EQ(releases[1].r[0], texture_record(4) + 4);
    for (u32 j = 0; j < kRecordCount; ++j) {
        EXPECT_EQ(mem.get32(texture_record(j) + kRecordKey), 0xffffffffu);
        EXPECT_EQ(mem.get32(texture_record(j) + kRecordDescriptor), 0u);
    }
    EXPECT_EQ(mem.get32(texture_record(4) + kRecordRefs), 3u);  // kept
    for (u32 i = 0; i < kHeaderCount; ++i) {
        EXPECT_EQ(mem.get32(header(i) + kHeaderRecord), 0u);
        EXPECT_EQ(mem.get32(header(i) + kHeaderRefs), 0u);
        EXPECT_EQ(mem.get32(header(i) + kHeaderPalette), 0xffffffffu);
    }
    EXPECT_EQ(mem.get32(kRecordsInUse), 0u);
    EXPECT_EQ(mem.get32(kContext + 28), 0xffffffffu);
}

}  // namespace
}  // namespace orvex::gen::test
