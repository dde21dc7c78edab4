// The script selection: the category and range column that index the group row, the candidate
// record handed to the pick, the script offset, and where a missing table or opponent stops it.
#include <map>

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_script_selection.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentActor = 0x8c3a1000;
constexpr u32 kT3 = 0x8c3b0000, kT4 = 0x8c3b1000, kT5 = 0x8c3b2000;
constexpr u32 kOldScript = 0x8c3c0000;
constexpr u32 kDescriptorValue = 0x201;
constexpr u16 kCharIdValue = 0x8012;  // handed on zero-extended
constexpr u8 kVariantValue = 3;
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kReactedCategory = 0x8c0e5e5a;
constexpr u32 kRangeColumn = 0x8c0e532c;
constexpr u32 kSubTable = 0x8c0bcd48;
constexpr u32 kPickScript = 0x8c0e51ec;

class ScriptSelection : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, kDescriptorValue);
        mem.put16(kFighter + actor::kCharId, kCharIdValue);
        mem.put8(kFighter + actor::kScriptByteF7, kVariantValue);
        stubs.stub(kFindOpponent, returns(kOpponentActor));
        stubs.stub(kRangeColumn, returns(5));
        stubs.stub(kPickScript, returns(0x104));  // only the low byte counts: script 4
        // Category 3, column 5: the byte at T4 + 2 + 8 * 3 + 5.
        mem.put8(kT4 + 31, 2);
        mem.put16(kT5 + 2 + 2 * 4, 0x40);
    }
    // Sub-table k answers the next of its values (the last repeats).
    void tables(std::map<u32, std::vector<u32>> answers) {
        answers_ = std::move(answers);
        served_.clear();
        StubResult look_up;
        look_up.action = [this](sh4::Ctx& c, Memory&) {
            const std::vector<u32>& v = answers_.at(c.r[7]);
            const std::size_t n = served_[c.r[7]]++;
            c.r[0] = v[std::min(n, v.size() - 1)];
        };
        stubs.stub(kSubTable, look_up);
    }
    void start(u32 category) {
        stubs.stub(kReactedCategory, returns(0x1200 | category));
        mem.put32(kFighter + kScript, kOldScript);
        mem.put8(kFighter + kReactCategory, 0x77);
        mem.put16(kFighter + kScriptGroup, 0x7777);
        mem.put16(kFighter + kScriptPick, 0x7777);
        begin_run();
    }
    std::vector<StoreRecord> fighter_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kFighter && s.address < kFighter + 0x1000) out.push_back(s);
        return out;
    }

    std::map<u32, std::vector<u32>> answers_;
    std::map<u32, std::size_t> served_;
};

constexpr u32 kPc = 0x8c0e44ae;
StoreRecord react(u32 v) { return {kFighter + kReactCategory, 1, v, kPc}; }
StoreRecord group(u32 v) { return {kFighter + kScriptGroup, 2, v, kPc}; }
StoreRecord pick(u32 v) { return {kFighter + kScriptPick, 2, v, kPc}; }
StoreRecord script(u32 v) { return {kFighter + kScript, 4, v, kPc}; }

