// Command-input sub-records: registration into the record of the entry's kind with every field
// and its store order, the reset and the clear (what they keep), and the retarget.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_07/command_inputs.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace command;

constexpr u32 kActor = 0x8c300000;
constexpr u32 kEntryAddr = 0x8c310000;
constexpr u32 kRecord[2] = {kActor + actor::kCommandInputs,
                            kActor + actor::kCommandInputs + kInputRecordSize};

class CommandInputs : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mark();
    }
    void mark() {
        for (u32 i = 0; i < 2; ++i)  // every byte marked, so untouched ones show
            mem.put_bytes(kRecord[i], std::vector<u8>(kInputRecordSize, 0xa5));
        mem.put8(kActor + actor::kFlags3e8, 0x11);
        mem.put8(kActor + actor::kScriptBit3e9, 0x22);
        mem.put16(kActor + actor::kActionId, 0x0123);
    }
    void run_on(sh4::GuestFn fn, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        mem.clear_logs();
        before_ = regs();
        ASSERT_TRUE(run(fn));
    }
    // Offsets within a record of the stores made, in order.
    std::vector<u32> store_offsets(u32 rec) const {
        std::vector<u32> out;
        for (const auto& s : mem.stores)
            if (s.address >= rec && s.address < rec + kInputRecordSize) out.push_back(s.address - rec);
        return out;
    }
    sh4::Ctx before_{};
};

