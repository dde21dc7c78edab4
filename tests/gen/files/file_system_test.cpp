// File-system start-up against a synthetic cartridge directory table: the state and file
// objects, the passes of block reads, the entries stored up to the capacity, the refusals, and
// the shutdown and service steps that hand over to the cart I/O layer.
#include "gen/tavun_part_01/file_system.h"
#include "tests/gen/files/files_test.h"

namespace orvex::gen::test {
namespace {

using namespace file_api;

class Startup : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        stubs.stub(cart::kStartup, returns(0));
        stubs.stub(cart::kRecordCount, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = count; }});
        stubs.stub(cart::kReadBlocks, copy_blocks());
    }
    // The block reader: blocks r4 .. r4 + r6 - 1 of the table into r5.
    StubResult copy_blocks() {
        return {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                    for (u32 i = 0; i < c.r[6] * kTableBlock; ++i) {
                        const u32 at = c.r[4] * kTableBlock + i;
                        m.write8(c.r[5] + i, at < table.size() ? table[at] : 0xee);
                    }
                }};
    }
    // A fresh start for the next case of a table.
    void again() {
        stubs.calls.clear();
        mem.clear_logs();
        stubs.stub(cart::kStartup, returns(0));
        stubs.stub(cart::kReadBlocks, copy_blocks());
        hooks.polls.clear();
    }
    // A table of n entries: entry k starts at 0x10000 + k, has size 2 * k and is named "F<k>".
    void cartridge(u32 n, u32 header_count) {
        count = n;
        table.assign((n + 1) * kTableBlock, 0);
        put(0 + kHeaderCount, header_count);
        for (u32 k = 0; k < n; ++k) {
            const u32 block = (k + 1) * kTableBlock;
            put(block + kBlockStart, 0x10000 + k);
            put(block + kBlockLength, 2 * k);
            const std::string name = "F" + std::to_string(k);
            std::copy(name.begin(), name.end(), table.begin() + block + kBlockName);
        }
    }
    void put(u32 at, u32 v) {
        for (int i = 0; i < 4; ++i) table[at + i] = u8(v >> (8 * i));
    }
    u32 start_up(u32 capacity = 2048, u32 work = kWork, u32 dir = kDirectory) {
        fill_registers();
        ctx.r[4] = kFiles;
        ctx.r[5] = work;
        ctx.r[6] = capacity;
        ctx.r[7] = dir;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c01fe6c));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    // (first block, blocks) of each block read.
    std::vector<std::pair<u32, u32>> reads() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(cart::kReadBlocks)) {
            EXPECT_EQ(c.r[1], kState);
            out.push_back({c.r[0], c.r[2]});
        }
        return out;
    }
    u32 count = 0;
    std::vector<u8> table;
};

