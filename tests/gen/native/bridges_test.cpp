// The register records and bridges: what each operation hands to the context and takes back,
// the memory paths with their pcs, and exceptions passing through.

#include <stdexcept>

#include "port/native/bridges.h"
#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using tavun::BridgeContext;
using tavun::ExtraBridge;
using tavun::ExtraFpuBridge;
using tavun::TranscribedBridge;

constexpr u32 kCallee = 0x8c0a0000;
constexpr u32 kData = 0x8c100000;

class BridgesTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        plain_only("the bridges run outside translated code and have no resume points");
        fill_registers();
    }
    UniSec4Regs marked_record() {
        UniSec4Regs regs = tavun::record_from(ctx, 0);
        for (int i = 0; i < 15; ++i) regs.r[i] = 0x1000 + u32(i);
        regs.pr = 0x8c0bbbb0;
        regs.cycles = 7;
        return regs;
    }
};

TEST_F(BridgesTest, TranscribedPollBelowTheDeadlineChangesOnlyCyclesAndPc) {
    TranscribedBridge bridge{&ctx, &mem};
    UniSec4Regs regs = marked_record();
    ctx.deadline = 1000;
    const sh4::Ctx before = ctx;
    TranscribedBridge::poll(&bridge, 0x8c0a1234, &regs);
    EXPECT_EQ(ctx.pc, 0x8c0a1234u);
    EXPECT_EQ(ctx.cycles, before.cycles + 7);
    EXPECT_EQ(regs.cycles, 0u);
    expect_kept(before, {});
    EXPECT_TRUE(hooks.polls.empty());
}

TEST_F(BridgesTest, TranscribedPollWhenDueHandsOverAndKeepsTheRecordsPr) {
    TranscribedBridge bridge{&ctx, &mem};
    UniSec4Regs regs = marked_record();
    ctx.deadline = 0;
    hooks.on_poll_number(1, [](sh4::Ctx& c, Memory&) {
        c.r[3] = 0xabcd;
        c.pr = 0x8c0eeee0;
    });
    TranscribedBridge::poll(&bridge, 0x8c0a1234, &regs);
    ASSERT_EQ(hooks.poll_pcs(), std::vector<u32>{0x8c0a1234});
    EXPECT_EQ(hooks.polls[0].cycles, 7u);
    EXPECT_EQ(regs.r[3], 0xabcdu);
    EXPECT_EQ(regs.r[4], 0x1004u);
    EXPECT_EQ(regs.pr, 0x8c0bbbb0u);
}

TEST_F(BridgesTest, RegisterBodyPollBelowTheDeadlineLeavesRecordAndContextAgreeing) {
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, marked_record()};
    const UniSec4Regs before = bc.regs;
    ctx.deadline = 1000;
    const u32 pc_before = ctx.pc;
    tavun::register_body_poll(&bc, 0x8c0a1234, &bc.regs);
    EXPECT_EQ(ctx.pc, pc_before);
    EXPECT_EQ(ctx.cycles, 7u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    EXPECT_EQ(ctx.pr, before.pr);
    EXPECT_EQ(bc.regs.cycles, 0u);
    EXPECT_EQ(bc.regs.pr, before.pr);
    EXPECT_EQ(bc.regs.r[7], before.r[7]);
}

TEST_F(BridgesTest, InvokeManyStacksOnlyAFifthWord) {
    struct Case {
        const char* name;
        u32 count;
        std::size_t stores;
    };
    const Case cases[] = {{"four words", 4, 0}, {"five words", 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        stubs.calls.clear();
        stubs.stub(kCallee, returns(0x77));
        TranscribedBridge bridge{&ctx, &mem};
        const u32 args[5] = {1, 2, 3, 4, 5};
        EXPECT_EQ(TranscribedBridge::invoke_many(&bridge, kCallee, c.count, args), 0x77u);
        ASSERT_EQ(mem.stores.size(), c.stores);
        if (c.stores) EXPECT_EQ(mem.stores[0], (StoreRecord{kStackTop, 4, 5, 0}));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(std::vector<u32>(stubs.calls[0].r, stubs.calls[0].r + 4), (std::vector<u32>{1, 2, 3, 4}));
    }
}

TEST_F(BridgesTest, InvokeRegsKeepsThePrTheTranscriptionSet) {
    StubResult result = returns(0x55);
    result.action = [](sh4::Ctx& c, Memory&) {
        c.pr = 0x8c0dddd0;
        c.r[9] = 0x99;
    };
    stubs.stub(kCallee, result);
    TranscribedBridge bridge{&ctx, &mem};
    UniSec4Regs regs = marked_record();
    EXPECT_EQ(TranscribedBridge::invoke_regs(&bridge, kCallee, &regs), 0x55u);
    EXPECT_EQ(regs.pr, 0x8c0bbbb0u);
    EXPECT_EQ(regs.r[9], 0x99u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0bbbb0u);
    EXPECT_EQ(ctx.cycles, 7u);
}

TEST_F(BridgesTest, MemoryWritesTakeTheTwinsPaths) {
    struct Case {
        const char* name;
        u32 bits;
        bool fast_write;
        bool logged;
    };
    const Case cases[] = {
        {"32 bits, fast-write base null: store pc", 32, false, true},
        {"32 bits, fast-write base set: straight into RAM", 32, true, false},
        {"16 bits, fast-write base set: store pc", 16, true, true},
        {"8 bits, fast-write base set: store pc", 8, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        mem.write_base = c.fast_write ? mem.read_base : nullptr;
        BridgeContext<UniSec4Regs> bc{&ctx, &mem, marked_record()};
        ExtraBridge::write(&bc, 0x8c0a2222, kData, 0x81, c.bits);
        EXPECT_EQ(mem.get8(kData), 0x81);
        if (c.logged) {
            ASSERT_EQ(mem.stores.size(), 1u);
            EXPECT_EQ(mem.stores[0], (StoreRecord{kData, c.bits / 8, 0x81, 0x8c0a2222}));
        } else {
            EXPECT_TRUE(mem.stores.empty());
        }
        EXPECT_EQ(mem.store_pc, 0u);
        EXPECT_EQ(ctx.r[4], 0x1004u) << "the record was handed over";
    }
}

TEST_F(BridgesTest, ReadsAnswerZeroExtendedValues) {
    mem.put16(kData, 0x8000);
    mem.put8(kData + 2, 0xf0);
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, marked_record()};
    EXPECT_EQ(ExtraBridge::read(&bc, 0x8c0a0010, kData, 16), 0x8000u);
    EXPECT_EQ(ExtraBridge::read(&bc, 0x8c0a0010, kData + 2, 8), 0xf0u);
    mem.read_base = nullptr;
    EXPECT_EQ(ExtraBridge::read_fast(&bc, kData, 16), 0x8000u);
    EXPECT_EQ(mem.load_pc, 0u);
}

TEST_F(BridgesTest, FpuPlainWritesCarryNoPcAndHandTheFpuWordsOver) {
    BridgeContext<UniExtraFpuRegs> bc{&ctx, &mem, tavun::fpu_record_from(ctx, 0)};
    bc.regs.fr[3] = 0x3f800000;
    bc.regs.fpscr = 0x00100000;
    ExtraFpuBridge::write_plain(&bc, kData, 0x12345678);
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{kData, 4, 0x12345678, 0}));
    EXPECT_EQ(ctx.fr[3], 1.0f);
    EXPECT_EQ(ctx.fpscr, 0x00100000u);
    EXPECT_EQ(ExtraFpuBridge::read_plain(&bc, kData, 32), 0x12345678u);
}

