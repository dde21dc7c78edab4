// Board I/O records, port decoding, the board I/O start-up and per-frame service, and the board
// type, board code and board class queries.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/board_ports.h"
#include "gen/units.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace pr = io::port_record;
namespace is = io::io_state;
namespace ci = io::coin_input;

constexpr u32 kKinds = 0x8c126ca8;
constexpr u32 kMasks[4] = {0x11, 0x220, 0x4400, 0x88000};

class BoardPorts : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        mem.put_words(io::kMappedPortMasks, {kMasks[0], kMasks[1], kMasks[2], kMasks[3]});
        mem.put_words(io::kPortNumbers, {0, 6, 12, 18});
        // Ten entries {mask, bits}: controller bit i maps to record bit 0x10 << i; entry 9 maps
        // the start button 0x8 to the slot button 0x8000.
        for (u32 i = 0; i < 9; ++i) mem.put_words(io::kPortBitMap + 4 * i, {(1u << (i + 4)) | ((0x10u << i) << 16)});
        mem.put32(io::kPortBitMap + 36, 0x8 | (0x8000u << 16));
        for (u32 i = 0; i < 10; ++i) mem.put32(io::kCombinedBitMap + 4 * i, (1u << (i + 4)) | (1u << (16 + i)));
    }
    void start_up(std::vector<u8> kinds, u32 display = 0x31) {
        mem.put_bytes(kKinds, kinds);
        for (u32 t : {0x8c020ef4u, 0x8c0227c4u, 0x8c0fd484u, 0x8c038c14u}) stubs.stub(t);
        ctx.r[4] = kKinds;
        ctx.r[5] = display;
        ASSERT_TRUE(run(fn_8c0f52c0));
    }
};

TEST_F(BoardPorts, EveryRowOfTheBoardCodeIsRegistered) {
    EXPECT_EQ(kBoardRows.size(), 94u);
    std::vector<u32> registered;
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows) registered.push_back(row.entry.address);
    for (u32 a : kBoardRows)
        EXPECT_NE(std::find(registered.begin(), registered.end(), a), registered.end()) << std::hex << a;
}

TEST_F(BoardPorts, AccessorsAnswerTheRecordAddresses) {
    ASSERT_TRUE(run(fn_8c0f525c));
    EXPECT_EQ(ctx.r[0], 0x8c38c340u);
    for (u32 n : {0u, 3u, 7u}) {
        ctx.r[4] = n;
        ASSERT_TRUE(run(fn_8c0f5266));
        EXPECT_EQ(ctx.r[0], 0x8c38c240u + 24 * n);
    }
}

