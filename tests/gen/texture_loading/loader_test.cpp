// The per-frame texture-set loader: kinds 0-2 and the others, the frame-time budget in both FPU
// precisions, the reference-value stop, the retry of a failed request, the after-load releases,
// the secondary pass and the release walk over the saved counts.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/texture_load.h"
#include "gen/tavun_part_08/texture_loader.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture_load;

constexpr u32 kBlockTotal = 0x8c0130ac;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBindEntry = 0x8c01307c;
constexpr u32 kLoadFromData = 0x8c012730;
constexpr u32 kFrameTime = 0x8c095064;
constexpr u32 kRequestSet = 0x8c0f3448;
constexpr u32 kLoadResource = 0x8c0f3cac;
constexpr u32 kReleaseChar = 0x8c0be982;
constexpr u32 kHeapRelease = 0x8c021a08;
constexpr u32 kBuffers = 0x8c320000;

// The frame time as fn_8c095064 leaves it: fr0, or dr0 with FPSCR.PR set.
StubResult frame_time(double t) {
    StubResult s;
    s.action = [t](sh4::Ctx& c, Memory&) {
        if (fpu::pr(c)) fpu::set_dr(c, 0, t);
        else c.fr[0] = float(t);
    };
    return s;
}

class Loader : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSelectSet, kBindEntry, kLoadFromData, kLoadResource, kReleaseChar, kHeapRelease})
            stubs.stub(a, returns(0));
        stubs.stub(kBlockTotal, returns(0x500));
        stubs.stub(kFrameTime, frame_time(1.0));
        stubs.stub(kRequestSet, returns(1));
        stubs.allow(0x8c0924b4);  // the loader step runs both passes
        stubs.allow(0x8c092788);
        mem.put32(kCursor, kIdle);
        mem.put32(kLastRequestReference, 0x100);
    }
    void add(u32 i, u8 flags, u32 set) {
        const u32 rec = load_record(i);
        mem.put32(rec + kTexSet, set);
        mem.put8(rec + kKindFlags, flags);
        mem.put32(rec + kSource, 0x8c330000 + i);
        mem.put32(rec + kLoadArg3, 0x30 + i);
        mem.put32(rec + kLoadArg4, 0x40 + i);
        mem.put16(rec + kEntryIndex, u16(0x8000 + i));
        mem.put16(kTableCount, u16(i + 1));
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(Loader, EmptyTableFinishesAndRunsTheSecondaryPass) {
    mem.put16(kTableCount, 0);
    mem.put16(kSecondaryCount, 0);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c092a46));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(kCursor), kIdle);
    EXPECT_EQ(mem.get16(kTableCount), 0);
    // Each pass stores 0 into the idle cursor, then -1 once it has consumed its records.
    std::vector<u32> cursor_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address == kCursor) cursor_stores.push_back(u32(s.value));
    EXPECT_EQ(cursor_stores, (std::vector<u32>{0, kIdle, 0, kIdle}));
    expect_kept(before, {0, 1});
}

TEST_F(Loader, KindsOneAndTwoLoadAtOnceOthersOnlyCount) {
    add(0, 2, 0x8c300000);
    add(1, 1, 0x8c300010);
    add(2, 7, 0x8c300020);
    add(3, 2, 0x8c300030);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0924b4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(kCursor), kIdle);
    EXPECT_EQ(mem.get16(kTableCount), 0);
    EXPECT_EQ(targets(), (std::vector<u32>{kSelectSet, kBindEntry, kLoadFromData, kSelectSet, kBindEntry,
                                           kLoadResource, kSelectSet, kBindEntry, kLoadFromData}));
    const StubCall& load = stubs.calls[5];
    EXPECT_EQ(stubs.calls[3].r[0], 0x8c300010u);
    EXPECT_EQ(stubs.calls[4].r[0], 0u);
    EXPECT_EQ(load.r[0], 0x8001u);  // zero-extended
    EXPECT_EQ(load.r[1], 0x8c330001u);
    EXPECT_EQ(load.r[2], 0x31u);
    EXPECT_EQ(load.r[3], 0x41u);
    EXPECT_EQ(stubs.calls[8].r[0], 0x8003u);
    expect_kept(before, {0, 1, 4, 5, 6, 7});
}

