// Element sequence and element cue tasks: which elements a posted cue stops and starts, and how
// the cue is marked served.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/element_cues.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kStop = 0x8c061622;
constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kCueTable = 0x8c1107d0;

class ElementCues : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.stub(kStart, returns(0x8c18fd00));
        stubs.stub(kStop);
        stubs.allow(kMovmemWords);
        task_with_work(kRecord, kWork);
        const u32 table[6] = {101, 102, 103, 201, 202, 203};
        for (u32 i = 0; i < 6; ++i) mem.put32(kCueTable + 4 * i, table[i]);
    }
    void start(u8 side, u8 cue) {
        mem.put8(kWork, side);
        mem.put8(kWork + 1, cue);
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
    }
};

TEST_F(ElementCues, SequenceTaskSwitchesItsSidesElements) {
    struct Case {
        const char* name;
        u8 side, cue;
        u32 first, started;  // 0 = nothing done
        u8 after;
    };
    const Case cases[] = {
        {"side 0, item 0", 0, 0x00, 5, 5, 0x01},
        {"side 1, item 4", 1, 0x40, 34, 38, 0x41},
        {"side 2 is side 1", 2, 0x20, 34, 36, 0x21},
        {"item 2 posted again", 0, 0x20, 5, 7, 0x21},
        {"idle", 0, 0xff, 0, 0, 0xff},
        {"served", 0, 0x01, 0, 0, 0x01},
        {"served item 4", 1, 0x41, 0, 0, 0x41},
        {"no item 5", 0, 0x50, 0, 0, 0x50},
        {"negative", 0, 0x80, 0, 0, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.side, c.cue);
        ASSERT_TRUE(run(fn_8c06b4a2));
        std::vector<Call> calls;
        if (c.first != 0) {
            for (u32 k = 0; k < 5; ++k) calls.push_back({kStop, c.first + k, 0u});
            calls.push_back({kStart, c.started, 1u, 0u});
        }
        expect_calls(calls);
        EXPECT_EQ(mem.get8(kWork + 1), c.after);
        // The frame below pr: the work record and the TaskRecord.
        EXPECT_EQ(mem.get32(kStackTop - 16), kWork);
        EXPECT_EQ(mem.get32(kStackTop - 12), kRecord);
        const std::vector<StoreRecord> outside = global_stores();
        if (c.first != 0) {
            ASSERT_EQ(outside.size(), 1u);
            EXPECT_EQ(outside[0], (StoreRecord{kWork + 1, 1, c.after, 0x8c06b4a2}));
        } else {
            EXPECT_TRUE(outside.empty());
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ElementCues, CueTaskStartsTheElementOfItsRow) {
    struct Case {
        const char* name;
        u8 side, cue;
        u32 element;  // 0 = none started
        u8 after;
    };
    const Case cases[] = {
        {"side 1, column 1", 1, 0x20, 202, 0x40},  {"side 0, column 0", 0, 0x10, 101, 0x40},
        {"side 2 is row 0", 2, 0x30, 103, 0x40},   {"side 3 is row 1", 3, 0x10, 201, 0x40},
        {"idle", 0, 0x00, 0, 0x00},                {"served", 1, 0x40, 0, 0x40},
        {"no column 4", 0, 0x50, 0, 0x50},         {"negative", 0, 0x80, 0, 0x80},
        {"0xff", 1, 0xff, 0, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.side, c.cue);
        ASSERT_TRUE(run(fn_8c06b886));
        // The table is copied into the frame on every run, through the word copy.
        const u32 frame = kStackTop - 4 - 36;
        for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.get32(frame + 4 * i), mem.get32(kCueTable + 4 * i));
        u32 copy_stores = 0;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= frame && s.address < frame + 24 && s.pc != 0x8c06b886) ++copy_stores;
        EXPECT_EQ(copy_stores, 6u);
        EXPECT_EQ(mem.get32(frame + 0x18), u32(c.side & 1));
        EXPECT_EQ(mem.get32(frame + 0x1c), kWork);
        EXPECT_EQ(mem.get32(frame + 0x20), kRecord);
        if (c.element != 0) {
            expect_calls({{kStart, c.element, 1u, 0u}});
        } else {
            expect_calls({});
        }
        EXPECT_EQ(mem.get8(kWork + 1), c.after);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
