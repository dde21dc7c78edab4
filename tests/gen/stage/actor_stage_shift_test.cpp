// The actor stage shift: which actors move by which enable bit, and the fields that follow x.
#include <gtest/gtest.h>

#include "gen/records/task.h"
#include "gen/tavun_part_07/actor_stage_shift.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c520000, kTask = 0x8c18fc44;
constexpr u32 kEnable = 0x8c12a91d, kShiftX = 0x8c27cad2;

class ActorStageShift : public GuestTest {};

TEST_F(ActorStageShift, GroupsAndEnableBits) {
    struct Case {
        const char* name;
        u32 descriptor;
        u8 enable, flags438;
        u16 age;
        s16 x, shift;
        bool moves;
        s16 new_x;
    };
    const Case cases[] = {
        {"fighter with bit 2", 0x100, 0x04, 0x80, 0, 100, 30, true, 70},
        {"fighter with bit 3 only", 0x8000, 0x08, 0, 5, 100, 30, false, 100},
        {"class 0x40000 with bit 3, age 0 and flag set", 0x40000, 0x08, 0x80, 0, 100, -30, true, 130},
        {"class 0x40000 with bit 2 only", 0x40000, 0x04, 0, 5, 100, 30, false, 100},
        {"other actor moves", 0x1, 0x08, 0x7f, 1, 100, 30, true, 70},
        {"other actor in its first run", 0x1, 0x0c, 0, 0, 100, 30, false, 100},
        {"other actor with flag bit 7", 0x1, 0x08, 0x80, 3, 100, 30, false, 100},
        {"other actor without bit 3", 0x1, 0x04, 0, 3, 100, 30, false, 100},
        {"a shift of 0 still aligns the fields", 0x200, 0x04, 0, 0, 100, 0, true, 100},
        {"the difference wraps", 0x200, 0x04, 0, 0, -32768, 1, true, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + 0xdc, c.descriptor);
        mem.put8(kEnable, c.enable);
        mem.put8(kActor + 0x438, c.flags438);
        mem.put32(kActor + 0x5dc, kTask);
        mem.put16(kTask + task::kAge, c.age);
        mem.put16(kActor, u16(c.x));
        for (u32 off : {0x0au, 0x0eu, 0x12u, 0x3cu}) mem.put16(kActor + off, 0x1111);
        mem.put16(kShiftX, u16(c.shift));
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c087caa));
        expect_kept(before, {0, 1});
        EXPECT_EQ(s16(mem.get16(kActor)), c.new_x);
        if (!c.moves) {
            EXPECT_TRUE(mem.stores.empty());
            continue;
        }
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores) order.push_back(s.address - kActor);
        EXPECT_EQ(order, (std::vector<u32>{0x00, 0x12, 0x3c, 0x0a, 0x0e}));
        for (u32 off : {0x0au, 0x0eu, 0x12u, 0x3cu}) EXPECT_EQ(s16(mem.get16(kActor + off)), c.new_x);
    }
}

}  // namespace
}  // namespace orvex::gen::test
