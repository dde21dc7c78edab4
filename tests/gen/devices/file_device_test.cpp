// The file-API device over stubbed file API operations: its records, the methods' calls and
// results, the transfer state, and the composed and reported message of every failure.
#include "gen/tavun_part_03/file_device.h"
#include "tests/gen/devices/device_test.h"

namespace orvex::gen::test {
namespace {

using namespace file_device;

constexpr u32 kOpen = 0x8c020168, kClose = 0x8c020450, kByteSize = 0x8c0204fe, kLookUp = 0x8c02059e,
              kPosition = 0x8c020660, kCount = 0x8c020b3e, kNameOp = 0x8c02058c, kSeekFile = 0x8c0208b8,
              kAsync = 0x8c0209a0, kStopFile = 0x8c020a20, kPoll = 0x8c02084c;
constexpr u32 kReport = 0x8c0a3000;
constexpr u32 kObject1 = 0x8c168000;
constexpr u32 kName = 0x8c300000;

class FileDevice : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        stubs.stub(kReport, {.action = [this](sh4::Ctx& c, Memory&) {
                                 texts.push_back(mem.get_string(c.r[5], 200));
                                 details.push_back(c.r[6]);
                             }});
        mem.put32(kReportFn, kReport);
        mem.put32(kReportArg, 0x5151);
        // The texts a message is made of.
        for (u32 k = 0; k < 10; ++k) {
            mem.put32(kKindTexts + 4 * k, 0x8c310000 + 0x20 * k);
            mem.put_string(0x8c310000 + 0x20 * k, "kind" + std::to_string(k));
        }
        mem.put_string(kSeparator1, ": ");
        mem.put_string(kSeparator2, " - ");
        u32 n = 0;
        for (u32 d : {descriptor::kNotFound, descriptor::kBadArgument, descriptor::kNoRecord, descriptor::kSeek,
                      descriptor::kRead, descriptor::kNoNameOp, descriptor::kNameOpRefused, descriptor::kNoName,
                      descriptor::kNoRoom}) {
            mem.put32(d + 4, 0x8c311000 + 0x40 * n);
            mem.put_string(0x8c311000 + 0x40 * n, "desc" + std::to_string(d & 0xff));
            ++n;
        }
        for (u32 t : {op::kSizeIn, op::kSize, op::kOpen, op::kSeek, op::kRead, op::kNameOp, op::kExists, op::kList})
            mem.put_string(t, "op" + std::to_string(t & 0xff));
        mem.put_string(kName, "SOUND.BIN");
        stubs.stub(kOpen, returns(kObject1));
        stubs.stub(kClose, returns(0x33));
        stubs.stub(kPosition, returns(7));
        stubs.stub(kStopFile, returns(0));
    }
    static std::string message(u32 op, u32 kind, u32 desc) {
        return "op" + std::to_string(op & 0xff) + ": kind" + std::to_string(kind) + " - desc" + std::to_string(desc & 0xff);
    }
    static u32 record(u32 k) { return kFiles + 12 * k; }
    std::vector<std::string> texts;
    std::vector<u32> details;
};

TEST_F(FileDevice, OpenTakesARecord) {
    EXPECT_EQ(go(fn_8c03ca26, kName, 0x8c167e80, 0), record(0));
    EXPECT_EQ(mem.get32(record(0)), 1u);
    EXPECT_EQ(mem.get32(record(0) + 4), kObject1);
    EXPECT_EQ(mem.get32(record(0) + 8), 0u);
    EXPECT_EQ(stubs.calls_to(kOpen)[0].r[0], kName);
    EXPECT_EQ(stubs.calls_to(kOpen)[0].r[1], 0x8c167e80u);
    EXPECT_TRUE(texts.empty());
}

