// Sound memory blocks: allocate, free, free all, state query, parameter set-up, transfer mode.
#include <gtest/gtest.h>

#include <set>

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace mb = sound::memory_block;

constexpr u32 kOut = 0x8c300000;
constexpr u32 kUntouched = 0x5555;

u32 block(u32 index) { return kMemoryBlockTable + index * mb::kRecordSize; }

class SoundMemoryBlocks : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (u32 a : {0x8c031f78u, 0x8c032510u, 0x8c032480u, 0x8c032538u, 0x8c032450u,
                      0x8c01bae0u, 0x8c01bb58u, 0x8c01b92cu})
            stubs.allow(a);
        // The field setters of the block records, not translated yet.
        stub_field(0x8c04bc70, mb::kXferSrc);
        stub_field(0x8c04bc98, mb::kXferSize);
        stub_field(0x8c04bcf0, mb::kSrc);
        stub_field(0x8c04bd18, mb::kSize);
        StubResult callback;
        callback.r0 = 0;
        callback.action = [this](sh4::Ctx& c, Memory& m) {
            masks.push_back(kernel::imask(c));
            m.write32(c.r[4] + mb::kCallback, c.r[5]);
            m.write32(c.r[4] + mb::kCallbackArg, c.r[6]);
        };
        stubs.stub(0x8c04bcc0, callback);
        lay_out();
    }
    // An open library whose table holds only the library's own three blocks.
    void lay_out() {
        masks.clear();
        stubs.calls.clear();
        ctx.r[15] = kStackTop;
        open_library();
        set_field(kErrorCallback, 0);
        set_field(kMemoryBlocks, kMemoryBlockTable);
        set_field(kMemoryBlockCount, 64);
        set_field(kTransferQueue, kTransferQueueArea);
        set_field(kDmaBusy, 0);
        set_field(kTransferMode, 1);
        for (u32 n = 0; n < 64; ++n) {
            mem.record(block(n))
                .word(mb::kTag, mb::kTagFree)
                .word(mb::kIndex, n)
                .word(mb::kState, mb::kStateDone);
            for (u32 w = mb::kSrc; w <= mb::kXferCallbackArg; w += 4) mem.put32(block(n) + w, 0x99);
        }
        for (u32 n = 0; n < 64; ++n) mem.put32(kTransferQueueArea + 8 * n, 0);
        // The library's own three blocks.
        set_field(kMultiBankBlock, block(0));
        set_field(kBankBlock, block(1));
        set_field(kPort, block(2));
        for (u32 n : {0u, 1u, 2u}) mem.put32(block(n), mb::kTagAllocated);
        set_field(kMemoryBlocksAllocated, 3);
    }
    void stub_field(u32 target, u32 field) {
        StubResult s;
        s.r0 = 0;
        s.action = [this, field](sh4::Ctx& c, Memory& m) {
            masks.push_back(kernel::imask(c));
            m.write32(c.r[4] + field, c.r[5]);
        };
        stubs.stub(target, s);
    }
    void clear_report() {
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
    }
    void expect_params(u32 handle, u32 address, u32 count, u32 callback, u32 argument) const {
        EXPECT_EQ(mem.get32(handle + mb::kSrc), address);
        EXPECT_EQ(mem.get32(handle + mb::kSize), count);
        EXPECT_EQ(mem.get32(handle + mb::kCallback), callback);
        EXPECT_EQ(mem.get32(handle + mb::kCallbackArg), argument);
        EXPECT_EQ(mem.get32(handle + mb::kXferSrc), address);
        EXPECT_EQ(mem.get32(handle + mb::kXferSize), count);
        EXPECT_EQ(mem.get32(handle + mb::kXferCallback), callback);
        EXPECT_EQ(mem.get32(handle + mb::kXferCallbackArg), argument);
    }
    std::vector<u32> allocated() const {
        std::vector<u32> out;
        for (u32 n = 0; n < 64; ++n)
            if (mem.get32(block(n)) == mb::kTagAllocated) out.push_back(n);
        return out;
    }
    std::vector<u32> masks;  // SR.IMASK seen by the field setters
};

