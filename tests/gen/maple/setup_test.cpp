// Maple driver set-up: the state block either entry point leaves (areas, buffers, tables,
// enable bytes, defaults, tags, empty port records), the device-information requests, the
// register writes, the port mask from the bus revision, and the unit-list variant's cases.
#include "gen/tavun_part_04/maple_setup.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kInfoRequest = 0x8c051e44;
constexpr u32 kSend = 0x8c380220, kReceive = 0x8c374200;

// The system block: the bus revision register answers `revision`.
struct SystemBlock : DeviceModel {
    u32 revision = 11;
    u64 read(u32 address, u32) override { return (address & 0xff) == 0x9c ? revision : 0; }
    void write(u32, u32, u64) override {}
};

class Setup : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.add_device(0x005f6c00, 0x005f6d00, 0);
        mem.add_device_model(0x005f6800, 0x005f6900, system_block);
        mem.put_bytes(kPortMaskTable, {1, 2, 4, 8});
        mem.put_words(kPortUnitTable, {0, 6, 12, 18});
        mem.put32(kMapleStatePtr, 0);
        stubs.stub(kInfoRequest);
        stubs.install();
    }
    bool buffers(u32 send, u32 receive) { return call(fn_8c04fa44, send, 0x1234, receive, 0x5678); }
    bool unit_list(const std::vector<u32>& units, const std::vector<u32>& bufs, u32 send = kSend) {
        mem.put_words(0x8c300000, units);
        mem.put_words(0x8c300100, bufs);
        return call(fn_8c04fb9c, 0x8c300000, 0x8c300100, send, u32(units.size()));
    }
    std::string enables() const {
        std::string out;
        for (u32 u = 0; u < kUnits; ++u) out += char(mem.get8(kState + kUnitEnable + u) ?: '.');
        return out;
    }
    std::vector<u32> requests() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kInfoRequest)) out.push_back(c.r[0]);
        return out;
    }
    std::vector<std::pair<u32, u32>> register_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && (a.address & 0x1fffff00) == 0x005f6c00)
                out.emplace_back(a.address & 0xff, u32(a.value));
        return out;
    }
    SystemBlock system_block;
};