// Kind-0 records under the frame-time budget, in both FPU precisions.
TEST_F(Loader, KindZeroRequestsWithinTheFrameTime) {
    struct Case {
        const char* name;
        bool pr;
        std::vector<double> times;  // one per time read; the last repeats
        std::vector<u32> answers;   // of the requests; the last repeats
        u32 reference;              // of the block total (last_request_reference is 0x100)
        u32 requests;
        u32 r0;  // 1 consumed, 0 stopped at the record
    };
    const Case cases[] = {
        {"time spent", false, {13.0}, {0}, 0x500, 0, 0},
        {"time spent, double", true, {13.5}, {0}, 0x500, 0, 0},
        {"12 above 65536", false, {65536.0 + 12.9}, {1}, 0x500, 1, 1},
        {"12 above 65536, double", true, {65536.0 * 7 + 12.5}, {1}, 0x500, 1, 1},
        {"minus one reads 65535", false, {-1.0}, {1}, 0x500, 0, 0},
        {"huge saturates", true, {1e12}, {1}, 0x500, 0, 0},  // 0x7fffffff reads 65535
        {"done at once", false, {1.0}, {1}, 0x500, 1, 1},
        {"same reference: one request", false, {1.0}, {0}, 0x100, 1, 0},
        {"until the time runs out", false, {1.0, 2.0, 3.0, 13.0}, {0}, 0x500, 3, 0},
        {"failed twice, then out of time", false, {1.0, 14.0}, {u32(-1)}, 0x500, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        add(0, 0, 0x8c300000);
        add(1, 2, 0x8c300010);
        mem.put32(kCursor, kIdle);
        mem.put32(kLastRequestReference, 0x100);
        stubs.stub(kBlockTotal, returns(c.reference));
        std::vector<StubResult> times, answers;
        for (double t : c.times) times.push_back(frame_time(t));
        for (u32 a : c.answers) answers.push_back(returns(a));
        stubs.script(kFrameTime, times);
        stubs.script(kRequestSet, answers);
        fill_registers();
        ctx.fpscr = c.pr ? fpu::kPr : 0;
        ASSERT_TRUE(run(fn_8c0924b4));
        const u32 requests = u32(stubs.calls_to(kRequestSet).size());
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(mem.get32(kLastRequestReference), c.reference);
        EXPECT_EQ(stubs.calls_to(kSelectSet).at(0).r[0], 0x8c300000u);
        EXPECT_EQ(stubs.calls_to(kBlockTotal).at(0).r[0], 0u);
        if (c.r0 == 0) {
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(mem.get32(kCursor), 0u);
            EXPECT_EQ(mem.get16(kTableCount), 2);
            EXPECT_TRUE(stubs.calls_to(kLoadFromData).empty());
        } else {
            EXPECT_EQ(ctx.r[0], 1u);
            EXPECT_EQ(mem.get32(kCursor), kIdle);
            EXPECT_EQ(mem.get16(kTableCount), 0);
            EXPECT_EQ(stubs.calls_to(kLoadFromData).size(), 1u);
        }
    }
}

TEST_F(Loader, CursorResumesAndStopKeepsTheSecondaryPassOff) {
    add(0, 2, 0x8c300000);
    add(1, 0, 0x8c300010);
    add(2, 2, 0x8c300020);
    mem.put32(kCursor, 1);
    stubs.stub(kFrameTime, frame_time(20.0));
    ASSERT_TRUE(run(fn_8c092a46));
    EXPECT_EQ(mem.get32(kCursor), 1u);
    EXPECT_TRUE(stubs.calls_to(kLoadFromData).empty());  // record 0 lies below the cursor
    EXPECT_TRUE(stubs.calls_to(kRequestSet).empty());
    // A cursor at or past the count handles nothing.
    stubs.calls.clear();
    mem.put32(kCursor, 3);
    ASSERT_TRUE(run(fn_8c0924b4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(kCursor), kIdle);
    EXPECT_EQ(mem.get16(kTableCount), 0);
}

TEST_F(Loader, FinishedRecordsReleaseTheirBuffersAndCharacterData) {
    struct Case {
        sh4::GuestFn fn;
        const char* name;
    };
    for (const Case& c : {Case{fn_8c0924b4, "pass"}, Case{fn_8c0921a0, "release walk"}}) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        add(0, 7 | kReleaseBuffers, 0x8c300000);
        add(1, 3 | kReleaseCharBlocks | kReleaseBuffers, 0x8c300010);
        mem.put32(load_record(0) + kBufferList, kBuffers);
        mem.put8(load_record(0) + kBufferCount, 3);
        mem.put_words(kBuffers, {0, 0x8c340000, 0x8c350000, 0x8c360000});
        mem.put32(load_record(1) + kBufferList, kBuffers + 12);
        mem.put8(load_record(1) + kBufferCount, 0);
        mem.put16(load_record(1) + kCharSelector, 0xfffe);
        mem.put16(kTableCountCopy, 1);
        mem.put16(kSecondaryCountCopy, 2);
        ASSERT_TRUE(run(c.fn));
        std::vector<u32> released;
        for (const StubCall& s : stubs.calls_to(kHeapRelease)) released.push_back(s.r[0]);
        // The walk goes over record 0 below the first copy, then records 0 and 1 below the second.
        const bool walk = c.fn == fn_8c0921a0;
        EXPECT_EQ(released, (std::vector<u32>{0x8c340000, 0x8c350000}));
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get32(kBuffers + 4 * k), 0u) << k;
        EXPECT_EQ(mem.get32(kBuffers + 12), 0x8c360000u);  // beyond buffer_count
        const auto chars = stubs.calls_to(kReleaseChar);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].r[0], 0xfffffffeu);  // sign-extended
        if (walk) EXPECT_EQ(mem.get16(kTableCount), 2);
        EXPECT_EQ(targets().size(), 3u);
    }
}

TEST_F(Loader, SecondaryPassOnlyRunsOnAnEmptyTable) {
    add(0, 2, 0x8c300000);
    mem.put32(kCursor, 0);
    mem.put16(kSecondaryCount, 0);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c092788));
    EXPECT_EQ(mem.get32(kCursor), 0u);
    EXPECT_EQ(mem.stores.size(), 8u);  // the saved registers only
    mem.put16(kTableCount, 0);
    ASSERT_TRUE(run(fn_8c092788));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kCursor), kIdle);
    EXPECT_EQ(mem.get16(kSecondaryCount), 0);
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