TEST_F(SoundMemoryBlocks, AllocateTakesTheLowestRecordNotTaggedAllocated) {
    struct Case {
        const char* name;
        bool open;
        std::vector<u32> taken;  // besides the library's three
        u32 foreign;             // a record tagged neither "MBLK" nor "mblk" (0: none)
        int expect;              // record handed out, -1 for none
        u32 code;
    };
    std::vector<u32> all;
    for (u32 n = 3; n < 64; ++n) all.push_back(n);
    const Case cases[] = {
        {"first after the library's three", true, {}, 0, 3, 0},
        {"the gap below later records", true, {3, 4, 6}, 0, 5, 0},
        {"a foreign tag counts as free", true, {}, 3, 3, 0},
        {"table full", true, all, 0, -1, kErrNoFreeEntry},
        {"library closed", false, {}, 0, -1, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out();
        for (u32 n : c.taken) mem.put32(block(n), mb::kTagAllocated);
        if (c.foreign) mem.put32(block(c.foreign), 0x12345678);
        if (!c.open) mem.put32(kSystemPointer, 0);
        const u32 count = field(kMemoryBlocksAllocated);
        mem.put32(kOut, kUntouched);
        clear_report();
        fill_registers();
        ctx.r[4] = kOut;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01b868));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_reported(c.code ? 0x8c01b868 : 0, c.code);
        if (c.expect >= 0) {
            const u32 h = block(u32(c.expect));
            EXPECT_EQ(mem.get32(kOut), h);
            EXPECT_EQ(mem.get32(h + mb::kTag), mb::kTagAllocated);
            EXPECT_EQ(mem.get32(h + mb::kState), mb::kStateReady);
            expect_params(h, 0, 0, 0, 0);
            EXPECT_EQ(field(kMemoryBlocksAllocated), count + 1);
            EXPECT_EQ(masks, std::vector<u32>(5, 15));
        } else {
            EXPECT_EQ(mem.get32(kOut), c.code == kErrNoFreeEntry ? 0 : kUntouched);
            EXPECT_EQ(field(kMemoryBlocksAllocated), count);
        }
    }
}

TEST_F(SoundMemoryBlocks, FreeRefusesFreeAndBusyBlocks) {
    struct Case {
        const char* name;
        u32 handle;
        u32 tag;
        u32 state;
        bool queued;
        u32 code;
        bool freed;
    };
    const Case cases[] = {
        {"finished transfer", block(5), mb::kTagAllocated, mb::kStateDone, false, 0, true},
        {"idle, not queued", block(5), mb::kTagAllocated, mb::kStateReady, false, 0, true},
        {"another state value", block(5), mb::kTagAllocated, 7, true, 0, true},
        {"idle but queued is busy", block(5), mb::kTagAllocated, mb::kStateReady, true, kErrBadHandle, false},
        {"transfer running is busy", block(5), mb::kTagAllocated, mb::kStateRunning, false, kErrBadHandle, false},
        {"already free", block(5), mb::kTagFree, mb::kStateDone, false, kErrBadHandle, false},
        {"null handle", 0, mb::kTagAllocated, mb::kStateDone, false, kErrNullHandle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out();
        mem.put32(block(5) + mb::kTag, c.tag);
        mem.put32(block(5) + mb::kState, c.state);
        if (c.queued) mem.put32(kTransferQueueArea + 8 * 63, block(5));
        set_field(kMemoryBlocksAllocated, 4);
        clear_report();
        fill_registers();
        ctx.r[4] = c.handle;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01b92c));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_reported(c.code ? 0x8c01b92c : 0, c.code);
        EXPECT_EQ(mem.get32(block(5) + mb::kTag), c.freed ? mb::kTagFree : c.tag);
        EXPECT_EQ(mem.get32(block(5) + mb::kState), c.state);
        EXPECT_EQ(field(kMemoryBlocksAllocated), c.freed ? 3u : 4u);
    }
}

