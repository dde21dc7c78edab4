// Open by name and by range, close, look-up and the queries: which entry a name finds, the
// handles taken and given back, the file object an open fills, the conversions to sectors and
// the files that are not open.
#include "gen/tavun_part_01/file_open.h"
#include "tests/gen/files/files_test.h"

namespace orvex::gen::test {
namespace {

using namespace file_api;

constexpr u32 kName = 0x8c300000;
constexpr u32 kResult = 0x8c300100;
constexpr u32 kWord = 0x8c300200;

class Opening : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        started({"TITLE.BIN", "sound/BGM01.STR", "Dup", "DUP", std::string(48, 'L') + "tail", "last"});
        // The cart I/O handles: the lowest free one of eight, or -1.
        stubs.stub(cart::kOpenExtent, {.action = [this](sh4::Ctx& c, Memory&) {
                                           c.r[0] = u32(-1);
                                           for (u32 h = 1; h <= kFiles; ++h)
                                               if (!taken[h]) {
                                                   taken[h] = true;
                                                   c.r[0] = h;
                                                   break;
                                               }
                                       }});
        stubs.stub(cart::kRelease, {.action = [this](sh4::Ctx& c, Memory&) { taken[c.r[4]] = false; }});
    }
    u32 open(const std::string& name, u32 dir = 0) {
        mem.put_string(kName, name);
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = dir;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c020168));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 query(sh4::GuestFn fn, u32 r4, u32 r5 = kWord) {
        EXPECT_TRUE(call(fn, r4, r5));
        return ctx.r[0];
    }
    bool taken[kFiles + 1] = {};
};

TEST_F(Opening, ANameFindsItsFirstEntry) {
    struct Case {
        const char* what;
        std::string name;
        u32 index;
    };
    const Case cases[] = {
        {"exact", "TITLE.BIN", 0},
        {"other case", "Sound/bgm01.str", 1},
        {"first of two", "dup", 2},
        {"48 characters agree", std::string(48, 'l') + "whatever", 4},
        {"the last entry", "LAST", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 obj = open(c.name);
        ASSERT_NE(obj, 0u);
        const StubCall open_call = stubs.calls_to(cart::kOpenExtent).back();
        EXPECT_EQ(open_call.r[0], start_of(c.index));
        EXPECT_EQ(open_call.r[1], size_of(c.index));
        EXPECT_EQ(open_call.pr, 0x8c0201c0u);
        const u32 h = (obj - object(1)) / kObjectSize + 1;
        EXPECT_EQ(obj, object(h));
        EXPECT_EQ(field(h, kObjStart), start_of(c.index));
        EXPECT_EQ(field(h, kObjSize), size_of(c.index));
        EXPECT_EQ(field(h, kObjCartHandle), h);
        EXPECT_EQ(field(h, kObjState), kOpened);
    }
}

TEST_F(Opening, TheSearchPollsPerEntryAndResumes) {
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_EQ(open("last"), object(1));
    std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c02017cu), 5);
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c0205b0u), 0);

    // Resumed after the compare call of entry 3 with a match: entry 3 is opened.
    hooks.poll_every_check = false;
    ctx.deadline = sh4::kNoDeadline;
    mem.put_words(kStackTop - 20, {kCallerPr, 11, 10, 9, 8});
    ctx.r[15] = kStackTop - 20;
    ctx.r[0] = 0;
    ctx.r[8] = kDirectory;
    ctx.r[9] = 3;
    ctx.r[10] = kName;
    run_checked([&] { fn_8c020168__resume(ctx, mem, 0x8c020190); });
    EXPECT_EQ(ctx.r[0], object(2));
    EXPECT_EQ(field(2, kObjStart), start_of(3));
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Opening, ThePassedDirectoryIsSearched) {
    constexpr u32 kOther = 0x8c200000;
    mem.record(kOther).word(kDirEntryCount, 1).word(kDirCapacity, 4);
    mem.record(kOther + kDirEntries).word(kEntryStart, 0xabc00).word(kEntryLength, 77).text(kEntryName, "ELSE");
    EXPECT_EQ(open("TITLE.BIN", kOther), 0u);
    const u32 obj = open("else", kOther);
    ASSERT_EQ(obj, object(1));
    EXPECT_EQ(field(1, kObjStart), 0xabc00u);
    EXPECT_EQ(field(1, kObjSize), 77u);
}

