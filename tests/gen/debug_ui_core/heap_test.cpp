// The debug heap: layout of a fresh region, first-fit placement with the caller and serials in
// each header, releases, reallocation in place and by copy, levels, and every report.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_heap.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

class DebugHeap : public CoreTest {
protected:
    void init(u32 base = kRegion, u32 size = kRegionSize) {
        call(fn_8c016188, base, size, kHook);
        reports.clear();
    }
    u32 allocate(u32 n, u32 caller = 0x8c123456) {
        mem.put32(dh::kCaller, caller);
        return call(fn_8c0164f2, n);
    }
    std::pair<u32, u32> statistics() {
        call(fn_8c016332, 0x8c0fe000, 0x8c0fe004);
        return {mem.get32(0x8c0fe000), mem.get32(0x8c0fe004)};
    }
    u32 head() const { return state(dh::kHead); }
};

TEST_F(DebugHeap, InitialiseLaysOutTheRegion) {
    struct Case {
        const char* what;
        u32 base, size;
        u32 head, usable;
    };
    const Case cases[] = {
        {"aligned", kRegion, 0x1000, kRegion, 0x1000},
        {"unaligned base", kRegion + 5, 0x1000, kRegion + 32, 0x1000 - 32},
        {"ragged size", kRegion, 0x1010, kRegion, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(dh::kState, 0);
        reports.clear();
        mem.clear_logs();
        call(fn_8c016188, c.base, c.size, kHook);
        const u32 end = c.head + c.usable - 32;
        EXPECT_EQ(state(dh::kMarker), 32u);
        EXPECT_EQ(state(dh::kHead), c.head);
        EXPECT_EQ(state(dh::kReportHook), kHook);
        EXPECT_EQ(state(dh::kLevel) | state(dh::kAllocCount) | state(dh::kFreeCount), 0u);
        // Head status, next, prev, extent, then the end block's, after one cleared word each.
        std::vector<std::pair<u32, u32>> expected = {
            {c.head, 2}, {c.head + 8, end}, {c.head + 12, 0}, {c.head + 4, 32},
            {end, 3},    {end + 8, 0},      {end + 12, c.head}, {end + 4, 32}};
        std::vector<std::pair<u32, u32>> seen;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= c.head && s.address < c.head + c.usable && s.pc == 0x8c016188)
                seen.push_back({s.address, u32(s.value)});
        EXPECT_EQ(seen, expected);
        char line[64];
        std::snprintf(line, sizeof line, "heap %x %d", c.head, c.usable);
        EXPECT_EQ(reports, (std::vector<Report>{{9, 11, reports.empty() ? 0 : reports[0].pointer, line}}));
        EXPECT_EQ(statistics(), std::make_pair(c.usable - 64, c.usable - 64));
    }
}

TEST_F(DebugHeap, InitialiseTwiceOrWithoutRegion) {
    init();
    call(fn_8c016188, kRegion, kRegionSize, kHook);
    EXPECT_EQ(reports, (std::vector<Report>{{0, 1, 0, ""}}));
    // A zero base or size leaves the heap uninitialised, so later calls report instead of
    // walking a list that does not exist.
    for (auto [base, size] : {std::pair<u32, u32>{0, kRegionSize}, {kRegion, 0}}) {
        mem.put32(dh::kState, 0);
        call(fn_8c016188, base, size, kHook);
        EXPECT_EQ(state(dh::kMarker), 0u);
        EXPECT_EQ(state(dh::kHead), 0u);
    }
}

