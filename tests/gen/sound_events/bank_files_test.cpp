// Sound bank file loaders over a stubbed file API and sound library: pieces of whole sectors,
// the transfer-state poll, every way out closing the file, and the wrappers' work buffer.
#include <gtest/gtest.h>

#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/bank_files.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kOpen = 0x8c020168, kSize = 0x8c0204fe, kRead = 0x8c02071a, kClose = 0x8c020450,
              kData = 0x8c01bb58, kMultibank = 0x8c01c558, kState = 0x8c01bae0, kBank = 0x8c01c110,
              kAllocate = 0x8c02193a, kFree = 0x8c021a08, kPieceLimit = 0x8c01c4dc;
constexpr u32 kName = 0x8c300000, kBuffer = 0x8c310000, kFileRecord = 0x8c320000;
constexpr u32 kMultibankHandle = 0x8c330000, kBankHandle = 0x8c330040;
constexpr u32 kSosb = 0x42534f53;

// Stores `value` at the address in r5 and returns `r0`.
StubResult store_at_r5(u32 value, u32 r0) {
    StubResult s = returns(r0);
    s.action = [value](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], value); };
    return s;
}

class BankFiles : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c09ed78u, 0x8c09eda4u, 0x8c09ef20u, 0x8c09f448u, 0x8c09f4a8u}) stubs.allow(a);
        mem.put32(S::kMultibankLoad + S::kLoadFile, 0);
        mem.put32(S::kMultibankLoad + S::kLoadHandle, kMultibankHandle);
        mem.put32(S::kBankLoad + S::kLoadFile, 0);
        mem.put32(S::kBankLoad + S::kLoadHandle, kBankHandle);
        stubs.stub(kOpen, returns(kFileRecord));
        file_bytes(0x8001);
        for (u32 a : {kRead, kClose, kData, kMultibank, kBank, kPieceLimit, kFree}) stubs.stub(a, returns(0));
        stubs.stub(kState, store_at_r5(1, 0));
        stubs.stub(kAllocate, returns(kBuffer));
    }
    void file_bytes(u32 size) { stubs.stub(kSize, store_at_r5(size, 1)); }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    u32 multibank(u32 buffer_bytes = 0x8000) {
        ctx.r[4] = kName;
        ctx.r[5] = kBuffer;
        ctx.r[6] = buffer_bytes;
        EXPECT_TRUE(run(fn_8c09eda4));
        return ctx.r[0];
    }
    u32 single_bank(u32 buffer_bytes = 0x8000) {
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], buffer_bytes);
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = kSosb;
        ctx.r[6] = 1;
        ctx.r[7] = kBuffer;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c09ef20));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        ctx.r[15] += 4;
        return ctx.r[0];
    }
};

TEST_F(BankFiles, MultibankLoaderHandsOverWholePieces) {
    struct Case {
        const char* what;
        u32 size, buffer_bytes;
        std::vector<u32> calls;
        u32 pieces;
    };
    const Case cases[] = {
        {"empty file", 0, 0x8000, {kOpen, kSize, kData, kClose}, 0},
        {"one byte past a piece", 0x8001, 0x8000,
         {kOpen, kSize, kData, kRead, kMultibank, kState, kRead, kMultibank, kState, kClose}, 16},
        {"buffer size rounded up to a sector", 0x1000, 0x801,
         {kOpen, kSize, kData, kRead, kMultibank, kState, kClose}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        file_bytes(c.size);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(multibank(c.buffer_bytes), c.size);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get32(S::kMultibankLoad + S::kLoadFile), 0u);
        EXPECT_EQ(mem.get32(S::kMultibankLoad + S::kLoadBuffer), kBuffer);
        const auto data = stubs.calls_to(kData);
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ((std::vector<u32>(data[0].r, data[0].r + 4)),
                  (std::vector<u32>{kMultibankHandle, kBuffer, mem.get32(S::kMultibankLoad + S::kLoadPieceBytes), 0xffffffff}));
        EXPECT_EQ(data[0].stack[0], 0u);
        for (const StubCall& read : stubs.calls_to(kRead)) {
            EXPECT_EQ(read.r[0], kFileRecord);
            EXPECT_EQ(read.r[1], c.pieces);
            EXPECT_EQ(read.r[2], kBuffer);
        }
        for (const StubCall& piece : stubs.calls_to(kMultibank)) EXPECT_EQ(piece.r[0], kMultibankHandle);
        EXPECT_EQ(stubs.calls_to(kClose)[0].r[0], kFileRecord);
    }
}

TEST_F(BankFiles, MultibankLoaderWaitsForEachTransfer) {
    stubs.script(kState, {store_at_r5(2, 0), store_at_r5(2, 0), store_at_r5(1, 0), store_at_r5(0, 0),
                          store_at_r5(1, 0)});
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    EXPECT_EQ(multibank(), 0x8001u);
    EXPECT_EQ(stubs.calls_to(kState).size(), 5u);
    u32 state_heads = 0, piece_heads = 0;
    for (u32 pc : hooks.poll_pcs()) {
        state_heads += pc == 0x8c09ee54;
        piece_heads += pc == 0x8c09ee2c;
    }
    EXPECT_EQ(state_heads, 3u);  // each state other than 1 polls again
    EXPECT_EQ(piece_heads, 2u);
    for (const StubCall& poll : stubs.calls_to(kState)) EXPECT_EQ(poll.pr, 0x8c09ee60u);
}

