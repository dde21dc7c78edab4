// A request from the animation interpreter's queue to a running effect: the queue flush hands
// it to the dispatcher, the character table's spawner creates the effect and lists it, the
// created actor carries the request word, and its frames step its program to the end.
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_11/a029_effect_step.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kQueueCount = 0x8c217924;    // u8
constexpr u32 kQueueEntries = 0x8c217928;  // 12 bytes each
constexpr u32 kCharId = 7;
constexpr u32 kCharTable = 0x8c330000;
constexpr u32 kProgram = 0x8c12cc6a;  // the program of fn_8c0c4ace
constexpr u32 kOpHandler = 0x8c0c7f80;

class A029Flow : public SpawnerTest {};

TEST_F(A029Flow, QueuedRequestBecomesARunningEffect) {
    mem.put16(kOwner + actor::kCharId, kCharId);
    mem.put32(kOwner + actor::kDescriptor, 0x06);
    mem.put32(kCharacterTables + 4 * kCharId, kCharTable);
    mem.put32(kCharTable + 4 * 2, 0x8c0c4ace);
    mem.put8(kQueueCount, 1);
    mem.put32(kQueueEntries + 0, kOwnerTask);
    mem.put32(kQueueEntries + 4, 0x00e2);
    mem.put16(kQueueEntries + 8, 5);
    mem.put16(kQueueEntries + 10, 0xfffd);
    // The effect's program: one step that yields after 2 bytes, then the end.
    mem.put_bytes(kProgram, {1, 0, 0xff});
    mem.put32(kEffectOpTable + 4, kOpHandler);
    stubs.stub(kOpHandler, returns(0x82));
    for (u32 a : {0x8c0bf42cu, 0x8c0bf4acu}) stubs.stub(a, returns(128));
    ctx.r[4] = kOwner;
    ASSERT_TRUE(run(fn_8c0824b8));
    EXPECT_EQ(mem.get8(kQueueCount), 0);
    // The spawner ran with index 2 and the queued operands.
    const StubCall alloc = stubs.calls_to(kAllocate).at(0);
    EXPECT_EQ(alloc.r[0], kOwnerTask);
    EXPECT_EQ(alloc.r[3], 5u);
    EXPECT_EQ(alloc.stack[0], 0xfffffffdu);
    EXPECT_EQ(stubs.calls_to(kAnimate).at(0).r[0], 257u);
    const StubCall add = stubs.calls_to(kListAdd).at(0);
    EXPECT_EQ(add.r[0], kNewTask);
    EXPECT_EQ(add.r[1], 5u);
    EXPECT_EQ(add.r[2], 0xfffffffdu);
    EXPECT_EQ(mem.get16(kNewActor + kParam), 0x00e2);
    EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), kProgram);
    EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x1006u);

    // Its first frame: the step yields after advancing 2; the second ends the effect.
    stubs.calls.clear();
    ctx.r[4] = kNewTask;
    ASSERT_TRUE(run(fn_8c0c6056));
    EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), kProgram + 2);
    EXPECT_EQ(stubs.calls_to(kOpHandler).at(0).r[0], kProgram + 1);
    stubs.calls.clear();
    ctx.r[4] = kNewTask;
    ASSERT_TRUE(run(fn_8c0c6056));
    EXPECT_EQ(stubs.calls_to(kTaskDelete).at(0).r[0], kNewTask);
}

}  // namespace
}  // namespace orvex::gen::test
