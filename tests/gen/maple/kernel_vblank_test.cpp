// Vertical blanks through the machine's interrupt path under the translated kernel: Holly latches
// vblank-in and the Maple DMA end, its masks (set by the registry's owner registrations) route
// them to levels 6 and 4, the CPU takes the interrupt the SH-4 controller selects, and the
// kernel's interrupt entry and registry dispatch run the Maple interrupt work and the DMA-end
// routine the input-system start registered. Each blank runs the periodic step; each DMA end the
// collection and the completion pass, and acknowledges its status bit.
#include "devices/holly_intc.h"
#include "gen/records/kernel.h"
#include "gen/tavun_part_02/kernel_exceptions.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/periph_commands.h"
#include "gen/tavun_part_02/periph_service.h"
#include "gen/tavun_part_04/maple_dma.h"
#include "runtime/sh4_intc.h"
#include "tests/gen/kernel/machine_hooks.h"
#include "tests/gen/maple/bus_bridge.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kVbr = 0x8c00f400;
constexpr u32 kStack = 0x8c700000;
constexpr u32 kVideoVblank = 0x8c7b0000;
constexpr u32 kVblankInBit = 1u << u32(holly::Irq::VblankIn);
constexpr u32 kLevel6 = 0x320, kLevel4 = 0x360;

// Holly's interrupt registers as a device of the fixture.
class HollyRegisters : public DeviceModel {
public:
    explicit HollyRegisters(holly::Intc& intc) : intc_(intc) {}
    u64 read(u32 address, u32 size) override { return intc_.read(address & 0x1fffffff, size); }
    void write(u32 address, u32 size, u64 value) override {
        intc_.write(address & 0x1fffffff, u32(value), size);
    }

private:
    holly::Intc& intc_;
};

class KernelVblank : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        // Every run is plain, the kernel's start too: the interrupt frames save every register,
        // so a start switched by force would leave other scratch registers in them.
        plain_only("the machine hooks enter each interrupt natively and keep its exception frame "
                   "on the native stack; a forced switch inside the context routine would unwind "
                   "that frame, which a real switch never does before the routine's RTE");
        mem.add_device_model(0x005f6c00, 0x005f6d00, bridge);
        mem.add_device(0x005f6800, 0x005f6900, 11);  // the bus revision: all four ports
        mem.add_device_model(0x005f6900, 0x005f6940, holly_registers);
        mem.add_device(0x005f8000, 0x005f8110);
        mem.add_device(kernel::kTcnt0, kernel::kTcnt0 + 4);
        mem.add_device(kernel::kCcr, kernel::kCcr + 4);
        // The Maple work joins the video side's vblank-in chain as a client; the DMA end has the
        // Maple driver as its owner.
        mem.put_words(kernel::kServicePriorityWords, {0x40, kernel::kIrqOwnerPriority, 0, 0x42});
        mem.put32(kMapleLockWord, kLockByte);
        put_port_tables(mem);
        // The vector code's RTE at VBR+0x000 ends every interrupt.
        stubs.stub(kVbr, {.action = [](sh4::Ctx& c, Memory& m) {
                              if (!sh4::rte(c, m)) sh4::nonlocal_return(c, m, c.pc);
                          }});
        ctx.vbr = kVbr;
        ctx.r[15] = kStack;
        // The kernel's start: exception entry on the current stack, an empty registry, then the
        // input-system start at IMASK 6.
        ctx.sr = (ctx.sr & ~0xf0u) | (4 << 4);
        ASSERT_TRUE(call(fn_8c039780, 0, 0));
        ASSERT_TRUE(call(fn_8c0390a4));
        // The video side owns vblank-in and acknowledges it.
        stubs.stub(kVideoVblank, {.action = [](sh4::Ctx&, Memory& m) {
                                      m.write32(kernel::kSbIstnrm, kVblankInBit);
                                  }});
        ASSERT_TRUE(call(registry_register_handler, 0x900, kVideoVblank,
                         kernel::kIrqOwnerPriority, 0));
        ctx.sr = (ctx.sr & ~0xf0u) | (6 << 4);
        ASSERT_TRUE(call(fn_8c03ad80, kReceive, kSend));
        ASSERT_EQ(ctx.r[0], 0u);
        ctx.sr &= ~0xf0u;  // the interrupted program runs open to every level
        machine_hooks.level = 16;
        machine_hooks.install();
    }
    void TearDown() override {
        machine_hooks.uninstall();
        MapleTest::TearDown();
    }
    // Takes every interrupt the SH-4 controller selects, as the CPU would between instructions
    // of the interrupted program; returns the codes taken.
    std::vector<u32> take_pending() {
        std::vector<u32> taken;
        while (auto selected = bridge.sh4_intc.select(ctx.architectural_sr())) {
            if (taken.size() > 8) {
                ADD_FAILURE() << "interrupt " << std::hex << selected->intevt << " stays pending";
                break;
            }
            taken.push_back(selected->intevt);
            machine_hooks.intevt = selected->intevt;
            run_checked([&] { machine_hooks.take_interrupt(ctx, mem); });
        }
        return taken;
    }
    // One vertical blank: Holly latches vblank-in; the transfer the blank started ends with the
    // Maple DMA end. Returns the interrupts taken.
    std::vector<u32> vblank() {
        bridge.intc.raise(holly::Irq::VblankIn);
        std::vector<u32> taken = take_pending();
        const bool started = bridge.bus.state.mdst != 0;
        if (started) bridge.complete_transfer();
        EXPECT_EQ(started, bridge.intc.raised(holly::Irq::MapleDmaEnd));
        for (u32 code : take_pending()) taken.push_back(code);
        return taken;
    }
    u32 unit_status(u32 unit) const { return kernel::kUnitRecords + 24 * unit; }

    BusBridge bridge{mem};
    HollyRegisters holly_registers{bridge.intc};
    MachineHooks machine_hooks;
};

