// ActorRecord initialisation: the fields it stores over whatever the record held, the frame, the
// resets of the sub-records in their order with their arguments, and the combat block reset.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_06/actor_init.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c400000;
constexpr u32 kEntry = 0x8c07961e;
constexpr u32 kCombatEntry = 0x8c079474;

struct Reset {
    u32 target;
    u32 r4_offset;  // r4 = actor + offset (kDescriptorArg: the descriptor)
    u32 pr;
};
constexpr u32 kDescriptorArg = 0xffffffff;
const Reset kResets[] = {
    {0x8c07f328, 0, 0x8c0796a4},     {0x8c0cf0d8, kDescriptorArg, 0x8c0796ac},
    {0x8c0cf110, 0x28c, 0x8c0796b4}, {0x8c08d9c8, 0x29c, 0x8c0796bc},
    {0x8c0823c0, 0x268, 0x8c0796c4}, {0x8c08408c, 0, 0x8c0796cc},
    {0x8c0aaeac, 0, 0x8c0796d4},     {0x8c0c5fe0, 0, 0x8c0796dc},
    {0x8c095b80, 0, 0x8c0796e4},     {0x8c0dc5dc, 0, 0x8c0796ec},
    {0x8c0e23bc, 0, 0x8c0796f4},     {0x8c079108, 0, 0x8c0796fc},
    {0x8c0b18f4, 0, 0x8c079704},     {kCombatEntry, 0, 0x8c07970c},
    {0x8c0849a0, 0x5f8, 0x8c079714},
};

class ActorInit : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0xa5));
        for (const Reset& reset : kResets) {
            if (reset.target == kCombatEntry) {
                stubs.allow(kCombatEntry);
            } else if (reset.target == 0x8c0cf0d8) {
                StubResult base;
                base.action = [](sh4::Ctx& c, Memory&) {
                    c.r[0] = (((c.r[4] >> 2) & 3) * 3 + ((c.r[4] >> 4) & 3)) * 6 + 2;
                };
                stubs.stub(reset.target, base);
            } else {
                stubs.stub(reset.target);
            }
        }
        stubs.calls.clear();
        fill_registers();
    }
};

TEST_F(ActorInit, FieldsFrameAndResetsInOrder) {
    struct Case {
        const char* name;
        u32 descriptor, character;
        u32 palette_base;
    };
    const Case cases[] = {
        {"side 1, slot 2, character's upper half ignored", 0x100024, 0xabcd1234, 32},
        {"side 0, slot 0", 0x1, 0x7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ctx.r[4] = c.descriptor;
        ctx.r[5] = c.character;
        ctx.r[6] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c07961e));

        EXPECT_EQ(mem.get32(kActor + actor::kDescriptor), c.descriptor);
        EXPECT_EQ(mem.get8(kActor + 0xea), c.character & 0xff);
        EXPECT_EQ(mem.get8(kActor + 0xeb), (c.character >> 8) & 0xff);
        EXPECT_EQ(mem.get16(kActor + actor::kActionId), 0u);
        EXPECT_EQ(mem.get16(kActor + actor::kRequestedActionF0), 0xffffu);
        EXPECT_EQ(mem.get16(kActor + actor::kSignalF2), 0xffffu);
        EXPECT_EQ(mem.get16(kActor + actor::kActionF4), 0xffffu);
        EXPECT_EQ(mem.get8(kActor + actor::kSignalF6), 0xffu);
        EXPECT_EQ(mem.get8(kActor + actor::kScriptByteF7), 0u);
        EXPECT_EQ(mem.get16(kActor + actor::kObjectWord5e2), 0u);
        for (u32 a = 0x48c; a < 0x4a4; ++a) EXPECT_EQ(mem.get8(kActor + a), 0u) << std::hex << a;
        for (u32 a = 0x4a6; a < 0x4f0; ++a) EXPECT_EQ(mem.get8(kActor + a), 0u) << std::hex << a;
        EXPECT_EQ(mem.get8(kActor + actor::kStatus4f0), 0u);
        // Left as the creator wrote them.
        EXPECT_EQ(mem.get8(kActor + 0x8c), 0xa5u);
        EXPECT_EQ(mem.get16(kActor + 0xee), 0xa5a5u);
        EXPECT_EQ(mem.get8(kActor + 0x4a4), 0xa5u);
        EXPECT_EQ(mem.get8(kActor + 0x4a5), 0xa5u);

        ASSERT_EQ(stubs.calls.size(), std::size(kResets) - 1);  // the combat reset runs for real
        std::size_t n = 0;
        for (const Reset& reset : kResets) {
            if (reset.target == kCombatEntry) continue;
            const StubCall& call = stubs.calls[n++];
            SCOPED_TRACE(std::to_string(n));
            EXPECT_EQ(call.target, reset.target);
            EXPECT_EQ(call.pr, reset.pr);
            EXPECT_EQ(call.r[0], reset.r4_offset == kDescriptorArg ? c.descriptor : kActor + reset.r4_offset);
            if (reset.target == 0x8c0cf110) {
                EXPECT_EQ(call.r[1], c.palette_base);
            }
            if (reset.target == 0x8c08d9c8) {
                EXPECT_EQ(call.r[1], 3u);
            }
        }

        // pr pushed, then the 16-byte frame: descriptor, character half, actor, counter.
        const u32 sp = before.r[15];
        EXPECT_EQ(mem.get32(sp - 4), before.pr);
        EXPECT_EQ(mem.get32(sp - 8), c.descriptor);
        EXPECT_EQ(mem.get16(sp - 10), c.character & 0xffff);
        EXPECT_EQ(mem.get32(sp - 16), kActor);
        EXPECT_EQ(mem.get32(sp - 20), 3u);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.pr, before.pr);
        for (int k = 8; k <= 14; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
    }
}

