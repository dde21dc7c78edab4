// Sound memory-block handles: validation, getters, setters, parameter setters and runners.
#include <gtest/gtest.h>

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace mb = sound::memory_block;

constexpr u32 kHandle = kMemoryBlockTable + 3 * mb::kRecordSize;
constexpr u32 kOut = 0x8c300000;
constexpr u32 kOut2 = 0x8c300010;
constexpr u32 kCallback = 0x8c0a0000;

constexpr u32 kStateGet = 0x8c01bae0, kXferSrcSet = 0x8c04bc70, kXferSizeSet = 0x8c04bc98,
              kSrcSet = 0x8c04bcf0, kSizeSet = 0x8c04bd18, kCallbackSet = 0x8c04bcc0,
              kXferCallbackRun = 0x8c04b7e0;

class SoundBlocks : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        mem.record(kHandle)
            .word(mb::kTag, mb::kTagAllocated)
            .word(mb::kIndex, 3)
            .word(mb::kState, 0)
            .word(mb::kSrc, 0x8c200000)
            .word(mb::kSize, 0x400)
            .word(mb::kCallback, kCallback)
            .word(mb::kCallbackArg, 0xaa)
            .word(mb::kXferSrc, 0x8c210000)
            .word(mb::kXferSize, 0x800)
            .word(mb::kXferCallback, 0)
            .word(mb::kXferCallbackArg, 0xbb);
        for (u32 a : {0x8c031f78u, 0x8c032450u, 0x8c032510u}) stubs.allow(a);
    }
};

TEST_F(SoundBlocks, Validation) {
    struct Case {
        const char* name;
        u32 system;
        u32 handle;
        u32 tag;
        u32 code;
    };
    const Case cases[] = {
        {"allocated", kSystem, kHandle, mb::kTagAllocated, 0},
        {"freed handle still passes", kSystem, kHandle, mb::kTagFree, 0},
        {"library missing", 0, kHandle, mb::kTagAllocated, kErrNotOpen},
        {"library pointer -1", 0xffffffff, kHandle, mb::kTagAllocated, kErrNotOpen},
        {"null handle", kSystem, 0, mb::kTagAllocated, kErrNullHandle},
        {"handle -1", kSystem, 0xffffffff, mb::kTagAllocated, kErrNullHandle},
        {"wrong tag", kSystem, kHandle, 0x4b4c4244, kErrBadHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.system);
        mem.put32(kHandle, c.tag);
        mem.put32(kLastErrorCode, 0);
        mem.put32(kLastErrorFunction, 0);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.handle;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c031f78));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(c.code ? 0x8c031f78 : 0, c.code);
        if (c.code == 0) {
            EXPECT_TRUE(data_stores().empty());
            expect_kept(before, {0, 1});
        }
    }
}

TEST_F(SoundBlocks, GettersReadTheirFieldMasked) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        u32 handle;
        u32 out, out2;
        u32 code;
        u32 value, value2;
    };
    const Case cases[] = {
        {"xfer_size", fn_8c032260, 0x8c032260, kHandle, kOut, 0, 0, 0x800, 0x5555},
        {"src", fn_8c032360, 0x8c032360, kHandle, kOut, 0, 0, 0x8c200000, 0x5555},
        {"size", fn_8c0323d8, 0x8c0323d8, kHandle, kOut, 0, 0, 0x400, 0x5555},
        {"callback pair", fn_8c0322d8, 0x8c0322d8, kHandle, kOut, kOut2, 0, kCallback, 0xaa},
        {"null pointer", fn_8c032360, 0x8c032360, kHandle, 0, 0, kErrNullResult, 0x5555, 0x5555},
        {"pair, second null", fn_8c0322d8, 0x8c0322d8, kHandle, kOut, 0, kErrNullResult, 0x5555, 0x5555},
        {"pair, first null", fn_8c0322d8, 0x8c0322d8, kHandle, 0, kOut2, kErrNullResult, 0x5555, 0x5555},
        {"bad handle beats null pointer", fn_8c032260, 0x8c032260, 0, 0, 0, kErrNullHandle, 0x5555, 0x5555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kOut, 0x5555);
        mem.put32(kOut2, 0x5555);
        mem.put32(kLastErrorCode, 0);
        std::vector<u32> masks;
        stub_seeing_mask(0x8c031f78, masks, c.code == kErrNullHandle ? kErrNullHandle : 0);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.handle;
        ctx.r[5] = c.out;
        ctx.r[6] = c.out2;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(kOut), c.value);
        EXPECT_EQ(mem.get32(kOut2), c.value2);
        EXPECT_EQ(masks, std::vector<u32>{15});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_reported(c.code ? c.self : 0, c.code);
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(SoundBlocks, FreedHandleKeepsItsFields) {
    mem.put32(kHandle, mb::kTagFree);
    ctx.r[4] = kHandle;
    ctx.r[5] = kOut;
    ASSERT_TRUE(run(fn_8c0323d8));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kOut), 0x400u);
}

