// The asynchronous texture-set load machine: whole entries through the request step over frames
// (in memory, and a file of one sector), and each handler's limits and failures, against
// stubbed file API, texture loader and render framework calls.
#include <gtest/gtest.h>

#include "gen/records/loader.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_14/load_machine.h"
#include "gen/tavun_part_14/load_request.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace L = loader;
constexpr u32 kOpen = 0x8c020168, kSectors = 0x8c020b00, kReadStart = 0x8c0209a0,
              kPoll = 0x8c02084c, kDetail = 0x8c020474, kClose = 0x8c020450,
              kEndTransfer = 0x8c020a20, kPrepare = 0x8c0119c0, kTextureSize = 0x8c012038,
              kResolve = 0x8c012fa2, kRelease = 0x8c012f88, kResetStatus = 0x8c013144,
              kName = 0x8c02449c, kParse = 0x8c024964, kWrite = 0x8c02486e, kCheck = 0x8c024b50;
constexpr u32 kHandlers[10] = {0,          0x8c0f3512, 0x8c0f35cc, 0x8c0f365e, 0x8c0f3758,
                               0x8c0f385c, 0x8c0f38ea, 0x8c0f3988, 0x8c0f3a78, 0x8c0f3b32};
constexpr u32 kSet = 0x8c400000, kEntries = 0x8c400100;
constexpr u32 kLoaderBuffer = 0x8c480000;
constexpr u32 kImage = 0x8c490000;
constexpr u32 kFileRecord = 0x8c4a0000;
constexpr u32 kHeaderPool = 0x8c4b0000, kSourceRecord = 0x8c4c0000;
constexpr u32 kStatus = texture::kLoadStatus;

class LoadMachine : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0f2ea4);
        stubs.allow(0x8c0f34a2);
        for (u32 s = 1; s <= 9; ++s) {
            stubs.allow(kHandlers[s]);
            mem.put32(L::kMachineHandlers + 4 * s, kHandlers[s]);
        }
        mem.put32(L::kMachineContinue, 1);
        mem.put32(L::kMachineStopWord, 0);
        mem.put32(L::kBuffer, kLoaderBuffer);
        mem.put32(L::kBufferSize, 2048);
        mem.put32(kSet + L::kSetEntries, kEntries);
        mem.put32(kSet + L::kSetCount, 1);
        mem.put32(kEntries + 0, kImage);
        mem.put32(texture::kHeaderPoolBase, kHeaderPool);
        mem.put32(kHeaderPool + 24 * 2 + texture::kHeaderRecord, kSourceRecord);
        mem.put32(L::kGlobalIndexCounter, 500);
        for (u32 a : {kOpen, kReadStart, kPoll, kDetail, kClose, kEndTransfer, kPrepare, kRelease,
                      kResetStatus, kName, kWrite, kCheck})
            stubs.stub(a, returns(0));
        stubs.stub(kOpen, returns(kFileRecord));
        stubs.stub(kCheck, returns(1));
        stubs.stub(kTextureSize, returns(0x800));
        StubResult sectors = returns(1);
        sectors.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], 1); };
        stubs.stub(kSectors, sectors);
        StubResult resolve = returns(0);
        resolve.action = [](sh4::Ctx& c, Memory& m) { m.write32(m.read32(c.r[15] + 4), 2); };
        stubs.stub(kResolve, resolve);
        // A PVR container: g stays -1 (no GBIX), the texel data 0x20 bytes in.
        StubResult parse;
        parse.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], u32(-1));
            c.r[0] = c.r[6] + 0x20;
        };
        stubs.stub(kParse, parse);
    }
    u32 request_step() {
        ctx.r[4] = kSet;
        EXPECT_TRUE(run(fn_8c0f3448));
        return ctx.r[0];
    }
    u32 handler(u32 state) {
        EXPECT_TRUE(run(handler_at(state)));
        return ctx.r[0];
    }
    static sh4::GuestFn handler_at(u32 state) {
        const sh4::GuestFn fns[10] = {nullptr,     fn_8c0f3512, fn_8c0f35cc, fn_8c0f365e, fn_8c0f3758,
                                      fn_8c0f385c, fn_8c0f38ea, fn_8c0f3988, fn_8c0f3a78, fn_8c0f3b32};
        return fns[state];
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void start_entry(u32 control, u32 global_index) {
        mem.put32(L::kMachineState, 0);
        mem.put32(L::kMachineStep, 0);
        mem.put32(kEntries + 4, control);
        StubResult prepare = returns(0);
        prepare.action = [global_index](sh4::Ctx& c, Memory& m) { m.write32(c.r[6], global_index); };
        stubs.stub(kPrepare, prepare);
        stubs.calls.clear();
    }
};

