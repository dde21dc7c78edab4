// Thread switches inside the board code: every routine with calls or loops is run once straight
// and then with the native stack unwound at every other poll (as a guest thread switch does),
// the guest resumed at the poll's pc and then at each caller's return address. Both runs must
// leave the same guest memory, registers and calls.
#include <gtest/gtest.h>

#include <functional>

#include "gen/tavun_part_14/board_irq.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/backup_retry.h"
#include "gen/tavun_part_15/board_flash_program.h"
#include "runtime/guest_calls.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace st = io::state;
namespace se = io::settings;
namespace ci = io::coin_input;

struct Outcome {
    std::vector<u8> ram;
    std::vector<u32> regs;
    std::vector<std::vector<u32>> calls;
};

class ThreadSwitches : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        for (u64 n = 1; n <= 20000; ++n)
            hooks.on_poll_number(n, [this, n](sh4::Ctx& c, Memory& m) {
                if (switching_ && n % 2 == parity_) sh4::nonlocal_return(c, m, c.pc);
            });
        hooks.poll_budget = 20000;
        base_ram_ = mem.snapshot();
    }
    // The state every run starts from: the board tables of a small game.
    void prepare() {
        mem.put_bytes(FixtureMemory::kRamBase, base_ram_);
        mem.put_bytes(io::kCoinInputMasks, {1, 2, 4, 8});
        mem.put_bytes(io::kMeterOutMasks, {1, 2, 0x10, 0x20});
        mem.put_bytes(io::kMeterLatchMasks, {0x40, 0x80, 1, 2});
        mem.put_words(io::kPortNumbers, {0, 6, 12, 18});
        mem.put_words(io::kMappedPortMasks, {1, 2, 4, 8});
        for (u32 i = 0; i < 10; ++i) mem.put32(io::kPortBitMap + 4 * i, (1u << (i + 4)) | (1u << (16 + i)));
        for (u32 i = 0; i < 10; ++i) mem.put32(io::kCombinedBitMap + 4 * i, (1u << (i + 4)) | (1u << (16 + i)));
        for (u32 v = 0; v < 8; ++v) coin_row(v, u8(1 + v % 3), u8(1 + v % 2), u8(2 + v % 3));
        mem.put_bytes(st::kBase, {0, 0, 1, 0, 0, 0, 1, 2, 3});
        for (u32 s = 0; s < 4; ++s) {
            mem.put8(slot(s) + st::kSetting, u8(s));
            mem.put16(slot(s) + st::kCoins, u16(5 + s));
            mem.put16(slot(s) + st::kCredits, u16(s));
            mem.put8(slot(s) + st::kHasCredit, s ? 1 : 0);
        }
        mem.put_bytes(se::kBase, {0, 1, 0, 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 2, 7, 0, 0});
        for (u32 i = 0; i < 18; ++i) mem.put32(io::bookkeeping::kBase + 4 * i, 1999999990 + i);
        mem.put_words(io::time_record::kBase, {0xfffffff0, 2, 77});
        for (u32 n : {0u, 6u, 12u, 18u}) periph_words(n, 0x2030 + n, 0x10, 0x2000);
        mem.put32(io::io_state::kBase + io::io_state::kSysHeld, 0x2000);
        mem.put32(io::io_state::kBase + io::io_state::kSysReleased, 0x4000);
        mem.put32(ci::kStepEnable, 1);
        mem.put32(0x8c039ccc, 1);  // the kernel's interrupt depth
        mem.put_words(io::flash_log::kSectorTable, {0xa0000000, 0xa0010000, 0xa0018000, 0xa001a000, 0xa001c000});
        io_regs = BoardRegisters{};
        io_regs.coins = 0x0e;
        flash = BoardFlash{};
        flash.busy_reads = 2;
        stubs.calls.clear();
        fill_registers();
        ctx.r[15] = kStackTop;
        ctx.pr = kCallerPr;
        ctx.cycles = 0;
    }
    Outcome run_once(sh4::GuestFn fn, const std::function<void()>& args, bool switching, u64 parity) {
        prepare();
        args();
        switching_ = switching;
        parity_ = parity;
        hooks.polls.clear();
        ctx.deadline = switching ? 0 : sh4::kNoDeadline;
        hooks.poll_every_check = switching;
        try {
            sh4::run_guest(ctx, mem, fn);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        switching_ = false;
        Outcome out{mem.snapshot(), {}, {}};
        for (int i = 0; i < 16; ++i) out.regs.push_back(ctx.r[i]);
        out.regs.push_back(ctx.pr);
        for (const StubCall& c : stubs.calls) out.calls.push_back({c.target, c.r[0], c.r[1], c.r[2], c.r[3]});
        return out;
    }
    void expect_same(sh4::GuestFn fn, const std::function<void()>& args = [] {}) {
        const Outcome straight = run_once(fn, args, false, 0);
        for (u64 parity : {1u, 0u}) {
            SCOPED_TRACE(parity);
            const Outcome switched = run_once(fn, args, true, parity);
            EXPECT_GE(hooks.polls.size(), 1u);
            EXPECT_EQ(switched.regs, straight.regs);
            EXPECT_EQ(switched.calls, straight.calls);
            size_t differing = 0;
            for (size_t i = 0; i < straight.ram.size(); ++i) differing += straight.ram[i] != switched.ram[i];
            EXPECT_EQ(differing, 0u);
        }
    }
    bool switching_ = false;
    u64 parity_ = 1;
    std::vector<u8> base_ram_;
};

