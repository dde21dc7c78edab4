// Whole-file loads against a stubbed file API and heap: unit rounding, a missing file, a
// refused buffer, the load and unpack, and the background load's start and finishing task over
// several frames.
#include "gen/records/background_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_13/file_loads.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

namespace bg = background_state;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kOpen = 0x8c020168;
constexpr u32 kSize = 0x8c0204fe;
constexpr u32 kSeek = 0x8c0208b8;
constexpr u32 kRead = 0x8c02071a;
constexpr u32 kReadStart = 0x8c0209a0;
constexpr u32 kPoll = 0x8c02084c;
constexpr u32 kClose = 0x8c020450;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kRelease = 0x8c021a08;
constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kTaskDelete = 0x8c079a54;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kWholeLoad = 0x8c0ddffc;

constexpr u32 kName = 0x8c400000;
constexpr u32 kFile = 0x8c410000;
constexpr u32 kBuffer = 0x8c420000;
constexpr u32 kTask = 0x8c430000;
constexpr u32 kWork = 0x8c440000;
constexpr u32 kLoadFile = bg::kBlock + bg::kLoadFile;
constexpr u32 kLoadStatus = bg::kBlock + bg::kLoadStatus;

class FileLoads : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        stubs.stub(kOpen, returns(kFile));
        size(2049);
        stubs.stub(kAlloc, returns(kBuffer));
        for (u32 t : {kSeek, kRead, kReadStart, kClose, kRelease, kTaskDelete}) stubs.stub(t, returns(0));
        stubs.stub(kTaskCreate, returns(kTask));
        mem.put32(kTask + task::kData, kWork);
    }
    // The size query answers `bytes` into the word at r5.
    void size(u32 bytes) {
        StubResult query = returns(1);
        query.action = [bytes](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], bytes); };
        stubs.stub(kSize, query);
    }
    u32 arg(u32 target, int reg, size_t n = 0) const { return stubs.calls_to(target).at(n).r[reg]; }
};

TEST_F(FileLoads, WholeFileInUnitsOf2048Bytes) {
    struct Case {
        u32 bytes, units;
    };
    for (const Case& c : {Case{2048, 1}, Case{2049, 2}, Case{1, 1}, Case{0, 0}, Case{6144, 3}}) {
        SCOPED_TRACE(c.bytes);
        size(c.bytes);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0ddffc, kName));
        EXPECT_EQ(ctx.r[0], kBuffer);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(call_order(), (Calls{{kOpen, 0x8c0de010}, {kSize, 0x8c0de020}, {kAlloc, 0x8c0de034}, {kSeek, 0x8c0de050},
                                       {kRead, 0x8c0de060}, {kClose, 0x8c0de070}}));
        EXPECT_EQ(arg(kOpen, 0), kName);
        EXPECT_EQ(arg(kOpen, 1), 0u);
        EXPECT_EQ(arg(kSize, 0), kFile);
        EXPECT_EQ(arg(kAlloc, 0), c.units * 2048);
        EXPECT_EQ((std::array<u32, 3>{arg(kSeek, 0), arg(kSeek, 1), arg(kSeek, 2)}), (std::array<u32, 3>{kFile, 0, 0}));
        EXPECT_EQ((std::array<u32, 3>{arg(kRead, 0), arg(kRead, 1), arg(kRead, 2)}),
                  (std::array<u32, 3>{kFile, c.units, kBuffer}));
        EXPECT_EQ(arg(kClose, 0), kFile);
    }
}

TEST_F(FileLoads, WholeFileFailures) {
    struct Case {
        const char* what;
        u32 file, buffer;
        Calls calls;
    };
    const Case cases[] = {
        {"no such file", 0, kBuffer, {{kOpen, 0x8c0de010}}},
        {"no buffer: the file is closed", kFile, 0,
         {{kOpen, 0x8c0de010}, {kSize, 0x8c0de020}, {kAlloc, 0x8c0de034}, {kClose, 0x8c0de040}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kOpen, returns(c.file));
        stubs.stub(kAlloc, returns(c.buffer));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0ddffc, kName));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_order(), c.calls);
    }
}

TEST_F(FileLoads, ReadFailureStillReturnsTheBuffer) {
    stubs.stub(kSeek, returns(u32(-1)));
    stubs.stub(kRead, returns(u32(-21)));
    ASSERT_TRUE(call(fn_8c0ddffc, kName));
    EXPECT_EQ(ctx.r[0], kBuffer);
    EXPECT_EQ(stubs.calls_to(kClose).size(), 1u);
}

TEST_F(FileLoads, LoadAndUnpack) {
    struct Case {
        const char* what;
        u32 loaded, unpacked;
        Calls calls;
    };
    const Case cases[] = {
        {"unpacked, the packed file released", kBuffer, 0x8c450000,
         {{kWholeLoad, 0x8c0de0a0}, {kUnpack, 0x8c0de0b0}, {kRelease, 0x8c0de0c0}}},
        {"unpack without memory", kBuffer, 0, {{kWholeLoad, 0x8c0de0a0}, {kUnpack, 0x8c0de0b0}, {kRelease, 0x8c0de0c0}}},
        {"file did not load: nothing unpacked or released", 0, 0x8c450000, {{kWholeLoad, 0x8c0de0a0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kWholeLoad, returns(c.loaded));
        stubs.stub(kUnpack, returns(c.unpacked));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0de090, kName));
        EXPECT_EQ(ctx.r[0], c.loaded ? c.unpacked : 0);
        EXPECT_EQ(call_order(), c.calls);
        EXPECT_EQ(arg(kWholeLoad, 0), kName);
        if (c.loaded) {
            EXPECT_EQ(arg(kUnpack, 0), kBuffer);
            EXPECT_EQ(arg(kRelease, 0), kBuffer);
        }
    }
}

