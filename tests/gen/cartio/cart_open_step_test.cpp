// The open-by-name request step: its calls one at a time (begin, start a chunk, check it), the
// chunks of the table it reads, the first match filling the handle record, the entries it
// refuses and its time limit.
#include <map>
#include <string>

#include "gen/tavun_part_03/cart_steps.h"
#include "tests/gen/cartio/cartio_test.h"

namespace orvex::gen::test {
namespace {

using namespace cart_io;

constexpr u32 kTable = 0x8c168a80;
constexpr u32 kWork = 0x8c15ea80;
constexpr u32 kRequest = kQueue;
constexpr u32 kBlockStart = 0x8c03f12a, kGetTicks = 0x8c021dfe;

class OpenStep : public CartIoTest {
protected:
    void SetUp() override {
        CartIoTest::SetUp();
        mem.put32(kHandleTable, kTable);
        mem.put32(kHandleCount, 8);
        mem.put32(kWorkArea, kWork);
        mem.put32(kRecordCount, 700);
        mem.record(kTable + 64 * 2).word(kInUse, 1).word(kStatus, kQueued).word(kFileIndex, 0x5555).word(kStart, 0);
        stubs.stub(kGetTicks, {.action = [this](sh4::Ctx& c, Memory&) {
                                   c.r[0] = now;
                                   now += step;
                               }});
        stubs.stub(kBlockStart, {.action = [this](sh4::Ctx& c, Memory& m) {
                                     starts.push_back({c.r[5], c.r[6]});
                                     if (refuse) {
                                         c.r[0] = kBusy;
                                         return;
                                     }
                                     for (u32 k = 0; k < c.r[6]; ++k) block(m, c.r[4] + 64 * k, c.r[5] + k);
                                     c.r[0] = 0;
                                 }});
        request("wanted.bin");
    }
    void request(const std::string& name) {
        mem.record(kRequest).word(kKind, kKindOpenByName).word(kRequestHandle, 3).word(kStep, 0).text(kName, name);
    }
    // Table block b: its name, size 1000 + b and its head bytes b, ..., flags.
    void block(Memory& m, u32 at, u32 b) {
        for (u32 i = 0; i < 64; ++i) m.write8(at + i, 0);
        for (u32 i = 0; i < 7; ++i) m.write8(at + i, u8(b + i));
        m.write8(at + kEntryFlags, flags.count(b) ? flags[b] : 0);
        m.write32(at + kEntrySize, 1000 + b);
        const std::string name = names.count(b) ? names[b] : "other" + std::to_string(b);
        for (u32 i = 0; i < name.size(); ++i) m.write8(at + kEntryName + i, u8(name[i]));
    }
    // One step call: its result.
    u32 step_once() {
        fill_registers();
        ctx.r[4] = kRequest;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c03f406));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    // Steps until finished (at most `limit` calls); the number of calls.
    u32 until_finished(u32 limit = 20) {
        for (u32 n = 1; n <= limit; ++n)
            if (step_once() == 1) return n;
        ADD_FAILURE() << "not finished";
        return 0;
    }
    u32 rec(u32 off) const { return mem.get32(kTable + 64 * 2 + off); }
    std::map<u32, std::string> names;
    std::map<u32, u8> flags;
    std::vector<std::pair<u32, u32>> starts;
    bool refuse = false;
    u32 now = 0, step = 10;
};

TEST_F(OpenStep, FindsANameInTheSecondChunk) {
    names[3 + 512 + 5] = "WANTED.BIN";
    EXPECT_EQ(step_once(), 0u);  // begin
    EXPECT_EQ(mem.get32(kScanTotal), 698u);
    EXPECT_EQ(mem.get32(kRequest + kStep), 1u);
    EXPECT_EQ(step_once(), 0u);  // start chunk 1
    EXPECT_EQ(mem.get32(kRequest + kStep), 2u);
    EXPECT_EQ(step_once(), 0u);  // chunk 1 searched, no match
    EXPECT_EQ(mem.get32(kScanPosition), 512u);
    EXPECT_EQ(step_once(), 0u);  // start chunk 2
    EXPECT_EQ(step_once(), 1u);  // found
    EXPECT_EQ(starts, (std::vector<std::pair<u32, u32>>{{3, 512}, {515, 186}}));
    EXPECT_EQ(rec(kStatus), 0u);
    EXPECT_EQ(rec(kFileIndex), 519u);
    EXPECT_EQ(rec(kSize), 1000u + 520);
    EXPECT_EQ(rec(kIsOpen), 1u);
    EXPECT_EQ(mem.get_bytes(kTable + 128 + kEntryHead, 7), (std::vector<u8>{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(rec(kStart), 0u) << "start and position stay";
    EXPECT_EQ(mem.get32(kRequest + kStep), 0u);
}

TEST_F(OpenStep, Outcomes) {
    struct Case {
        const char* what;
        std::string wanted;
        std::map<u32, std::string> names;
        std::map<u32, u8> flags;
        u32 status;
        u32 file_index;
    };
    const Case cases[] = {
        {"letter case", "Wanted.Bin", {{10, "WANTED.BIN"}}, {}, 0, 9},
        {"first of two", "a", {{10, "A"}, {12, "a"}}, {}, 0, 9},
        {"flagged first match", "a", {{10, "A"}, {12, "a"}}, {{10, 0x40}}, kNotFound, 0x5555},
        {"other flags do not matter", "a", {{10, "A"}}, {{10, 0xbf}}, 0, 9},
        {"no such name", "zzz", {}, {}, kNotFound, 0x5555},
        {"empty name", "", {}, {}, kNotFound, 0x5555},
        {"blocks 1 and 2 are not searched", "early", {{1, "early"}, {2, "early"}}, {}, kNotFound, 0x5555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        names = c.names;
        flags = c.flags;
        starts.clear();
        mem.record(kTable + 128).word(kStatus, kQueued).word(kFileIndex, 0x5555).word(kIsOpen, 0);
        request(c.wanted);
        until_finished();
        EXPECT_EQ(rec(kStatus), c.status);
        EXPECT_EQ(rec(kFileIndex), c.file_index);
        EXPECT_EQ(rec(kIsOpen), c.status == 0 ? 1u : 0u);
        if (c.wanted.empty()) EXPECT_TRUE(starts.empty());
    }
}

TEST_F(OpenStep, AReleasedHandleEndsAtOnce) {
    EXPECT_EQ(step_once(), 0u);
    mem.put32(kTable + 128 + kInUse, 0);
    mem.clear_logs();
    EXPECT_EQ(step_once(), 1u);
    EXPECT_EQ(mem.get32(kRequest + kStep), 0u);
    EXPECT_TRUE(starts.empty());
}

TEST_F(OpenStep, ARefusedStartIsRetried) {
    names[20] = "wanted.bin";
    mem.put32(kRecordCount, 30);
    step_once();
    refuse = true;
    EXPECT_EQ(step_once(), 0u);
    EXPECT_EQ(step_once(), 0u);
    EXPECT_EQ(mem.get32(kRequest + kStep), 1u);
    refuse = false;
    EXPECT_EQ(until_finished(), 2u);
    EXPECT_EQ(starts, (std::vector<std::pair<u32, u32>>{{3, 28}, {3, 28}, {3, 28}}));
    EXPECT_EQ(rec(kFileIndex), 19u);
}

TEST_F(OpenStep, TheChunkHasItsTimeLimit) {
    mem.put32(kRecordCount, 12);  // a chunk of 10 blocks: 64000 scaled ticks = 50000 ticks
    mem.queue_reads(kGdst, {1});
    step = 0;
    step_once();
    step_once();  // the start tick is 0
    now = 50000;
    EXPECT_EQ(step_once(), 0u) << "at the limit";
    now = 50001;
    EXPECT_EQ(step_once(), 1u);
    EXPECT_EQ(rec(kStatus), kTimeOut);
    EXPECT_EQ(reg_writes().back(), (RegWrite{kGden, 4, 0}));
}

TEST_F(OpenStep, TheNameCopyKeepsAtMost47Characters) {
    request(std::string(60, 'q'));
    mem.put32(kScanName + 48, 0x12345678);
    EXPECT_EQ(step_once(), 0u);
    EXPECT_EQ(mem.get_string(kScanName), std::string(47, 'q'));
    EXPECT_EQ(mem.get32(kScanName + 48), 0x12345678u);
}

TEST_F(OpenStep, AnUnknownStepDoesNothing) {
    mem.put32(kRequest + kStep, 7);
    mem.clear_logs();
    EXPECT_EQ(step_once(), 0u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
}

}  // namespace
}  // namespace orvex::gen::test
