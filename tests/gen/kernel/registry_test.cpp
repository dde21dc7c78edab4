// The interrupt handler registry: code exchange, owner registrations that enable their source,
// chain order, dispatch of levels 6 and 4, removal, the shutdown reset and the wrappers.
#include <vector>

#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "tests/gen/kernel/kernel_test.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kRoutine = 0x8c7b0000;  // stubbed routines kRoutine + 0x100 * n

class Registry : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        mem.add_device(0x005f6900, 0x005f6940);
        for (u32 n = 0; n < 8; ++n) stubs.stub(kRoutine + 0x100 * n);
        set_imask(3);
        ASSERT_TRUE(call(fn_8c0390a4));
        EXPECT_EQ(imask(), 3u);
    }
    u32 reg(u32 code, u32 routine, u32 priority, u32 arg = 0) {
        EXPECT_TRUE(call(registry_register_handler, code, routine, priority, arg));
        EXPECT_EQ(imask(), 3u);
        return ctx.r[0];
    }
    static u32 rec(u32 index) { return kIrqRecords + 16 * index; }
    u32 head(u32 code) const { return mem.get32(kIrqChainHeads + 4 * (code >> 4)); }
    // The records of a chain, as their arguments.
    std::vector<u32> chain(u32 code) const {
        std::vector<u32> out;
        for (u32 p = head(code); p != 0 && out.size() < 300; p = mem.get32(p + kIrqNext))
            out.push_back(mem.get32(p + kIrqArgument));
        return out;
    }
    std::vector<std::pair<u32, u64>> device_writes() const {
        std::vector<std::pair<u32, u64>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.emplace_back(a.address, a.value);
        return out;
    }
    // The routines called, as their r4 arguments, in order.
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.r[0]);
        return out;
    }
};

TEST_F(Registry, OwnerRegistrationExchangesTheCodeAndEnablesItsSource) {
    EXPECT_EQ(reg(0x900, kRoutine, 16, 0x1d), 1u);
    EXPECT_EQ(mem.get16(rec(1) + kIrqCode), 0x930u);
    EXPECT_EQ(head(0x930), rec(1));
    EXPECT_EQ(mem.get8(rec(1) + kIrqInUse), 1u);
    EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u64>>{{kSbIml6nrm, 0x8}}));
    EXPECT_EQ(mem.get32(kVbr + kLevel6Slot), kDispatchRoutine);

    struct Case {
        u32 code, reg, bit, slot;
    };
    for (const Case c : {Case{0x9c0, kSbIml6nrm, 19, kLevel6Slot}, Case{0x9f0, kSbIml6nrm, 22, kLevel6Slot},
                         Case{0x960, kSbIml6nrm, 6, kLevel6Slot}, Case{0xc10, kSbIml6err, 1, kLevel6Slot},
                         Case{0xa00, kSbIml4nrm, 12, kLevel4Slot}, Case{0xae0, kSbIml4nrm, 19, kLevel4Slot},
                         Case{0xb20, kSbIml4ext, 1, kLevel4Slot}}) {
        SCOPED_TRACE(c.code);
        mem.clear_logs();
        mem.put32(kVbr + c.slot, 0);
        reg(c.code, kRoutine, 16);
        EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u64>>{{c.reg, 1ull << c.bit}}));
        EXPECT_EQ(mem.get32(kVbr + c.slot), kDispatchRoutine);
    }
    // Other groups are chained without any hardware action.
    mem.clear_logs();
    reg(0xd00, kRoutine, 16);
    EXPECT_TRUE(mem.device_log.empty());
}

TEST_F(Registry, ClientsChainByPriorityNewestFirstAmongEquals) {
    mem.put32(kVbr + kLevel6Slot, 0x1234);
    reg(0x900, kRoutine, 0x70, 1);
    EXPECT_TRUE(mem.device_log.empty()) << "a client registration touches no hardware";
    EXPECT_EQ(mem.get32(kVbr + kLevel6Slot), 0x1234u);
    reg(0x900, kRoutine, 0x5c, 2);
    reg(0x900, kRoutine, 0x70, 3);
    reg(0x900, kRoutine, 0x110, 4);  // stored as 0x10, sorted as 0x110
    reg(0x900, kRoutine, 16, 5);
    EXPECT_EQ(chain(0x930), (std::vector<u32>{5, 2, 3, 1, 4}));
    EXPECT_EQ(mem.get8(rec(4) + kIrqPriority), 0x10u);
    // A later registration compares against the stored low byte.
    reg(0x900, kRoutine, 0x20, 6);
    EXPECT_EQ(chain(0x930), (std::vector<u32>{5, 6, 2, 3, 1, 4}));
}