TEST_F(DebugHeap, AllocationsFollowEachOtherFirstFit) {
    init();
    const u32 a = allocate(1, 0x8c0111aa);
    EXPECT_EQ(a, head() + 64);
    const u32 b = allocate(32, 0x8c0222bb);
    EXPECT_EQ(b, head() + 32 + 64 + 32);
    const u32 c = allocate(31);
    EXPECT_EQ(c, b - 32 + 96 + 32);
    struct Header {
        u32 p, extent, serial, caller;
    };
    for (const Header& h : {Header{a, 64, 1, 0x8c0111aa}, Header{b, 96, 2, 0x8c0222bb}}) {
        EXPECT_EQ(mem.get32(h.p - 32 + dh::kStatus), 1u);
        EXPECT_EQ(mem.get32(h.p - 32 + dh::kExtent), h.extent);
        EXPECT_EQ(mem.get32(h.p - 32 + dh::kAllocSerial), h.serial);
        EXPECT_EQ(mem.get32(h.p - 32 + dh::kFreeSerial), 0u);
        EXPECT_EQ(mem.get32(h.p - 32 + dh::kBlockCaller), h.caller);
    }
    // Freed first block: the next request that fits lands there, and its bytes count in the
    // head's gap meanwhile.
    call(fn_8c01647e, a);
    EXPECT_EQ(mem.get32(a - 32 + dh::kFreeSerial), 1u);
    EXPECT_EQ(statistics(), std::make_pair(kRegionSize - 64 - 96 - 64, kRegionSize - 64 - 96 - 64 - 64));
    EXPECT_EQ(allocate(20), a);
    EXPECT_EQ(mem.get32(a - 32 + dh::kAllocSerial), 4u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DebugHeap, ReportsMisuse) {
    struct Case {
        const char* what;
        bool initialised;
        sh4::GuestFn fn;
        u32 r4, r5;
        Report report;
        bool zero_result;
    };
    const u32 stray = kRegion + 0x800;
    const Case cases[] = {
        {"terminate", false, fn_8c016270, 0, 0, {1, 0, 0, ""}, false},
        {"statistics", false, fn_8c016332, 0x8c0fe000, 0x8c0fe004, {2, 0, 0, ""}, false},
        {"allocate", false, fn_8c0164f2, 8, 0, {3, 0, 0, ""}, true},
        {"zeroed", false, fn_8c01655e, 2, 4, {4, 0, 0, ""}, true},
        {"reallocate", false, fn_8c0165e8, stray, 8, {5, 0, 0, ""}, true},
        {"release", false, fn_8c01647e, stray, 0, {6, 0, 0, ""}, false},
        {"open level", false, fn_8c016382, dh::kState, 0, {7, 0, 0, ""}, false},
        {"close level", false, fn_8c0163bc, 0, 0, {8, 0, 0, ""}, false},
        {"allocate 0", true, fn_8c0164f2, 0, 0, {3, 5, 0, ""}, true},
        {"allocate too much", true, fn_8c0164f2, kRegionSize, 0, {3, 4, 0, ""}, true},
        {"zeroed 0", true, fn_8c01655e, 0, 9, {4, 5, 0, ""}, true},
        {"zeroed too much", true, fn_8c01655e, 2, kRegionSize, {4, 4, 0, ""}, true},
        {"release stray", true, fn_8c01647e, stray, 0, {6, 6, stray, ""}, false},
        {"reallocate stray", true, fn_8c0165e8, stray, 8, {5, 6, stray - 32, ""}, true},
        {"close level 0", true, fn_8c0163bc, 0, 0, {8, 7, 0, ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(dh::kState, 0);
        mem.put32(dh::kState + dh::kReportHook, kHook);
        if (c.initialised) init();
        reports.clear();
        const u32 r0 = call(c.fn, c.r4, c.r5);
        EXPECT_EQ(reports, std::vector<Report>{c.report});
        if (c.zero_result) EXPECT_EQ(r0, 0u);
        if (c.initialised) EXPECT_EQ(state(dh::kLevel), 0u);
    }
}

TEST_F(DebugHeap, ReleaseTwiceReportsAndChangesNothing) {
    init();
    const u32 a = allocate(8);
    allocate(8);
    call(fn_8c01647e, a);
    const auto before = mem.snapshot();
    call(fn_8c01647e, a);
    EXPECT_EQ(reports, (std::vector<Report>{{6, 6, a, ""}}));
    EXPECT_TRUE(mem.diff(before).size() <= 8u);  // only the stack moved
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 64);
}

TEST_F(DebugHeap, ReallocateInPlaceByCopyOrNowhere) {
    init();
    const u32 a = allocate(8);
    for (u32 i = 0; i < 16; ++i) mem.put32(a + 4 * i, 0x100 + i);
    // Grows into the gap after it: same payload, nothing copied.
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c0165e8, a, 40), a);
    EXPECT_EQ(mem.get32(a - 32 + dh::kExtent), 96u);
    EXPECT_EQ(mem.get32(a - 32 + dh::kFreeSerial), 1u);  // left as the release step wrote it
    for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address >= a && s.address < a + 64);
    // Blocked by a neighbour: moved, 40 / 4 words copied upward from the old payload.
    const u32 b = allocate(8);
    mem.clear_logs();
    const u32 q = call(fn_8c0165e8, a, 100);
    EXPECT_EQ(q, b + 64);
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(mem.get32(q + 4 * i), mem.get32(a + 4 * i));
    EXPECT_EQ(mem.get32(a - 32 + dh::kStatus), 0u);
    // Too large: 0 and the old block stays released.
    EXPECT_EQ(call(fn_8c0165e8, q, kRegionSize), 0u);
    EXPECT_EQ(reports, (std::vector<Report>{{5, 4, 0, ""}}));
    EXPECT_EQ(mem.get32(q - 32 + dh::kStatus), 0u);
    // 1 to 3 bytes: a block, no words copied.
    const u32 c = allocate(8);
    allocate(8);
    mem.clear_logs();
    const u32 d = call(fn_8c0165e8, c, 3);
    EXPECT_NE(d, 0u);
    for (const StoreRecord& s : mem.stores) EXPECT_NE(s.pc, 0x8c022b14u + 0);
}

