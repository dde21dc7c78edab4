#pragma once

// SH-4 instruction words turned into an operation and its operand fields, and into assembler text.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex::sh4 {

// One value per instruction form. The order matters: predicates and the formatter select ranges.
enum class Op : std::uint8_t {
    Undefined = 0,
    MOVI, MOVWPC, MOVLPC, MOV,                                           // 1-4
    MOVBS, MOVWS, MOVLS, MOVBL, MOVWL, MOVLL,                            // 5-10
    MOVBM, MOVWM, MOVLM, MOVBP, MOVWP, MOVLP,                            // 11-16
    MOVLS4, MOVLL4, MOVBS4, MOVWS4, MOVBL4, MOVWL4,                      // 17-22
    MOVBS0, MOVWS0, MOVLS0, MOVBL0, MOVWL0, MOVLL0,                      // 23-28
    MOVBSG, MOVWSG, MOVLSG, MOVBLG, MOVWLG, MOVLLG,                      // 29-34
    MOVA, MOVT, SWAPB, SWAPW, XTRCT,                                     // 35-39
    ADD, ADDI, ADDC, ADDV, CMPIM, CMPEQ, CMPHS, CMPGE, CMPHI, CMPGT,     // 40-49
    CMPPZ, CMPPL, CMPSTR, DIV1, DIV0S, DIV0U, DMULS, DMULU, DT,          // 50-58
    EXTSB, EXTSW, EXTUB, EXTUW, MACL, MACW, MULL, MULS, MULU,            // 59-67
    NEG, NEGC, SUB, SUBC, SUBV,                                          // 68-72
    AND, ANDI, ANDM, NOT, OR, ORI, ORM, TAS, TST, TSTI, TSTM,            // 73-83
    XOR, XORI, XORM,                                                     // 84-86
    ROTL, ROTR, ROTCL, ROTCR, SHAD, SHAL, SHAR, SHLD,                    // 87-94
    SHLL, SHLL2, SHLL8, SHLL16, SHLR, SHLR2, SHLR8, SHLR16,              // 95-102
    BF, BFS, BT, BTS, BRA, BRAF, BSR, BSRF, JMP, JSR, RTS,               // 103-113
    CLRMAC, CLRS, CLRT,                                                  // 114-116
    LDCSR, LDCGBR, LDCVBR, LDCSSR, LDCSPC, LDCDBR, LDCSGR, LDCRBANK,     // 117-124
    LDCMSR, LDCMGBR, LDCMVBR, LDCMSSR, LDCMSPC, LDCMDBR, LDCMSGR,        // 125-131
    LDCMRBANK,                                                           // 132
    LDSMACH, LDSMACL, LDSPR, LDSMMACH, LDSMMACL, LDSMPR,                 // 133-138
    LDTLB, MOVCAL, NOP, OCBI, OCBP, OCBWB, PREF, RTE, SETS, SETT, SLEEP, // 139-149
    STCSR, STCGBR, STCVBR, STCSSR, STCSPC, STCSGR, STCDBR, STCRBANK,     // 150-157
    STCMSR, STCMGBR, STCMVBR, STCMSSR, STCMSPC, STCMSGR, STCMDBR,        // 158-164
    STCMRBANK,                                                           // 165
    STSMACH, STSMACL, STSPR, STSMMACH, STSMMACL, STSMPR,                 // 166-171
    TRAPA, FLDI0, FLDI1,                                                 // 172-174
    FMOV, FMOVLD, FMOVST, FMOVLDP, FMOVSTM, FMOVLD0, FMOVST0,            // 175-181
    FLDS, FSTS, FABS, FNEG, FADD, FSUB, FMUL, FDIV, FMAC,                // 182-190
    FCMPEQ, FCMPGT, FLOAT, FTRC, FSQRT, FSRRA, FCNVDS, FCNVSD,           // 191-198
    FIPR, FTRV, FSCA, FSCHG, FRCHG,                                      // 199-203
    LDSFPUL, LDSFPSCR, LDSMFPUL, LDSMFPSCR,                              // 204-207
    STSFPUL, STSFPSCR, STSMFPUL, STSMFPSCR,                              // 208-211
};

constexpr int kOpCount = 212;  // values 0..211

// A decoded instruction; fields a form does not define are 0.
struct Instr {
    Op op = Op::Undefined;
    std::uint16_t raw = 0;
    std::uint8_t n = 0;
    std::uint8_t m = 0;
    std::int32_t imm = 0;   // as stored in the word, sign- or zero-extended, not scaled
    std::uint8_t bank = 0;  // Rn_BANK number
    std::uint8_t flag = 0;  // set only for the two forms that load SGR
};

// One row of the pattern table: a word w matches when (w & mask) == match.
struct Pattern {
    std::uint16_t mask;
    std::uint16_t match;
    std::uint8_t op;
    std::uint8_t form;
    std::uint8_t flag;
    std::uint8_t zero;
};

extern const Pattern kTable[211];

Instr decode(std::uint16_t word);
std::string_view mnemonic(Op op);

constexpr bool has_delay_slot(Op op);
bool is_control_flow(Op op);
// Target of a pc-relative branch or load; 0 for anything else.
std::uint32_t pcrel_target(const Instr& in, std::uint32_t pc);

// Assembler text in lower case, e.g. "mov.l @(12,r2),r1".
std::string format(const Instr& in, std::uint32_t pc);

inline constexpr std::uint8_t op_index(Op op) { return static_cast<std::uint8_t>(op); }

// Inline: the interpreter asks it for every instruction.
constexpr bool has_delay_slot(Op op) {
    const unsigned v = op_index(op);
    return v == 104 || (v >= 106 && v <= 113) || v == 146;
}

}  // namespace orvex::sh4