TEST_F(Registry, TheTwoHundredFiftySixthRegistrationFails) {
    for (u32 n = 1; n <= 255; ++n) ASSERT_EQ(reg(0x960, kRoutine, 0x80, n), n);
    mem.clear_logs();
    EXPECT_EQ(reg(0x960, kRoutine, 16, 999), 0u);
    EXPECT_TRUE(mem.device_log.empty());
    EXPECT_EQ(chain(0x960).size(), 255u);
}

TEST_F(Registry, Level6RunsErrorChainsThenNormalChainsInBitOrder) {
    reg(0x900, kRoutine, 16, 0x930);          // V-blank in: status bit 3
    reg(0x930, kRoutine + 0x100, 16, 0x900);  // render end: bit 0
    reg(0x900, kRoutine + 0x200, 0x70, 0x931);
    reg(0x9c0, kRoutine, 16, 0x9c0);          // bit 19
    reg(0xc20, kRoutine, 16, 0xc20);          // error bit 2
    stubs.calls.clear();
    mem.clear_logs();
    mem.queue_reads(kSbIsterr, {0x4});
    mem.queue_reads(kSbIml6err, {0xffff});
    mem.queue_reads(kSbIstnrm, {0x80009});
    mem.queue_reads(kSbIml6nrm, {0xfffff});
    set_imask(15);
    ASSERT_TRUE(call(irq_dispatch_trampoline, 0x320));
    EXPECT_EQ(called(), (std::vector<u32>{0xc20, 0x900, 0x930, 0x931, 0x9c0}));
    EXPECT_EQ(imask(), 6u) << "the mask stays at the level served";
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(device_writes().empty()) << "the registry acknowledges nothing";
    // Level 2 and other codes run nothing.
    stubs.calls.clear();
    ASSERT_TRUE(call(irq_dispatch_trampoline, 0x3a0));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(Registry, Level4PrefersTheNormalChainsOverTheExternalOnes) {
    reg(0xa00, kRoutine, 16, 0xa00);
    reg(0xa20, kRoutine, 16, 0xa20);
    reg(0xb00, kRoutine, 16, 0xb00);
    stubs.calls.clear();
    mem.queue_reads(kSbIstnrm, {0x3000, 0});
    mem.queue_reads(kSbIml4nrm, {0xffffffff});
    mem.queue_reads(kSbIstext, {0x1});
    mem.queue_reads(kSbIml4ext, {0xf});
    ASSERT_TRUE(call(irq_dispatch_trampoline, 0x360));
    EXPECT_EQ(called(), (std::vector<u32>{0xa00, 0xa20}));
    EXPECT_EQ(imask(), 4u);
    stubs.calls.clear();
    ASSERT_TRUE(call(irq_dispatch_trampoline, 0x360));
    EXPECT_EQ(called(), (std::vector<u32>{0xb00})) << "the external chain runs on the next entry";
}

// Each bit scan of the dispatch polls at its loop head; a guest thread switch there resumes
// the scan at the next bit, and the chains run as without the switch.
TEST_F(Registry, DispatchScansResumeAtTheirLoopHeads) {
    reg(0x900, kRoutine, 16, 0x900);
    reg(0x9c0, kRoutine, 16, 0x9c0);
    reg(0xc20, kRoutine, 16, 0xc20);
    reg(0xc60, kRoutine, 16, 0xc60);
    reg(0xa20, kRoutine, 16, 0xa20);
    reg(0xa60, kRoutine, 16, 0xa60);
    reg(0xb40, kRoutine, 16, 0xb40);
    struct Case {
        const char* scan;
        u32 intevt, head, nth;
        std::vector<u32> chains;
    };
    const Case cases[] = {
        {"level 6 errors", 0x320, 0x8c039370, 4, {0xc20, 0xc60, 0x900, 0x9c0}},
        {"level 6 normal", 0x320, 0x8c0393a4, 5, {0xc20, 0xc60, 0x900, 0x9c0}},
        {"level 6 normal high", 0x320, 0x8c0393d0, 1, {0xc20, 0xc60, 0x900, 0x9c0}},
        {"level 4 normal", 0x360, 0x8c039410, 3, {0xa20, 0xa60}},
        {"level 4 external", 0x360, 0x8c039444, 2, {0xb40}},
    };
    // One status read per case (the last value of a queue stays).
    mem.queue_reads(kSbIstnrm, {0x80008, 0x80008, 0x80008, 0xa000, 0});
    mem.queue_reads(kSbIsterr, {0x44});
    mem.queue_reads(kSbIml6err, {0xffff});
    mem.queue_reads(kSbIml6nrm, {0xfffff});
    mem.queue_reads(kSbIml4nrm, {0xffffffff});
    mem.queue_reads(kSbIstext, {0x4});
    mem.queue_reads(kSbIml4ext, {0xf});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scan);
        stubs.calls.clear();
        set_imask(15);
        ctx.r[4] = c.intevt;
        ASSERT_TRUE(run_switched_at(hooks, ctx, mem, irq_dispatch_trampoline,
                                    irq_dispatch_trampoline__resume, c.head, c.nth));
        EXPECT_EQ(called(), c.chains);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_TRUE(hooks.resumed.empty());
    }
}

