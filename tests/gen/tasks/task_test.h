#pragma once

// The fixture of the task-system tests: the kit's GuestTest with every translated routine
// allowed under strict mode (test handlers at made-up addresses are stubs), and helpers that
// create, delete and run tasks through the translated routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/task.h"
#include "gen/tavun_part_06/task_heap.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class TaskTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }

    // Runs `fn` with r4-r7 set and `stack_word` as the first stack argument.
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0,
              u32 stack_word = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        mem.put32(ctx.r[15], stack_word);
        return run(fn);
    }
    bool reset() { return call(fn_8c079850); }
    // Creates a task named `name` (placed at a scratch address); r0.
    u32 create(u32 handler, u32 list, u32 size = 0, u32 user = 0, const char* name = "task") {
        mem.put_string(kNameText, name);
        EXPECT_TRUE(call(fn_8c079918, handler, kNameText, list, size, user));
        return ctx.r[0];
    }
    void remove(u32 record) { EXPECT_TRUE(call(fn_8c079a54, record)); }
    void run_frame() { EXPECT_TRUE(call(fn_8c079b80)); }

    u32 head(u32 list) const { return mem.get32(task::list_at(list) + task::kListHead); }
    u32 tail(u32 list) const { return mem.get32(task::list_at(list) + task::kListTail); }
    u32 field(u32 record, u32 offset) const { return mem.get32(record + offset); }
    u16 age(u32 record) const { return mem.get16(record + task::kAge); }
    u32 pool_index() const { return mem.get16(task::kPoolIndex); }
    // The records of a list from head to tail, checking the back links on the way.
    std::vector<u32> walk(u32 list) const {
        std::vector<u32> out;
        u32 prev = 0;
        for (u32 t = head(list); t != 0 && out.size() < 300; t = field(t, task::kNext)) {
            EXPECT_EQ(field(t, task::kPrev), prev);
            out.push_back(t);
            prev = t;
        }
        EXPECT_EQ(tail(list), prev);
        return out;
    }
    // (address, size) of the heap blocks from the heap's root.
    std::vector<std::pair<u32, s32>> blocks() const {
        std::vector<std::pair<u32, s32>> out;
        for (u32 b = mem.get32(task::kHeapRoot); b != 0 && out.size() < 1000; b = mem.get32(b))
            out.emplace_back(b, s32(mem.get32(b + task::kBlockSize)));
        return out;
    }

    static constexpr u32 kNameText = 0x8c300000;
    // Test handlers: made-up guest addresses answered by stubs.
    static constexpr u32 kHandlerA = 0x8c500000;
    static constexpr u32 kHandlerB = 0x8c500100;
    static constexpr u32 kHandlerC = 0x8c500200;
    static constexpr u32 kHandlerD = 0x8c500300;
};

}  // namespace orvex::gen::test
