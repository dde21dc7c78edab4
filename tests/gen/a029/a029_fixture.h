#pragma once

// The fixture of the a029 tests: an owner task with its actor, guest words laid out as the
// dispatcher's caller stacks them, and every translated row allowed under strict mode.

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_11/a029_spawner.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class A029Test : public GuestTest {
protected:
    static constexpr u32 kOwnerTask = 0x8c310000;
    static constexpr u32 kOwner = 0x8c300000;
    static constexpr u32 kNewTask = 0x8c311000;
    static constexpr u32 kNewActor = 0x8c304000;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put32(kOwnerTask + actor_context::kTaskData, kOwner);
        mem.put32(kNewTask + actor_context::kTaskData, kNewActor);
        // The word copy's entry table, as the program image holds it.
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
    }

    // Lays out the words a dispatcher's caller pushes: [r15] target, then one slot per operand.
    void stack_request(u32 target, std::vector<u32> slots) {
        const u32 sp = kStackTop - 4 * u32(slots.size() + 1);
        mem.put32(sp, target);
        for (std::size_t i = 0; i < slots.size(); ++i) mem.put32(sp + 4 + 4 * u32(i), slots[i]);
        ctx.r[15] = sp;
    }

    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // Stores below `top` and above 64 bytes under it are frame stores; the rest are effects.
    std::vector<StoreRecord> effects(u32 top = kStackTop) const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < top - 96 || s.address >= top) out.push_back(s);
        return out;
    }
};

// Spawner tests: the routines a spawner calls are stubbed (the allocation answers kNewTask,
// the creation counter fr0 = kDepth); the actor-relative position runs as translated.
class SpawnerTest : public A029Test {
protected:
    static constexpr u32 kAllocate = 0x8c0b16d4;
    static constexpr u32 kAnimate = 0x8c0825e4;
    static constexpr u32 kCounter = 0x8c08d170;
    static constexpr u32 kListAdd = 0x8c0c62d6;
    static constexpr u32 kCharRecord = 0x8c0bca62;
    static constexpr u32 kSpriteInit = 0x8c0939b0;
    static constexpr u32 kFlash = 0x8c0bf808;
    static constexpr u32 kTaskDelete = 0x8c0b1788;
    static constexpr u32 kEventDispatch = 0x8c0a2060;
    static constexpr u32 kRecord49 = 0x8c35b1d8 + 152 * 3;
    static constexpr float kDepth = 2.5f;
    static constexpr u32 kSlots = kStackTop - 0x100;  // the request's operand slots

    void SetUp() override {
        A029Test::SetUp();
        stub_allocation({kNewTask});
        StubResult counter;
        counter.fr0 = kDepth;
        stubs.stub(kCounter, counter);
        for (u32 target : {kAnimate, kListAdd, kSpriteInit, kFlash, kTaskDelete, kEventDispatch})
            stubs.stub(target, returns(0));
        stubs.stub(kCharRecord, returns(kRecord49));
    }
    // The allocation answers these tasks in turn (the last repeats).
    void stub_allocation(std::vector<u32> tasks) {
        std::vector<StubResult> results;
        for (u32 t : tasks) results.push_back(returns(t));
        stubs.script(kAllocate, results);
    }
    // Runs a handler as the dispatcher calls it, the operand slots from kSlots.
    bool handle(sh4::GuestFn fn, u32 index, std::vector<u32> slots = {}) {
        mem.put_words(kSlots, slots);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = index;
        ctx.r[5] = kOwnerTask;
        ctx.r[6] = kSlots;
        before_ = regs();
        return run(fn);
    }
    // r15, pr and r8-r14 as found.
    void expect_preserved() const {
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << "r" << n;
    }
    std::vector<StubCall> calls_of(u32 target) const { return stubs.calls_to(target); }
    sh4::Ctx before_{};
};

}  // namespace orvex::gen::test
