// Every registered row of every translated unit: unique sorted addresses, an end past the start,
// a name that says the address, and an entry and a resume entry that belong to that address.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "gen/units.h"

namespace orvex::gen::tavun_part_15 {
extern const std::vector<Row>& kTable;
}
// The rows the unit's files contributed, as the linker laid them out.
extern "C" {
[[gnu::visibility("hidden")]] extern const orvex::gen::Row __start_tavun_rows_tavun_part_15[];
[[gnu::visibility("hidden")]] extern const orvex::gen::Row __stop_tavun_rows_tavun_part_15[];
}
#include "runtime/guest_calls.h"
#include "tests/gen/kit/guest_test.h"

// A unit whose folder has no functions yet registers an empty table.
TAVUN_UNIT(tavun_unit_without_rows)

namespace orvex::gen::test {
namespace {

class Units : public GuestTest {};

const UnitTable* find_unit(const std::string& name) {
    const UnitTable* found = nullptr;
    for (const UnitTable& unit : units()) {
        if (unit.name != name) continue;
        EXPECT_EQ(found, nullptr) << name << " registered twice";
        found = &unit;
    }
    return found;
}

TEST_F(Units, TheC_RuntimeUnitHoldsTheRowsOfAllItsFiles) {
    const UnitTable* unit = find_unit("tavun_part_15");
    ASSERT_NE(unit, nullptr);
    const auto contributed = __stop_tavun_rows_tavun_part_15 - __start_tavun_rows_tavun_part_15;
    EXPECT_EQ(unit->rows.size(), std::size_t(contributed));
    EXPECT_EQ(&unit->rows, &tavun_part_15::kTable);
    std::set<u32> addresses;
    for (const Row& row : unit->rows) addresses.insert(row.entry.address);
    // One function of each file.
    for (u32 a : {0x8c0fc218u, 0x8c0fc658u, 0x8c0fc8a0u, 0x8c106b7cu, 0x8c1077b0u, 0x8c0fbbd8u,
                  0x8c0fc0e8u})
        EXPECT_TRUE(addresses.count(a)) << std::hex << a;
}

TEST_F(Units, AUnitWithoutFunctionsRegistersAnEmptyTable) {
    const UnitTable* unit = find_unit("tavun_unit_without_rows");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->rows.empty());
}

TEST_F(Units, EachUnitHasUniqueSortedAddressesWithEnds) {
    std::set<std::string> names;
    for (const UnitTable& unit : units()) {
        SCOPED_TRACE(unit.name);
        EXPECT_TRUE(names.insert(unit.name).second) << "unit registered twice";
        for (std::size_t i = 0; i < unit.rows.size(); ++i) {
            const sh4::FunctionEntry& e = unit.rows[i].entry;
            SCOPED_TRACE(unit.rows[i].name);
            EXPECT_NE(e.end_address, 0u);
            EXPECT_GT(e.end_address & sh4::kAddrMask, e.address & sh4::kAddrMask);
            EXPECT_NE(e.entry, nullptr);
            EXPECT_NE(e.resume, nullptr);
            if (i > 0) {
                EXPECT_LT(unit.rows[i - 1].entry.address & sh4::kAddrMask,
                          e.address & sh4::kAddrMask)
                    << "addresses must be unique and sorted";
            }
        }
    }
}

TEST_F(Units, NamesSayTheAddressOrAreGivenNames) {
    for (const UnitTable& unit : units()) {
        for (const Row& row : unit.rows) {
            const std::string name = row.name;
            char expect[16];
            std::snprintf(expect, sizeof expect, "fn_%08x", row.entry.address);
            const bool by_address = name.rfind(expect, 0) == 0;
            const bool given = name.rfind("fn_", 0) != 0;
            EXPECT_TRUE(by_address || given) << name << " at " << expect;
        }
    }
}

TEST_F(Units, EntryAndResumeOfEachRowStartAtItsAddress) {
    // With the deadline passed, a row's first act is the entry poll with pc = its address;
    // the budget of 0 stops it right there, before any guest state changes.
    hooks.poll_budget = 0;
    stubs.set_strict(false);
    plain_only("observes each row's first act, the entry poll, which a storm would turn into a "
               "resumption");
    for (const UnitTable& unit : units()) {
        for (const Row& row : unit.rows) {
            SCOPED_TRACE(row.name);
            const sh4::FunctionEntry& e = row.entry;
            for (int form = 0; form < 2; ++form) {
                hooks.polls.clear();
                ctx.deadline = 0;
                ctx.cycles = 0;
                if (form == 0)
                    EXPECT_THROW(run_checked([&] { e.entry(ctx, mem); }), PollBudgetExceeded);
                else
                    EXPECT_THROW(run_checked([&] { e.resume(ctx, mem, 0); }), PollBudgetExceeded);
                ASSERT_EQ(hooks.polls.size(), 1u);
                EXPECT_EQ(hooks.polls[0].pc, e.address) << (form ? "resume" : "entry");
                EXPECT_EQ(ctx.cycles, 0u);
            }
        }
    }
}

TEST_F(Units, AResumePcThatIsNoResumePointMissesBeforeAnyCycle) {
    for (const UnitTable& unit : units()) {
        for (const Row& row : unit.rows) {
            SCOPED_TRACE(row.name);
            hooks.resumed.clear();
            ctx.cycles = 0;
            const u32 odd = row.entry.address + 1;  // never an instruction address
            expect_miss(odd);  // the miss is what this test makes
            run_checked([&] { row.entry.resume(ctx, mem, odd); });
            ASSERT_EQ(hooks.resumed.size(), 1u);
            EXPECT_EQ(hooks.resumed[0], odd);
            EXPECT_EQ(ctx.cycles, 0u);
            EXPECT_TRUE(mem.stores.empty());
        }
    }
}

TEST_F(Units, TheRuntimeFindsEveryRow) {
    for (const UnitTable& unit : units()) {
        for (const Row& row : unit.rows) {
            if (row.entry.signature) continue;
            EXPECT_EQ(sh4::find_function(row.entry.address, &mem), row.entry.entry) << row.name;
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