TEST_F(ThreadSwitches, PortsAndFrameService) {
    for (u32 t : {0x8c020ef4u, 0x8c0227c4u, 0x8c0fd484u, 0x8c038c14u, 0x8c021434u, 0x8c0228aeu, 0x8c0fd700u,
                  0x8c0fdcd2u, 0x8c0fdbdcu, 0x8c038f78u})
        stubs.stub(t);
    stubs.stub(0x8c022874, returns(0x8c200000));
    stubs.stub(0x8c022840, returns(0x8c200100));
    expect_same(fn_8c0f52c0, [this] {
        mem.put_bytes(0x8c126ca8, {1, 4, 2, 3});
        ctx.r[4] = 0x8c126ca8;
        ctx.r[5] = 0x31;
    });
    expect_same(fn_8c0f5c8c, [this] {
        io_regs.kind_latch = 0x60;
        mem.put_bytes(ci::kDevicePortCount, {1, 1, 4});
        mem.put32(0x8c200100, 7);
    });
    expect_same(fn_8c0f54f8);
    expect_same(fn_8c0f5580);
}

TEST_F(ThreadSwitches, CoinStepsAndInterruptTicks) {
    for (u32 t : {0x8c1013dcu, 0x8c1024d4u, 0x8c100de4u, 0x8c10072cu, 0x8c101152u}) stubs.stub(t);
    stubs.allow(0x8c022a66);
    expect_same(fn_8c0f4c38, [this] { mem.put_bytes(ci::kPrev, {0, 3, 0, 3, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 3, 0}); });
    expect_same(fn_8c0f5d20, [this] {
        mem.put8(se::kBase + se::kSlotLayout, 2);
        mem.put_bytes(ci::kPrev, {0, 0x0f, 0, 0});
        mem.put8(ci::kMeterOn + 2, 3);
        mem.put32(io::kGameActive, 1);
    });
    expect_same(fn_8c0f50fc, [this] {
        mem.put32(io::port_record::kBase + 24 + io::port_record::kReleased, 0x8000);
        mem.put8(ci::kSlotServiceArmed + 1, 1);
    });
    expect_same(fn_8c0f4fdc, [this] { mem.put8(io::kSvcSecondArmed, 1); });
}