TEST_F(ActorInit, DirectStoresInTheGuestOrder) {
    ctx.r[4] = 0x24;
    ctx.r[5] = 9;
    ctx.r[6] = kActor;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c07961e));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) {
        if (s.address >= kActor && (s.address < kActor + 0x4a6 || s.address == kActor + 0x5e2)) {
            order.push_back(s.address - kActor);
            EXPECT_EQ(s.pc, kEntry);
        }
    }
    EXPECT_EQ(order, (std::vector<u32>{0xdc, 0xea, 0xec, 0xf0, 0xf2, 0xf4, 0xf6, 0xf7, 0x5e2, 0x48c, 0x490,
                                       0x494, 0x498, 0x49c, 0x4a0}));
}

TEST_F(ActorInit, CombatBlockCleared) {
    std::vector<u8> ones(0x60, 0xff);
    mem.put_bytes(kActor + 0x4a0, ones);
    ctx.r[4] = kActor;
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c079474));
    for (u32 a = 0x4a6; a < 0x4f0; ++a) EXPECT_EQ(mem.get8(kActor + a), 0u) << std::hex << a;
    EXPECT_EQ(mem.get8(kActor + 0x4a5), 0xffu);
    EXPECT_EQ(mem.get8(kActor + 0x4f0), 0xffu);

    // Ascending halfwords, the 2 x 3 table, the six bytes, the two last halfwords.
    std::vector<std::pair<u32, u32>> order;
    for (const StoreRecord& s : mem.stores) {
        if (s.address >= kActor && s.address < kActor + actor::kRecordSize) {
            order.emplace_back(s.address - kActor, s.size);
            EXPECT_EQ(s.pc, kCombatEntry);
        }
    }
    std::vector<std::pair<u32, u32>> want;
    for (u32 a = 0x4a6; a <= 0x4e4; a += 2) want.emplace_back(a, 2);
    for (u32 a = 0x4e6; a <= 0x4eb; ++a) want.emplace_back(a, 1);
    want.emplace_back(0x4ec, 2);
    want.emplace_back(0x4ee, 2);
    EXPECT_EQ(order, want);

    // A leaf: 12-byte frame (actor, outer counter, inner counter), pr untouched.
    EXPECT_EQ(mem.get32(before.r[15] - 4), kActor);
    EXPECT_EQ(mem.get32(before.r[15] - 8), 2u);
    EXPECT_EQ(mem.get32(before.r[15] - 12), 3u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