TEST_F(Opening, AnOpenClearsTheWholeRecord) {
    for (u32 off = 0; off < kObjectSize; off += 4) mem.put32(object(1) + off, 0xeeeeeeee);
    ASSERT_EQ(open("last"), object(1));
    const std::vector<u32> expected = {0, start_of(5), size_of(5), 0, 0, 0, 1, kOpened, 0};
    for (u32 i = 0; i < expected.size(); ++i) EXPECT_EQ(field(1, 4 * i), expected[i]) << 4 * i;
}

TEST_F(Opening, UnknownNamesAndMissingHandlesGiveZero) {
    EXPECT_EQ(open("NOPE"), 0u);
    EXPECT_EQ(open(""), 0u);
    EXPECT_TRUE(stubs.calls_to(cart::kOpenExtent).empty());
    for (u32 i = 0; i < kFiles; ++i) EXPECT_EQ(open("Dup"), object(i + 1));
    EXPECT_EQ(open("Dup"), 0u) << "the ninth open";
    ASSERT_TRUE(call(fn_8c020450, object(5)));
    EXPECT_EQ(field(5, kObjCartHandle), 0u);
    EXPECT_EQ(field(5, kObjState), kOpened) << "close keeps the other fields";
    EXPECT_EQ(open("TITLE.BIN"), object(5));
}

TEST_F(Opening, SearchesStopAtTheStoredEntries) {
    // The header counted more entries than the directory holds: the entry past the capacity
    // is never compared, whatever lies there.
    mem.put32(kDirectory + kDirEntryCount, 100);
    mem.put32(kDirectory + kDirCapacity, 6);
    mem.put_string(entry(6) + kEntryName, "GHOST");
    EXPECT_EQ(open("GHOST"), 0u);
    EXPECT_EQ(query(fn_8c02059e, kName, kResult), kErrNoEntry);
    EXPECT_TRUE(stubs.calls_to(cart::kOpenExtent).empty());
}

TEST_F(Opening, LookUp) {
    mem.put32(kResult, 0x11111111);
    mem.put32(kResult + 4, 0x22222222);
    mem.put_string(kName, "nope");
    EXPECT_EQ(query(fn_8c02059e, kName, kResult), kErrNoEntry);
    EXPECT_EQ(mem.get32(kResult), 0x11111111u);
    mem.put_string(kName, "sound/bgm01.STR");
    fill_registers();
    ctx.r[4] = kName;
    ctx.r[5] = kResult;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c02059e));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(mem.get32(kResult), start_of(1));
    EXPECT_EQ(mem.get32(kResult + 4), size_of(1));
    EXPECT_TRUE(stubs.calls_to(cart::kOpenExtent).empty());
}

TEST_F(Opening, OpenByRange) {
    fill_registers();
    ctx.r[4] = 0x1000;
    ctx.r[5] = 0x3000;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c020334));
    ASSERT_EQ(ctx.r[0], object(1));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(stubs.calls_to(cart::kOpenExtent)[0].r[0], 0x1000u);
    EXPECT_EQ(stubs.calls_to(cart::kOpenExtent)[0].r[1], 0x3000u);
    EXPECT_EQ(field(1, kObjStart), 0x1000u);
    EXPECT_EQ(field(1, kObjSize), 0x2000u);
    EXPECT_EQ(field(1, kObjCartHandle), 1u);
    stubs.stub(cart::kOpenExtent, returns(0));
    EXPECT_EQ(query(fn_8c020334, 0x1000, 0x3000), 0u);
}

TEST_F(Opening, Sizes) {
    struct Case {
        u32 size, sectors;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2048, 1}, {2049, 2}, {0x7ffff800, 0xfffff},
                          {u32(-1), 0}, {u32(-2048), 0}, {u32(-4096), u32(-1)}};
    mem.put32(object(3) + kObjCartHandle, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        mem.put32(object(3) + kObjSize, c.size);
        EXPECT_EQ(query(fn_8c020b00, object(3)), 1u);
        EXPECT_EQ(mem.get32(kWord), c.sectors);
        EXPECT_EQ(query(fn_8c0204fe, object(3)), 1u);
        EXPECT_EQ(mem.get32(kWord), c.size);
        // The position converts the same way.
        mem.put32(kWork + kWorkBuffer + 2 * 64 + cart::kHandlePosition, c.size);
        EXPECT_EQ(query(fn_8c020660, object(3)), c.sectors);
    }
}