TEST_F(LoadMachine, InMemoryEntryLoadsInOneCall) {
    start_entry(L::kEntryInMemory, 77);
    EXPECT_EQ(request_step(), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kResetStatus, kPrepare, kParse, kTextureSize, kResolve, kWrite, kCheck}));
    const StubCall write = stubs.calls_to(kWrite)[0];
    EXPECT_EQ(write.r[0], kSourceRecord + 4);
    EXPECT_EQ(write.r[1], kImage + 0x20);
    EXPECT_EQ(write.r[2], 0u);
    EXPECT_EQ(write.r[3], 0x800u);
    EXPECT_EQ(mem.get32(L::kMachineGlobalIndex), 77u);
    EXPECT_EQ(mem.get32(L::kMachineState), 0u);
    EXPECT_EQ(mem.get32(L::kMachineStep), 0u);
}

TEST_F(LoadMachine, OneSectorFileOverTwoCalls) {
    start_entry(0, u32(-1));
    stubs.script(kPoll, {returns(2), returns(1)});
    stubs.stub(kReadStart, returns(1));
    EXPECT_EQ(request_step(), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kResetStatus, kPrepare, kName, kOpen, kSectors, kReadStart, kPoll}));
    EXPECT_EQ(stubs.calls_to(kName)[0].r[2], L::kMachineExtension);
    EXPECT_EQ(stubs.calls_to(kReadStart)[0].r[1], 1u);
    EXPECT_EQ(stubs.calls_to(kReadStart)[0].r[2], kLoaderBuffer);
    EXPECT_EQ(mem.get32(L::kMachineState), 4u);
    stubs.calls.clear();
    EXPECT_EQ(request_step(), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kPoll, kParse, kResolve, kWrite, kCheck, kClose}));
    const StubCall write = stubs.calls_to(kWrite)[0];
    EXPECT_EQ(write.r[1], kLoaderBuffer + 0x20);
    EXPECT_EQ(write.r[3], 2048u - 0x20);
    EXPECT_EQ(mem.get32(L::kMachineUploadOffset), 2048u - 0x20);
    // No global index from the preparation or a GBIX chunk: the counter's value, counted down.
    EXPECT_EQ(mem.get32(L::kMachineGlobalIndex), 500u);
    EXPECT_EQ(mem.get32(L::kGlobalIndexCounter), 499u);
}

TEST_F(LoadMachine, PreparationOutcomes) {
    struct Case {
        const char* what;
        u32 prepared, control;
        u32 result, state, loop, in_memory, code;
    };
    const Case cases[] = {
        {"linked to the previous entry", 1, 0, 1, 0, 0, 9, 0},
        {"no free header", u32(-1), 0, u32(-1), 0, 0, 9, 7},
        {"file source", 0, 0, 0, 2, 1, 0, 0},
        {"in-memory source", 0, L::kEntryInMemory, 0, 6, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(L::kMachineInMemory, 9);
        mem.put32(L::kMachineEntry, kEntries);
        mem.put32(L::kMachineIndex, 4);
        mem.put32(kStatus + 8, 0);
        mem.put32(kEntries + 4, c.control);
        stubs.stub(kPrepare, returns(c.prepared));
        EXPECT_EQ(handler(1), c.result);
        EXPECT_EQ(mem.get32(L::kMachineState), c.state);
        EXPECT_EQ(mem.get32(L::kMachineLoopFlag), c.loop);
        EXPECT_EQ(mem.get32(L::kMachineInMemory), c.in_memory);
        EXPECT_EQ(mem.get32(kStatus + 8), c.code);
    }
}

TEST_F(LoadMachine, PollAndWriteLimitsCountCalls) {
    struct Case {
        const char* what;
        u32 state, count_before;
        u32 result, state_after, code;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"1000th unfinished poll waits", 4, 999, 0, 4, 0, {kPoll}},
        {"1001st unfinished poll fails", 4, 1000, u32(-1), 0, 5, {kPoll, kPoll, kDetail, kClose}},
        {"10th unfinished check waits", 9, 9, 0, 9, 0, {kCheck}},
        {"11th unfinished check unlinks", 9, 10, u32(-1), 0, 1, {kCheck, kRelease, kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kPoll, returns(2));
        stubs.stub(kCheck, returns(u32(-1)));
        mem.put32(L::kMachineState, c.state);
        mem.put32(L::kMachinePollCount, c.count_before);
        mem.put32(L::kMachineWaitCount, c.count_before);
        mem.put32(L::kMachineInMemory, 0);
        mem.put32(L::kMachineEntry, kEntries);
        mem.put32(L::kMachineHeader, 2);
        mem.put32(kEntries + 4, 0x00200000 | 0x40);
        mem.put32(kEntries + 8, kHeaderPool + 48);
        mem.put32(kStatus + 8, 0);
        EXPECT_EQ(handler(c.state), c.result);
        EXPECT_EQ(mem.get32(L::kMachineState), c.state_after);
        EXPECT_EQ(mem.get32(kStatus + 8), c.code);
        EXPECT_EQ(targets(), c.calls);
        if (c.code == 5) EXPECT_EQ(mem.get32(kStatus + 12), 2u);
        if (c.code == 1) {
            EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], 2u);
            EXPECT_EQ(mem.get32(kEntries + 4), 0x40u);
            EXPECT_EQ(mem.get32(kEntries + 8), 0u);
        }
    }
}