TEST_F(CommandInputs, RegisterIntoTheRecordOfTheKind) {
    const struct {
        u8 kind;
        u32 record;
        u16 flags;
        u32 options;
    } cases[] = {{0, 0, 0x0001, 1}, {1, 1, 0x0000, 0}, {2, 0, 0xfffe, 0}, {3, 1, 0x0003, 1}, {9, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        mark();
        mem.put16(kEntryAddr + kAction, 0x0045);
        mem.put16(kEntryAddr + kSecondAction, 0xffff);
        mem.put16(kEntryAddr + kCommand, 0x0126);
        mem.put16(kEntryAddr + kButtons, 0x0300);
        mem.put16(kEntryAddr + kFlags, c.flags);
        mem.put16(kEntryAddr + kLinkCode, 0x0180);
        mem.put16(kEntryAddr + kConditionFlags, 0xffff);
        mem.put8(kEntryAddr + kGroup, 5);
        mem.put8(kEntryAddr + kKind, c.kind);
        mem.put8(kEntryAddr + kCost0, 0x24);
        mem.put8(kEntryAddr + kCost1, 0x1f);
        mem.put32(kRecord[c.record] + kInputOptions, 1);
        run_on(fn_8c07f0c4, kEntryAddr, 0xabcd0102);
        const u32 rec = kRecord[c.record];
        EXPECT_EQ(mem.get8(rec + kInputCost0), 0x24);
        EXPECT_EQ(mem.get8(rec + kInputCost1), 0x1f);
        EXPECT_EQ(mem.get8(rec + kInputMode), 0x02);
        EXPECT_EQ(mem.get16(rec + kInputAction), 0x0045);
        EXPECT_EQ(mem.get16(rec + kInputSecondAction), 0xffff);
        EXPECT_EQ(mem.get8(rec + kInputTimer), 16);
        EXPECT_EQ(mem.get16(rec + kInputLinkCode), 0x0180);
        EXPECT_EQ(mem.get16(rec + kInputButtons), 0x0300);
        EXPECT_EQ(mem.get8(rec + kInputCommand), 0x26);
        EXPECT_EQ(mem.get8(rec + kInputGroupBit), 0x20);
        EXPECT_EQ(mem.get32(rec + kInputConditionFlags), 0x0000ffffu);
        EXPECT_EQ(mem.get32(rec + kInputOptions), c.options);
        EXPECT_EQ(mem.get16(rec + kInputOriginAction), 0x0123);
        EXPECT_EQ(mem.get8(rec + 0x15), 0xa5);
        EXPECT_EQ(mem.get_bytes(rec + 0x19, 3), std::vector<u8>(3, 0xa5));
        std::vector<u32> order = {0x10, 0x11, 0x12, 0x0a, 0x0c, 0x13, 0x0e, 0x16, 0x18, 0x14, 0x00, 0x04, 0x08};
        if (c.options) order.push_back(0x04);
        EXPECT_EQ(store_offsets(rec), order);
        EXPECT_TRUE(store_offsets(kRecord[1 - c.record]).empty());
        EXPECT_EQ(mem.stores.size(), order.size());
        for (const auto& s : mem.stores) EXPECT_EQ(s.pc, 0x8c07f0c4u);
        expect_kept(before_, {1, 2});
    }
}

TEST_F(CommandInputs, ResetKeepsTheRegisteredCommand) {
    for (u32 index : {0u, 1u}) {
        SCOPED_TRACE(index);
        mark();
        run_on(fn_8c07f26a, index);
        const u32 rec = kRecord[index];
        EXPECT_EQ(store_offsets(rec), (std::vector<u32>{0x10, 0x11, 0x12, 0x13, 0x0e, 0x14, 0x00, 0x04}));
        EXPECT_EQ(mem.get32(rec), 0u);
        EXPECT_EQ(mem.get32(rec + 4), 0u);
        EXPECT_EQ(mem.get_bytes(rec + 8, 6), std::vector<u8>(6, 0xa5));  // origin, action, second
        EXPECT_EQ(mem.get_bytes(rec + 0x15, 7), std::vector<u8>(7, 0xa5));
        EXPECT_EQ(mem.stores.size(), 8u);
        for (const auto& s : mem.stores) EXPECT_EQ(s.pc, 0x8c07f26au);
    }
}

TEST_F(CommandInputs, ClearWritesAllButTheSpares) {
    run_on(fn_8c07f328);
    EXPECT_EQ(mem.get8(kActor + actor::kFlags3e8), 0);
    EXPECT_EQ(mem.get8(kActor + actor::kScriptBit3e9), 0);
    ASSERT_GE(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0].address, kActor + actor::kFlags3e8);
    EXPECT_EQ(mem.stores[1].address, kActor + actor::kScriptBit3e9);
    for (u32 rec : kRecord) {
        EXPECT_EQ(store_offsets(rec), (std::vector<u32>{0x10, 0x11, 0x12, 0x13, 0x0e, 0x14, 0x00, 0x04,
                                                        0x08, 0x0a, 0x0c, 0x16, 0x18}));
        EXPECT_EQ(mem.get16(rec + kInputOriginAction), 0xffff);
        EXPECT_EQ(mem.get16(rec + kInputAction), 0xffff);
        EXPECT_EQ(mem.get16(rec + kInputSecondAction), 0);
        EXPECT_EQ(mem.get8(rec + 0x15), 0xa5);
        EXPECT_EQ(mem.get_bytes(rec + 0x19, 3), std::vector<u8>(3, 0xa5));
    }
    EXPECT_EQ(mem.stores.size(), 2u + 26u);
}

TEST_F(CommandInputs, Retarget) {
    const struct {
        const char* name;
        u16 action0, action1, current;
        u16 after0, after1;
    } cases[] = {
        {"both on the current action", 0x0123, 0x0123, 0x0123, 0x0777, 0x0777},
        {"record 1 only", 0x0100, 0x0123, 0x0123, 0x0100, 0x0777},
        {"neither", 0x0100, 0x0200, 0x0123, 0x0100, 0x0200},
        {"-1 against -1", 0xffff, 0x0000, 0xffff, 0x0777, 0x0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mark();
        mem.put16(kRecord[0] + kInputAction, c.action0);
        mem.put16(kRecord[1] + kInputAction, c.action1);
        mem.put16(kActor + actor::kActionId, c.current);
        run_on(fn_8c07f47e, 0xffff0777);
        EXPECT_EQ(mem.get16(kRecord[0] + kInputAction), c.after0);
        EXPECT_EQ(mem.get16(kRecord[1] + kInputAction), c.after1);
        EXPECT_EQ(mem.get8(kRecord[0] + kInputTimer), 0xa5);
        for (const auto& s : mem.stores) EXPECT_EQ(s.pc, 0x8c07f47eu);
    }
}

}  // namespace
}  // namespace orvex::gen::test