TEST_F(Opening, FilesThatAreNotOpen) {
    for (u32 handle : {0u, u32(-1), 0x80000000u}) {
        SCOPED_TRACE(handle);
        mem.record(object(2)).word(kObjCartHandle, handle).word(kObjSize, 5000).word(kObjTransferCount, 99);
        mem.put32(kWord, 0x33333333);
        mem.clear_logs();
        stubs.calls.clear();
        EXPECT_EQ(query(fn_8c020b00, object(2)), 0u);
        EXPECT_EQ(query(fn_8c0204fe, object(2)), 0u);
        EXPECT_EQ(query(fn_8c020b3e, object(2)), 0u);
        EXPECT_EQ(query(fn_8c020474, object(2)), kErrNotOpen);
        EXPECT_EQ(query(fn_8c020660, object(2)), 0u);
        ASSERT_TRUE(call(fn_8c020450, object(2)));
        EXPECT_TRUE(mem.stores.empty());
        EXPECT_TRUE(stubs.calls.empty()) << "close touches no handle";
    }
}

TEST_F(Opening, AFreshFileReportsNothingDone) {
    const u32 obj = open("TITLE.BIN");
    EXPECT_EQ(query(fn_8c020660, obj), 0u);
    EXPECT_EQ(query(fn_8c020b3e, obj), 0u);
    EXPECT_EQ(query(fn_8c020474, obj), kErrNoDetail);
    mem.put32(obj + kObjTransferCount, 4096);
    mem.put32(obj + kObjErrorDetail, u32(-3));
    EXPECT_EQ(query(fn_8c020b3e, obj), 4096u);
    EXPECT_EQ(query(fn_8c020474, obj), u32(-3));
}

TEST_F(Opening, CloseGivesTheHandleBack) {
    const u32 obj = open("TITLE.BIN");
    fill_registers();
    ctx.r[4] = obj;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c020450));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(stubs.calls_to(cart::kRelease).size(), 1u);
    EXPECT_EQ(stubs.calls_to(cart::kRelease)[0].r[0], 1u);
    EXPECT_EQ(stubs.calls_to(cart::kRelease)[0].pr, 0x8c020464u);
    EXPECT_EQ(field(1, kObjCartHandle), 0u);
}

TEST_F(Opening, FixedAnswersAndTheListingBuffer) {
    struct Case {
        sh4::GuestFn fn;
        u32 result;
    };
    for (const Case& c : {Case{fn_8c0204a8, 2}, Case{fn_8c020bd8, 0}, Case{fn_8c0206f4, kErrUnsupported},
                          Case{fn_8c02058c, kErrUnsupported}}) {
        mem.clear_logs();
        EXPECT_EQ(query(c.fn, kName, kWord), c.result);
        EXPECT_TRUE(mem.stores.empty());
    }
    constexpr u32 kBuffer = 0x8c210000;
    struct Prep {
        u32 buffer, count, result;
        u32 cleared;
    };
    for (const Prep& p : {Prep{kBuffer, 1024, kBuffer, 320}, Prep{kBuffer, 1, kBuffer, 320},
                          Prep{kBuffer, 0, kBuffer, 0}, Prep{kBuffer, u32(-1), kBuffer, 0}, Prep{0, 1024, 0, 0}}) {
        SCOPED_TRACE(p.count);
        for (u32 i = 0; i < 400; i += 4) mem.put32(kBuffer + i, 0xffffffff);
        fill_registers();
        ctx.r[4] = p.buffer;
        ctx.r[5] = p.count;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02069c));
        EXPECT_EQ(ctx.r[0], p.result);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        for (u32 i = 0; i < 400; i += 4) EXPECT_EQ(mem.get32(kBuffer + i), i < p.cleared ? 0 : 0xffffffff) << i;
    }
}

}  // namespace
}  // namespace orvex::gen::test