TEST_F(ThreadSwitches, CreditsAndSettings) {
    for (u32 t : {0x8c1013dcu, 0x8c101152u, 0x8c102698u, 0x8c102e8cu, 0x8c103212u}) stubs.stub(t);
    expect_same(fn_8c0f6aa4);
    for (u32 mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        const auto in_mode = [this, mode] { mem.put8(st::kBase + st::kSharedSlots, u8(mode)); };
        expect_same(fn_8c0f70c0, [&] { in_mode(); ctx.r[4] = 1; ctx.r[5] = 1; });
        expect_same(fn_8c0f74b4, [&] { in_mode(); ctx.r[4] = 2; });
        expect_same(fn_8c0f79b4, [&] { in_mode(); mem.put8(st::kBase + st::kPoolHasCredit, 1); ctx.r[4] = 3; });
        expect_same(fn_8c0f78d4, [&] { in_mode(); ctx.r[4] = 3; ctx.r[5] = 2; ctx.r[6] = 1; });
        expect_same(fn_8c0f6d14, [&] { in_mode(); ctx.r[4] = 1; ctx.r[5] = 0x8c200000; });
        expect_same(fn_8c0f5ebc, [&] { in_mode(); mem.put8(se::kBase + se::kSlotLayout, 2); });
        expect_same(fn_8c0f7da8, [&] { in_mode(); ctx.r[4] = 1; ctx.r[5] = 4; });
        expect_same(fn_8c0f7c2c, [&] { in_mode(); ctx.r[4] = 2; });
        expect_same(fn_8c0f7e94, [&] { in_mode(); ctx.r[4] = 1; });
    }
    expect_same(fn_8c0f6f24, [this] { ctx.r[4] = 0x8c200000; });
    expect_same(fn_8c0f6e88, [this] { ctx.r[4] = 0x8c200000; });
    expect_same(fn_8c0f80e4, [this] { mem.put8(st::kBase + st::kCoinEvent, 2); });
}

TEST_F(ThreadSwitches, BookkeepingAndTime) {
    stubs.stub(0x8c1006fe);
    stubs.stub(0x8c1013dc);
    expect_same(fn_8c0f816e);
    expect_same(fn_8c0f811e);
    expect_same(fn_8c0f8258, [this] { ctx.r[4] = 3; });
    expect_same(fn_8c0f84b4, [this] { ctx.r[4] = 0x8c200000; });
    expect_same(fn_8c0f8600, [this] { ctx.r[4] = 0x8c200000; });
    expect_same(fn_8c0f6534, [this] { ctx.r[4] = 0x8c200000; });
    expect_same(fn_8c0f68f0, [this] { ctx.r[4] = 0x8c200000; });
}

TEST_F(ThreadSwitches, InterruptStartUpShutdownAndHooks) {
    for (u32 t : {0x8c1024c6u, 0x8c1006f4u, 0x8c0229cau, 0x8c0fd058u, 0x8c0fd31eu, 0x8c102698u, 0x8c102e8cu,
                  0x8c103212u, 0x8c102a24u, 0x8c102c30u, 0x8c100d42u, 0x8c1024bcu, 0x8c1006e2u, 0x8c038c14u,
                  0x8c022a20u, 0x8c0fd07au, 0x8c300000u, 0x8c0115b6u})
        stubs.stub(t);
    std::vector<StubResult> lines;
    for (u32 l : {10u, 20u, 30u}) {
        StubResult r;
        r.action = [l](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], l); };
        lines.push_back(r);
    }
    expect_same(fn_8c0f6084);
    expect_same(fn_8c0f6160);
    expect_same(fn_8c0f695c, [&, this] {
        stubs.script(0x8c026880, lines);
        mem.put32(io::kRasterWaitHook, 0x8c300000);
        mem.put16(io::kRasterWaitLine, 30);
    });
}

TEST_F(ThreadSwitches, FlashAndSaveRetry) {
    expect_same(fn_8c0fbc5e, [this] { ctx.r[4] = 4; });
    expect_same(fn_8c0fbd72, [this] {
        ctx.r[4] = 0xa0010010;
        ctx.r[5] = 0x12;
    });
    stubs.stub(0x8c039ea2, returns(0));
    expect_same(fn_8c0fbf38, [this] {
        mem.put_words(0x8c200000, {0xa0010000, 0xa001c000, 0x8c210000, 1});
        mem.put32(0x8c210000 + 16, 801);
        ctx.r[4] = 0x8c200000;
    });
    for (u32 t : {0x8c1028c0u, 0x8c10253cu, 0x8c102fe4u, 0x8c1012dcu, 0x8c100de4u, 0x8c03f04cu}) stubs.stub(t);
    stubs.script(0x8c03f000, {returns(0), returns(1)});
    expect_same(fn_8c0fc0e8, [this] {
        stubs.script(0x8c03f000, {returns(0), returns(1)});
        for (u32 a : {io::kTimeSaveStatus, io::kBookkeepingSaveStatus, io::kCoinSaveStatus,
                      io::kRecordCheckStatus, io::kRecordWriteStatus})
            mem.put32(a, 0xffffffff);
    });
}

}  // namespace
}  // namespace orvex::gen::test