TEST_F(BridgesTest, GuestCallSetsTheCallSiteAndReturnsWithThePr) {
    stubs.stub(kCallee, returns(0x42));
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, marked_record()};
    bc.regs.pc = 0x8c0a0100;
    bc.regs.pr = 0x8c0a0104;
    EXPECT_EQ(tavun::register_body_call(&bc, kCallee, &bc.regs), 0x42u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pc, 0x8c0a0100u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0a0104u);
    EXPECT_EQ(bc.regs.pc, 0x8c0a0104u);
    EXPECT_EQ(bc.regs.cycles, 0u);
    EXPECT_EQ(ctx.cycles, 7u);
}

TEST_F(BridgesTest, NonLocalReturnPassesABridgeAndLeavesTheContextAtTheCallSite) {
    StubResult result;
    result.action = [](sh4::Ctx& c, Memory& m) { sh4::nonlocal_return(c, m, 0x8c0c0c00); };
    stubs.stub(kCallee, result);
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, marked_record()};
    bc.regs.pc = 0x8c0a0100;
    bc.regs.pr = 0x8c0a0104;
    EXPECT_THROW(tavun::register_body_call(&bc, kCallee, &bc.regs), sh4::NonLocalReturn);
    EXPECT_EQ(stubs.calls[0].pc, 0x8c0a0100u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(ctx.r[i], 0x1000u + u32(i)) << "r" << i;
    EXPECT_EQ(ctx.pr, 0x8c0a0104u);
    EXPECT_EQ(ctx.cycles, 7u);
    EXPECT_EQ(bc.regs.pc, 0x8c0a0100u) << "the record is not taken back";
}

TEST_F(BridgesTest, StatusRegisterWritesSwapBanksAndClearTheDeadline) {
    struct Case {
        const char* name;
        u32 before, after;
        bool swaps, polls;
    };
    const Case cases[] = {
        {"mask raised", 0x40000000, 0x400000f0, false, true},
        {"block bit set", 0x40000000, 0x50000000, false, true},
        {"bank bit flips", 0x40000000, 0x60000000, true, false},
        {"only T changes", 0x40000000, 0x40000001, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.sr = c.before;
        ctx.deadline = 5000;
        ctx.r[0] = 1;
        ctx.r_bank[0] = 2;
        tavun::write_sr(ctx, c.after);
        EXPECT_EQ(ctx.architectural_sr(), c.after & 0x700083f3);
        EXPECT_EQ(ctx.t, c.after & 1);
        EXPECT_EQ(ctx.r[0], c.swaps ? 2u : 1u);
        EXPECT_EQ(ctx.deadline, c.polls ? 0u : 5000u);
    }
}

TEST_F(BridgesTest, LeavingElsewhereThanTheCallerIsANonLocalReturn) {
    ctx.pr = kCallerPr;
    EXPECT_NO_THROW(tavun::leave(ctx, mem, kCallerPr));
    ctx.pr = 0x8c0c0c00;
    EXPECT_THROW(tavun::leave(ctx, mem, kCallerPr), sh4::NonLocalReturn);
    EXPECT_EQ(ctx.pc, 0x8c0c0c00u);
}

TEST(TaskDeleteHook, IsAnInternalErrorNamingTheAddress) {
    try {
        uni_extern_8c079a54();
        FAIL() << "it returned";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("0x8c079a54"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvex::gen::test
