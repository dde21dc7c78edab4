// Stream-object tables: the state start-up and shutdown leave, and the release of objects in use
// before any table is cleared.
#include <gtest/gtest.h>

#include "gen/records/stream_objects.h"
#include "gen/tavun_part_02/stream_tables.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace stream_objects;

constexpr u32 kReleaseAll = 0x8c01f734;

class StreamTables : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc8a0);  // memset
        scribble();
    }
    void scribble() {
        for (u32 a = kObjectTable; a < kBlockEnd; a += 4) mem.put32(a, 0x5a5a5a5a);
    }
    // Every byte of the block is as start-up leaves it.
    void expect_initial() const {
        for (u32 a = kObjectTable; a < kBlockEnd; ++a) {
            u8 want = 0;
            if (a >= kCallTraceRing && a < kCallTraceRing + kCallTraceRingBytes) want = 0xff;
            if (a >= kLoadIndex) want = 0xff;
            ASSERT_EQ(mem.get8(a), want) << std::hex << a;
        }
    }
};

TEST_F(StreamTables, StartUpLeavesTheInitialState) {
    ASSERT_TRUE(run(fn_8c035ff0));
    expect_initial();
    EXPECT_EQ(mem.get32(kLoadIndex), 0xffffffffu);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(StreamTables, ShutdownReleasesObjectsBeforeClearing) {
    for (bool in_use : {false, true}) {
        SCOPED_TRACE(in_use);
        scribble();
        mem.put8(kObjectTable + 96 * 3, in_use ? 1 : 0);
        bool tables_intact = false;
        stubs.stub(kReleaseAll, {.action = [&](sh4::Ctx&, Memory& m) {
                                     tables_intact = m.read32(kObjectTable + 96 * 3 + 4) == 0x5a5a5a5a &&
                                                     m.read32(kLoadIndex) == 0x5a5a5a5a;
                                 }});
        stubs.calls.clear();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c03603a));
        EXPECT_EQ(stubs.calls_to(kReleaseAll).size(), 1u);
        EXPECT_TRUE(tables_intact);
        expect_initial();
        // The words first, in their order; then the tables from the counts down.
        ASSERT_GE(mem.stores.size(), 5u);
        std::vector<u32> first;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kObjectTable && s.address < kBlockEnd && first.size() < 6) first.push_back(s.address);
        EXPECT_EQ(first, (std::vector<u32>{kLoadIndex, kLoadObject, kLoadCount, kCacheFlushFlag,
                                           kCallTraceIndex, kCallTraceCounts}));
    }
}

}  // namespace
}  // namespace orvex::gen::test