TEST_F(Setup, BufferVariantLaysTheBlockOutAndArmsTheRegisters) {
    ASSERT_TRUE(buffers(kSend, kReceive));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kMapleStatePtr), kState);
    const u32 send = kSend | 0xa0000000, receive = kReceive | 0xa0000000;
    EXPECT_EQ(state_word(kSendArea), send);
    EXPECT_EQ(state_word(kReceiveArea), receive);
    EXPECT_EQ(state_word(kTableBase), send);
    EXPECT_EQ(state_word(kTableBase + 4), send + 0x3000);
    EXPECT_EQ(state_word(kTableCursor), send);
    for (u32 u : {0u, 7u, 23u}) {
        EXPECT_EQ(state_word(kReceiveBuffers + 4 * u), receive + 0x400 * u);
        EXPECT_EQ(state_word(kReceiveBuffers + 96 + 4 * u), receive + 0x6000 + 0x400 * u);
    }
    EXPECT_EQ(enables(), "REEEEEREEEEEREEEEEREEEEE");
    EXPECT_EQ(requests(), (std::vector<u32>{0, 6, 12, 18}));
    EXPECT_EQ(mem.get32(send) >> 31, 1u);  // the end mark at the cursor
    EXPECT_EQ(state_word(kTransferPhase), 1u);
    EXPECT_EQ(state_word(kBufferHalf), 0u);
    EXPECT_EQ(state_word(kTableHalf), 0u);
    EXPECT_EQ(register_writes(), (std::vector<std::pair<u32, u32>>{{kRegProtection, 0x615540ff},
                                                                   {kRegTriggerSelect, 0},
                                                                   {kRegSystemControl, 0xc3500000},
                                                                   {kRegDmaEnable, 1}}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Setup, TheInitialiserWritesDefaultsTagsAndEmptyRecords) {
    for (u32 off = 0; off < kStateSize; off += 4) put_state_word(off, 0x99999999);
    ASSERT_TRUE(buffers(kSend, kReceive));
    struct Word {
        u32 offset, value;
    };
    const Word words[] = {
        {kSystemControl, 0xc3500000},
        {kTableBytes, 0},
        {kLastEntryWords, 0},
        {kNextTicket, 1},
        {kDebugPrintEnable, 0},
        {kUnusedWord, 0},
        {kServiceDeferred, 0},
        {kGapLength, 5},
        {kSystemControlExtra, 0},
        {kInfoRetryLimit, 10},
        {kMissedReplyLimit, 5},
        {kNopLeadInCopy, 0},
        {kNopLeadIn, 0},
        {kFlashMaskRequest, 0},
        {kFlashMask, 0},
        {kFlashColour, 0},
        {kFrameByteOrder, 0},
        {kRegisterBase, 0xa05f6c00},
        // Words the driver leaves as they were.
        {kStartedTable, 0x99999999},
        {0xfb4, 0x99999999},
        {0xfb8, 0x99999999},
        {0xfd0, 0x99999999},
        {0xfd4, 0x99999999},
    };
    for (const Word& w : words) EXPECT_EQ(state_word(w.offset), w.value) << std::hex << w.offset;
    const std::pair<u32, const char*> tags[] = {
        {kTagPort, "PORT"}, {kTagDev, "DEV "},  {kTagInfo, "INFO"}, {kTagEnbl, "ENBL"},
        {kTagStat, "STAT"}, {kTagRadr, "RADR"}, {kTagTout, "TOUT"}, {kTagDrqc, "DRQC"},
        {kTagFunc, "FUNC"}, {kTagEnd, "END "},
    };
    for (auto [offset, text] : tags) EXPECT_EQ(mem.get_string(kState + offset, 4), text);
    for (u32 off = kPortEntries; off < kTagDev; off += 4) EXPECT_EQ(state_word(off), 0u);
    for (u32 off = kDeviceRecords; off < kTagInfo; off += 4) EXPECT_EQ(state_word(off), 0u);
    for (u32 u : {0u, 23u}) {
        const u32 rec = port_record(kState, u);
        EXPECT_EQ(mem.get_bytes(rec + kUnitName, 32),
                  (std::vector<u8>{'(', 'n', 'o', 'n', 'e', ')', ' ', ' ', ' ', ' ', ' ',
                                   ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                   ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0}));
        EXPECT_EQ(mem.get32(rec + kFunctions), 0u);
        EXPECT_EQ(mem.get32(rec + kStandbyPower), 0u);
    }
}

TEST_F(Setup, AreasAreRoundedUpTo32BytesAndUsedUncached) {
    struct Case {
        u32 send, receive;
        u32 send_used, receive_used;
    };
    const Case cases[] = {
        {0x8c380220, 0x8c374200, 0xac380220, 0xac374200},
        {0x8c380221, 0x8c37421f, 0xac380240, 0xac374220},
        {0xac380220, 0xa0374201, 0xac380220, 0xa0374220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.send);
        ASSERT_TRUE(buffers(c.send, c.receive));
        EXPECT_EQ(state_word(kSendArea), c.send_used);
        EXPECT_EQ(state_word(kReceiveArea), c.receive_used);
        EXPECT_EQ(state_word(kTableBase + 4), c.send_used + 0x3000);
    }
}

TEST_F(Setup, AnOldBusRevisionLeavesPortDOut) {
    for (auto [rev, want, asked] :
         {std::tuple<u32, const char*, std::vector<u32>>{1, "REEEEEREEEEEREEEEE......", {0, 6, 12}},
          {0, "REEEEEREEEEEREEEEE......", {0, 6, 12}},
          {2, "REEEEEREEEEEREEEEEREEEEE", {0, 6, 12, 18}}}) {
        SCOPED_TRACE(rev);
        stubs.calls.clear();
        system_block.revision = rev;
        ASSERT_TRUE(buffers(kSend, kReceive));
        EXPECT_EQ(enables(), want);
        EXPECT_EQ(requests(), asked);
    }
}

TEST_F(Setup, UnitListVariant) {
    struct Case {
        const char* name;
        std::vector<u32> units, bufs;
        const char* enables;
        std::vector<u32> requests;
    };
    const Case cases[] = {
        {"no units", {}, {}, "........................", {}},
        {"a main and an expansion unit",
         {6, 7},
         {0x8c200000, 0x8c201001},
         "......re................",
         {6}},
        {"a unit listed twice: the later buffer",
         {6, 6},
         {0x8c200000, 0x8c210000},
         "......r.................",
         {6}},
        {"an expansion unit alone gets no request",
         {13},
         {0x8c200000},
         ".............e..........",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 u = 0; u < kUnits; ++u) put_state_word(kReceiveBuffers + 4 * u, 0x99);
        ASSERT_TRUE(unit_list(c.units, c.bufs));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(enables(), std::string(c.enables));
        EXPECT_EQ(requests(), c.requests);
        const u32 send = kSend | 0xa0000000;
        EXPECT_EQ(state_word(kTableBase), send);
        EXPECT_EQ(state_word(kTableBase + 4), send + 0x400 * u32(c.units.size()));
        EXPECT_EQ(state_word(kReceiveArea), 0xac300100u);
        std::vector<u32> want(2 * kUnits, 0);
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            const u32 b = ((c.bufs[i] & 31) ? (c.bufs[i] + 32) & ~31u : c.bufs[i]) | 0xa0000000;
            want[c.units[i]] = b;
            want[kUnits + c.units[i]] = b + 0x400;
        }
        std::vector<u32> got;
        for (u32 k = 0; k < 2 * kUnits; ++k) got.push_back(state_word(kReceiveBuffers + 4 * k));
        EXPECT_EQ(got, want);
        EXPECT_EQ(state_word(kTransferPhase), 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Setup, WordFillTakesASignedCount) {
    for (auto [count, filled] : {std::pair<u32, u32>{3, 3}, {0, 0}, {0xffffffff, 0}}) {
        SCOPED_TRACE(count);
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c0525e4, 0x8c300000, 0xabcd, count));
        EXPECT_EQ(mem.stores.size(), filled);
        for (u32 k = 0; k < filled; ++k)
            EXPECT_EQ(mem.stores[k], (StoreRecord{0x8c300000 + 4 * k, 4, 0xabcd, 0x8c0525e4}));
    }
}

}  // namespace
}  // namespace orvex::gen::test
