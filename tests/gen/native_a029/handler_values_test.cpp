// The value-level a029 dispatcher and flash-pair handler against their translated twins: the
// same guest RAM changes outside the stack, the same result and the same guest calls with the
// same arguments. The flash pair allocates its effects for real on both sides (the native
// allocation and the translated one), from an initialised task system.

#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "gen/records/a029.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/a029_flash_pair.h"
#include "port/native/a029/handler_values.h"
#include "port/native/tasks/task_system.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kTargetTask = 0x8c3a1000;
constexpr u32 kTarget = 0x8c3a0000;
constexpr u32 kHandler = 0x8c0c7f00;
constexpr u32 kCharTable = 0x8c3b0000;
constexpr u32 kCharId = 7;
constexpr u32 kNewTask = 0x8c3a4000;
constexpr u32 kNewActor = 0x8c3a5000;
constexpr u32 kBlock = 0x8c3a6000;

struct Invoked {
    u32 target, r4, r5, r6;
    bool operator==(const Invoked&) const = default;
};

class A029Values : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        tavun::view::enter(mem);
        mem.put_bytes(kTarget, std::vector<u8>(1548, 0));
        mem.put32(kTargetTask + 0x10, kTarget);
        mem.put16(kTarget + actor::kCharId, kCharId);
        mem.put32(kCharacterTables + 4 * kCharId, kCharTable);
        mem.put32(kNewTask + 0x10, kNewActor);
    }
    static u32 invoke(void* user, u32 target, u32, u32 a0, u32 a1, u32 a2) {
        auto* self = static_cast<A029Values*>(user);
        self->invoked.push_back({target, a0, a1, a2});
        return self->answer;
    }
    // The twin's calls to the targets, with the arguments each takes (1 to 3), as the bridge
    // would have seen them.
    std::vector<Invoked> twin_calls(std::initializer_list<std::pair<u32, int>> targets) const {
        std::vector<Invoked> out;
        for (const StubCall& c : stubs.calls)
            for (const auto& [t, count] : targets)
                if (c.target == t)
                    out.push_back({c.target, c.r[0], count > 1 ? c.r[1] : 0, count > 2 ? c.r[2] : 0});
        return out;
    }
    u32 answer = 0;
    std::vector<Invoked> invoked;
    UniSec4Calls bridge{invoke, this, nullptr, {0, 0}, nullptr, nullptr, 0};
};

TEST_F(A029Values, DispatcherDoesWhatItsTwinDoes) {
    struct Case {
        const char* what;
        u32 request;
        u32 target;
        u8 queue_count, flags;
        u32 answer;
    };
    const Case cases[] = {
        {"deferred with room", 0x1104, kTargetTask, 2, 0x10, 0},
        {"deferred, full queue", 0x1104, kTargetTask, 3, 0, 0},
        {"deferred, no target", 0x1005, 0, 0, 0, 0},
        {"flagged", 0x0105, kTargetTask, 0, 0x04, kNewTask},
        {"character 230", 0x00e6, kTargetTask, 0, 0, kNewTask},
        {"common, busy", 0x0a05, kTargetTask, 0, 0x10, kNewTask},
        {"common answers 0", 0x005f, kTargetTask, 0, 0x07, 0},
        {"index 0x80 runs nothing", 0x0880, kTargetTask, 0, 0x05, 0},
        {"common, no target", 0x0005, 0, 0, 0, kNewTask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 index = c.request & 0xff;
        mem.put32(kFlaggedTable + 4 * index, kHandler);
        if (index < kCommonCount) mem.put32(kCommonTable + 4 * index, kHandler);
        if (index >= kCharacterFirst) mem.put32(kCharTable + 4 * (index - kCharacterFirst), kHandler);
        mem.put8(kTarget + kQueueCount, c.queue_count);
        mem.put8(kTarget + kFlags59c, c.flags);
        mem.put16(kNewActor + kParam, 0x1234);
        // The caller's words, at the twin's stack and at a block of the native run's own.
        const std::vector<u32> words = {c.target, 0xffff8001, 0x00017fff};
        for (u32 i = 0; i < 3; ++i) mem.put32(kBlock + 4 * i, words[i]);
        invoked.clear();
        answer = c.answer;
        const ValueOutcome native = run_native([&] { return uni_a029_0c6338(c.request, kBlock, &bridge); });
        stubs.stub(kHandler, returns(c.answer));
        stubs.calls.clear();
        mem.put32(ctx.r[15] + 4, words[1]);
        mem.put32(ctx.r[15] + 8, words[2]);
        const ValueOutcome twin = run_twin(fn_8c0c6338, c.request, 0, 0, 0, c.target);
        EXPECT_EQ(native.result, twin.result);
        EXPECT_EQ(native.ram, twin.ram);
        // The handlers see the operand slots of their own caller's block.
        std::vector<Invoked> expected = twin_calls({{kHandler, 3}});
        for (Invoked& i : expected) i.r6 = i.r6 - (ctx.r[15] + 4) + kBlock + 4;
        EXPECT_EQ(invoked, expected);
        mem.put_bytes(kTarget + kQueue, std::vector<u8>(48, 0));
    }
}

TEST_F(A029Values, MissingCallTableIsNamed) {
    mem.put32(kBlock, kTargetTask);
    mem.put32(kCommonTable + 4 * 5, kHandler);
    try {
        uni_a029_0c6338(0x0005, kBlock, nullptr);
        ADD_FAILURE() << "ran without a call table";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("0x8c0c6338"), std::string::npos) << e.what();
    }
}

