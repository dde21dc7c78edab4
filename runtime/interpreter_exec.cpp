// The interpreter's semantics of single SH-4 instructions (everything but branches).

#include <bit>
#include <cmath>

#include "runtime/interpreter_machine.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"

namespace orvex::devinterp {

using sh4::Instr;
using sh4::Op;

namespace {

constexpr u32 kFpscrPr = 1u << 19;
constexpr u32 kFpscrSz = 1u << 20;

u32 sext8(u32 v) { return static_cast<u32>(static_cast<s32>(static_cast<s8>(v))); }
u32 sext16(u32 v) { return static_cast<u32>(static_cast<s32>(static_cast<s16>(v))); }

u32 bits(float f) { return std::bit_cast<u32>(f); }
float from_bits(u32 v) { return std::bit_cast<float>(v); }

// DRn: FRn holds the high word, FRn+1 the low word.
double get_dr(const sh4::Ctx& c, unsigned n) {
    n &= 14;
    return std::bit_cast<double>(u64{bits(c.fr[n])} << 32 | bits(c.fr[n + 1]));
}
void set_dr(sh4::Ctx& c, unsigned n, double v) {
    n &= 14;
    const u64 b = std::bit_cast<u64>(v);
    c.fr[n] = from_bits(static_cast<u32>(b >> 32));
    c.fr[n + 1] = from_bits(static_cast<u32>(b));
}

// With FPSCR.SZ set a register operand names a pair: even numbers DRn, odd numbers XDn-1.
float* pair(sh4::Ctx& c, unsigned n) { return (n & 1) ? &c.xf[n & 14] : &c.fr[n & 14]; }

// FTRC: truncation toward zero, saturating; NaN gives the most negative value.
u32 ftrc(double v) {
    if (std::isnan(v)) return 0x80000000u;
    if (v >= 2147483648.0) return 0x7FFFFFFFu;
    if (v <= -2147483648.0) return 0x80000000u;
    return static_cast<u32>(static_cast<s32>(v));
}

}  // namespace

void Machine::exec(u32 pc, const Instr& in) {
    sh4::Ctx& c = ctx;
    u32* R = c.r;
    const unsigned n = in.n, m = in.m;
    const u32 imm = static_cast<u32>(in.imm);
    const bool pr = (c.fpscr & kFpscrPr) != 0;
    const bool sz = (c.fpscr & kFpscrSz) != 0;

    // Floating-point transfers of 32 bits, or 64 bits as two words (even register first).
    auto fload = [&](u32 addr) {
        if (!sz) {
            c.fr[n] = from_bits(mem.read32(addr));
        } else {
            float* p = pair(c, n);
            p[0] = from_bits(mem.read32(addr));
            p[1] = from_bits(mem.read32(addr + 4));
        }
    };
    auto fstore = [&](u32 addr) {
        if (!sz) {
            mem.write32(addr, bits(c.fr[m]));
        } else {
            const float* p = pair(c, m);
            const u32 hi = bits(p[0]), lo = bits(p[1]);
            mem.write32(addr, hi);
            mem.write32(addr + 4, lo);
        }
    };
    const u32 fsize = sz ? 8 : 4;

    switch (in.op) {
    // Moves.
    case Op::MOVI: R[n] = imm; break;
    case Op::MOVWPC: R[n] = sext16(mem.read16(sh4::pcrel_target(in, pc))); break;
    case Op::MOVLPC: R[n] = mem.read32(sh4::pcrel_target(in, pc)); break;
    case Op::MOV: R[n] = R[m]; break;
    case Op::MOVBS: mem.write8(R[n], static_cast<u8>(R[m])); break;
    case Op::MOVWS: mem.write16(R[n], static_cast<u16>(R[m])); break;
    case Op::MOVLS: mem.write32(R[n], R[m]); break;
    case Op::MOVBL: R[n] = sext8(mem.read8(R[m])); break;
    case Op::MOVWL: R[n] = sext16(mem.read16(R[m])); break;
    case Op::MOVLL: R[n] = mem.read32(R[m]); break;
    case Op::MOVBM: { const u32 a = R[n] - 1; mem.write8(a, static_cast<u8>(R[m])); R[n] = a; break; }
    case Op::MOVWM: { const u32 a = R[n] - 2; mem.write16(a, static_cast<u16>(R[m])); R[n] = a; break; }
    case Op::MOVLM: { const u32 a = R[n] - 4; mem.write32(a, R[m]); R[n] = a; break; }
    case Op::MOVBP: { const u32 v = sext8(mem.read8(R[m])); if (n != m) R[m] += 1; R[n] = v; break; }
    case Op::MOVWP: { const u32 v = sext16(mem.read16(R[m])); if (n != m) R[m] += 2; R[n] = v; break; }
    case Op::MOVLP: { const u32 v = mem.read32(R[m]); if (n != m) R[m] += 4; R[n] = v; break; }
    case Op::MOVLS4: mem.write32(R[n] + imm * 4, R[m]); break;
    case Op::MOVLL4: R[n] = mem.read32(R[m] + imm * 4); break;
    case Op::MOVBS4: mem.write8(R[m] + imm, static_cast<u8>(R[0])); break;
    case Op::MOVWS4: mem.write16(R[m] + imm * 2, static_cast<u16>(R[0])); break;
    case Op::MOVBL4: R[0] = sext8(mem.read8(R[m] + imm)); break;
    case Op::MOVWL4: R[0] = sext16(mem.read16(R[m] + imm * 2)); break;
    case Op::MOVBS0: mem.write8(R[n] + R[0], static_cast<u8>(R[m])); break;
    case Op::MOVWS0: mem.write16(R[n] + R[0], static_cast<u16>(R[m])); break;
    case Op::MOVLS0: mem.write32(R[n] + R[0], R[m]); break;
    case Op::MOVBL0: R[n] = sext8(mem.read8(R[m] + R[0])); break;
    case Op::MOVWL0: R[n] = sext16(mem.read16(R[m] + R[0])); break;
    case Op::MOVLL0: R[n] = mem.read32(R[m] + R[0]); break;
    case Op::MOVBSG: mem.write8(c.gbr + imm, static_cast<u8>(R[0])); break;
    case Op::MOVWSG: mem.write16(c.gbr + imm * 2, static_cast<u16>(R[0])); break;
    case Op::MOVLSG: mem.write32(c.gbr + imm * 4, R[0]); break;
    case Op::MOVBLG: R[0] = sext8(mem.read8(c.gbr + imm)); break;
    case Op::MOVWLG: R[0] = sext16(mem.read16(c.gbr + imm * 2)); break;
    case Op::MOVLLG: R[0] = mem.read32(c.gbr + imm * 4); break;
    case Op::MOVA: R[0] = sh4::pcrel_target(in, pc); break;
    case Op::MOVT: R[n] = c.t; break;
    case Op::SWAPB: R[n] = (R[m] & 0xFFFF0000u) | (R[m] & 0xFF) << 8 | (R[m] >> 8 & 0xFF); break;
    case Op::SWAPW: R[n] = R[m] >> 16 | R[m] << 16; break;
    case Op::XTRCT: R[n] = R[n] >> 16 | R[m] << 16; break;

    // Arithmetic.
    case Op::ADD: R[n] += R[m]; break;
    case Op::ADDI: R[n] += imm; break;
    case Op::ADDC: {
        const u64 sum = u64{R[n]} + R[m] + c.t;
        R[n] = static_cast<u32>(sum);
        c.t = static_cast<u32>(sum >> 32);
        break;
    }
    case Op::ADDV: {
        const u32 r = R[n] + R[m];
        c.t = ((R[n] ^ r) & (R[m] ^ r)) >> 31;
        R[n] = r;
        break;
    }
    case Op::CMPIM: c.t = R[0] == imm; break;
    case Op::CMPEQ: c.t = R[n] == R[m]; break;
    case Op::CMPHS: c.t = R[n] >= R[m]; break;
    case Op::CMPGE: c.t = static_cast<s32>(R[n]) >= static_cast<s32>(R[m]); break;
    case Op::CMPHI: c.t = R[n] > R[m]; break;
    case Op::CMPGT: c.t = static_cast<s32>(R[n]) > static_cast<s32>(R[m]); break;
    case Op::CMPPZ: c.t = static_cast<s32>(R[n]) >= 0; break;
    case Op::CMPPL: c.t = static_cast<s32>(R[n]) > 0; break;
    case Op::CMPSTR: c.t = sh4::cmp_str(R[n], R[m]); break;
    case Op::DIV1: R[n] = sh4::div1(c, R[n], R[m]); break;
    case Op::DIV0S: {
        const u32 q = R[n] >> 31, mm = R[m] >> 31;
        c.sr = (c.sr & ~(sh4::kSrQ | sh4::kSrM)) | q << 8 | mm << 9;
        c.t = q ^ mm;
        break;
    }
    case Op::DIV0U: c.sr &= ~(sh4::kSrQ | sh4::kSrM); c.t = 0; break;
    case Op::DMULS: {
        const u64 p = static_cast<u64>(s64{static_cast<s32>(R[n])} * static_cast<s32>(R[m]));
        c.mach = static_cast<u32>(p >> 32);
        c.macl = static_cast<u32>(p);
        break;
    }
    case Op::DMULU: {
        const u64 p = u64{R[n]} * R[m];
        c.mach = static_cast<u32>(p >> 32);
        c.macl = static_cast<u32>(p);
        break;
    }
    case Op::DT: R[n] -= 1; c.t = R[n] == 0; break;
    case Op::EXTSB: R[n] = sext8(R[m]); break;
    case Op::EXTSW: R[n] = sext16(R[m]); break;
    case Op::EXTUB: R[n] = R[m] & 0xFF; break;
    case Op::EXTUW: R[n] = R[m] & 0xFFFF; break;
    case Op::MACL: {
        const u32 a = mem.read32(R[n]);
        R[n] += 4;
        const u32 b = mem.read32(R[m]);
        R[m] += 4;
        sh4::mac_l(c, static_cast<s32>(a), static_cast<s32>(b));
        break;
    }
    case Op::MACW: {
        const u16 a = mem.read16(R[n]);
        R[n] += 2;
        const u16 b = mem.read16(R[m]);
        R[m] += 2;
        sh4::mac_w(c, static_cast<s16>(a), static_cast<s16>(b));
        break;
    }
    case Op::MULL: c.macl = R[n] * R[m]; break;
    case Op::MULS: c.macl = static_cast<u32>(s32{static_cast<s16>(R[n])} * static_cast<s16>(R[m])); break;
    case Op::MULU: c.macl = (R[n] & 0xFFFF) * (R[m] & 0xFFFF); break;
    case Op::NEG: R[n] = 0 - R[m]; break;
    case Op::NEGC: {
        const u64 r = u64{0} - R[m] - c.t;
        R[n] = static_cast<u32>(r);
        c.t = static_cast<u32>(r >> 32) & 1;
        break;
    }
    case Op::SUB: R[n] -= R[m]; break;
    case Op::SUBC: {
        const u64 r = u64{R[n]} - R[m] - c.t;
        R[n] = static_cast<u32>(r);
        c.t = static_cast<u32>(r >> 32) & 1;
        break;
    }
    case Op::SUBV: {
        const u32 r = R[n] - R[m];
        c.t = ((R[n] ^ R[m]) & (R[n] ^ r)) >> 31;
        R[n] = r;
        break;
    }

    // Logic.
    case Op::AND: R[n] &= R[m]; break;
    case Op::ANDI: R[0] &= imm; break;
    case Op::ANDM: { const u32 a = c.gbr + R[0]; mem.write8(a, mem.read8(a) & imm); break; }
    case Op::NOT: R[n] = ~R[m]; break;
    case Op::OR: R[n] |= R[m]; break;
    case Op::ORI: R[0] |= imm; break;
    case Op::ORM: { const u32 a = c.gbr + R[0]; mem.write8(a, mem.read8(a) | imm); break; }
    case Op::TAS: {
        const u8 v = mem.read8(R[n]);
        c.t = v == 0;
        mem.write8(R[n], v | 0x80);
        break;
    }
    case Op::TST: c.t = (R[n] & R[m]) == 0; break;
    case Op::TSTI: c.t = (R[0] & imm) == 0; break;
    case Op::TSTM: c.t = (mem.read8(c.gbr + R[0]) & imm) == 0; break;
    case Op::XOR: R[n] ^= R[m]; break;
    case Op::XORI: R[0] ^= imm; break;
    case Op::XORM: { const u32 a = c.gbr + R[0]; mem.write8(a, mem.read8(a) ^ imm); break; }

    // Shifts and rotates.
    case Op::ROTL: c.t = R[n] >> 31; R[n] = R[n] << 1 | c.t; break;
    case Op::ROTR: c.t = R[n] & 1; R[n] = R[n] >> 1 | c.t << 31; break;
    case Op::ROTCL: { const u32 out = R[n] >> 31; R[n] = R[n] << 1 | c.t; c.t = out; break; }
    case Op::ROTCR: { const u32 out = R[n] & 1; R[n] = R[n] >> 1 | c.t << 31; c.t = out; break; }
    case Op::SHAD: R[n] = sh4::shad(R[n], R[m]); break;
    case Op::SHLD: R[n] = sh4::shld(R[n], R[m]); break;
    case Op::SHAL:
    case Op::SHLL: c.t = R[n] >> 31; R[n] <<= 1; break;
    case Op::SHAR: c.t = R[n] & 1; R[n] = static_cast<u32>(static_cast<s32>(R[n]) >> 1); break;
    case Op::SHLR: c.t = R[n] & 1; R[n] >>= 1; break;
    case Op::SHLL2: R[n] <<= 2; break;
    case Op::SHLL8: R[n] <<= 8; break;
    case Op::SHLL16: R[n] <<= 16; break;
    case Op::SHLR2: R[n] >>= 2; break;
    case Op::SHLR8: R[n] >>= 8; break;
    case Op::SHLR16: R[n] >>= 16; break;

    // System.
    case Op::CLRMAC: c.mach = c.macl = 0; break;
    case Op::CLRS: c.sr &= ~sh4::kSrS; break;
    case Op::CLRT: c.t = 0; break;
    case Op::SETS: c.sr |= sh4::kSrS; break;
    case Op::SETT: c.t = 1; break;
    case Op::LDCSR: sh4::write_sr(c, R[m]); break;
    case Op::LDCGBR: c.gbr = R[m]; break;
    case Op::LDCVBR: c.vbr = R[m]; break;
    case Op::LDCSSR: c.ssr = R[m]; break;
    case Op::LDCSPC: c.spc = R[m]; break;
    case Op::LDCDBR: c.dbr = R[m]; break;
    case Op::LDCRBANK: c.r_bank[in.bank] = R[m]; break;
    case Op::LDCMSR: { const u32 v = mem.read32(R[m]); R[m] += 4; sh4::write_sr(c, v); break; }
    case Op::LDCMGBR: c.gbr = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDCMVBR: c.vbr = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDCMSSR: c.ssr = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDCMSPC: c.spc = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDCMDBR: c.dbr = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDCMRBANK: c.r_bank[in.bank] = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDSMACH: c.mach = R[m]; break;
    case Op::LDSMACL: c.macl = R[m]; break;
    case Op::LDSPR: c.pr = R[m]; break;
    case Op::LDSMMACH: c.mach = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDSMMACL: c.macl = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDSMPR: c.pr = mem.read32(R[m]); R[m] += 4; break;
    case Op::MOVCAL: mem.write32(R[n], R[0]); break;
    case Op::NOP:
    case Op::OCBI:
    case Op::OCBP:
    case Op::OCBWB:
        break;
    case Op::PREF:
        if ((R[n] & 0xFC000000u) == 0xE0000000u) mem.sq_flush(R[n]);
        break;
    case Op::STCSR: R[n] = c.architectural_sr(); break;
    case Op::STCGBR: R[n] = c.gbr; break;
    case Op::STCVBR: R[n] = c.vbr; break;
    case Op::STCSSR: R[n] = c.ssr; break;
    case Op::STCSPC: R[n] = c.spc; break;
    case Op::STCSGR: R[n] = c.sgr; break;
    case Op::STCDBR: R[n] = c.dbr; break;
    case Op::STCRBANK: R[n] = c.r_bank[in.bank]; break;
    case Op::STCMSR:
    case Op::STCMGBR:
    case Op::STCMVBR:
    case Op::STCMSSR:
    case Op::STCMSPC:
    case Op::STCMSGR:
    case Op::STCMDBR:
    case Op::STCMRBANK:
    case Op::STSMMACH:
    case Op::STSMMACL:
    case Op::STSMPR:
    case Op::STSMFPUL:
    case Op::STSMFPSCR: {
        u32 v = 0;
        switch (in.op) {
        case Op::STCMSR: v = c.architectural_sr(); break;
        case Op::STCMGBR: v = c.gbr; break;
        case Op::STCMVBR: v = c.vbr; break;
        case Op::STCMSSR: v = c.ssr; break;
        case Op::STCMSPC: v = c.spc; break;
        case Op::STCMSGR: v = c.sgr; break;
        case Op::STCMDBR: v = c.dbr; break;
        case Op::STCMRBANK: v = c.r_bank[in.bank]; break;
        case Op::STSMMACH: v = c.mach; break;
        case Op::STSMMACL: v = c.macl; break;
        case Op::STSMPR: v = c.pr; break;
        case Op::STSMFPUL: v = c.fpul; break;
        default: v = c.fpscr; break;
        }
        const u32 a = R[n] - 4;
        mem.write32(a, v);
        R[n] = a;
        break;
    }
    case Op::STSMACH: R[n] = c.mach; break;
    case Op::STSMACL: R[n] = c.macl; break;
    case Op::STSPR: R[n] = c.pr; break;
    case Op::TRAPA:
        c.pc = pc;
        sh4::trapa(c, mem, imm);
        break;
    case Op::SLEEP:
        if (c.deadline == sh4::kNoDeadline) sh4::unimplemented(c, in.raw, pc);
        if (c.cycles < c.deadline) c.cycles = c.deadline;
        c.pc = pc + 2;  // an interrupt taken here returns after the sleep
        sh4::deliver_irq(c, mem);
        break;

    // Floating point.
    case Op::FLDI0: c.fr[n] = 0.0f; break;
    case Op::FLDI1: c.fr[n] = 1.0f; break;
    case Op::FMOV:
        if (!sz) {
            c.fr[n] = c.fr[m];
        } else {
            const float* src = pair(c, m);
            float* dst = pair(c, n);
            const float hi = src[0], lo = src[1];
            dst[0] = hi;
            dst[1] = lo;
        }
        break;
    case Op::FMOVLD: fload(R[m]); break;
    case Op::FMOVST: fstore(R[n]); break;
    case Op::FMOVLDP: fload(R[m]); R[m] += fsize; break;
    case Op::FMOVSTM: { const u32 a = R[n] - fsize; fstore(a); R[n] = a; break; }
    case Op::FMOVLD0: fload(R[m] + R[0]); break;
    case Op::FMOVST0: fstore(R[n] + R[0]); break;
    case Op::FLDS: c.fpul = bits(c.fr[n]); break;
    case Op::FSTS: c.fr[n] = from_bits(c.fpul); break;
    case Op::FABS: { const unsigned r = pr ? n & 14 : n; c.fr[r] = from_bits(bits(c.fr[r]) & 0x7FFFFFFFu); break; }
    case Op::FNEG: { const unsigned r = pr ? n & 14 : n; c.fr[r] = from_bits(bits(c.fr[r]) ^ 0x80000000u); break; }
    case Op::FADD:
        if (pr) set_dr(c, n, get_dr(c, n) + get_dr(c, m)); else c.fr[n] = c.fr[n] + c.fr[m];
        break;
    case Op::FSUB:
        if (pr) set_dr(c, n, get_dr(c, n) - get_dr(c, m)); else c.fr[n] = c.fr[n] - c.fr[m];
        break;
    case Op::FMUL:
        if (pr) set_dr(c, n, get_dr(c, n) * get_dr(c, m)); else c.fr[n] = c.fr[n] * c.fr[m];
        break;
    case Op::FDIV:
        if (pr) set_dr(c, n, get_dr(c, n) / get_dr(c, m)); else c.fr[n] = c.fr[n] / c.fr[m];
        break;
    case Op::FMAC: c.fr[n] = std::fma(c.fr[0], c.fr[m], c.fr[n]); break;
    case Op::FCMPEQ: c.t = pr ? get_dr(c, n) == get_dr(c, m) : c.fr[n] == c.fr[m]; break;
    case Op::FCMPGT: c.t = pr ? get_dr(c, n) > get_dr(c, m) : c.fr[n] > c.fr[m]; break;
    case Op::FLOAT:
        if (pr) set_dr(c, n, static_cast<double>(static_cast<s32>(c.fpul)));
        else c.fr[n] = static_cast<float>(static_cast<s32>(c.fpul));
        break;
    case Op::FTRC: c.fpul = ftrc(pr ? get_dr(c, n) : static_cast<double>(c.fr[n])); break;
    case Op::FSQRT:
        if (pr) set_dr(c, n, std::sqrt(get_dr(c, n))); else c.fr[n] = std::sqrt(c.fr[n]);
        break;
    case Op::FSRRA: c.fr[n] = 1.0f / std::sqrt(c.fr[n]); break;
    case Op::FCNVDS: c.fpul = bits(static_cast<float>(get_dr(c, n))); break;
    case Op::FCNVSD: set_dr(c, n, static_cast<double>(from_bits(c.fpul))); break;
    case Op::FIPR: {
        double sum = 0;
        for (unsigned i = 0; i < 4; ++i) sum += static_cast<double>(c.fr[m + i]) * c.fr[n + i];
        c.fr[n + 3] = static_cast<float>(sum);
        break;
    }
    case Op::FTRV: {
        float out[4];
        for (unsigned i = 0; i < 4; ++i) {
            double sum = 0;
            for (unsigned j = 0; j < 4; ++j) sum += static_cast<double>(c.xf[i + 4 * j]) * c.fr[n + j];
            out[i] = static_cast<float>(sum);
        }
        for (unsigned i = 0; i < 4; ++i) c.fr[n + i] = out[i];
        break;
    }
    case Op::FSCA: sh4::fsca(c, n & 14); break;
    case Op::FSCHG: c.fpscr ^= kFpscrSz; break;
    case Op::FRCHG: sh4::frchg(c); break;
    case Op::LDSFPUL: c.fpul = R[m]; break;
    case Op::LDSFPSCR: sh4::write_fpscr(c, R[m]); break;
    case Op::LDSMFPUL: c.fpul = mem.read32(R[m]); R[m] += 4; break;
    case Op::LDSMFPSCR: { const u32 v = mem.read32(R[m]); R[m] += 4; sh4::write_fpscr(c, v); break; }
    case Op::STSFPUL: R[n] = c.fpul; break;
    case Op::STSFPSCR: R[n] = c.fpscr; break;

    // Not interpreted: the undefined word, SGR loads, LDTLB, and branches reaching here.
    default:
        sh4::unimplemented(c, in.raw, pc);
    }
}

}  // namespace orvex::devinterp