TEST_F(DebugHeap, ZeroedAllocationClearsWholeWords) {
    init();
    struct Case {
        u32 count, size;
        u32 cleared;  // bytes
    };
    for (const Case& c : {Case{3, 4, 12}, Case{7, 1, 4}, Case{1, 3, 0}}) {
        SCOPED_TRACE(c.count * c.size);
        const u32 base = head() + 32 + 32;
        for (u32 i = 0; i < 64; ++i) mem.put8(base + i, 0xee);
        const u32 p = call(fn_8c01655e, c.count, c.size);
        ASSERT_EQ(p, base);
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get8(p + i), i < c.cleared ? 0 : 0xee) << i;
        EXPECT_EQ(mem.get32(p - 32 + dh::kFreeSerial), 0u);
        call(fn_8c01647e, p);
    }
}

TEST_F(DebugHeap, TerminateAndCloseLevelReportWhatIsLeft) {
    init();
    const u32 a = allocate(8);
    call(fn_8c016382, dh::kState);
    call(fn_8c016382, dh::kState);
    const u32 b = allocate(8);
    const u32 c = allocate(8);
    call(fn_8c01647e, c);
    EXPECT_EQ(state(dh::kLevel), 2u);
    call(fn_8c0163bc);
    EXPECT_EQ(reports, (std::vector<Report>{{8, 2, b - 32, ""}}));
    EXPECT_EQ(state(dh::kLevel), 1u);
    reports.clear();
    call(fn_8c016270);
    char line[64];
    std::snprintf(line, sizeof line, "end 0 1 3 1 %x %x", kHook, head());
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], (Report{1, 8, 0, ""}));
    EXPECT_EQ(reports[1].text, line);
    EXPECT_EQ(reports[2], (Report{1, 2, a - 32, ""}));
    EXPECT_EQ(reports[3], (Report{1, 2, b - 32, ""}));
    EXPECT_EQ(state(dh::kMarker), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