TEST_F(BoardPorts, BoardTypeOfAPortReadsTheLatchFirst) {
    struct Case {
        u32 port;
        u8 latch;
        u32 type;
    };
    const Case cases[] = {{12, 0x20, 2}, {12, 0x30, 2}, {12, 0x10, 3}, {12, 0xc0, 1}, {18, 0x40, 3},
                          {18, 0xc0, 2}, {18, 0x30, 1}, {6, 0xf0, 1},  {0, 0xf0, 1},  {0x10c, 0x10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        io_regs.kind_latch = c.latch;
        mem.clear_logs();
        ctx.r[4] = c.port;
        ASSERT_TRUE(run(fn_8c0f6184));
        EXPECT_EQ(ctx.r[0], c.type);
        ASSERT_EQ(mem.device_log.size(), 1u);
        EXPECT_EQ(mem.device_log[0].address, io::kPortKindLatch);
    }
}

TEST_F(BoardPorts, PortIndicesCompareTheWholeWord) {
    struct Case {
        u32 port, index, cd_index;
    };
    for (const Case& c : {Case{0, 0, ~0u}, Case{6, 1, ~0u}, Case{12, 2, 0}, Case{18, 3, 1}, Case{7, ~0u, ~0u},
                          Case{0x10c, ~0u, ~0u}}) {
        SCOPED_TRACE(c.port);
        ctx.r[4] = c.port;
        ASSERT_TRUE(run(fn_8c0f6206));
        EXPECT_EQ(ctx.r[0], c.index);
        ctx.r[4] = c.port;
        ASSERT_TRUE(run(fn_8c0f624e));
        EXPECT_EQ(ctx.r[0], c.cd_index);
    }
}

TEST_F(BoardPorts, BoardClassFollowsTheBoardCode) {
    struct Case {
        u32 code, cls;
    };
    for (const Case& c : {Case{0x30, 2}, Case{0x31, 2}, Case{0x38, 2}, Case{0x10030, 2}, Case{0x10038, 2},
                          Case{0x39, 1}, Case{0x10031, 1}, Case{0x10000, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.code);
        ctx.r[4] = c.code;
        ASSERT_TRUE(run(fn_8c0f65d8));
        EXPECT_EQ(mem.get32(io::kBoardCode), c.code);
        ASSERT_TRUE(run(fn_8c0f65c6));
        EXPECT_EQ(ctx.r[0], c.code);
        ASSERT_TRUE(run(fn_8c0f6548));
        EXPECT_EQ(ctx.r[0], c.cls);
    }
}

TEST_F(BoardPorts, OutputTypeCheckIsOneOnlyForTypeZero) {
    for (u32 type : {0u, 0xffffffffu, 2u, 3u}) {
        stubs.stub(0x8c02260c, returns(type));
        ASSERT_TRUE(run(fn_8c0f627e));
        EXPECT_EQ(ctx.r[0], type == 0 ? 1u : 0u);
    }
}

TEST_F(BoardPorts, StartUpCountsKindsAndLatchesPortsCAndD) {
    struct Case {
        const char* name;
        std::vector<u8> kinds;
        u8 latch;
        u32 devices, mapped, combined;
        u32 mask;
    };
    const Case cases[] = {
        {"all buttons", {1, 1, 1, 1}, 0x00, 0, 0, 0, 0},
        {"C device, D mapped", {1, 1, 2, 3}, 0x60, 1, 1, 0, kMasks[3]},
        {"C mapped, D device", {1, 1, 3, 2}, 0x90, 1, 1, 0, kMasks[2]},
        {"A and B only count", {3, 2, 1, 1}, 0x00, 1, 1, 0, kMasks[0]},
        {"combined", {4, 4, 4, 4}, 0x00, 0, 0, 4, 0},
        {"other kinds", {0, 5, 9, 0xff}, 0x00, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        io_regs.kind_latch = 0;
        stubs.calls.clear();
        mem.put_bytes(io::port_record::kBase, std::vector<u8>(0x104, 0xaa));
        start_up(c.kinds, 0x38);
        EXPECT_EQ(io_regs.kind_latch, c.latch);
        EXPECT_EQ(mem.get8(ci::kDevicePortCount), c.devices);
        EXPECT_EQ(mem.get8(ci::kMappedPortCount), c.mapped);
        EXPECT_EQ(mem.get8(ci::kCombinedPortCount), c.combined);
        const auto reset = stubs.calls_to(0x8c020ef4);
        ASSERT_EQ(reset.size(), 1u);
        EXPECT_EQ(reset[0].r[0], 0u);
        EXPECT_EQ(reset[0].r[1], 0x8c374200u);
        EXPECT_EQ(reset[0].r[2], 0x8c380220u);
        EXPECT_EQ(stubs.calls_to(0x8c0227c4).size(), c.devices ? 1u : 0u);
        const auto mapping = stubs.calls_to(0x8c0fd484);
        ASSERT_EQ(mapping.size(), c.mapped ? 1u : 0u);
        if (c.mapped) {
            EXPECT_EQ(mapping[0].r[0], 0x38u);
            EXPECT_EQ(mapping[0].r[1], c.mask);
        }
        const auto callback = stubs.calls_to(0x8c038c14);
        ASSERT_EQ(callback.size(), 1u);
        EXPECT_EQ(callback[0].r[0], 0x8c0f5dc4u);
        // Every record but the board I/O state is cleared.
        EXPECT_EQ(mem.get_bytes(io::port_record::kBase, 0x100), std::vector<u8>(0x100, 0));
        EXPECT_EQ(mem.get8(is::kBase), 0xaa);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BoardPorts, ASecondStartUpKeepsTheLatchBitsOfTheFirst) {
    start_up({1, 1, 2, 3});
    start_up({1, 1, 3, 2});
    EXPECT_EQ(io_regs.kind_latch, 0xf0);
    EXPECT_EQ(mem.get8(ci::kDevicePortCount), 1);
}

TEST_F(BoardPorts, TheRecordClearGoesPortsThenDeviceAndMappedPairsThenCombined) {
    stubs.stub(0x8c0fc8a0);
    ASSERT_TRUE(run(fn_8c0f542e));
    std::vector<std::pair<u32, u32>> cleared;
    for (const StubCall& c : stubs.calls_to(0x8c0fc8a0)) {
        EXPECT_EQ(c.r[1], 0u);
        cleared.push_back({c.r[0], c.r[2]});
    }
    const std::vector<std::pair<u32, u32>> expected = {
        {0x8c38c240, 24}, {0x8c38c258, 24}, {0x8c38c270, 24}, {0x8c38c288, 24}, {0x8c38c2a0, 20},
        {0x8c38c2c8, 48}, {0x8c38c2b4, 20}, {0x8c38c2f8, 48}, {0x8c38c328, 24}};
    EXPECT_EQ(cleared, expected);
}

class BoardFrame : public BoardPorts {
protected:
    static constexpr u32 kDeviceRecord = 0x8c200000, kDeviceStatus = 0x8c200100;
    void frame() {
        for (u32 t : {0x8c021434u, 0x8c0228aeu, 0x8c0fd700u, 0x8c0fdcd2u, 0x8c0fdbdcu}) stubs.stub(t);
        stubs.stub(0x8c022874, returns(kDeviceRecord));
        stubs.stub(0x8c022840, returns(kDeviceStatus));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0f5c8c));
    }
    u32 word(u32 base, u32 off) { return mem.get32(base + off); }
};

TEST_F(BoardFrame, ButtonPortsMapTheirWordsThroughTheBitMap) {
    mem.put8(ci::kCombinedPortCount, 0);
    periph_words(0, 0x0030, 0x0010, 0x0100);
    periph_words(6, 0x0008, 0, 0x0008);
    periph_words(12, 0);
    mem.put_bytes(periph(12) + 28, {1, 0, 2, 0, 3, 0, 4, 0});
    mem.put_bytes(periph(0) + 28, {9, 0, 9, 0, 9, 0, 9, 0});
    periph_words(18, 0);
    mem.put32(is::kBase + is::kSysHeld, 0);
    frame();
    const u32 all = 0x1ff0 | 0x8000;  // the bits of the ten entries
    EXPECT_EQ(word(pr::kBase, pr::kHeld), 0x30u);
    EXPECT_EQ(word(pr::kBase, pr::kNotHeld), all & ~0x30u);
    EXPECT_EQ(word(pr::kBase, pr::kPressed), 0x10u);
    EXPECT_EQ(word(pr::kBase, pr::kReleased), 0x100u);
    EXPECT_EQ(word(pr::kBase + 24, pr::kHeld), 0x8000u);
    EXPECT_EQ(word(pr::kBase + 24, pr::kReleased), 0x8000u);
    // A port with no button down: held 0, not-held every mapped bit.
    EXPECT_EQ(word(pr::kBase + 48, pr::kHeld), 0u);
    EXPECT_EQ(word(pr::kBase + 48, pr::kNotHeld), all);
    // Analog words for ports C and D only.
    EXPECT_EQ(mem.get_bytes(pr::kBase + 48 + 16, 8), (std::vector<u8>{1, 0, 2, 0, 3, 0, 4, 0}));
    EXPECT_EQ(mem.get_bytes(pr::kBase + 16, 8), std::vector<u8>(8, 0));
    EXPECT_EQ(word(is::kBase, is::kAccumRestart), 1u);
    // Ports visited in the order of the port numbers.
    EXPECT_EQ(stubs.calls_to(0x8c021434).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(0x8c0228ae).empty());
    EXPECT_TRUE(stubs.calls_to(0x8c0fd700).empty());
    EXPECT_EQ(mem.get_bytes(io::combined_record::kBase, 24), std::vector<u8>(24, 0));
}

TEST_F(BoardFrame, SystemSnapshotKeepsTheOutputByteAndPortASystemBits) {
    periph_words(0, 0x2000 | 0x0010, 0x4000, 0x1000 | 0x8000);
    frame();
    EXPECT_EQ(word(is::kBase, is::kSysHeld), 0x2000u);
    EXPECT_EQ(word(is::kBase, is::kSysNotHeld), 0xd000u);
    EXPECT_EQ(word(is::kBase, is::kSysPressed), 0x4000u);
    EXPECT_EQ(word(is::kBase, is::kSysReleased), 0x9000u);
    EXPECT_EQ(mem.get8(is::kBase + is::kIoByte), 0);
}

TEST_F(BoardFrame, DeviceAndMappedPortsFillTheirOwnRecords) {
    io_regs.kind_latch = 0x60;  // C device, D mapped
    mem.put8(ci::kDevicePortCount, 1);
    mem.put8(ci::kMappedPortCount, 1);
    mem.put_bytes(kDeviceRecord, {0, 0, 0x34, 0x12, 0x78, 0x56});
    mem.put32(kDeviceStatus, 0x3);
    periph_words(12, 0x0030);
    periph_words(18, 0x0010 | 0x0400 | 0x4000);  // entries 0, 6 and outside the map
    mem.put32(io::mapped_record::kBase + 48 + 40, 0x77);
    frame();
    const u32 device = io::device_record::kBase;
    EXPECT_EQ(word(device, io::device_record::kBits), 0x8020u);
    EXPECT_EQ(mem.get16(device + io::device_record::kWordA), 0x1234);
    EXPECT_EQ(mem.get16(device + io::device_record::kWordB), 0x5678);
    EXPECT_EQ(stubs.calls_to(0x8c022874)[0].r[0], 12u);
    // The mapped port uses the first six entries only; +16..+47 are left alone.
    const u32 mapped = io::mapped_record::kBase + 48;
    EXPECT_EQ(word(mapped, 0), 0x10u);
    EXPECT_EQ(word(mapped, 40), 0x77u);
    // Ports C and D keep their port records at zero.
    EXPECT_EQ(mem.get_bytes(pr::kBase + 48, 48), std::vector<u8>(48, 0));
    // The device bits only grow.
    mem.put32(kDeviceStatus, 0x4);
    frame();
    EXPECT_EQ(word(device, io::device_record::kBits), 0x8030u);
    // Both services are stepped, the mapping steps in their order.
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls)
        if (c.target == 0x8c0228ae || (c.target >= 0x8c0fd700 && c.target <= 0x8c0fdcd2)) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{0x8c0228ae, 0x8c0fd700, 0x8c0fdcd2, 0x8c0fdbdc}));
}

