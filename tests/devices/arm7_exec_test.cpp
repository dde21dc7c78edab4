// ARM7 instruction execution, checked through what assembled test programs compute and store.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "arm7_program_branch.h"
#include "arm7_program_costs.h"
#include "arm7_program_dataproc.h"
#include "arm7_program_multiply.h"
#include "arm7_program_transfer.h"
#include "tests/devices/arm7_harness.h"

namespace arm7_test {
namespace {

constexpr u32 N = 0x80000000, Z = 0x40000000, C = 0x20000000, V = 0x10000000;
constexpr u32 kSvc = 0x53;  // Supervisor mode, I clear, F set: the state after reset

struct ResultAndPsr {
    u32 result;
    u32 flags;
};

TEST(Arm7Exec, DataProcessingShifterFormsAndFlags) {
    Machine m(arm7_programs::kdataproc);
    ASSERT_TRUE(m.run_to_done());
    const std::vector<ResultAndPsr> expected = {
        // rotated immediates
        {5, C | V}, {0x80000000, N | C}, {0x3f0, 0},
        // shift by immediate: LSL #0/#1/#31, LSR #1/#32, ASR #4/#32/#32, ROR #4, RRX with C 0/1
        {0x80000001, N | C}, {2, C}, {0x80000000, N}, {0x40000000, C}, {0, Z | C},
        {0xf8000000, N}, {0xffffffff, N | C}, {0, Z}, {0x18000000, 0},
        {0x40000000, C}, {0xc0000000, N | C},
        // shift by register: LSL 4/32/33, LSR 32/33, ASR 33, ROR 0 (C kept), ROR 32, ROR 33, LSL 0
        {0x10, 0}, {0, Z | C}, {0, Z}, {0, Z | C}, {0, Z}, {0xffffffff, N | C},
        {0x7fffffff, C}, {0x80000001, N | C}, {0xc0000000, N | C}, {0x80000001, N},
        // arithmetic
        {0x80000000, N | V}, {0, Z | C}, {0, Z | C}, {0xffffffff, N}, {0x7fffffff, C | V},
        {0xfffffffc, N}, {9, 0}, {0, Z | C}, {2, C}, {4, 0}, {5, 0}, {5, C},
        // compares and tests (no result written)
        {0, Z | C}, {0, Z | C}, {0, C | V}, {0, Z}, {0, Z | C},
        // logical
        {1, 0}, {0x7ffffffe, 0}, {6, C}, {0x7ffffffe, 0}, {0xffffffff, N},
        // no S: flags untouched
        {0xfffffffb, N | Z | C | V}, {0x80000000, 0}, {28, V},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(m.result(2 * i), expected[i].result);
        EXPECT_EQ(m.result(2 * i + 1), expected[i].flags | kSvc);
    }
    const u32 tail = 2 * expected.size();
    EXPECT_EQ(m.result(tail + 0), 8u) << "r15 as an operand";
    EXPECT_EQ(m.result(tail + 1), 12u) << "r15 as an operand with a register shift";
    EXPECT_EQ(m.result(tail + 2), 0u) << "ADD pc, pc, #0 skips one instruction";
    EXPECT_EQ(m.result(tail + 3), 0u) << "MOV pc drops the low address bits";
    EXPECT_EQ(m.core.undefs, 0u);
}

TEST(Arm7Exec, Multiplies) {
    Machine m(arm7_programs::kmultiply);
    ASSERT_TRUE(m.run_to_done());
    struct Case {
        u32 lo, hi, flags;
    };
    const std::vector<Case> expected = {
        {42, 0, 0},                          // mul
        {0xfffffff9, 0, N | C | V},          // muls keeps C and V
        {0, 0, Z},                           // muls zero
        {142, 0, 0},                         // mla
        {0, 0, Z},                           // mlas
        {0x1df4d840, 0, 0},                  // mul keeps the low word
        {1, 0xfffffffe, 0},                  // umull
        {0, 0, Z | C | V},                   // umulls zero
        {0xfffffff9, 0xffffffff, 0},         // smull
        {0xfffffff9, 0xffffffff, N},         // smulls
        {0x29, 1, 0},                        // umlal carries into the high word
        {0xfffffffe, 0xffffffff, N},         // smlals
        {0, 0xffffffff, N},                  // smlals: Z looks at all 64 bits
        {0x1df4d840, 0x014b66dc, 0},         // smull positive
        {0xfffffffe, 0, 0},                  // umull with RdLo == RdHi keeps the high word
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(m.result(3 * i), expected[i].lo);
        EXPECT_EQ(m.result(3 * i + 1), expected[i].hi);
        EXPECT_EQ(m.result(3 * i + 2), expected[i].flags | kSvc);
    }
}

TEST(Arm7Exec, SingleAndBlockTransfers) {
    Machine m(arm7_programs::ktransfer);
    ASSERT_TRUE(m.run_to_done()) << std::hex << "pc " << m.core.pc << " r12 " << m.core.r[12] << " mode " << m.core.mode;
    const u32 data = m.label("data");
    const std::vector<u32> expected = {
        // immediate offsets
        0x11223344, 0x55667788, 0x44112233, 0x33441122, 0x22334411, 0x33,
        0x99aabbcc, data + 8, 0x55667788, 0x99aabbcc, data, 0x11223344, data + 4, 0x88, data + 5,
        0x55667788,
        // register offsets
        0x55667788, 0x99aabbcc, 0x11223344, 0x22334411, 0x99aabbcc, 0x99aabbcc, 0x11223344,
        0x99aabbcc, data + 8, 0x99aabbcc, data, 0x88,
        // stores
        0xcafef00d, 0xcafef00d, 0x11220d44, 4, 0, 4, 0x0d, data + 12, 8,
        // signed loads
        0xffffff88, 0x11, 0xffffbbcc, 0xffffbbcc, 0x5566, 0xffffffaa, data + 10, 0xffff99aa,
        data + 6, 0x66, data - 4, 0x1122,
        // swaps
        0x11223344, 0x01020304, 0x04, 0x010203fe, 0x88556677, 0xfe,
        // block transfers in the four modes
        2, 3, 4, data + 24, 2, 2, 3, data + 16, 3, 4, 0, data + 28, data + 16,
        0x99aabbcc, 0xddeeff00, 2, 3, 4, data + 20, 0x11223344, data + 5,
        // base in the list, empty list, stored pc, loaded pc
        0, 8, 8, 0x55, 0, 12, 0, 0, 1, 4,
        // User-bank forms from Supervisor and FIQ mode
        0x1313, 0x1414, 0x5353, 4, 0x2323, 0x88, 0xf8, 0xf9, 0x88, 0x99,
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m.result(i), expected[i]) << "result " << i;
    EXPECT_EQ(m.core.undefs, 0u);
}

TEST(Arm7Exec, BranchesAndConditions) {
    Machine m(arm7_programs::kbranch);
    ASSERT_TRUE(m.run_to_done());
    const std::vector<u32> taken = {
        1, 0,  // eq
        1, 0,  // ne
        1, 0,  // cs
        1, 0,  // cc
        1, 0,  // mi
        1, 0,  // pl
        1, 0,  // vs
        1, 0,  // vc
        1, 0, 0,  // hi
        1, 1, 0,  // ls
        1, 1, 0,  // ge
        1, 0,  // lt
        1, 0, 0,  // gt
        1, 1, 0,  // le
        1,     // al
    };
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(m.result(i), taken[i]) << "case " << i;
    const u32 tail = taken.size();
    EXPECT_EQ(m.result(tail), 1u) << "conditional add, NV skipped";
    EXPECT_EQ(m.result(tail + 1), m.label("call") + 4) << "BL link";
    EXPECT_EQ(m.result(tail + 2), 0x51u);
    EXPECT_EQ(m.result(tail + 3), 30u) << "loop";
}

TEST(Arm7Exec, CycleCostOfEachClass) {
    Machine m(arm7_programs::kcosts);
    struct Cost {
        const char* label;
        int cycles;
    };
    const std::vector<Cost> expected = {
        {"c_cond_fail", 6}, {"c_never", 6}, {"c_mov", 6}, {"c_mov_reg", 7}, {"c_movs_imm", 6},
        {"c_mrs", 6}, {"c_msr", 6}, {"c_mul_small", 8}, {"c_mul_neg", 8}, {"c_mla_big", 12},
        {"c_umull_neg", 11}, {"c_smull_neg", 8}, {"c_umlal_small", 9}, {"c_smlal_big", 12},
        {"c_swp", 6}, {"c_ldr", 10}, {"c_ldrb", 10}, {"c_ldrsh", 10}, {"c_str", 9},
        {"c_strb", 9}, {"c_stm3", 14}, {"c_ldm3", 14}, {"c_empty", 8}, {"c_swi_skip", 6},
        {"c_add_pc", 6}, {"c_ldr_pc", 12}, {"c_ldrt_pc", 10}, {"c_ldm_pc", 13},
        {"c_movs_pc", 7}, {"c_movs_pc_reg", 8}, {"c_cmp_pc", 7}, {"c_cmp_pc_reg", 8},
        {"c_ldm_ret", 19}, {"c_b", 9}, {"c_bl", 9}, {"c_swi", 9},
    };
    std::map<u32, int> cost_at;
    const u32 swi_vector = 8;
    for (int i = 0; i < 200 && m.core.pc != swi_vector; ++i) {
        const u32 pc = m.core.pc;
        cost_at[pc] = m.step_one();
    }
    ASSERT_EQ(m.core.pc, swi_vector);
    for (const Cost& c : expected) {
        const u32 at = m.label(c.label);
        ASSERT_TRUE(cost_at.count(at)) << c.label << " never ran";
        EXPECT_EQ(cost_at[at], c.cycles) << c.label;
    }
    EXPECT_EQ(m.core.swis, 1u);

    m.core.pc = m.label("c_undef");
    EXPECT_EQ(m.step_one(), 6) << "undefined instruction";
    EXPECT_EQ(m.core.pc, 4u);
    EXPECT_EQ(m.core.mode, orvex::aica::kModeUndefined);
}

}  // namespace
}  // namespace arm7_test