TEST_F(FileDevice, OpenFailures) {
    struct Case {
        const char* what;
        u32 name, r6;
        bool full, no_file;
        u32 kind, desc;
    };
    const Case cases[] = {
        {"no name", 0, 0, false, false, 1, descriptor::kNoName},
        {"third argument", kName, 1, false, false, 2, descriptor::kBadArgument},
        {"eight open", kName, 0, true, false, 3, descriptor::kNoRecord},
        {"no such file", kName, 0, false, true, 4, descriptor::kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        texts.clear();
        details.clear();
        for (u32 k = 0; k < 8; ++k) mem.put32(record(k), c.full ? 1 : 0);
        stubs.stub(kOpen, returns(c.no_file ? 0 : kObject1));
        EXPECT_EQ(go(fn_8c03ca26, c.name, 0, c.r6), 0u);
        EXPECT_EQ(texts, (std::vector<std::string>{message(op::kOpen, c.kind, c.desc)}));
        EXPECT_EQ(details, (std::vector<u32>{0}));
        EXPECT_EQ(stubs.calls_to(kReport)[0].r[0], 0x5151u);
        if (!c.full) EXPECT_EQ(mem.get32(record(0)), 0u) << "no record kept";
    }
}

TEST_F(FileDevice, TransferStates) {
    go(fn_8c03ca26, kName, 0, 0);
    stubs.stub(kAsync, returns(4));
    EXPECT_EQ(go(fn_8c03cb5c, record(0), 4, 0x8c400000), 4u);
    EXPECT_EQ(stubs.calls_to(kAsync)[0].r[0], kObject1);
    EXPECT_EQ(mem.get32(record(0) + 8), kTransferRunning);
    struct Case {
        u32 poll, state;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 2}, Case{1, 1}, Case{5, 3}}) {
        stubs.stub(kPoll, returns(c.poll));
        EXPECT_EQ(go(fn_8c03cbaa, record(0)), c.state) << c.poll;
    }
    // A refused start (0) still marks the transfer; a negative one is a failure.
    stubs.stub(kAsync, returns(0));
    mem.put32(record(0) + 8, 0);
    EXPECT_EQ(go(fn_8c03cb5c, record(0), 4, 0x8c400000), 0u);
    EXPECT_EQ(mem.get32(record(0) + 8), kTransferRunning);
    mem.put32(record(0) + 8, 0);
    stubs.stub(kAsync, returns(u32(-14)));
    EXPECT_EQ(go(fn_8c03cb5c, record(0), 4, 0x8c400001), 0u);
    EXPECT_EQ(mem.get32(record(0) + 8), 0u);
    EXPECT_EQ(texts, (std::vector<std::string>{message(op::kRead, 1, descriptor::kRead)}));
    EXPECT_EQ(details, (std::vector<u32>{record(0)}));
}

TEST_F(FileDevice, CloseStopsARunningTransferFirst) {
    go(fn_8c03ca26, kName, 0, 0);
    mem.put32(record(0) + 8, kTransferRunning);
    stubs.calls.clear();
    EXPECT_EQ(go(fn_8c03cab2, record(0)), 0x33u);
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kStopFile, kClose}));
    for (u32 off = 0; off < 12; off += 4) EXPECT_EQ(mem.get32(record(0) + off), 0u);
    go(fn_8c03ca26, kName, 0, 0);
    stubs.calls.clear();
    go(fn_8c03cab2, record(0));
    EXPECT_TRUE(stubs.calls_to(kStopFile).empty()) << "nothing to stop";
}

TEST_F(FileDevice, SeekTellStopAndCount) {
    go(fn_8c03ca26, kName, 0, 0);
    stubs.stub(kSeekFile, returns(0));
    EXPECT_EQ(go(fn_8c03cad0, record(0), 3, 0), 7u);
    EXPECT_EQ(stubs.calls_to(kSeekFile)[0].r[1], 3u);
    stubs.stub(kSeekFile, returns(u32(-17)));
    EXPECT_EQ(go(fn_8c03cad0, record(0), 99, 0), 7u) << "the position, even after a failed seek";
    EXPECT_EQ(texts, (std::vector<std::string>{message(op::kSeek, 1, descriptor::kSeek)}));
    EXPECT_EQ(details, (std::vector<u32>{record(0)}));
    EXPECT_EQ(go(fn_8c03cb02, record(0)), 7u);
    mem.put32(record(0) + 8, kTransferRunning);
    stubs.stub(kStopFile, returns(u32(-21)));
    EXPECT_EQ(go(fn_8c03cb94, record(0)), u32(-21));
    EXPECT_EQ(mem.get32(record(0) + 8), 0u);
    stubs.stub(kCount, returns(4096));
    EXPECT_EQ(go(fn_8c03cbe4, record(0)), 4096u);
    EXPECT_EQ(go(fn_8c03cbde), 2048u);
    EXPECT_EQ(go(fn_8c03cdac), 0x1cccccu);
}

