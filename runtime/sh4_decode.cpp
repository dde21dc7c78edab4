#include "runtime/sh4_decode.h"

#include <array>

namespace orvex::sh4 {

static_assert(op_index(Op::MOVA) == 35 && op_index(Op::ADD) == 40 && op_index(Op::CMPPZ) == 50);
static_assert(op_index(Op::AND) == 73 && op_index(Op::ROTL) == 87 && op_index(Op::BF) == 103);
static_assert(op_index(Op::CLRMAC) == 114 && op_index(Op::LDCRBANK) == 124);
static_assert(op_index(Op::LDCMRBANK) == 132 && op_index(Op::LDTLB) == 139);
static_assert(op_index(Op::STCSR) == 150 && op_index(Op::STCMRBANK) == 165);
static_assert(op_index(Op::TRAPA) == 172 && op_index(Op::FMOV) == 175 && op_index(Op::FLDS) == 182);
static_assert(op_index(Op::FIPR) == 199 && op_index(Op::LDSFPUL) == 204);
static_assert(op_index(Op::STSMFPSCR) == 211);

namespace {

constexpr Pattern P(std::uint16_t mask, std::uint16_t match, Op op, std::uint8_t form,
                    std::uint8_t flag = 0) {
    return Pattern{mask, match, op_index(op), form, flag, 0};
}

}  // namespace

// Forms: 0 none; 1 n=N; 2 m=N; 3 n=N,m=M; 4 n,m,imm=low4; 5 m=M,imm=low4; 6 n,imm=s8; 7 n,imm=u8;
// 8 imm=s8; 9 imm=u8; 10 imm=s8 (branches); 11 imm=s12; 12 n,bank; 13 m=N,bank; 14 fipr; 15 ftrv.
const Pattern kTable[211] = {
    P(0xF000, 0xE000, Op::MOVI, 6),
    P(0xF000, 0x9000, Op::MOVWPC, 7),
    P(0xF000, 0xD000, Op::MOVLPC, 7),
    P(0xF00F, 0x6003, Op::MOV, 3),
    P(0xF00F, 0x2000, Op::MOVBS, 3),
    P(0xF00F, 0x2001, Op::MOVWS, 3),
    P(0xF00F, 0x2002, Op::MOVLS, 3),
    P(0xF00F, 0x6000, Op::MOVBL, 3),
    P(0xF00F, 0x6001, Op::MOVWL, 3),
    P(0xF00F, 0x6002, Op::MOVLL, 3),
    P(0xF00F, 0x2004, Op::MOVBM, 3),
    P(0xF00F, 0x2005, Op::MOVWM, 3),
    P(0xF00F, 0x2006, Op::MOVLM, 3),
    P(0xF00F, 0x6004, Op::MOVBP, 3),
    P(0xF00F, 0x6005, Op::MOVWP, 3),
    P(0xF00F, 0x6006, Op::MOVLP, 3),
    P(0xF000, 0x1000, Op::MOVLS4, 4),
    P(0xF000, 0x5000, Op::MOVLL4, 4),
    P(0xFF00, 0x8000, Op::MOVBS4, 5),
    P(0xFF00, 0x8100, Op::MOVWS4, 5),
    P(0xFF00, 0x8400, Op::MOVBL4, 5),
    P(0xFF00, 0x8500, Op::MOVWL4, 5),
    P(0xF00F, 0x0004, Op::MOVBS0, 3),
    P(0xF00F, 0x0005, Op::MOVWS0, 3),
    P(0xF00F, 0x0006, Op::MOVLS0, 3),
    P(0xF00F, 0x000C, Op::MOVBL0, 3),
    P(0xF00F, 0x000D, Op::MOVWL0, 3),
    P(0xF00F, 0x000E, Op::MOVLL0, 3),
    P(0xFF00, 0xC000, Op::MOVBSG, 9),
    P(0xFF00, 0xC100, Op::MOVWSG, 9),
    P(0xFF00, 0xC200, Op::MOVLSG, 9),
    P(0xFF00, 0xC400, Op::MOVBLG, 9),
    P(0xFF00, 0xC500, Op::MOVWLG, 9),
    P(0xFF00, 0xC600, Op::MOVLLG, 9),
    P(0xFF00, 0xC700, Op::MOVA, 9),
    P(0xF0FF, 0x0029, Op::MOVT, 1),
    P(0xF00F, 0x6008, Op::SWAPB, 3),
    P(0xF00F, 0x6009, Op::SWAPW, 3),
    P(0xF00F, 0x200D, Op::XTRCT, 3),
    P(0xF00F, 0x300C, Op::ADD, 3),
    P(0xF000, 0x7000, Op::ADDI, 6),
    P(0xF00F, 0x300E, Op::ADDC, 3),
    P(0xF00F, 0x300F, Op::ADDV, 3),
    P(0xFF00, 0x8800, Op::CMPIM, 8),
    P(0xF00F, 0x3000, Op::CMPEQ, 3),
    P(0xF00F, 0x3002, Op::CMPHS, 3),
    P(0xF00F, 0x3003, Op::CMPGE, 3),
    P(0xF00F, 0x3006, Op::CMPHI, 3),
    P(0xF00F, 0x3007, Op::CMPGT, 3),
    P(0xF0FF, 0x4011, Op::CMPPZ, 1),
    P(0xF0FF, 0x4015, Op::CMPPL, 1),
    P(0xF00F, 0x200C, Op::CMPSTR, 3),
    P(0xF00F, 0x3004, Op::DIV1, 3),
    P(0xF00F, 0x2007, Op::DIV0S, 3),
    P(0xFFFF, 0x0019, Op::DIV0U, 0),
    P(0xF00F, 0x300D, Op::DMULS, 3),
    P(0xF00F, 0x3005, Op::DMULU, 3),
    P(0xF0FF, 0x4010, Op::DT, 1),
    P(0xF00F, 0x600E, Op::EXTSB, 3),
    P(0xF00F, 0x600F, Op::EXTSW, 3),
    P(0xF00F, 0x600C, Op::EXTUB, 3),
    P(0xF00F, 0x600D, Op::EXTUW, 3),
    P(0xF00F, 0x000F, Op::MACL, 3),
    P(0xF00F, 0x400F, Op::MACW, 3),
    P(0xF00F, 0x0007, Op::MULL, 3),
    P(0xF00F, 0x200F, Op::MULS, 3),
    P(0xF00F, 0x200E, Op::MULU, 3),
    P(0xF00F, 0x600B, Op::NEG, 3),
    P(0xF00F, 0x600A, Op::NEGC, 3),
    P(0xF00F, 0x3008, Op::SUB, 3),
    P(0xF00F, 0x300A, Op::SUBC, 3),
    P(0xF00F, 0x300B, Op::SUBV, 3),
    P(0xF00F, 0x2009, Op::AND, 3),
    P(0xFF00, 0xC900, Op::ANDI, 9),
    P(0xFF00, 0xCD00, Op::ANDM, 9),
    P(0xF00F, 0x6007, Op::NOT, 3),
    P(0xF00F, 0x200B, Op::OR, 3),
    P(0xFF00, 0xCB00, Op::ORI, 9),
    P(0xFF00, 0xCF00, Op::ORM, 9),
    P(0xF0FF, 0x401B, Op::TAS, 1),
    P(0xF00F, 0x2008, Op::TST, 3),
    P(0xFF00, 0xC800, Op::TSTI, 9),
    P(0xFF00, 0xCC00, Op::TSTM, 9),
    P(0xF00F, 0x200A, Op::XOR, 3),
    P(0xFF00, 0xCA00, Op::XORI, 9),
    P(0xFF00, 0xCE00, Op::XORM, 9),
    P(0xF0FF, 0x4004, Op::ROTL, 1),
    P(0xF0FF, 0x4005, Op::ROTR, 1),
    P(0xF0FF, 0x4024, Op::ROTCL, 1),
    P(0xF0FF, 0x4025, Op::ROTCR, 1),
    P(0xF00F, 0x400C, Op::SHAD, 3),
    P(0xF0FF, 0x4020, Op::SHAL, 1),
    P(0xF0FF, 0x4021, Op::SHAR, 1),
    P(0xF00F, 0x400D, Op::SHLD, 3),
    P(0xF0FF, 0x4000, Op::SHLL, 1),
    P(0xF0FF, 0x4008, Op::SHLL2, 1),
    P(0xF0FF, 0x4018, Op::SHLL8, 1),
    P(0xF0FF, 0x4028, Op::SHLL16, 1),
    P(0xF0FF, 0x4001, Op::SHLR, 1),
    P(0xF0FF, 0x4009, Op::SHLR2, 1),
    P(0xF0FF, 0x4019, Op::SHLR8, 1),
    P(0xF0FF, 0x4029, Op::SHLR16, 1),
    P(0xFF00, 0x8B00, Op::BF, 10),
    P(0xFF00, 0x8F00, Op::BFS, 10),
    P(0xFF00, 0x8900, Op::BT, 10),
    P(0xFF00, 0x8D00, Op::BTS, 10),
    P(0xF000, 0xA000, Op::BRA, 11),
    P(0xF0FF, 0x0023, Op::BRAF, 2),
    P(0xF000, 0xB000, Op::BSR, 11),
    P(0xF0FF, 0x0003, Op::BSRF, 2),
    P(0xF0FF, 0x402B, Op::JMP, 2),
    P(0xF0FF, 0x400B, Op::JSR, 2),
    P(0xFFFF, 0x000B, Op::RTS, 0),
    P(0xFFFF, 0x0028, Op::CLRMAC, 0),
    P(0xFFFF, 0x0048, Op::CLRS, 0),
    P(0xFFFF, 0x0008, Op::CLRT, 0),
    P(0xF0FF, 0x400E, Op::LDCSR, 2),
    P(0xF0FF, 0x401E, Op::LDCGBR, 2),
    P(0xF0FF, 0x402E, Op::LDCVBR, 2),
    P(0xF0FF, 0x403E, Op::LDCSSR, 2),
    P(0xF0FF, 0x404E, Op::LDCSPC, 2),
    P(0xF0FF, 0x40FA, Op::LDCDBR, 2),
    P(0xF0FF, 0x403A, Op::LDCSGR, 2, 1),
    P(0xF08F, 0x408E, Op::LDCRBANK, 13),
    P(0xF0FF, 0x4007, Op::LDCMSR, 2),
    P(0xF0FF, 0x4017, Op::LDCMGBR, 2),
    P(0xF0FF, 0x4027, Op::LDCMVBR, 2),
    P(0xF0FF, 0x4037, Op::LDCMSSR, 2),
    P(0xF0FF, 0x4047, Op::LDCMSPC, 2),
    P(0xF0FF, 0x40F6, Op::LDCMDBR, 2),
    P(0xF0FF, 0x4036, Op::LDCMSGR, 2, 1),
    P(0xF08F, 0x4087, Op::LDCMRBANK, 13),
    P(0xF0FF, 0x400A, Op::LDSMACH, 2),
    P(0xF0FF, 0x401A, Op::LDSMACL, 2),
    P(0xF0FF, 0x402A, Op::LDSPR, 2),
    P(0xF0FF, 0x4006, Op::LDSMMACH, 2),
    P(0xF0FF, 0x4016, Op::LDSMMACL, 2),
    P(0xF0FF, 0x4026, Op::LDSMPR, 2),
    P(0xFFFF, 0x0038, Op::LDTLB, 0),
    P(0xF0FF, 0x00C3, Op::MOVCAL, 1),
    P(0xFFFF, 0x0009, Op::NOP, 0),
    P(0xF0FF, 0x0093, Op::OCBI, 1),
    P(0xF0FF, 0x00A3, Op::OCBP, 1),
    P(0xF0FF, 0x00B3, Op::OCBWB, 1),
    P(0xF0FF, 0x0083, Op::PREF, 1),
    P(0xFFFF, 0x002B, Op::RTE, 0),
    P(0xFFFF, 0x0058, Op::SETS, 0),
    P(0xFFFF, 0x0018, Op::SETT, 0),
    P(0xFFFF, 0x001B, Op::SLEEP, 0),
    P(0xF0FF, 0x0002, Op::STCSR, 1),
    P(0xF0FF, 0x0012, Op::STCGBR, 1),
    P(0xF0FF, 0x0022, Op::STCVBR, 1),
    P(0xF0FF, 0x0032, Op::STCSSR, 1),
    P(0xF0FF, 0x0042, Op::STCSPC, 1),
    P(0xF0FF, 0x003A, Op::STCSGR, 1),
    P(0xF0FF, 0x00FA, Op::STCDBR, 1),
    P(0xF08F, 0x0082, Op::STCRBANK, 12),
    P(0xF0FF, 0x4003, Op::STCMSR, 1),
    P(0xF0FF, 0x4013, Op::STCMGBR, 1),
    P(0xF0FF, 0x4023, Op::STCMVBR, 1),
    P(0xF0FF, 0x4033, Op::STCMSSR, 1),
    P(0xF0FF, 0x4043, Op::STCMSPC, 1),
    P(0xF0FF, 0x4032, Op::STCMSGR, 1),
    P(0xF0FF, 0x40F2, Op::STCMDBR, 1),
    P(0xF08F, 0x4083, Op::STCMRBANK, 12),
    P(0xF0FF, 0x000A, Op::STSMACH, 1),
    P(0xF0FF, 0x001A, Op::STSMACL, 1),
    P(0xF0FF, 0x002A, Op::STSPR, 1),
    P(0xF0FF, 0x4002, Op::STSMMACH, 1),
    P(0xF0FF, 0x4012, Op::STSMMACL, 1),
    P(0xF0FF, 0x4022, Op::STSMPR, 1),
    P(0xFF00, 0xC300, Op::TRAPA, 9),
    P(0xF0FF, 0xF08D, Op::FLDI0, 1),
    P(0xF0FF, 0xF09D, Op::FLDI1, 1),
    P(0xF00F, 0xF00C, Op::FMOV, 3),
    P(0xF00F, 0xF008, Op::FMOVLD, 3),
    P(0xF00F, 0xF00A, Op::FMOVST, 3),
    P(0xF00F, 0xF009, Op::FMOVLDP, 3),
    P(0xF00F, 0xF00B, Op::FMOVSTM, 3),
    P(0xF00F, 0xF006, Op::FMOVLD0, 3),
    P(0xF00F, 0xF007, Op::FMOVST0, 3),
    P(0xF0FF, 0xF01D, Op::FLDS, 1),
    P(0xF0FF, 0xF00D, Op::FSTS, 1),
    P(0xF0FF, 0xF05D, Op::FABS, 1),
    P(0xF0FF, 0xF04D, Op::FNEG, 1),
    P(0xF00F, 0xF000, Op::FADD, 3),
    P(0xF00F, 0xF001, Op::FSUB, 3),
    P(0xF00F, 0xF002, Op::FMUL, 3),
    P(0xF00F, 0xF003, Op::FDIV, 3),
    P(0xF00F, 0xF00E, Op::FMAC, 3),
    P(0xF00F, 0xF004, Op::FCMPEQ, 3),
    P(0xF00F, 0xF005, Op::FCMPGT, 3),
    P(0xF0FF, 0xF02D, Op::FLOAT, 1),
    P(0xF0FF, 0xF03D, Op::FTRC, 1),
    P(0xF0FF, 0xF06D, Op::FSQRT, 1),
    P(0xF0FF, 0xF07D, Op::FSRRA, 1),
    P(0xF1FF, 0xF0BD, Op::FCNVDS, 1),
    P(0xF1FF, 0xF0AD, Op::FCNVSD, 1),
    P(0xF0FF, 0xF0ED, Op::FIPR, 14),
    P(0xF3FF, 0xF1FD, Op::FTRV, 15),
    P(0xF1FF, 0xF0FD, Op::FSCA, 1),
    P(0xFFFF, 0xF3FD, Op::FSCHG, 0),
    P(0xFFFF, 0xFBFD, Op::FRCHG, 0),
    P(0xF0FF, 0x405A, Op::LDSFPUL, 2),
    P(0xF0FF, 0x406A, Op::LDSFPSCR, 2),
    P(0xF0FF, 0x4056, Op::LDSMFPUL, 2),
    P(0xF0FF, 0x4066, Op::LDSMFPSCR, 2),
    P(0xF0FF, 0x005A, Op::STSFPUL, 1),
    P(0xF0FF, 0x006A, Op::STSFPSCR, 1),
    P(0xF0FF, 0x4052, Op::STSMFPUL, 1),
    P(0xF0FF, 0x4062, Op::STSMFPSCR, 1),
};

namespace {

// Byte per word: 1 + index of the first matching pattern, or 0 when none matches.
struct Lookup {
    std::array<std::uint8_t, 65536> table{};
    Lookup() {
        for (unsigned w = 0; w < 65536; ++w) {
            for (unsigned i = 0; i < 211; ++i) {
                if ((w & kTable[i].mask) == kTable[i].match) {
                    table[w] = static_cast<std::uint8_t>(i + 1);
                    break;
                }
            }
        }
    }
};

const Lookup& lookup() {
    static const Lookup table;
    return table;
}

constexpr std::int32_t sext8(unsigned v) { return static_cast<std::int8_t>(v & 0xFF); }
constexpr std::int32_t sext12(unsigned v) { return (static_cast<std::int32_t>((v & 0xFFF) << 20)) >> 20; }

}  // namespace

Instr decode(std::uint16_t w) {
    Instr in;
    in.raw = w;
    const std::uint8_t index = lookup().table[w];
    if (index == 0) return in;
    const Pattern& p = kTable[index - 1];
    in.op = static_cast<Op>(p.op);
    in.flag = p.flag;
    const std::uint8_t hi = (w >> 8) & 0xF;
    const std::uint8_t mid = (w >> 4) & 0xF;
    switch (p.form) {
    case 1: in.n = hi; break;
    case 2: in.m = hi; break;
    case 3: in.n = hi; in.m = mid; break;
    case 4: in.n = hi; in.m = mid; in.imm = w & 0xF; break;
    case 5: in.m = mid; in.imm = w & 0xF; break;
    case 6: in.n = hi; in.imm = sext8(w); break;
    case 7: in.n = hi; in.imm = w & 0xFF; break;
    case 8: in.imm = sext8(w); break;
    case 9: in.imm = w & 0xFF; break;
    case 10: in.imm = sext8(w); break;
    case 11: in.imm = sext12(w); break;
    case 12: in.n = hi; in.bank = (w >> 4) & 7; break;
    case 13: in.m = hi; in.bank = (w >> 4) & 7; break;
    case 14: in.n = (w >> 8) & 0xC; in.m = ((w >> 8) & 3) * 4; break;
    case 15: in.n = (w >> 8) & 0xC; break;
    default: break;
    }
    return in;
}

std::string_view mnemonic(Op op) {
    static constexpr std::string_view kNames[kOpCount] = {
        ".word",
        "mov", "mov.w", "mov.l", "mov",
        "mov.b", "mov.w", "mov.l", "mov.b", "mov.w", "mov.l",
        "mov.b", "mov.w", "mov.l", "mov.b", "mov.w", "mov.l",
        "mov.l", "mov.l", "mov.b", "mov.w", "mov.b", "mov.w",
        "mov.b", "mov.w", "mov.l", "mov.b", "mov.w", "mov.l",
        "mov.b", "mov.w", "mov.l", "mov.b", "mov.w", "mov.l",
        "mova", "movt", "swap.b", "swap.w", "xtrct",
        "add", "add", "addc", "addv", "cmp/eq", "cmp/eq", "cmp/hs", "cmp/ge", "cmp/hi", "cmp/gt",
        "cmp/pz", "cmp/pl", "cmp/str", "div1", "div0s", "div0u", "dmuls.l", "dmulu.l", "dt",
        "exts.b", "exts.w", "extu.b", "extu.w", "mac.l", "mac.w", "mul.l", "muls.w", "mulu.w",
        "neg", "negc", "sub", "subc", "subv",
        "and", "and", "and.b", "not", "or", "or", "or.b", "tas.b", "tst", "tst", "tst.b",
        "xor", "xor", "xor.b",
        "rotl", "rotr", "rotcl", "rotcr", "shad", "shal", "shar", "shld",
        "shll", "shll2", "shll8", "shll16", "shlr", "shlr2", "shlr8", "shlr16",
        "bf", "bf.s", "bt", "bt.s", "bra", "braf", "bsr", "bsrf", "jmp", "jsr", "rts",
        "clrmac", "clrs", "clrt",
        "ldc", "ldc", "ldc", "ldc", "ldc", "ldc", "ldc", "ldc",
        "ldc.l", "ldc.l", "ldc.l", "ldc.l", "ldc.l", "ldc.l", "ldc.l", "ldc.l",
        "lds", "lds", "lds", "lds.l", "lds.l", "lds.l",
        "ldtlb", "movca.l", "nop", "ocbi", "ocbp", "ocbwb", "pref", "rte", "sets", "sett", "sleep",
        "stc", "stc", "stc", "stc", "stc", "stc", "stc", "stc",
        "stc.l", "stc.l", "stc.l", "stc.l", "stc.l", "stc.l", "stc.l", "stc.l",
        "sts", "sts", "sts", "sts.l", "sts.l", "sts.l",
        "trapa", "fldi0", "fldi1",
        "fmov", "fmov", "fmov", "fmov", "fmov", "fmov", "fmov",
        "flds", "fsts", "fabs", "fneg", "fadd", "fsub", "fmul", "fdiv", "fmac",
        "fcmp/eq", "fcmp/gt", "float", "ftrc", "fsqrt", "fsrra", "fcnvds", "fcnvsd",
        "fipr", "ftrv", "fsca", "fschg", "frchg",
        "lds", "lds", "lds.l", "lds.l",
        "sts", "sts", "sts.l", "sts.l",
    };
    const unsigned i = op_index(op);
    return i < kOpCount ? kNames[i] : std::string_view(".word");
}

bool is_control_flow(Op op) {
    const unsigned v = op_index(op);
    return (v >= 103 && v <= 113) || v == 146 || v == 172;
}

std::uint32_t pcrel_target(const Instr& in, std::uint32_t pc) {
    switch (in.op) {
    case Op::MOVWPC:
    case Op::BF:
    case Op::BFS:
    case Op::BT:
    case Op::BTS:
    case Op::BRA:
    case Op::BSR:
        return pc + 4 + 2 * static_cast<std::uint32_t>(in.imm);
    case Op::MOVLPC:
    case Op::MOVA:
        return (pc & ~3u) + 4 + 4 * static_cast<std::uint32_t>(in.imm);
    default:
        return 0;
    }
}

}  // namespace orvex::sh4