TEST_F(BoardFrame, CombinedRecordOnlyWithFourCombinedPorts) {
    for (u32 count : {3u, 4u}) {
        SCOPED_TRACE(count);
        mem.put_bytes(io::combined_record::kBase, std::vector<u8>(24, 0));
        mem.put8(ci::kCombinedPortCount, u8(count));
        periph_words(0, 0x0030, 0x0020);
        periph_words(6, 0x0040);
        periph_words(18, 0x0080);
        mem.put_bytes(periph(12) + 28, {5, 0, 6, 0, 7, 0, 8, 0});
        frame();
        const u32 c = io::combined_record::kBase;
        EXPECT_EQ(word(c, 0), count == 4 ? 0x3u : 0u);
        EXPECT_EQ(word(c, 8), count == 4 ? 0x2u : 0u);
        EXPECT_EQ(mem.get_bytes(c + 16, 8),
                  count == 4 ? (std::vector<u8>{5, 0, 6, 0, 7, 0, 0, 0}) : std::vector<u8>(8, 0));
    }
}

TEST_F(BoardPorts, AccumulationAndsHeldWordsUntilRestart) {
    const std::vector<u32> samples[2] = {{0x13, 0x20, 0x40, 0x80}, {0x11, 0x00, 0x40, 0x81}};
    int pass = 0;
    StubResult fill;
    fill.action = [&](sh4::Ctx& c, Memory& m) {
        const u32 i = c.r[4] == 0 ? 0 : c.r[4] / 6;
        m.write32(c.r[5] + 8, samples[pass][i]);
    };
    stubs.stub(0x8c038f78, fill);
    mem.put32(is::kBase + is::kAccumRestart, 1);
    ASSERT_TRUE(run(fn_8c0f54f8));
    EXPECT_EQ(mem.get32(is::kBase + is::kAccumRestart), 0u);
    pass = 1;
    ASSERT_TRUE(run(fn_8c0f54f8));
    std::vector<u32> accum;
    for (u32 i = 0; i < 4; ++i) accum.push_back(mem.get32(is::kBase + is::kHeldAccum + 4 * i));
    EXPECT_EQ(accum, (std::vector<u32>{0x11, 0x00, 0x40, 0x80}));
    const auto calls = stubs.calls_to(0x8c038f78);
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[3].r[0], 18u);
    EXPECT_EQ(calls[3].r[2], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(BoardPorts, PortCopyShowsEdgesAgainstThePreviousRebuild) {
    const u32 copy = is::kBase + is::kPortCopy;
    mem.put32(is::kBase + is::kHeldAccum, 0x5);
    mem.put32(periph(0) + 0, 0xabc);
    mem.put32(periph(0) + 48, 0xdef);
    mem.put16(periph(0) + 30, 0x1234);
    ASSERT_TRUE(run(fn_8c0f5580));
    EXPECT_EQ(mem.get32(copy + 8), 0x5u);
    EXPECT_EQ(mem.get32(copy + 12), ~0x5u);
    EXPECT_EQ(mem.get32(copy + 16), 0x5u);
    EXPECT_EQ(mem.get32(copy + 20), 0u);
    EXPECT_EQ(mem.get32(copy + 0), 0xabcu);
    EXPECT_EQ(mem.get32(copy + 48), 0xdefu);
    EXPECT_EQ(mem.get16(copy + 30), 0x1234);
    mem.put32(is::kBase + is::kHeldAccum, 0x4);
    ASSERT_TRUE(run(fn_8c0f5580));
    EXPECT_EQ(mem.get32(copy + 16), 0u);
    EXPECT_EQ(mem.get32(copy + 20), 0x1u);
}

}  // namespace
}  // namespace orvex::gen::test