TEST_F(Startup, PassesAndEntries) {
    using Reads = std::vector<std::pair<u32, u32>>;
    struct Case {
        u32 n, capacity;
        Reads reads;
        u32 stored;
        u32 result;
    };
    const Case cases[] = {
        {0, 2048, {{0, 1}}, 0, 0},
        {1, 2048, {{0, 2}}, 1, 0},
        {63, 2048, {{0, 64}}, 63, 0},
        {64, 2048, {{0, 64}, {64, 1}}, 64, 0},
        {200, 2048, {{0, 64}, {64, 64}, {128, 64}, {192, 9}}, 200, 0},
        {3000, 2048, {{0, 64}, {64, 64}, {128, 64}, {192, 64}, {256, 64}, {320, 64}, {384, 64}, {448, 64},
                      {512, 64}, {576, 64}, {640, 64}, {704, 64}, {768, 64}, {832, 64}, {896, 64}, {960, 64},
                      {1024, 64}, {1088, 64}, {1152, 64}, {1216, 64}, {1280, 64}, {1344, 64}, {1408, 64},
                      {1472, 64}, {1536, 64}, {1600, 64}, {1664, 64}, {1728, 64}, {1792, 64}, {1856, 64},
                      {1920, 64}, {1984, 64}, {2048, 64}},
         2048, kErrTooMany},
        {100, 70, {{0, 64}, {64, 37}}, 70, kErrTooMany},
        {100, 10, {{0, 64}}, 10, kErrTooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        again();
        cartridge(c.n, c.n);
        mem.put32(entry(c.stored) + kEntryStart, 0x77777777);
        EXPECT_EQ(start_up(c.capacity), c.result);
        EXPECT_EQ(reads(), c.reads);
        EXPECT_EQ(mem.get32(kDirectory + kDirEntryCount), c.n);
        EXPECT_EQ(mem.get32(kDirectory + kDirCapacity), c.capacity);
        for (u32 k = 0; k < c.stored; k += std::max(1u, c.stored / 7)) {
            EXPECT_EQ(mem.get32(entry(k) + kEntryStart), 0x10000 + k) << k;
            EXPECT_EQ(mem.get32(entry(k) + kEntryLength), 2 * k) << k;
            EXPECT_EQ(mem.get_string(entry(k) + kEntryName), "F" + std::to_string(k)) << k;
        }
        if (c.stored) EXPECT_EQ(mem.get32(entry(c.stored - 1) + kEntryStart), 0x10000 + c.stored - 1);
        EXPECT_EQ(mem.get32(entry(c.stored) + kEntryStart), 0x77777777u) << "nothing past the last entry";
    }
}

TEST_F(Startup, StateAndFileObjects) {
    cartridge(2, 2);
    for (u32 i = 0; i < kFiles * kObjectSize; i += 4) mem.put32(kState + kStateFileObjects + i, 0xdddddddd);
    mem.put32(kState + kStateFileObjects + kFiles * kObjectSize, 0xcccccccc);
    EXPECT_EQ(start_up(), 0u);
    EXPECT_EQ(mem.get32(kStatePtr), kState);
    EXPECT_EQ(mem.get32(kState + kStateMaxFiles), kFiles);
    EXPECT_EQ(mem.get32(kState + kStateDirectory), kDirectory);
    EXPECT_EQ(mem.get32(kState + kStateWorkArea), kWork);
    EXPECT_EQ(mem.get32(kState + kStateErrorCallback), 0u);
    EXPECT_EQ(mem.get32(kState + kStateErrorCallbackArg), 0u);
    for (u32 i = 0; i < kFiles * kObjectSize; i += 4) EXPECT_EQ(mem.get32(kState + kStateFileObjects + i), 0u);
    EXPECT_EQ(mem.get32(kState + kStateFileObjects + kFiles * kObjectSize), 0xccccccccu);
    EXPECT_EQ(mem.get_string(kDirectory + kDirLabel), "CART");
    ASSERT_EQ(stubs.calls_to(cart::kStartup).size(), 1u);
    EXPECT_EQ(stubs.calls_to(cart::kStartup)[0].r[0], kFiles);
    EXPECT_EQ(stubs.calls_to(cart::kStartup)[0].r[1], kWork);
    // The header is read with the entries: the entry count comes from its word +16.
    EXPECT_EQ(mem.get32(kDirectory + kDirEntryCount), 2u);
}

TEST_F(Startup, RefusalsBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        u32 work, dir;
        u32 result;
    };
    const Case cases[] = {
        {"no work area", 0, kDirectory, kErrStartup},
        {"no directory", kWork, 0, kErrStartup},
        {"work area ending in 0x10", kWork + 0x10, kDirectory, kErrAlign},
        {"directory ending in 0x10", kWork, kDirectory + 0x10, kErrAlign},
        {"no work area, misaligned directory", 0, kDirectory + 4, kErrStartup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.clear_logs();
        cartridge(2, 2);
        EXPECT_EQ(start_up(2048, c.work, c.dir), c.result);
        EXPECT_TRUE(mem.stores.empty());
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(Startup, CartFailuresGiveMinusOne) {
    cartridge(100, 100);
    stubs.stub(cart::kStartup, returns(u32(-2)));
    EXPECT_EQ(start_up(), kErrStartup);
    EXPECT_EQ(mem.get32(kStatePtr), kState);
    EXPECT_TRUE(reads().empty());

    again();
    cartridge(100, 100);
    stubs.script(cart::kReadBlocks, {copy_blocks(), returns(u32(-4))});
    EXPECT_EQ(start_up(), kErrStartup);
    EXPECT_EQ(reads().size(), 2u);
    EXPECT_EQ(mem.get_string(entry(62) + kEntryName), "F62") << "entries of the first pass stay";
}

TEST_F(Startup, AFullLengthNameIsStoredWithoutTerminator) {
    cartridge(2, 2);
    const std::string name(48, 'N');
    std::copy(name.begin(), name.end(), table.begin() + kTableBlock + kBlockName);
    mem.put32(entry(0) + kEntrySize, 0x99999999);  // the word after entry 0's name... is entry 1
    EXPECT_EQ(start_up(), 0u);
    EXPECT_EQ(mem.get_bytes(entry(0) + kEntryName, 48), std::vector<u8>(48, 'N'));
    EXPECT_EQ(mem.get32(entry(1) + kEntryStart), 0x10001u);
    // Only the 48 name bytes of entry 0 were stored between its size and entry 1.
    u32 name_stores = 0;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= entry(0) + kEntryName && s.address < entry(1)) ++name_stores;
    EXPECT_EQ(name_stores, 48u);
}

TEST_F(Startup, ShortNamesStoreUpToTheirZero) {
    cartridge(1, 1);
    mem.put32(entry(0) + kEntryName + 4, 0x55555555);
    EXPECT_EQ(start_up(), 0u);
    EXPECT_EQ(mem.get_string(entry(0) + kEntryName), "F0");
    EXPECT_EQ(mem.get32(entry(0) + kEntryName + 4), 0x55555555u);
}

TEST_F(Startup, ResumesAtTheBlockLoopAndAfterTheRead) {
    cartridge(3, 3);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    EXPECT_EQ(start_up(), 0u);
    std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c01ff20u), 2);  // blocks 2 and 3
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c01ff40u), 2 + 2 + 2);  // "F<k>" and its zero

    // A resumption after the block read carries the pass on from the registers and the
    // saved words, as a guest thread switch there leaves them.
    again();
    cartridge(3, 3);
    mem.put32(kDirectory + kDirCapacity, 2048);
    for (u32 i = 0; i < 4 * kTableBlock; ++i) mem.put8(kState + i, table[i]);
    const u32 frame = kStackTop - 32;
    mem.put_words(frame, {kCallerPr, 14, 13, 12, 11, 10, 9, 8});  // pr, r14 .. r8
    ctx.r[15] = frame;
    ctx.r[0] = 0;
    ctx.r[8] = kState;
    ctx.r[9] = 4 * kTableBlock;
    ctx.r[10] = 2048;
    ctx.r[11] = kDirectory;
    ctx.r[12] = 0;
    ctx.r[13] = 0;
    ctx.r[14] = 1;
    run_checked([&] { fn_8c01fe6c__resume(ctx, mem, 0x8c01fef4); });
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kDirectory + kDirEntryCount), 3u);
    EXPECT_EQ(mem.get_string(entry(2) + kEntryName), "F2");
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(ctx.r[8], 8u);
    EXPECT_EQ(ctx.r[14], 14u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Startup, ShutdownAndServiceStepHandOver) {
    struct Case {
        sh4::GuestFn fn;
        u32 target, ret;
    };
    for (const Case& c : {Case{fn_8c020144, cart::kShutdown, 0x8c02014c}, Case{fn_8c020152, cart::kService, 0x8c02015a}}) {
        stubs.calls.clear();
        stubs.stub(c.target, returns(0x1234));
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.target);
        EXPECT_EQ(stubs.calls[0].pr, c.ret);
        expect_kept(before, {0});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
