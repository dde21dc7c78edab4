// The sprite-object fill against its translated twin (with a callee that clobbers r4-r6), and
// the full-screen flash against its stated stores, calls, registers and block cycles on a
// small recording table.

#include <map>

#include "port/native/a029_bodies/entry.h"
#include "port/native/a029_bodies/indirect.h"
#include "tests/gen/native_a029_bodies/a029_fixture.h"

namespace orvex::gen::test::a029 {
namespace {

using tavun::a029_bodies::call_body;

TEST(A029Indirect, SpriteObjectFillLeavesWhatItsTwinLeaves) {
    std::vector<DifferentialCase> cases;
    for (bool clobbers : {false, true}) {
        cases.push_back(make_case(clobbers ? "callee clobbers r4-r6" : "plain", 0x8c0939b0,
                                  call_body<0x8c0939b0, uni_a029_0939b0_regs, true>,
                                  [clobbers](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                      actor_state(mem, ctx);
                                      StubResult init = returns(0x5);
                                      if (clobbers)
                                          init.action = [](sh4::Ctx& c, Memory&) { c.r[4] = c.r[5] = c.r[6] = 0xdead; };
                                      stubs.stub(0x8c092c28, init);
                                      ctx.r[4] = kActor + 0x9c;
                                      ctx.r[5] = 0x8c12afec;
                                      ctx.r[6] = 0x8c35b2e8;
                                  }));
    }
    expect_all_same(cases);
}

// A recording table: RAM as a map of bytes, stores with their pcs, calls with pc, pr and r4-r6.
struct Recorder {
    std::map<u32, u8> ram;
    struct Store {
        u32 pc, address, value, bits;
    };
    struct Call {
        u32 target, pc, pr, r4, r5, r6, cycles;
    };
    std::vector<Store> stores;
    std::vector<Call> calls;

    static u32 read_fast(void* user, u32 address, u32 bits) {
        auto& self = *static_cast<Recorder*>(user);
        u32 v = 0;
        for (u32 i = 0; i < bits / 8; ++i) v |= u32(self.ram[address + i]) << (8 * i);
        return v;
    }
    static void write(void* user, u32 pc, u32 address, u32 value, u32 bits) {
        auto& self = *static_cast<Recorder*>(user);
        self.stores.push_back({pc, address, value, bits});
        for (u32 i = 0; i < bits / 8; ++i) self.ram[address + i] = u8(value >> (8 * i));
    }
    static u32 invoke_regs(void* user, u32 target, UniSec4Regs* regs) {
        auto& self = *static_cast<Recorder*>(user);
        self.calls.push_back({target, regs->pc, regs->pr, regs->r[4], regs->r[5], regs->r[6], regs->cycles});
        regs->r[0] = 0x40 + u32(self.calls.size());
        regs->t = 0;
        return regs->r[0];
    }
};

TEST(A029Indirect, FlashDrawsTheCodesColourThenSetsTheStageFlags) {
    struct Row {
        u32 r4, colour, cycles, triangle_pc;
    };
    for (Row row : {Row{0x102, 0xffff0000, 16, 0x8c0bf82a}, Row{0x101, 0xffffffff, 18, 0x8c0bf83a},
                    Row{0x000, 0xff000000, 19, 0x8c0bf84a}, Row{0x003, 0xff000000, 19, 0x8c0bf84a}}) {
        SCOPED_TRACE(row.r4);
        Recorder rec;
        UniMemoryCalls memory{};
        memory.user = &rec;
        memory.read_fast = Recorder::read_fast;
        memory.write = Recorder::write;
        UniSec4Calls calls{};
        calls.user = &rec;
        calls.invoke_regs = Recorder::invoke_regs;
        UniSec4Regs regs{};
        regs.r[4] = row.r4;
        regs.r[15] = 0x8c7f0000;
        regs.pr = 0x8c0c4e50;
        EXPECT_EQ(uni_a029_0bf808_regs(&regs, &calls, &memory), 0x42u);
        ASSERT_EQ(rec.stores.size(), 2u);
        EXPECT_EQ(rec.stores[0].pc, 0x8c0bf808u);
        EXPECT_EQ(rec.stores[0].address, 0x8c7efffcu);
        EXPECT_EQ(rec.stores[0].value, 0x8c0c4e50u);
        EXPECT_EQ(rec.stores[1].pc, 0x8c0bf810u);
        EXPECT_EQ(rec.stores[1].address, 0x8c7efffbu);
        EXPECT_EQ(rec.stores[1].value, row.r4 & 0xff);
        EXPECT_EQ(rec.stores[1].bits, 8u);
        ASSERT_EQ(rec.calls.size(), 2u);
        EXPECT_EQ(rec.calls[0].target, 0x8c010978u);
        EXPECT_EQ(rec.calls[0].pc, row.triangle_pc);
        EXPECT_EQ(rec.calls[0].pr, row.triangle_pc + 4);
        EXPECT_EQ(rec.calls[0].r4, row.colour);
        EXPECT_EQ(rec.calls[0].r5, row.colour);
        EXPECT_EQ(rec.calls[0].r6, row.colour);
        EXPECT_EQ(rec.calls[0].cycles, row.cycles);
        EXPECT_EQ(rec.calls[1].target, 0x8c086f54u);
        EXPECT_EQ(rec.calls[1].pc, 0x8c0bf856u);
        EXPECT_EQ(rec.calls[1].pr, 0x8c0bf85au);
        EXPECT_EQ(rec.calls[1].r4, 0u);
        EXPECT_EQ(rec.calls[1].cycles, row.cycles + 6);
        EXPECT_EQ(regs.cycles, row.cycles + 10);
        EXPECT_EQ(regs.r[15], 0x8c7f0000u);
        EXPECT_EQ(regs.pr, 0x8c0c4e50u);
        EXPECT_EQ(regs.pc, 0x8c0c4e50u);
        EXPECT_EQ(regs.r[3], 0x8c086f54u);
        EXPECT_EQ(regs.t, 0u);  // as the callees left it
    }
}

TEST(A029Indirect, BodiesWithoutTheirTablesFailNamingTheirAddress) {
    UniSec4Regs regs{};
    UniMemoryCalls memory{};
    try {
        uni_a029_0bf808_regs(&regs, nullptr, &memory);
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("0x8c0bf808"), std::string::npos);
    }
    EXPECT_THROW(uni_a029_0939b0_regs(nullptr, nullptr, nullptr), std::logic_error);
}

}  // namespace
}  // namespace orvex::gen::test::a029
