// Every routine with constant tables copies them into its frame on every call, with the named
// runtime copy and its registers (r0 count, r1 frame address, r2 program-image table), in order.
#include <gtest/gtest.h>

#include "gen/records/select_scene.h"
#include "gen/tavun_part_05/element_cues.h"
#include "gen/tavun_part_05/member_picks.h"
#include "gen/tavun_part_05/pick_controllers.h"
#include "gen/tavun_part_05/pick_scene_task.h"
#include "gen/tavun_part_06/colour_variants.h"
#include "gen/tavun_part_06/order_displays.h"
#include "gen/tavun_part_06/order_inputs.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCopyLong = 0x8c0fc598;
constexpr u32 kCopyWords2 = 0x8c0fc500;
constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kTop = 0x8c7f0000;

class TableCopies : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (u32 t : {kMovmemBytes, kMovmemWords, kCopyLong, kCopyWords2}) record_copies(t);
        stubs.stub(0x8c06175a, returns(0));
        task_with_work(kRecord, kWork);
        // Every task table points at the same record; its work is idle for each routine.
        for (u32 a = sel::kSeqTasks; a < sel::kDoneBits; a += 4) mem.put32(a, kRecord);
    }
};

TEST_F(TableCopies, IntoTheFrameOnEveryCall) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<u8> work;
        std::vector<Copy> copies;
    };
    const u32 colours = kTop - 4 - 80, picks = kTop - 4 - 44, cues = kTop - 4 - 36,
              controls = kTop - 8 - 200, scene = kTop - 4 - 324, inputs = kTop - 8 - 68,
              displays = kTop - 4 - 184;
    const Case cases[] = {
        {"colour clash", fn_8c06e138, {},
         {{kMovmemBytes, 48, colours, 0x8c11089d}, {kMovmemBytes, 12, colours + 48, 0x8c1108cd}}},
        {"member pick, idle", fn_8c06b1e0, {0, 0, 0xff}, {{kMovmemWords, 24, picks, 0x8c1107b8}}},
        {"element cue, idle", fn_8c06b886, {0, 0}, {{kMovmemWords, 24, cues, 0x8c1107d0}}},
        {"pick controller, finished", fn_8c06acf4, {0, 0x30},
         {{kMovmemBytes, 9, controls + 156, 0x8c110713}, {kMovmemBytes, 9, controls + 144, 0x8c11071c},
          {kCopyLong, 72, controls + 72, 0x8c110728}, {kCopyLong, 72, controls, 0x8c110770}}},
        {"member pick scene, unknown step", fn_8c06a218, {},
         {{kCopyLong, 72, scene + 196, 0x8c1105cc}, {kCopyLong, 72, scene + 124, 0x8c110614},
          {kMovmemWords, 24, scene + 96, 0x8c11065c}, {kMovmemWords, 24, scene + 72, 0x8c110674},
          {kCopyLong, 72, scene, 0x8c11068c}}},
        {"order input, settled", fn_8c06d89c, {0, 3, 7, 1, 0},
         {{kMovmemBytes, 6, inputs + 40, 0x8c11087c}, {kMovmemBytes, 9, inputs + 28, 0x8c110882},
          {kMovmemBytes, 18, inputs + 8, 0x8c11088b}}},
        {"order display, finished", fn_8c06d068, {0, 80},
         {{kCopyLong, 72, displays + 60, 0x8c1107f8}, {kMovmemWords, 24, displays + 36, 0x8c110840},
          {kCopyWords2, 36, displays, 0x8c110858}}},
    };
    mem.put8(sel::kPickPhase, 7);
    mem.put8(player::record(0) + player::kHuman, 1);
    mem.put8(player::record(0) + player::kSize, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(kWork, c.work);
        for (u32 i = 0; i < 256; ++i) mem.put8(0x8c110600 + i, u8(i * 7));
        fill_registers();
        ctx.r[4] = kRecord;
        copies.clear();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(copies, c.copies);
        for (const Copy& k : copies) EXPECT_EQ(mem.get_bytes(k.to, k.count), mem.get_bytes(k.from, k.count));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
