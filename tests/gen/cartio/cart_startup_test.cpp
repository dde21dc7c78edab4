// Cart I/O start-up and shutdown: the bus setting, the cleared queue and handle table, the two
// block reads with their time limits, the header check, the data base and the service
// installed last.
#include "gen/tavun_part_03/cart_startup.h"
#include "tests/gen/cartio/cartio_test.h"

namespace orvex::gen::test {
namespace {

using namespace cart_io;

constexpr u32 kWork = 0x8c15ea80;
constexpr u32 kRegister = 0x8c0390fc, kRemove = 0x8c0394b4, kGetTicks = 0x8c021dfe;
constexpr u32 kBlockStart = 0x8c03f12a;

class Startup : public CartIoTest {
protected:
    void SetUp() override {
        CartIoTest::SetUp();
        mem.put_string(kHeaderText, "CARTRIDGE-HEADER");  // 16 bytes and a zero
        stubs.stub(kRegister, returns(0x4321));
        stubs.stub(kRemove);
        stubs.stub(kGetTicks, {.action = [this](sh4::Ctx& c, Memory&) {
                                   c.r[0] = now;
                                   now += step;
                               }});
        // The cartridge: each block start lands the block at once.
        stubs.stub(kBlockStart, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                     blocks.push_back(c.r[5]);
                                     const std::vector<u8>& b = c.r[5] == 0 ? header : data;
                                     for (u32 i = 0; i < b.size(); ++i) m.write8(c.r[4] + i, b[i]);
                                     m.write32(kDmaBusy, 1);
                                 }});
        header.assign(64, 0);
        const std::string text = "CARTRIDGE-HEADER";
        std::copy(text.begin(), text.end(), header.begin());
        put(header, 16, 700);
        data.assign(64, 0);
        put(data, 8, 0x0c000040);
    }
    static void put(std::vector<u8>& b, u32 at, u32 v) {
        for (int i = 0; i < 4; ++i) b[at + i] = u8(v >> (8 * i));
    }
    u32 start_up(u32 count = 8, u32 work = kWork) {
        fill_registers();
        ctx.r[4] = count;
        ctx.r[5] = work;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c03e410));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    std::vector<u8> header, data;
    std::vector<u32> blocks;
    u32 now = 0, step = 10;
};

TEST_F(Startup, AFullStartUp) {
    for (u32 i = 0; i < 8 * kRequestSize; i += 4) mem.put32(kQueue + i, 0xffffffff);
    for (u32 i = 0; i < 10 * 64; i += 4) mem.put32(kWork + kWorkBuffer + i, 0xffffffff);
    mem.put32(kLock, 1);
    mem.put32(kQueueCount, 3);
    EXPECT_EQ(start_up(), 0u);
    const std::vector<RegWrite> w = reg_writes();
    ASSERT_GE(w.size(), 4u);
    EXPECT_EQ(std::vector<RegWrite>(w.begin(), w.begin() + 4),
              (std::vector<RegWrite>{{kGdapro, 4, 0x8843007f}, {kG1crc, 4, 0xa32}, {kG1cwc, 4, 0xa32}, {kG1gdrc, 4, 0x600a}}));
    EXPECT_EQ(std::vector<RegWrite>(w.begin() + 4, w.begin() + 7), bank_select(0));
    EXPECT_EQ(blocks, (std::vector<u32>{0, 3}));
    for (u32 i = 0; i < 8 * kRequestSize; i += 4) ASSERT_EQ(mem.get32(kQueue + i), 0u) << i;
    for (u32 i = 0; i < 9 * 64; i += 4) ASSERT_EQ(mem.get32(kWork + kWorkBuffer + i), 0u) << i;
    EXPECT_EQ(mem.get32(kWork + kWorkBuffer + 9 * 64), 0xffffffffu);
    EXPECT_EQ(mem.get32(kQueueCount), 0u);
    EXPECT_EQ(mem.get32(kLock), 0u);
    EXPECT_EQ(mem.get32(kDmaBusy), 0u);
    EXPECT_EQ(mem.get32(kHandleCount), 8u);
    EXPECT_EQ(mem.get32(kWorkArea), kWork);
    EXPECT_EQ(mem.get32(kHandleTable), kWork + kWorkBuffer);
    EXPECT_EQ(mem.get32(kRecordCount), 700u);
    EXPECT_EQ(mem.get32(kRecordCountCopy), 700u);
    EXPECT_EQ(mem.get32(kDataBase), 0x0c000040u);
    EXPECT_EQ(mem.get32(kDataBaseBank), 2u);
    ASSERT_EQ(stubs.calls_to(kRegister).size(), 1u);
    const StubCall reg = stubs.calls_to(kRegister)[0];
    EXPECT_EQ((std::array<u32, 4>{reg.r[0], reg.r[1], reg.r[2], reg.r[3]}), (std::array<u32, 4>{0x900, 0x8c03e69a, 0x50, 0}));
    EXPECT_EQ(stubs.calls.back().target, kRegister) << "installed last";
    EXPECT_EQ(mem.get32(kIrqId), 0x4321u);
    EXPECT_EQ(mem.get32(kStarted), kStartedMark);
}