TEST_F(BankFiles, MultibankLoaderFailures) {
    struct Case {
        const char* what;
        u32 file_at_entry, handle;
        StubResult open, piece, state;
        bool closes;
        u32 opens;
    };
    const Case cases[] = {
        {"a load cut off earlier", 0x8c321000, kMultibankHandle, returns(kFileRecord), returns(0), store_at_r5(1, 0), true, 0},
        {"no handle", 0, 0, returns(kFileRecord), returns(0), store_at_r5(1, 0), false, 0},
        {"missing file", 0, kMultibankHandle, returns(0), returns(0), store_at_r5(1, 0), false, 1},
        {"processing refused", 0, kMultibankHandle, returns(kFileRecord), returns(0x09000001), store_at_r5(1, 0), true, 1},
        {"state poll failed", 0, kMultibankHandle, returns(kFileRecord), returns(0), store_at_r5(2, 0x07000203), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(S::kMultibankLoad + S::kLoadFile, c.file_at_entry);
        mem.put32(S::kMultibankLoad + S::kLoadHandle, c.handle);
        mem.put32(S::kMultibankLoad + S::kLoadBuffer, 0);
        stubs.stub(kOpen, c.open);
        stubs.stub(kMultibank, c.piece);
        stubs.stub(kState, c.state);
        EXPECT_EQ(multibank(), 0xffffffffu);
        EXPECT_EQ(mem.get32(S::kMultibankLoad + S::kLoadFile), 0u);
        EXPECT_EQ(stubs.calls_to(kClose).size(), c.closes ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kOpen).size(), c.opens);
        if (c.opens) {
            EXPECT_EQ(mem.get32(S::kMultibankLoad + S::kLoadBuffer), kBuffer);
            EXPECT_EQ(mem.get32(S::kMultibankLoad + S::kLoadPieceBytes), 0x8000u);
        }
        if (c.file_at_entry) EXPECT_EQ(stubs.calls_to(kClose)[0].r[0], c.file_at_entry);
    }
}

TEST_F(BankFiles, SingleBankLoaderLoadsIntoTheGivenBank) {
    struct Case {
        const char* what;
        u32 size;
        StubResult data, bank;
        u32 result;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"empty file", 0, returns(0), returns(0), 0, {kOpen, kSize, kData, kClose}},
        {"two pieces, no state poll", 0x8001, returns(0), returns(0), 0x8001,
         {kOpen, kSize, kData, kRead, kBank, kRead, kBank, kClose}},
        {"data parameters refused", 0x8001, returns(0x06000001), returns(0), 0xffffffff, {kOpen, kSize, kData, kClose}},
        {"bank load refused", 0x8001, returns(0), returns(0x09000004), 0xffffffff,
         {kOpen, kSize, kData, kRead, kBank, kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        file_bytes(c.size);
        stubs.stub(kData, c.data);
        stubs.stub(kBank, c.bank);
        EXPECT_EQ(single_bank(), c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get32(S::kBankLoad + S::kLoadFile), 0u);
        EXPECT_EQ(mem.get32(S::kBankLoad + S::kLoadKind), kSosb);
        EXPECT_EQ(mem.get32(S::kBankLoad + S::kLoadBank), 1u);
        for (const StubCall& bank : stubs.calls_to(kBank))
            EXPECT_EQ((std::vector<u32>(bank.r, bank.r + 3)), (std::vector<u32>{kBankHandle, kSosb, 1}));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // A missing file: the record already holds this call's values.
    stubs.stub(kOpen, returns(0));
    EXPECT_EQ(single_bank(0x1000), 0xffffffffu);
    EXPECT_EQ(mem.get32(S::kBankLoad + S::kLoadPieceBytes), 0x1000u);
    // A load cut off earlier closes its file and fails once.
    mem.put32(S::kBankLoad + S::kLoadFile, 0x8c321000);
    stubs.calls.clear();
    EXPECT_EQ(single_bank(), 0xffffffffu);
    EXPECT_EQ(targets(), (std::vector<u32>{kClose}));
}

TEST_F(BankFiles, WrappersLendAWorkBuffer) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 buffer;
        u32 result;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"multi-bank", fn_8c09f4a8, kBuffer, 0x8001,
         {kAllocate, kPieceLimit, kOpen, kSize, kData, kRead, kMultibank, kState, kRead, kMultibank, kState, kClose, kFree}},
        {"single bank", fn_8c09f448, kBuffer, 0x8001,
         {kAllocate, kPieceLimit, kOpen, kSize, kData, kRead, kBank, kRead, kBank, kClose, kFree}},
        {"multi-bank without memory", fn_8c09f4a8, 0, 0xffffffff, {kAllocate}},
        {"single bank without memory", fn_8c09f448, 0, 0xffffffff, {kAllocate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kAllocate, returns(c.buffer));
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = kSosb;
        ctx.r[6] = 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(stubs.calls[0].r[0], 0x8000u);
        if (c.buffer == 0) continue;
        EXPECT_EQ(stubs.calls_to(kPieceLimit)[0].r[0], 0x800u);
        EXPECT_EQ(stubs.calls_to(kRead)[0].r[2], kBuffer);
        EXPECT_EQ(stubs.calls_to(kFree)[0].r[0], kBuffer);
    }
}

}  // namespace
}  // namespace orvex::gen::test