TEST_F(SoundMemoryBlocks, FreeAllKeepsTheLibrarysOwnBlocks) {
    for (u32 n : {3u, 17u, 63u}) mem.put32(block(n), mb::kTagAllocated);
    set_field(kMemoryBlocksAllocated, 6);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01ba1c));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(allocated(), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(field(kMemoryBlocksAllocated), 3u);

    mem.put32(kSystemPointer, 0);
    clear_report();
    ASSERT_TRUE(run(fn_8c01ba1c));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    expect_reported(0x8c01ba1c, kErrNotOpen);
}

TEST_F(SoundMemoryBlocks, StateQuery) {
    struct Case {
        const char* name;
        u32 handle;
        u32 out;
        u32 code;
        u32 value;
    };
    const Case cases[] = {
        {"state stored", block(4), kOut, 0, 7},
        {"null destination", block(4), 0, kErrNullResult, kUntouched},
        {"null handle", 0, kOut, kErrNullHandle, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(block(4) + mb::kTag, mb::kTagAllocated);
        mem.put32(block(4) + mb::kState, 7);
        mem.put32(kOut, kUntouched);
        clear_report();
        fill_registers();
        ctx.r[4] = c.handle;
        ctx.r[5] = c.out;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01bae0));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(kOut), c.value);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_reported(c.code ? 0x8c01bae0 : 0, c.code);
    }
}

TEST_F(SoundMemoryBlocks, ParameterSetupWritesBothSets) {
    struct Case {
        const char* name;
        u32 state;
        u32 callback;
        u32 code;
    };
    const Case cases[] = {
        {"callback kept as given", mb::kStateDone, 0x8c0a0000, 0},
        {"callback -1 kept", mb::kStateReady, 0xffffffff, 0},
        {"transfer running", mb::kStateRunning, 0x8c0a0000, kErrTransferRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out();
        mem.put32(block(8) + mb::kTag, mb::kTagAllocated);
        mem.put32(block(8) + mb::kState, c.state);
        clear_report();
        fill_registers();
        ctx.r[4] = block(8);
        ctx.r[5] = 0x8c200000;
        ctx.r[6] = 0x1000;
        ctx.r[7] = c.callback;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0x1234);  // the fifth argument
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01bb58));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_reported(c.code ? 0x8c01bb58 : 0, c.code);
        if (c.code == 0) {
            expect_params(block(8), 0x8c200000, 0x1000, c.callback, 0x1234);
            EXPECT_EQ(mem.get32(block(8) + mb::kState), mb::kStateReady);
        } else {
            expect_params(block(8), 0x99, 0x99, 0x99, 0x99);
            EXPECT_EQ(mem.get32(block(8) + mb::kState), mb::kStateRunning);
        }
    }
}

TEST_F(SoundMemoryBlocks, TransferModeWaitsForTheRunningTransfer) {
    struct Case {
        const char* name;
        bool open;
        u32 steps_until_idle;
        u32 mode;
        u32 code;
    };
    const Case cases[] = {
        {"idle: stored at once", true, 0, 0, 0},
        {"any value stored", true, 0, 7, 0},
        {"three server steps", true, 3, 0, 0},
        {"library closed", false, 0, 0, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out();
        if (!c.open) mem.put32(kSystemPointer, 0);
        set_field(kDmaBusy, c.steps_until_idle ? block(9) : 0);
        std::vector<StubResult> steps(c.steps_until_idle);
        for (StubResult& s : steps) s.r0 = 0;
        if (!steps.empty())
            steps.back().action = [](sh4::Ctx&, Memory& m) { m.write32(kSystem + kDmaBusy, 0); };
        stubs.script(0x8c0336e0, steps);
        clear_report();
        fill_registers();
        ctx.r[4] = c.mode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01bbf8));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(stubs.calls.size(), c.steps_until_idle);
        EXPECT_EQ(field(kTransferMode), c.open ? c.mode : 1u);
        expect_reported(c.code ? 0x8c01bbf8 : 0, c.code);
    }
}

}  // namespace
}  // namespace orvex::gen::test