TEST_F(FileLoads, BackgroundLoadOverFrames) {
    mem.put8(kLoadStatus, 0x01);  // the previous load's done bit
    mem.put8(kLoadStatus + 1, 0x5a);
    ASSERT_TRUE(call(fn_8c0de0cc, kName));
    EXPECT_EQ(ctx.r[0], kBuffer);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(call_order(), (Calls{{kOpen, 0x8c0de0f0}, {kSize, 0x8c0de120}, {kAlloc, 0x8c0de140}, {kSeek, 0x8c0de180},
                                   {kReadStart, 0x8c0de190}, {kTaskCreate, 0x8c0de1c0}}));
    EXPECT_EQ(arg(kAlloc, 0), 4096u);
    EXPECT_EQ((std::array<u32, 3>{arg(kReadStart, 0), arg(kReadStart, 1), arg(kReadStart, 2)}),
              (std::array<u32, 3>{kFile, 2, kBuffer}));
    const StubCall create = stubs.calls_to(kTaskCreate)[0];
    EXPECT_EQ((std::array<u32, 5>{create.r[0], create.r[1], create.r[2], create.r[3], create.stack[0]}),
              (std::array<u32, 5>{0x8c0de220, 0x8c113040, 1, 16, 0}));
    EXPECT_EQ(mem.get32(kLoadFile), kFile);
    EXPECT_EQ(mem.get8(kLoadStatus), 0x80u);
    EXPECT_EQ(mem.get8(kLoadStatus + 1), 0x5au);
    EXPECT_EQ(mem.get32(kWork + 4), kName);
    EXPECT_EQ(mem.get32(kWork + 12), kBuffer);
    // The status byte is cleared first, then the busy bit set.
    std::vector<u32> status;
    for (const StoreRecord& s : global_stores())
        if (s.address == kLoadStatus) status.push_back(s.value);
    EXPECT_EQ(status, (std::vector<u32>{0x00, 0x80}));

    // A start while busy changes nothing.
    mem.clear_logs();
    stubs.calls.clear();
    ASSERT_TRUE(call(fn_8c0de0cc, kName + 0x100));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(global_stores().empty());

    // The finishing task: in progress on one frame, complete on the next.
    stubs.script(kPoll, {returns(2), returns(1)});
    ASSERT_TRUE(call(fn_8c0de220, kTask));
    EXPECT_EQ(call_order(), (Calls{{kPoll, 0x8c0de230}}));
    EXPECT_EQ(mem.get8(kLoadStatus), 0x80u);
    stubs.calls.clear();
    ASSERT_TRUE(call(fn_8c0de220, kTask));
    EXPECT_EQ(call_order(), (Calls{{kPoll, 0x8c0de230}, {kClose, 0x8c0de250}, {kTaskDelete, 0x8c0de280}}));
    EXPECT_EQ(arg(kPoll, 0), kFile);
    EXPECT_EQ(arg(kClose, 0), kFile);
    EXPECT_EQ(arg(kTaskDelete, 0), kTask);
    EXPECT_EQ(mem.get8(kLoadStatus), 0x01u);
    EXPECT_EQ(mem.get32(kLoadFile), 0u);
}

TEST_F(FileLoads, FinishingTaskWaitsForAnyOtherState) {
    mem.put32(kLoadFile, kFile);
    mem.put8(kLoadStatus, 0x80);
    for (u32 state : {0u, 2u, 5u, 0xffffffffu}) {
        stubs.stub(kPoll, returns(state));
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c0de220, kTask));
        EXPECT_EQ(stubs.calls_to(kTaskDelete).size(), 0u);
        EXPECT_TRUE(global_stores().empty());
    }
}

TEST_F(FileLoads, BackgroundStartFailures) {
    struct Case {
        const char* what;
        u32 file, buffer;
        u8 status;
        Calls calls;
    };
    const Case cases[] = {
        {"no such file", 0, kBuffer, 0x02, {{kOpen, 0x8c0de0f0}}},
        {"no buffer: the file is closed", kFile, 0, 0x04,
         {{kOpen, 0x8c0de0f0}, {kSize, 0x8c0de120}, {kAlloc, 0x8c0de140}, {kClose, 0x8c0de150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kLoadStatus, 0x07);
        stubs.stub(kOpen, returns(c.file));
        stubs.stub(kAlloc, returns(c.buffer));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0de0cc, kName));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_order(), c.calls);
        EXPECT_EQ(mem.get8(kLoadStatus), c.status);
        EXPECT_EQ(mem.get32(kLoadFile), 0u);
    }
}

TEST_F(FileLoads, BackgroundStartWithoutATaskWritesNoWorkRecord) {
    stubs.stub(kTaskCreate, returns(0));
    ASSERT_TRUE(call(fn_8c0de0cc, kName));
    EXPECT_EQ(ctx.r[0], kBuffer);
    for (const StoreRecord& s : global_stores()) EXPECT_TRUE(s.address == kLoadStatus || s.address == kLoadFile) << s.address;
}

}  // namespace
}  // namespace orvex::gen::test