// --- flash pair ---------------------------------------------------------------------------------

constexpr u32 kFlash = 0x8c0bf808;
constexpr u32 kEventDispatch = 0x8c0a2060;
constexpr u32 kListAdd = 0x8c0c62d6;
constexpr u32 kTaskDelete = 0x8c0b1788;
constexpr u32 kSpriteInit = 0x8c0939b0;
constexpr u32 kOperands = 0x8c3a7000;

class A029FlashPairValues : public A029Values {
protected:
    void SetUp() override {
        A029Values::SetUp();
        uni_8c079850();  // the task system, empty
        mem.put32(0x8c08d268, std::bit_cast<u32>(0.5f));
        for (u32 i = 0; i < 44; ++i) mem.put32(0x8c12aae4 + 4 * i, std::bit_cast<u32>(float(10 * i)));
        mem.put16(kTarget + actor::kX, 100);
        mem.put16(kTarget + actor::kY, 0xfff0);
        mem.put32(kTarget + actor::kDescriptor, 0x1234567d);
        mem.put32(kOperands, 0x0014fff6);  // i16 -10 then 20 in one word
        mem.put32(kOperands + 4, 0xffec);
        for (u32 t : {kFlash, kEventDispatch, kListAdd, kTaskDelete, kSpriteInit}) stubs.stub(t, returns(0));
    }
};

TEST_F(A029FlashPairValues, FlashPairDoesWhatItsTwinDoes) {
    const std::tuple<const char*, u32, u8, u8, u32> cases[] = {
        {"index 74", 74, 0x02, 0, kOperands},
        {"index 80, busy", 80, 0x01, kFlagBusy, kOperands},
        {"index 90, cursor 2 mod 4", 90, 0x00, 0, kOperands + 2},
    };
    for (const auto& [what, index, facing, flags, operands] : cases) {
        SCOPED_TRACE(what);
        mem.put8(kTarget + actor::kFacing, facing);
        mem.put8(kTarget + kFlags59c, flags);
        invoked.clear();
        const ValueOutcome native =
            run_native([&] { return uni_a029_0c3b34(0xab00 | index, kTargetTask, operands, &bridge); });
        stubs.calls.clear();
        const ValueOutcome twin = run_twin(fn_8c0c3b34, 0xab00 | index, kTargetTask, operands);
        EXPECT_NE(native.result, 0u);
        EXPECT_EQ(native.result, twin.result);
        EXPECT_EQ(native.ram, twin.ram);
        EXPECT_EQ(invoked, twin_calls({{kSpriteInit, 3}, {kFlash, 1}, {kEventDispatch, 2}, {kListAdd, 3}}));
        for (const ByteChange& change : twin.ram) mem.put8(change.address, change.before);
    }
}

TEST_F(A029FlashPairValues, NoTargetActorSpawnsNothing) {
    mem.put32(kTargetTask + 0x10, 0);
    const ValueOutcome native = run_native([&] { return uni_a029_0c3b34(80, kTargetTask, kOperands, &bridge); });
    EXPECT_EQ(native.result, 0u);
    EXPECT_TRUE(native.ram.empty());
    EXPECT_TRUE(invoked.empty());
}

}  // namespace
}  // namespace orvex::gen::test