TEST_F(KernelVblank, BlanksThroughTheInterruptPathStepCollectAndComplete) {
    // The input-system start routed both sources through Holly's masks to their levels.
    EXPECT_NE(bridge.intc.state.iml6nrm & (1u << u32(holly::Irq::VblankIn)), 0u);
    EXPECT_NE(bridge.intc.state.iml4nrm & (1u << u32(holly::Irq::MapleDmaEnd)), 0u);
    EXPECT_EQ(mem.get32(kVbr + kernel::kLevel6Slot), kernel::kDispatchRoutine);
    EXPECT_EQ(mem.get32(kVbr + kernel::kLevel4Slot), kernel::kDispatchRoutine);

    const sh4::Ctx before = ctx;
    constexpr u32 kBlanks = 4;
    for (u32 n = 1; n <= kBlanks; ++n) {
        SCOPED_TRACE(n);
        const u32 services = mem.get32(kernel::kServiceCount);
        EXPECT_EQ(vblank(), (std::vector<u32>{kLevel6, kLevel4}));
        EXPECT_EQ(stubs.calls_to(kVideoVblank).size(), n);
        EXPECT_EQ(mem.get32(kernel::kVblankCount), n) << "one periodic step per blank";
        EXPECT_EQ(mem.get32(kernel::kDmaEndCount), n) << "one DMA end per blank";
        EXPECT_EQ(mem.get32(kernel::kServiceCount), services + 1) << "one collection per blank";
        EXPECT_EQ(bridge.intc.state.istnrm, 0u) << "both status bits acknowledged";
        EXPECT_EQ(state_word(kTransferPhase), 1u) << "the collection ran to its end";
        EXPECT_EQ(mem.get8(kLockByte), 0);
        // The interrupted program resumes unchanged.
        EXPECT_EQ(ctx.pc, before.pc);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.architectural_sr(), before.architectural_sr());
    }
    EXPECT_EQ(machine_hooks.interrupts, 2 * kBlanks);
    EXPECT_EQ(mem.get32(kernel::kStartFailRun), 0u);
    // The blanks attached the pads and refreshed their unit records with condition replies.
    for (u32 u : {0u, 6u}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(mem.get8(unit_status(u)), 1);      // connected
        EXPECT_EQ(mem.get8(unit_status(u) + 4), 8);  // condition reply
    }
    EXPECT_EQ(mem.get8(unit_status(12)), 0);
    EXPECT_EQ(mem.get32(port_entry(kState, 2) + kMissedReplies), kBlanks);

    // An API command between blanks goes out with the next blank and completes at its DMA end.
    ASSERT_TRUE(call(fn_8c03b5f4, 6));  // command 2 to pad B
    const u32 ticket = ctx.r[0];
    ASSERT_GT(s32(ticket), 0);
    ASSERT_TRUE(call(fn_8c050556, 6, ticket));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(vblank(), (std::vector<u32>{kLevel6, kLevel4}));
    EXPECT_EQ(mem.get32(device_record(kState, 6) + kCompletedTicket), ticket);
    EXPECT_EQ(mem.get8(device_record(kState, 6) + kReplyCode), 6);  // device information
    ASSERT_TRUE(call(fn_8c050556, 6, ticket));
    EXPECT_EQ(ctx.r[0], 1u);
}

}  // namespace
}  // namespace orvex::gen::test
