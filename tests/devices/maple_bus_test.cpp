// The Maple bus: command tables walked from guest RAM, answers written back at the completion
// event after the transfer time, the registers and the vertical-blank trigger.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "devices/holly_intc.h"
#include "devices/maple_bus.h"
#include "devices/maple_devices.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"

namespace orvex::maple {
namespace {

constexpr u32 kTable = 0x0C000800;
constexpr u32 kReceive = 0x0C001000;
constexpr u32 kController = 0x01000000;

struct MapleRig {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    mem::DcMemory memory;
    Bus bus{scheduler, intc, memory};

    MapleRig() { memory.map_mmio(Bus::kBase, Bus::kEnd, &bus); }

    void put(u32 addr, const std::vector<u32>& words) {
        std::memcpy(memory.ram.get() + (addr & 0xFFFFFF), words.data(), 4 * words.size());
    }
    std::vector<u32> get(u32 addr, size_t count) {
        std::vector<u32> v(count);
        std::memcpy(v.data(), memory.ram.get() + (addr & 0xFFFFFF), 4 * count);
        return v;
    }
    void write(u32 reg, u32 value) { memory.write32(reg, value); }
    u32 read(u32 reg) { return memory.read32(reg); }

    // Enables the DMA on `table` and starts it by the register write.
    void start(u32 table = kTable) {
        write(Bus::kMdstar, table);
        write(Bus::kMden, 1);
        write(Bus::kMdst, 1);
    }
    // Runs guest time until `cycles` after the start.
    void run_to(u64 cycles) { scheduler.advance_to(cycles); }
    bool irq() const { return intc.raised(holly::Irq::MapleDmaEnd); }
};

// One frame: last descriptor, `port`, the header and its data words.
std::vector<u32> frame(u32 port, u32 receive, u8 command, u8 recipient, std::vector<u32> data,
                       bool last = true) {
    std::vector<u32> w{(last ? 0x80000000u : 0u) | port << 16 | u32(data.size()), receive,
                       command | u32(recipient) << 8 | u32(data.size()) << 24};
    w.insert(w.end(), data.begin(), data.end());
    return w;
}

u32 controller_cycles() { return 100 * (32 + 56) + 200'000'000ull * (8 * 16 + 24) / 740'000; }

TEST(MapleBus, ControllerConditionArrivesAtTheFormulasCycle) {
    MapleRig rig;
    auto pad = std::make_unique<Controller>();
    pad->state.buttons = 0xFFFB;  // lp pressed
    pad->state.triggers[0] = 0x12;
    pad->state.axes[0] = 0x34;
    rig.bus.attach(0, std::move(pad));
    rig.put(kTable, frame(0, kReceive, kGetCondition, 0x20, {kController}));
    rig.start();

    EXPECT_EQ(rig.read(Bus::kMdst), 1u);
    ASSERT_EQ(controller_cycles(), 49'881u);
    rig.run_to(49'880);
    EXPECT_EQ(rig.get(kReceive, 1)[0], 0u) << "nothing written before completion";
    EXPECT_FALSE(rig.irq());
    rig.run_to(49'881);
    EXPECT_TRUE(rig.irq());
    EXPECT_EQ(rig.read(Bus::kMdst), 0u);
    const auto answer = rig.get(kReceive, 4);
    EXPECT_EQ(answer[0], 0x03200008u);
    EXPECT_EQ(answer[1], kController);
    EXPECT_EQ(answer[2], 0x0012FFFBu | 0xF901u);  // buttons OR 0xF901, then trigger bytes
    EXPECT_EQ(answer[3], 0x80808034u);
    EXPECT_EQ(rig.bus.state.transfers, 1u);
    EXPECT_EQ(rig.bus.state.frames, 1u);
    EXPECT_EQ(rig.bus.by_recipient[0x20], 1u);
    EXPECT_EQ(rig.bus.by_command[kGetCondition], 1u);
}

TEST(MapleBus, EmptyPortAnswersAllOnesInCommandTimeOnly) {
    MapleRig rig;
    rig.put(kTable, frame(1, kReceive, kGetCondition, 0x20, {kController}));
    rig.start();
    rig.run_to(8'799);
    EXPECT_FALSE(rig.irq());
    rig.run_to(8'800);
    EXPECT_TRUE(rig.irq());
    EXPECT_EQ(rig.get(kReceive, 1)[0], 0xFFFFFFFFu);
    EXPECT_EQ(rig.bus.state.empty_frames, 1u);
}

TEST(MapleBus, MainDeviceAnswerNamesOccupiedSlots) {
    MapleRig rig;
    rig.bus.attach(0, std::make_unique<Controller>());
    rig.bus.attach_expansion(0, 0, std::make_unique<MemoryCard>());
    rig.put(kTable, frame(0, kReceive, kDeviceRequest, 0x20, {}));
    rig.start();
    rig.run_to(1'000'000);
    const auto header = rig.get(kReceive, 1)[0];
    EXPECT_EQ(header & 0xFF, kDeviceStatus);
    EXPECT_EQ((header >> 16) & 0xFF, 0x21u);
    EXPECT_EQ(header >> 24, 28u);  // 112 bytes of device information
}

TEST(MapleBus, AddressingPicksMainDeviceOrLowestSlotBit) {
    MapleRig rig;
    auto* main_dev = new Controller;
    auto* slot1 = new MemoryCard;
    rig.bus.attach(2, std::unique_ptr<Device>(main_dev));
    rig.bus.attach_expansion(6, 1, std::unique_ptr<Device>(slot1));  // port 6 AND 3 = 2
    EXPECT_EQ(rig.bus.device_for(2, 0x20), main_dev);
    EXPECT_EQ(rig.bus.device_for(2, 0x22), main_dev) << "bit 5 wins";
    EXPECT_EQ(rig.bus.device_for(2, 0x02), slot1);
    EXPECT_EQ(rig.bus.device_for(2, 0x06), slot1);
    EXPECT_EQ(rig.bus.device_for(2, 0x01), nullptr);
    EXPECT_EQ(rig.bus.device_for(2, 0xC0), nullptr);
    auto extra = std::make_unique<Controller>();
    rig.bus.attach_expansion(2, 5, std::move(extra));
    EXPECT_EQ(rig.bus.slot_device(2, 5), nullptr);
}

TEST(MapleBus, CardBlockWriteThenReadThroughTheTable) {
    MapleRig rig;
    rig.bus.attach(0, std::make_unique<Controller>());
    auto card = std::make_unique<MemoryCard>();
    MemoryCard* c = card.get();
    c->format();
    rig.bus.attach_expansion(0, 0, std::move(card));

    // Block 10, phase 1, eight data words; then a read of block 10; then a get condition to the
    // controller: three descriptors in one table, the last with bit 31.
    const u32 location = 0x0A000100;  // partition 0, phase 1, block 0x000A
    std::vector<u32> data{kFnStorage, location};
    for (u32 i = 0; i < 8; ++i) data.push_back(0x11111111u * (i + 1));
    auto table = frame(0, kReceive, kBlockWrite, 0x01, data, false);
    auto read = frame(0, kReceive + 0x100, kBlockRead, 0x01, {kFnStorage, location & 0xFFFF00FF},
                      false);
    auto cond = frame(0, kReceive + 0x400, kGetCondition, 0x20, {kController});
    table.insert(table.end(), read.begin(), read.end());
    table.insert(table.end(), cond.begin(), cond.end());
    rig.put(kTable, table);
    rig.start();

    const u64 units = (32 * 10 + 56) + (32 * 2 + 56) + (32 + 56);
    // Answers: write acknowledge (4 bytes, but a card without a file answers 0xFB), read (4 + 8
    // + 512 bytes), condition (16 bytes).
    const u64 bits = (8 * 4 + 24) + (8 * (4 + 520) + 24) + (8 * 16 + 24);
    const u64 done = 100 * units + 200'000'000ull * bits / 740'000;
    rig.run_to(done - 1);
    EXPECT_FALSE(rig.irq());
    rig.run_to(done);
    ASSERT_TRUE(rig.irq());

    EXPECT_EQ(rig.get(kReceive, 1)[0], 0x00010000u | kFileError) << "no file to save to";
    EXPECT_EQ(c->block_writes, 1u);
    const auto answer = rig.get(kReceive + 0x100, 3 + 128);
    EXPECT_EQ(answer[0], 0x82010000u | kDataTransfer);
    EXPECT_EQ(answer[1], kFnStorage);
    EXPECT_EQ(answer[2], location & 0xFFFF00FF);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(answer[3 + 32 + i], 0x11111111u * (i + 1)) << i;
    EXPECT_EQ(answer[3], 0u);
    EXPECT_EQ(rig.get(kReceive + 0x400, 1)[0], 0x03210008u);
    EXPECT_EQ(rig.bus.state.frames, 3u);
}

TEST(MapleBus, ByteSwappedFramesWhenMmselIsClear) {
    MapleRig rig;
    rig.bus.attach(0, std::make_unique<Controller>());
    rig.write(Bus::kMmsel, 0);
    auto words = frame(0, kReceive, kGetCondition, 0x20, {kController});
    for (size_t i = 2; i < words.size(); ++i) words[i] = __builtin_bswap32(words[i]);
    rig.put(kTable, words);
    rig.start();
    rig.run_to(controller_cycles());
    const auto answer = rig.get(kReceive, 2);
    EXPECT_EQ(answer[0], __builtin_bswap32(0x03200008u));
    EXPECT_EQ(answer[1], __builtin_bswap32(kController));
}

TEST(MapleBus, PatternDescriptorsSendNothingAndCostEightUnits) {
    MapleRig rig;
    rig.bus.attach(0, std::make_unique<Controller>());
    auto words = std::vector<u32>{0x00000700};  // a pattern, not the last
    auto f = frame(0, kReceive, kGetCondition, 0x20, {kController});
    words.insert(words.end(), f.begin(), f.end());
    rig.put(kTable, words);
    rig.start();
    rig.run_to(controller_cycles() + 799);
    EXPECT_FALSE(rig.irq());
    rig.run_to(controller_cycles() + 800);
    EXPECT_TRUE(rig.irq());
    EXPECT_EQ(rig.get(kReceive, 1)[0], 0x03200008u);
    EXPECT_EQ(rig.bus.state.frames, 1u);
}

TEST(MapleBus, TableWithoutLastDescriptorStopsAfter1024) {
    MapleRig rig;
    std::vector<u32> words;
    for (int i = 0; i < 1100; ++i) {
        auto f = frame(0, 0, kGetCondition, 0x20, {}, false);
        words.insert(words.end(), f.begin(), f.end());
    }
    rig.put(kTable, words);
    rig.start();
    EXPECT_EQ(rig.bus.state.frames, 1024u);
    EXPECT_EQ(rig.bus.pending.size(), 1024u);
}

TEST(MapleBus, DisablingBeforeCompletionWritesNothing) {
    MapleRig rig;
    rig.bus.attach(0, std::make_unique<Controller>());
    rig.put(kTable, frame(0, kReceive, kGetCondition, 0x20, {kController}));
    rig.start();
    rig.write(Bus::kMden, 0);
    rig.run_to(controller_cycles());
    EXPECT_FALSE(rig.irq());
    EXPECT_EQ(rig.get(kReceive, 1)[0], 0u);
    EXPECT_EQ(rig.read(Bus::kMdst), 0u);
    EXPECT_TRUE(rig.bus.pending.empty());
}

TEST(MapleBus, StartWhileBusyIsIgnoredButVblankStartIsNot) {
    MapleRig rig;
    rig.bus.attach(0, std::make_unique<Controller>());
    rig.put(kTable, frame(0, kReceive, kGetCondition, 0x20, {kController}));
    rig.start();
    rig.write(Bus::kMdst, 1);
    EXPECT_EQ(rig.bus.state.transfers, 1u);
    rig.write(Bus::kMdtsel, 1);
    rig.bus.vblank();
    EXPECT_EQ(rig.bus.state.transfers, 2u);
    EXPECT_EQ(rig.bus.pending.size(), 1u) << "the earlier answers are discarded";
}

TEST(MapleBus, SingleTriggerVblankLatchesUntilShtcl) {
    MapleRig rig;
    rig.put(kTable, frame(0, kReceive, kGetCondition, 0x20, {kController}));
    rig.write(Bus::kMdstar, kTable);
    rig.bus.vblank();
    EXPECT_EQ(rig.bus.state.transfers, 0u) << "disabled";
    rig.write(Bus::kMden, 1);
    rig.write(Bus::kMdtsel, 1);
    rig.write(Bus::kMsys, 0x3A981000);
    rig.bus.vblank();
    rig.bus.vblank();
    EXPECT_EQ(rig.bus.state.transfers, 1u);
    rig.write(Bus::kMshtcl, 1);
    rig.bus.vblank();
    EXPECT_EQ(rig.bus.state.transfers, 2u);
    // Without MSYS bit 12 every frame starts one.
    rig.write(Bus::kMsys, 0x3A980000);
    rig.write(Bus::kMshtcl, 1);
    rig.bus.vblank();
    rig.bus.vblank();
    EXPECT_EQ(rig.bus.state.transfers, 4u);
}

TEST(MapleBus, RegistersAndReset) {
    MapleRig rig;
    EXPECT_EQ(rig.read(Bus::kMsys), 0x3A980000u);
    EXPECT_EQ(rig.read(Bus::kMdapro), 0x00007F00u);
    EXPECT_EQ(rig.read(Bus::kMmsel), 1u);
    rig.write(Bus::kMdapro, 0x12345678);
    EXPECT_EQ(rig.read(Bus::kMdapro), 0x00007F00u);
    rig.write(Bus::kMdapro, 0x6155FFFF);
    EXPECT_EQ(rig.read(Bus::kMdapro), 0x00007F7Fu);
    rig.write(Bus::kMdstar, 0xFFFFFFFF);
    EXPECT_EQ(rig.read(Bus::kMdstar), 0x1FFFFFE0u);
    rig.write(Bus::kMdtsel, 3);
    EXPECT_EQ(rig.read(Bus::kMdtsel), 1u);
    EXPECT_EQ(rig.read(0x005F6C84), 0u);

    rig.bus.attach(0, std::make_unique<Controller>());
    rig.put(kTable, frame(0, kReceive, kGetCondition, 0x20, {kController}));
    rig.start();
    rig.bus.reset();
    rig.run_to(controller_cycles());
    EXPECT_FALSE(rig.irq()) << "the completion was cancelled";
    EXPECT_EQ(rig.read(Bus::kMdstar), 0u);
    EXPECT_EQ(rig.bus.state.transfers, 1u) << "counters survive a reset";
    EXPECT_NE(rig.bus.port_device(0), nullptr) << "devices survive a reset";
}

TEST(MapleBus, TransferTimeIsNeverZero) {
    EXPECT_EQ(transfer_cycles(0, 0), 1u);
    EXPECT_EQ(transfer_cycles(88, 152), 49'881u);
}

}  // namespace
}  // namespace orvex::maple