TEST_F(FileDevice, SizesAndNames) {
    stubs.stub(kLookUp, {.r0 = 0, .action = [](sh4::Ctx& c, Memory& m) {
                             m.write32(c.r[5], 0x1000);
                             m.write32(c.r[5] + 4, 5000);
                         }});
    EXPECT_EQ(go(fn_8c03c9c8, kName), 5000u);
    EXPECT_EQ(go(fn_8c03cc88, kName), 1u);
    EXPECT_TRUE(stubs.calls_to(kOpen).empty()) << "no file opened";
    stubs.stub(kLookUp, returns(u32(-8)));
    EXPECT_EQ(go(fn_8c03c9c8, kName), 0u);
    EXPECT_EQ(go(fn_8c03cc88, kName), 0u);
    EXPECT_EQ(go(fn_8c03c9c8, 0), 0u);
    EXPECT_EQ(texts, (std::vector<std::string>{message(op::kSize, 2, descriptor::kNotFound),
                                               message(op::kExists, 2, descriptor::kNotFound),
                                               message(op::kSize, 1, descriptor::kNoName)}));
    EXPECT_EQ(ctx.r[15], kStackTop);

    // The size in a directory opens, sizes and closes.
    texts.clear();
    stubs.stub(kByteSize, {.r0 = 1, .action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], 777); }});
    EXPECT_EQ(go(fn_8c03c978, kName, 0x8c167e80), 777u);
    EXPECT_EQ(stubs.calls_to(kOpen).back().r[1], 0x8c167e80u);
    EXPECT_EQ(stubs.calls_to(kClose).back().r[0], kObject1);
    stubs.stub(kOpen, returns(0));
    const size_t closes = stubs.calls_to(kClose).size();
    EXPECT_EQ(go(fn_8c03c978, kName, 0), 0u);
    EXPECT_EQ(stubs.calls_to(kClose).size(), closes) << "nothing to close";
    EXPECT_EQ(texts, (std::vector<std::string>{message(op::kSizeIn, 2, descriptor::kNotFound)}));

    // The refused name operation.
    texts.clear();
    stubs.stub(kNameOp, returns(u32(-31)));
    EXPECT_EQ(go(fn_8c03cbf0, kName), u32(-1));
    EXPECT_EQ(go(fn_8c03cbf0, 0), u32(-1));
    EXPECT_EQ(texts, (std::vector<std::string>{message(op::kNameOp, 2, descriptor::kNameOpRefused),
                                               message(op::kNameOp, 1, descriptor::kNoNameOp)}));
}

TEST_F(FileDevice, CountAndListing) {
    // The directory object as the file API leaves it (0): nothing to count or list.
    stubs.stub(kDirectoryRoutine, returns(0));
    EXPECT_EQ(go(fn_8c03cc24), 0u);
    EXPECT_EQ(go(fn_8c03cce6, 0x8c320000, 3), 0u);
    EXPECT_TRUE(mem.unmapped.empty());
    // A directory table of five entries, one flagged.
    constexpr u32 kObj = 0x8c330000, kTable = 0x8c331000, kBuffer = 0x8c320000;
    stubs.stub(kDirectoryRoutine, returns(kObj));
    mem.put32(kObj + 16, kTable);
    mem.put32(kTable, 5);
    const std::string names[] = {"A.BIN", "B.BIN", "HIDDEN", "C.BIN", std::string(33, 'L')};
    for (u32 i = 0; i < 5; ++i) {
        const u32 e = kTable + 16 + 44 * i;
        mem.put32(e + 4, 100 + i);
        mem.put8(e + 8, i == 2 ? 0x03 : 0x01);
        mem.put_string(e + 10, names[i]);
    }
    EXPECT_EQ(go(fn_8c03cc24), 4u);
    for (u32 i = 0; i < 48 * 5; i += 4) mem.put32(kBuffer + i, 0xeeeeeeee);
    EXPECT_EQ(go(fn_8c03cce6, kBuffer, 3), 3u);
    EXPECT_EQ(mem.get_string(kBuffer + 9), "A.BIN");
    EXPECT_EQ(mem.get_string(kBuffer + 48 + 9), "B.BIN");
    EXPECT_EQ(mem.get_string(kBuffer + 96 + 9), "C.BIN");
    EXPECT_EQ(mem.get32(kBuffer + 96 + 44), 103u);
    EXPECT_EQ(mem.get32(kBuffer), 0xeeeeeeeeu) << "the label bytes are the layer's";
    EXPECT_EQ(mem.get16(kBuffer + 42), 0xeeee);
    EXPECT_EQ(mem.get32(kBuffer + 144), 0xeeeeeeeeu);
    // A 33-character name fills its field without a terminator.
    EXPECT_EQ(go(fn_8c03cce6, kBuffer, 10), 4u);
    EXPECT_EQ(mem.get_bytes(kBuffer + 144 + 9, 33), std::vector<u8>(33, 'L'));
    EXPECT_EQ(mem.get16(kBuffer + 144 + 42), 0xeeee);
    // Refusals.
    texts.clear();
    EXPECT_EQ(go(fn_8c03cce6, 0, 3), 0u);
    EXPECT_EQ(go(fn_8c03cce6, kBuffer, 0), 0u);
    EXPECT_EQ(texts, (std::vector<std::string>{message(op::kList, 1, descriptor::kBadArgument),
                                               message(op::kList, 2, descriptor::kNoRoom)}));
}