TEST_F(Registry, RemovalDisablesTheSourceOfOwnersAndOfEmptiedChains) {
    const u32 owner = reg(0x900, kRoutine, 16, 1);
    reg(0x900, kRoutine, 0x70, 2);
    // Removing the owner disables the source although a client remains; the slot keeps the
    // dispatch routine while another level-6 mask register reads non-zero.
    mem.clear_logs();
    mem.queue_reads(kSbIml6nrm, {0x18, 0x10});
    mem.queue_reads(kSbIml6err, {0x2});
    ASSERT_TRUE(call(fn_8c0394b4, owner));
    EXPECT_EQ(imask(), 3u);
    EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u64>>{{kSbIml6nrm, 0x10}}));
    EXPECT_EQ(chain(0x930), (std::vector<u32>{2}));
    EXPECT_EQ(mem.get32(kVbr + kLevel6Slot), kDispatchRoutine);
}

TEST_F(Registry, RemovingTheLastRecordRestoresTheDefaultHandlerWhenTheLevelIsQuiet) {
    const u32 owner = reg(0x900, kRoutine, 16, 1);
    const u32 client = reg(0x900, kRoutine, 0x70, 2);
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c022a20, client));
    EXPECT_TRUE(mem.device_log.empty()) << "a client behind others changes no hardware";
    EXPECT_EQ(chain(0x930), (std::vector<u32>{1}));
    mem.queue_reads(kSbIml6nrm, {0x8, 0});
    mem.queue_reads(kSbIml6err, {0});
    mem.queue_reads(kSbIml6ext, {0});
    ASSERT_TRUE(call(fn_8c0394b4, owner));
    EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u64>>{{kSbIml6nrm, 0}}));
    EXPECT_EQ(head(0x930), 0u);
    EXPECT_EQ(mem.get32(kVbr + kLevel6Slot), kDefaultExceptionHandler);
    EXPECT_EQ(mem.get32(rec(owner) + kIrqRoutine), kRoutine) << "the words stay in place";
}

TEST_F(Registry, ShutdownResetClearsHardwareAndTables) {
    reg(0x900, kRoutine, 16, 1);
    reg(0xa00, kRoutine, 16, 2);
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c0396a0));
    const auto writes = device_writes();
    ASSERT_GE(writes.size(), 11u);
    EXPECT_EQ(writes[0], std::make_pair(kSbIstnrm, u64(0xffffffff)));
    EXPECT_EQ(writes[1], std::make_pair(kSbIsterr, u64(0xffffffff)));
    for (u32 slot : {kLevel6Slot, kLevel4Slot, kLevel2Slot})
        EXPECT_EQ(mem.get32(kVbr + slot), kDefaultExceptionHandler);
    for (u32 i = 0; i < 256; ++i) ASSERT_EQ(mem.get8(rec(i) + kIrqInUse), 0u);
    EXPECT_EQ(head(0x930), 0u);
    EXPECT_EQ(head(0xa00), 0u);
}

TEST_F(Registry, WrapperRegistersAtBasePriority224AndRemoveAllSkipsFreeRecords) {
    ASSERT_TRUE(call(fn_8c0229ca, 0x900, kRoutine, 0x110, 7));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(rec(1) + kIrqPriority), 240u);
    EXPECT_EQ(imask(), 3u);
    reg(0x960, kRoutine, 0x80, 8);
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c022a26));
    EXPECT_EQ(mem.get8(rec(1) + kIrqInUse), 0u);
    EXPECT_EQ(mem.get8(rec(2) + kIrqInUse), 0u);
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c022a26));
    EXPECT_TRUE(mem.device_log.empty()) << "nothing in use: no hardware access";
}

}  // namespace
}  // namespace orvex::gen::test