TEST_F(SoundBlocks, SettersStoreAfterValidating) {
    ctx.r[4] = kHandle;
    ctx.r[5] = 2;
    ASSERT_TRUE(run(fn_8c032510));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kHandle + mb::kState), 2u);
    ctx.r[4] = kHandle;
    ctx.r[5] = 0x8c0b0000;
    ctx.r[6] = 0x77;
    ASSERT_TRUE(run(fn_8c032450));
    EXPECT_EQ(mem.get32(kHandle + mb::kXferCallback), 0x8c0b0000u);
    EXPECT_EQ(mem.get32(kHandle + mb::kXferCallbackArg), 0x77u);
    // A bad handle: nothing stored, the validation's report only.
    mem.put32(kHandle, 0);
    mem.clear_logs();
    for (GuestFn fn : {fn_8c032510, fn_8c032450}) {
        ctx.r[4] = kHandle;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], kErrBadHandle);
        expect_reported(0x8c031f78, kErrBadHandle);
    }
    EXPECT_EQ(data_stores().size(), 4u);  // two report pairs
}

TEST_F(SoundBlocks, ParameterSetters) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 self;
        u32 state;
        u32 code;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"next transfer", fn_8c032480, 0x8c032480, 1, 0,
         {0x8c031f78, kStateGet, kXferSrcSet, kXferSizeSet, 0x8c032450, 0x8c032510}},
        {"owner's block", fn_8c032538, 0x8c032538, 0, 0,
         {0x8c031f78, kStateGet, kSrcSet, kSizeSet, kCallbackSet, 0x8c032510}},
        {"next transfer while transferring", fn_8c032480, 0x8c032480, 2, kErrTransferRunning,
         {0x8c031f78, kStateGet}},
        {"owner's block while transferring", fn_8c032538, 0x8c032538, 2, kErrTransferRunning,
         {0x8c031f78, kStateGet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 a : {0x8c031f78u, 0x8c032450u, 0x8c032510u, kXferSrcSet, kXferSizeSet, kSrcSet,
                      kSizeSet, kCallbackSet})
            stubs.stub(a, returns(0x99));  // results are not looked at
        stubs.stub(0x8c031f78, returns(0));
        StubResult state;
        state.r0 = 0;
        state.action = [&c](sh4::Ctx& x, Memory& m) { m.write32(x.r[5], c.state); };
        stubs.stub(kStateGet, state);
        mem.put32(kLastErrorCode, 0);
        fill_registers();
        ctx.r[4] = kHandle;
        ctx.r[5] = 0x8c220000;
        ctx.r[6] = 0x1000;
        ctx.r[7] = 0x8c0c0000;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0x1234);  // the fifth argument
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(call_targets(), c.calls);
        expect_reported(c.code ? c.self : 0, c.code);
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.r[0], kHandle);
        if (c.code == 0) {
            const auto& k = stubs.calls;
            EXPECT_EQ(k[2].r[1], 0x8c220000u);
            EXPECT_EQ(k[3].r[1], 0x1000u);
            EXPECT_EQ(k[4].r[1], 0x8c0c0000u);
            EXPECT_EQ(k[4].r[2], 0x1234u);
            EXPECT_EQ(k[5].r[1], 0u);
        }
        expect_kept(before, {0, 1, 4, 5, 6});
    }
}

TEST_F(SoundBlocks, OwnerCallbackRunner) {
    struct Case {
        const char* name;
        u32 handle;
        u32 callback;
        u32 code;
        bool called;
    };
    const Case cases[] = {
        {"callback", kHandle, kCallback, 0, true},
        {"no callback (0)", kHandle, 0, 0, false},
        {"no callback (-1)", kHandle, 0xffffffff, 0, false},
        {"null handle", 0, kCallback, kErrNullHandle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kHandle + mb::kCallback, c.callback);
        stubs.calls.clear();
        stubs.stub(kCallback, returns(0x42));
        mem.put32(kLastErrorFunction, 0);
        ctx.r[4] = c.handle;
        ASSERT_TRUE(run(fn_8c032014));
        EXPECT_EQ(ctx.r[0], c.code);
        ASSERT_EQ(stubs.calls.size(), c.called ? 1u : 0u);
        if (c.called) {
            EXPECT_EQ(stubs.calls[0].r[0], 0xaau);
        }
        if (c.code != 0) {
            expect_reported(0x8c032014, c.code);
        }
    }
}

TEST_F(SoundBlocks, TransferCallbackRunnerReportsAgain) {
    for (u32 code : {0u, kErrBadHandle}) {
        stubs.stub(kXferCallbackRun, returns(code));
        mem.put32(kLastErrorFunction, 0);
        ctx.r[4] = kHandle;
        ASSERT_TRUE(run(fn_8c031fe8));
        EXPECT_EQ(ctx.r[0], code);
        EXPECT_EQ(stubs.calls.back().r[0], kHandle);
        EXPECT_EQ(mem.get32(kLastErrorFunction), code ? 0x8c031fe8u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