TEST_F(ScriptSelection, ChoosesTheScriptThroughTheThreeSubTables) {
    struct Case {
        const char* what;
        std::map<u32, std::vector<u32>> tables;
        u32 offset;
        std::vector<u32> calls;
        std::vector<StoreRecord> stores;
    };
    const std::vector<u32> all = {kFindOpponent, kReactedCategory, kRangeColumn, kSubTable,
                                  kSubTable,     kPickScript,      kSubTable,    kSubTable};
    const Case cases[] = {
        {"all found", {{4, {kT4}}, {3, {kT3}}, {5, {kT5}}}, 0x40, all,
         {react(3), group(2), pick(4), script(kT5 + 0x40)}},
        {"offset 0 is the sub-table's head", {{4, {kT4}}, {3, {kT3}}, {5, {kT5}}}, 0, all,
         {react(3), group(2), pick(4), script(kT5)}},
        {"offset 0xfffe zero-extended", {{4, {kT4}}, {3, {kT3}}, {5, {kT5}}}, 0xfffe, all,
         {react(3), group(2), pick(4), script(kT5 + 0xfffe)}},
        {"no group table", {{4, {0}}}, 0x40,
         {kFindOpponent, kReactedCategory, kRangeColumn, kSubTable}, {react(3)}},
        {"no candidate table", {{4, {kT4}}, {3, {0}}}, 0x40,
         {kFindOpponent, kReactedCategory, kRangeColumn, kSubTable, kSubTable},
         {react(3), group(2)}},
        {"no script table", {{4, {kT4}}, {3, {kT3}}, {5, {0}}}, 0x40,
         {kFindOpponent, kReactedCategory, kRangeColumn, kSubTable, kSubTable, kPickScript,
          kSubTable},
         {react(3), group(2), pick(4)}},
        {"second script look-up fails", {{4, {kT4}}, {3, {kT3}}, {5, {kT5, 0}}}, 0x40, all,
         {react(3), group(2), pick(4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tables(c.tables);
        mem.put16(kT5 + 2 + 2 * 4, u16(c.offset));
        start(3);
        ASSERT_TRUE(run(fn_8c0e44ae));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(fighter_stores(), c.stores);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kSubTable) {
                EXPECT_EQ(call.r[0], kDescriptorValue);
                EXPECT_EQ(call.r[1], kCharIdValue);
                EXPECT_EQ(call.r[2], kVariantValue);
            } else if (call.target == kPickScript) {
                EXPECT_EQ(call.r[0], kFighter);
                EXPECT_EQ(call.r[1], kT3 + 2 + 24 * 2);  // the record of group 2
            } else if (call.target != kFindOpponent) {
                EXPECT_EQ(call.r[0], kFighter);
            }
        }
        // The sub-tables are asked for in the order 4, 3, 5, 5.
        std::vector<u32> kinds;
        for (const StubCall& call : stubs.calls_to(kSubTable)) kinds.push_back(call.r[3]);
        const std::vector<u32> order = {4, 3, 5, 5};
        ASSERT_LE(kinds.size(), order.size());
        EXPECT_EQ(kinds, std::vector<u32>(order.begin(), order.begin() + kinds.size()));
    }
}

TEST_F(ScriptSelection, FrameHoldsTheChoiceAtTheEnd) {
    tables({{4, {kT4}}, {3, {kT3}}, {5, {kT5}}});
    start(3);
    ASSERT_TRUE(run(fn_8c0e44ae));
    const u32 frame = kStackTop - 4 - 36;
    EXPECT_EQ(mem.get32(frame + 32), kFighter);
    EXPECT_EQ(mem.get32(frame + 28), 5u);
    EXPECT_EQ(mem.get32(frame + 24), kOpponentActor);
    EXPECT_EQ(mem.get32(frame + 20), 3u);
    EXPECT_EQ(mem.get32(frame + 16), kT5 + 0x40);
    EXPECT_EQ(mem.get32(frame + 12), kT5 + 2 + 2 * 4);
    EXPECT_EQ(mem.get32(frame + 4), 2u);
    EXPECT_EQ(mem.get32(frame + 0), 4u);
    EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
}

TEST_F(ScriptSelection, NoOpponentOrNoCategoryStopsEarly) {
    tables({{4, {kT4}}, {3, {kT3}}, {5, {kT5}}});
    stubs.stub(kFindOpponent, returns(0));
    start(3);
    ASSERT_TRUE(run(fn_8c0e44ae));
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    EXPECT_TRUE(fighter_stores().empty());

    stubs.stub(kFindOpponent, returns(kOpponentActor));
    start(kNoCategory);
    ASSERT_TRUE(run(fn_8c0e44ae));
    EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kReactedCategory}));
    EXPECT_EQ(fighter_stores(), (std::vector<StoreRecord>{react(255), script(0)}));
}

}  // namespace
}  // namespace orvex::gen::test