TEST_F(FileDevice, ComposedMessagesStopAt128Characters) {
    mem.put_string(op::kOpen, std::string(200, 'x'));
    mem.put8(kMessage + 129, 0x99);
    go(fn_8c03ca26, 0, 0, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], std::string(128, 'x'));
    EXPECT_EQ(mem.get8(kMessage + 128), 0);
    EXPECT_EQ(mem.get8(kMessage + 129), 0x99);
}

TEST_F(FileDevice, SetReportAndRecords) {
    go(fn_8c03c964, 0x8c0a4000, 0);
    EXPECT_EQ(mem.get32(kReportFn), 0x8c0a4000u);
    EXPECT_EQ(mem.get32(kReportArg), 0x5151u);
    go(fn_8c03c964, 0, 0x6262);
    EXPECT_EQ(mem.get32(kReportFn), 0x8c0a4000u);
    EXPECT_EQ(mem.get32(kReportArg), 0x6262u);
    mem.put32(kReportFn, 0);
    stubs.calls.clear();
    go(fn_8c03cdde, 5);
    EXPECT_TRUE(stubs.calls.empty());
    for (u32 k = 0; k < 8; ++k) mem.put32(record(k), k != 6);
    EXPECT_EQ(go(fn_8c03cdb2), record(6));
    mem.put32(record(6), 1);
    EXPECT_EQ(go(fn_8c03cdb2), 0u);
    mem.clear_logs();
    go(fn_8c03c94a);
    for (const StoreRecord& st : mem.stores) EXPECT_GE(st.address, kStackTop - 64) << "the pass changes nothing";
}

TEST_F(FileDevice, TheJoinsRunAsFreshCalls) {
    // dev_seek's join: r8 = the record, the method's pr and r8 on the stack.
    go(fn_8c03ca26, kName, 0, 0);
    mem.put_words(kStackTop - 8, {kCallerPr, 0x88});
    ctx.r[15] = kStackTop - 8;
    ctx.r[8] = record(0);
    ASSERT_TRUE(run(fn_8c03caf8));
    EXPECT_EQ(ctx.r[0], 7u);
    EXPECT_EQ(ctx.r[8], 0x88u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    // dev_read_async's joins: 0 after a report, r9 at the exit.
    struct Join {
        sh4::GuestFn fn;
        u32 r9, result;
    };
    for (const Join& j : {Join{fn_8c03cb80, 5, 0}, Join{fn_8c03cb88, 5, 5}}) {
        mem.put_words(kStackTop - 12, {kCallerPr, 0x99, 0x88});
        ctx.r[15] = kStackTop - 12;
        ctx.r[8] = record(0);
        ctx.r[9] = j.r9;
        ASSERT_TRUE(run(j.fn));
        EXPECT_EQ(ctx.r[0], j.result);
        EXPECT_EQ(ctx.r[9], 0x99u);
        EXPECT_EQ(ctx.r[8], 0x88u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
