// Maple DMA control: the stop routine's register writes and its two bounded waits, the
// end-of-table marker with and without the command lock, the DMA address and the accessors of
// the per-unit and per-port records.
#include "gen/tavun_part_04/maple_dma.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kTicks = 0x8c021dfe;
constexpr u32 kDebugPrint = 0x8c050484;
constexpr u32 kRegs = 0xa05f6c00;
constexpr u32 kLockByte = 0x8c300000;

// The Maple register block: the status register reads 1 for `busy_reads` reads, then 0.
struct RegisterBlock : DeviceModel {
    u32 busy_reads = 0;
    u64 read(u32 address, u32) override {
        if ((address & 0xff) != kRegDmaStart || busy_reads == 0) return 0;
        --busy_reads;
        return 1;
    }
    void write(u32, u32, u64) override {}
};

class DmaControl : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.add_device_model(0x005f6c00, 0x005f6d00, regs);
        put_state_word(kRegisterBase, kRegs);
        mem.put32(kMapleLockWord, 0xa0000000 | kLockByte);
    }
    // The register writes of the run, in order (offset from the block, value).
    std::vector<std::pair<u32, u32>> register_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.emplace_back(a.address & 0xff, u32(a.value));
        return out;
    }
    u32 status_reads() const {
        u32 n = 0;
        for (const DeviceAccess& a : mem.device_log)
            if (!a.write && (a.address & 0xff) == kRegDmaStart) ++n;
        return n;
    }
    // Stores outside the stack.
    std::vector<StoreRecord> data_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    RegisterBlock regs;
};

TEST_F(DmaControl, StopWritesTheFixedRegisterStateAndBoundsBothWaits) {
    struct Case {
        const char* name;
        u32 busy_reads;          // status reads answering 1 before it reads 0
        std::vector<u32> ticks;  // what the tick count answers, in order
        u32 reads;               // status reads made
        u32 loop_polls;          // passes back to the two loop heads
    };
    const Case cases[] = {
        {"idle: no tick is waited for", 0, {1000, 2000}, 2, 0},
        {"ends while waiting", 2, {1000, 1100, 1200, 3000}, 4, 2},
        {"100000 ticks go on, 100001 stop; then 17000 go on, 17001 stop",
         1000,
         {1000, 51000, 101000, 101001, 500000, 517000, 517001},
         5,
         3},
        {"the tick count wraps", 1000, {0xfffff000, 0xfffff000 + 100001, 7, 7 + 17001}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        hooks.polls.clear();
        stubs.calls.clear();
        regs.busy_reads = c.busy_reads;
        std::vector<StubResult> ticks;
        for (u32 t : c.ticks) ticks.push_back(returns(t));
        stubs.script(kTicks, ticks);
        stubs.install();
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        ASSERT_TRUE(call(fn_8c0503a0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(register_writes(),
                  (std::vector<std::pair<u32, u32>>{{kRegDmaStart, 0},
                                                    {kRegDmaEnable, 0},
                                                    {kRegTriggerSelect, 0},
                                                    {kRegProtection, 0x615540ff},
                                                    {kRegSystemControl, 0xc3500000},
                                                    {kRegTableAddress, 0x0cff0000}}));
        EXPECT_EQ(status_reads(), c.reads);
        EXPECT_EQ(stubs.calls_to(kTicks).size(), c.ticks.size());
        u32 loop_polls = 0;
        for (u32 pc : hooks.poll_pcs()) loop_polls += pc == 0x8c0503b8 || pc == 0x8c050408;
        EXPECT_EQ(loop_polls, c.loop_polls);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(DmaControl, TheDmaAddressClearsTheRegionBits) {
    for (auto [in, out] : {std::pair<u32, u32>{0xac123460, 0x0c123460},
                           {0x0c000020, 0x0c000020},
                           {0xffffffff, 0x0fffffff}}) {
        ASSERT_TRUE(call(fn_8c052620, in));
        EXPECT_EQ(ctx.r[0], out);
    }
}

TEST_F(DmaControl, RecordAccessorsAddTheIndexedRecordToThePointer) {
    struct Case {
        sh4::GuestFn fn;
        u32 index, address;
    };
    const Case cases[] = {
        {fn_8c0504de, 0, kState + 0x28},  {fn_8c0504de, 23, kState + 0x28 + 44 * 23},
        {fn_8c050510, 0, kState + 0x44c}, {fn_8c050510, 23, kState + 0x44c + 120 * 23},
        {fn_8c050532, 0, kState + 4},     {fn_8c050532, 3, kState + 4 + 8 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        ASSERT_TRUE(call(c.fn, c.index));
        EXPECT_EQ(ctx.r[0], c.address);
    }
}

TEST_F(DmaControl, TicketAndChangeFlagAccessors) {
    const u32 rec = device_record(kState, 7);
    mem.put32(rec + kCompletedTicket, 5);
    mem.put8(rec + kChangeFlag, 0xff);
    for (auto [ticket, answer] : {std::pair<u32, u32>{5, 1}, {6, 0}, {0, 0}}) {
        ASSERT_TRUE(call(fn_8c050556, 7, ticket));
        EXPECT_EQ(ctx.r[0], answer);
        EXPECT_EQ(ctx.t, answer);
    }
    ASSERT_TRUE(call(fn_8c05058a, 7));
    EXPECT_EQ(ctx.r[0], 255u);
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c0505ac, 7));
    EXPECT_EQ(ctx.r[0], rec);
    EXPECT_EQ(data_stores(), (std::vector<StoreRecord>{{rec + kChangeAck, 1, 1, 0x8c0505ac}}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(DmaControl, EndMarkerSetsBit31OfTheLastEntry) {
    constexpr u32 kTable = 0xac380220;
    struct Case {
        const char* name;
        u32 cursor, word;
    };
    for (const Case& c : {Case{"an empty table marks its base", kTable, 0x12345678},
                          Case{"the last frame", kTable + 0x20, 0x00010700},
                          Case{"already marked", kTable + 0x40, 0x80000000}}) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        put_state_word(kTableCursor, c.cursor);
        mem.put32(c.cursor, c.word);
        ASSERT_TRUE(call(fn_8c0525b4));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(data_stores(),
                  (std::vector<StoreRecord>{{c.cursor, 4, c.word | 0x80000000, 0x8c0525b4}}));
    }
}

TEST_F(DmaControl, LockedMarkerTakesMarksAndReleasesOrRefuses) {
    constexpr u32 kTable = 0xac380220;
    constexpr u32 kLock = 0xa0000000 | kLockByte;
    put_state_word(kTableCursor, kTable);
    stubs.stub(kDebugPrint);
    stubs.install();

    mem.put32(kTable, 0x00010700);
    ASSERT_TRUE(call(fn_8c052564));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(data_stores(), (std::vector<StoreRecord>{{kLock, 1, 0x80, 0x8c052564},
                                                       {kTable, 4, 0x80010700, 0x8c0525b4},
                                                       {kLock, 1, 0, 0x8c052564}}));
    EXPECT_TRUE(stubs.calls_to(kDebugPrint).empty());

    mem.clear_logs();
    mem.put32(kTable, 0x00010700);
    mem.put8(kLockByte, 0x80);
    ASSERT_TRUE(call(fn_8c052564));
    EXPECT_EQ(ctx.r[0], 0xfffffffeu);
    EXPECT_EQ(mem.get32(kTable), 0x00010700u);
    EXPECT_EQ(mem.get8(kLockByte), 0x80);
    const auto prints = stubs.calls_to(kDebugPrint);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].stack[0], kMarkerBusyText);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