TEST_F(LoadMachine, ResolveAndParseOutcomes) {
    struct Case {
        const char* what;
        u32 state, answer, in_memory;
        u32 result, state_after, code;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"already resident, file closed", 7, 1, 0, 1, 0, 0, {kResolve, kClose}},
        {"already resident in memory", 7, 1, 1, 1, 0, 0, {kResolve}},
        {"new header", 7, 0, 0, 0, 8, 0, {kResolve}},
        {"resolve failed, file closed", 7, u32(-1), 0, u32(-1), 0, 4, {kResolve, kClose}},
        {"no PVR chunk", 5, 0, 0, u32(-1), 0, 4, {kParse, kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kResolve, returns(c.answer));
        stubs.stub(kParse, returns(c.answer));
        mem.put32(L::kMachineState, c.state);
        mem.put32(L::kMachineInMemory, c.in_memory);
        mem.put32(kStatus + 8, 0);
        EXPECT_EQ(handler(c.state), c.result);
        EXPECT_EQ(mem.get32(L::kMachineState), c.state_after);
        EXPECT_EQ(mem.get32(kStatus + 8), c.code);
        EXPECT_EQ(targets(), c.calls);
    }
}

TEST_F(LoadMachine, InMemoryTextureInfoWhenNothingParses) {
    mem.put32(L::kMachineEntry, kEntries);
    mem.put32(L::kMachineGlobalIndex, 12);
    mem.record(kImage).word(0, 0x8c4d0000).word(4, 0x00000601).word(16, 0x10040).word(20, 0x20080);
    stubs.stub(kParse, returns(0));
    EXPECT_EQ(handler(6), 0u);
    EXPECT_EQ(stubs.calls_to(kParse).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kParse)[1].r[2], 0x8c4d0000u);  // the word the source points to
    EXPECT_EQ(mem.get32(L::kMachinePvrt), 0x601u);
    EXPECT_EQ(mem.get16(L::kMachinePvrt + 4), 0x40);
    EXPECT_EQ(mem.get16(L::kMachinePvrt + 6), 0x80);
    EXPECT_EQ(mem.get32(L::kMachineChunkData), 0x8c4d0000u);
    EXPECT_EQ(mem.get32(L::kMachineChunkBytes), 0x800u);
    EXPECT_EQ(mem.get32(L::kMachineState), 7u);
    EXPECT_EQ(mem.get32(L::kMachineGlobalIndex), 12u);
}

TEST_F(LoadMachine, ResetEndsOnlyAFileWriteInStateNine) {
    struct Case {
        const char* what;
        u32 state, in_memory, end_result;
        u32 result;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"state 4 leaves the file", 4, 0, 0, 1, {kResetStatus}},
        {"state 9 in memory", 9, 1, 0, 1, {kResetStatus}},
        {"state 9 file", 9, 0, 0, 1, {kResetStatus, kEndTransfer, kClose}},
        {"state 9 file, transfer not ended", 9, 0, u32(-21), u32(-1), {kResetStatus, kEndTransfer, kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kEndTransfer, returns(c.end_result));
        mem.put32(L::kMachineState, c.state);
        mem.put32(L::kMachineStep, 3);
        mem.put32(L::kMachineInMemory, c.in_memory);
        mem.put32(kStatus + 16, 0);
        ASSERT_TRUE(run(fn_8c0f3bf4));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get32(L::kMachineState), 0u);
        EXPECT_EQ(mem.get32(L::kMachineStep), 0u);
        EXPECT_EQ(mem.get32(kStatus + 16), c.end_result);
    }
}

}  // namespace
}  // namespace orvex::gen::test