TEST_F(Startup, Refusals) {
    struct Case {
        const char* what;
        bool started;
        u32 work;
        u32 result;
    };
    const Case cases[] = {
        {"already started", true, 0, 0},
        {"no work area", false, 0, kBadArgument},
        {"misaligned work area", false, kWork + 0x10, kMisaligned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kStarted, c.started ? kStartedMark : 0);
        mem.clear_logs();
        stubs.calls.clear();
        EXPECT_EQ(start_up(3, c.work), c.result);
        EXPECT_TRUE(mem.stores.empty());
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(Startup, AWrongHeaderGivesMinusFive) {
    header[3] = 'x';
    EXPECT_EQ(start_up(), kBadHeader);
    EXPECT_EQ(blocks, (std::vector<u32>{0}));
    EXPECT_EQ(mem.get32(kStarted), 0u);
    EXPECT_TRUE(stubs.calls_to(kRegister).empty());
    // The next start-up runs again from the beginning.
    header[3] = 'T';
    EXPECT_EQ(start_up(), 0u);
}

TEST_F(Startup, BlockReadTimeLimits) {
    struct Case {
        const char* what;
        std::vector<u32> gdst;
        u32 step;
        u32 result;
        std::vector<u32> blocks;
    };
    // 5000 ticks scale to 6400, the limit; one more is past it.
    const Case cases[] = {
        {"header at the limit", {1, 0}, 5000, 0, {0, 3}},
        {"header past the limit", {1}, 5001, kTimeOut, {0}},
        {"data past the limit", {0, 1}, 5001, kTimeOut, {0, 3}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        blocks.clear();
        now = 0;
        step = c.step;
        mem.put32(kStarted, 0);
        mem.queue_reads(kGdst, c.gdst);
        if (!first) mem.read32(kGdst);
        first = false;
        mem.clear_logs();
        EXPECT_EQ(start_up(), c.result);
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(mem.get32(kStarted), c.result == 0 ? kStartedMark : 0u);
        if (c.result == kTimeOut) {
            EXPECT_EQ(reg_writes().back(), (RegWrite{kGden, 4, 0}));
            EXPECT_EQ(mem.get32(kDmaBusy), 0u);
        }
    }
}

TEST_F(Startup, AStartWithNoHandlesKeepsOneRecord) {
    mem.put32(kWork + kWorkBuffer + 64, 0xabcdabcd);
    EXPECT_EQ(start_up(0), 0u);
    EXPECT_EQ(mem.get32(kWork + kWorkBuffer), 0u);
    EXPECT_EQ(mem.get32(kWork + kWorkBuffer + 64), 0xabcdabcdu);
}

TEST_F(Startup, ShutdownAndAgain) {
    EXPECT_EQ(start_up(), 0u);
    mem.clear_logs();
    stubs.calls.clear();
    mem.put32(kDmaBusy, 1);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c03e678));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(reg_writes(), (std::vector<RegWrite>{{kGden, 4, 0}, {kGdapro, 4, 0x88437f00}}));
    EXPECT_EQ(mem.get32(kDmaBusy), 0u);
    ASSERT_EQ(stubs.calls_to(kRemove).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kRemove)[0].r[0], 0x4321u);
    EXPECT_EQ(mem.get32(kStarted), 0u);
    blocks.clear();
    EXPECT_EQ(start_up(), 0u);
    EXPECT_EQ(blocks, (std::vector<u32>{0, 3}));
}

TEST_F(Startup, TheWaitPollsAtItsLoopHead) {
    mem.queue_reads(kGdst, {1, 1, 0});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    EXPECT_EQ(start_up(), 0u);
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c03e4fcu), 2);
}

}  // namespace
}  // namespace orvex::gen::test
