// ARM7 instruction execution: one table lookup on a 12-bit decode index (instruction bits 27..20
// and 7..4) selects a handler specialised for that index, so each handler does only its own
// operand and flag work. Every instruction costs 6 cycles plus what its class adds.

#include <array>
#include <utility>

#include "devices/arm7.h"
#include "devices/arm7_debug.h"

namespace orvex::aica {

namespace {

constexpr u32 rotr(u32 v, u32 n) { return n ? (v >> n) | (v << (32 - n)) : v; }

constexpr std::array<u8, 256> make_bits_set() {
    std::array<u8, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<u8>(((i >> 0) & 1) + ((i >> 1) & 1) +
                                                         ((i >> 2) & 1) + ((i >> 3) & 1) +
                                                         ((i >> 4) & 1) + ((i >> 5) & 1) +
                                                         ((i >> 6) & 1) + ((i >> 7) & 1));
    return t;
}
constexpr std::array<u8, 256> kBitsSet = make_bits_set();

enum class Kind {
    DpImmShift, DpRegShift, DpImm,
    Mul, MulLong, Mrs, MsrReg, MsrImm, Swap, LoadSigned,
    XferImm, XferReg, Block, Branch, BranchLink, Swi, Undefined,
};

// Instruction class of a decode index: row = instruction bits 27..20, column = bits 7..4.
constexpr Kind classify(u32 index) {
    const u32 row = index >> 4, col = index & 0xf;
    if (row < 0x20) {
        const bool misc = row == 0x10 || row == 0x12 || row == 0x14 || row == 0x16;
        if (col == 9) {
            if (row <= 0x03) return Kind::Mul;
            if (row >= 0x08 && row <= 0x0f) return Kind::MulLong;
            if (row == 0x10 || row == 0x14) return Kind::Swap;
            return Kind::Undefined;
        }
        if (col == 0xd || col == 0xf) return (row & 1) ? Kind::LoadSigned : Kind::Undefined;
        if (col == 0xb) return Kind::Undefined;  // unsigned halfword loads and all stores
        if (misc) {
            if (col == 0 && (row == 0x10 || row == 0x14)) return Kind::Mrs;
            if (col == 0 && (row == 0x12 || row == 0x16)) return Kind::MsrReg;
            return Kind::Undefined;  // BX and the rest of the miscellaneous space
        }
        return (col & 1) ? Kind::DpRegShift : Kind::DpImmShift;
    }
    if (row < 0x40) {
        if (row == 0x32 || row == 0x36) return Kind::MsrImm;
        if (row == 0x30 || row == 0x34) return Kind::Undefined;
        return Kind::DpImm;
    }
    if (row < 0x60) return Kind::XferImm;
    if (row < 0x80) return (col & 1) ? Kind::Undefined : Kind::XferReg;
    if (row < 0xa0) return Kind::Block;
    if (row < 0xb0) return Kind::Branch;
    if (row < 0xc0) return Kind::BranchLink;
    if (row < 0xf0) return Kind::Undefined;  // coprocessor space
    return Kind::Swi;
}

enum : u32 { kLsl = 0, kLsr = 1, kAsr = 2, kRor = 3 };

// Barrel shifter, shift amount from the instruction's immediate field.
template <u32 Type>
inline u32 shift_by_imm(const Arm7& c, u32 rm, u32 n, u8& carry) {
    if constexpr (Type == kLsl) {
        if (n == 0) { carry = c.flag_c; return rm; }
        carry = (rm >> (32 - n)) & 1;
        return rm << n;
    } else if constexpr (Type == kLsr) {
        if (n == 0) { carry = rm >> 31; return 0; }
        carry = (rm >> (n - 1)) & 1;
        return rm >> n;
    } else if constexpr (Type == kAsr) {
        if (n == 0) { carry = rm >> 31; return static_cast<u32>(static_cast<s32>(rm) >> 31); }
        carry = (rm >> (n - 1)) & 1;
        return static_cast<u32>(static_cast<s32>(rm) >> n);
    } else {
        if (n == 0) { carry = rm & 1; return (u32(c.flag_c) << 31) | (rm >> 1); }  // RRX
        carry = (rm >> (n - 1)) & 1;
        return rotr(rm, n);
    }
}

// Barrel shifter, shift amount from the low byte of a register.
template <u32 Type>
inline u32 shift_by_reg(const Arm7& c, u32 rm, u32 n, u8& carry) {
    if (n == 0) { carry = c.flag_c; return rm; }
    if constexpr (Type == kLsl) {
        if (n < 32) { carry = (rm >> (32 - n)) & 1; return rm << n; }
        carry = n == 32 ? (rm & 1) : 0;
        return 0;
    } else if constexpr (Type == kLsr) {
        if (n < 32) { carry = (rm >> (n - 1)) & 1; return rm >> n; }
        carry = n == 32 ? (rm >> 31) : 0;
        return 0;
    } else if constexpr (Type == kAsr) {
        if (n < 32) { carry = (rm >> (n - 1)) & 1; return static_cast<u32>(static_cast<s32>(rm) >> n); }
        carry = rm >> 31;
        return static_cast<u32>(static_cast<s32>(rm) >> 31);
    } else {
        n &= 31;
        if (n == 0) { carry = rm >> 31; return rm; }
        carry = (rm >> (n - 1)) & 1;
        return rotr(rm, n);
    }
}

inline void set_nz(Arm7& c, u32 v) {
    c.flag_n = v >> 31;
    c.flag_z = v == 0;
}

// The SPSR of the current mode becomes the CPSR (exception return).
inline void restore_cpsr_from_spsr(Arm7& c) { c.switch_mode(static_cast<int>(c.spsr & 0x1f), false); }

// ---------------------------------------------------------------------------------------------
// Data processing

template <u32 I>
void exec_data_processing(Arm7& c, u32 op) {
    constexpr Kind kind = classify(I);
    constexpr u32 opc = (I >> 5) & 0xf;
    constexpr bool set_flags = (I >> 4) & 1;
    constexpr bool logical = opc <= 1 || opc == 8 || opc == 9 || opc >= 12;
    constexpr bool writes_rd = opc < 8 || opc > 11;

    u32 b;
    u8 shifter_carry = 0;
    if constexpr (kind == Kind::DpImm) {
        const u32 rot = (op >> 7) & 0x1e;
        b = rotr(op & 0xff, rot);
        shifter_carry = rot ? (b >> 31) : c.flag_c;
    } else if constexpr (kind == Kind::DpImmShift) {
        b = shift_by_imm<(I >> 1) & 3>(c, c.r[op & 15], (op >> 7) & 31, shifter_carry);
    } else {
        const u32 n = c.r[(op >> 8) & 15] & 0xff;  // Rs is read before pc moves on
        c.r[15] += 4;
        c.cycles += 1;
        b = shift_by_reg<(I >> 1) & 3>(c, c.r[op & 15], n, shifter_carry);
    }
    const u32 a = c.r[(op >> 16) & 15];

    // Arithmetic runs as a + b' + carry_in with b' = b, ~b or the operands swapped.
    u32 res;
    u8 carry = 0, overflow = 0;
    auto add = [&](u32 x, u32 y, u32 cin) {
        const u64 sum = u64(x) + y + cin;
        const u32 r = static_cast<u32>(sum);
        carry = static_cast<u8>(sum >> 32);
        overflow = ((x ^ r) & (y ^ r)) >> 31;
        return r;
    };
    if constexpr (opc == 0 || opc == 8) res = a & b;
    else if constexpr (opc == 1 || opc == 9) res = a ^ b;
    else if constexpr (opc == 2 || opc == 10) res = add(a, ~b, 1);
    else if constexpr (opc == 3) res = add(b, ~a, 1);
    else if constexpr (opc == 4 || opc == 11) res = add(a, b, 0);
    else if constexpr (opc == 5) res = add(a, b, c.flag_c);
    else if constexpr (opc == 6) res = add(a, ~b, c.flag_c);
    else if constexpr (opc == 7) res = add(b, ~a, c.flag_c);
    else if constexpr (opc == 12) res = a | b;
    else if constexpr (opc == 13) res = b;
    else if constexpr (opc == 14) res = a & ~b;
    else res = ~b;

    auto store_flags = [&] {
        set_nz(c, res);
        if constexpr (logical) {
            c.flag_c = shifter_carry;
        } else {
            c.flag_c = carry;
            c.flag_v = overflow;
        }
    };

    const u32 rd = (op >> 12) & 15;
    if constexpr (!writes_rd) {
        // TST, TEQ, CMP, CMN: always S. An Rd field of 15 also returns from an exception.
        store_flags();
        if (rd == 15) {
            c.cycles += 1;
            restore_cpsr_from_spsr(c);
            c.pc = c.r[15] & ~3u;
        }
        return;
    } else {
        if (rd == 15) {
            c.r[15] = res;
            if constexpr (set_flags) {
                c.cycles += 1;
                restore_cpsr_from_spsr(c);
            }
            c.pc = res & ~3u;
            return;
        }
        c.r[rd] = res;
        if constexpr (set_flags) store_flags();
    }
}

// ---------------------------------------------------------------------------------------------
// Multiplies

// m of the cost rules: how many bytes of the multiplier the early-terminating array needs.
inline u32 multiplier_bytes(u32 rs, bool signed_rule) {
    if (signed_rule && (rs & 0x80000000u)) rs = ~rs;
    if (rs < 0x100) return 1;
    if (rs < 0x10000) return 2;
    if (rs < 0x1000000) return 3;
    return 4;
}

template <u32 I>
void exec_multiply(Arm7& c, u32 op) {
    constexpr bool accumulate = (I >> 5) & 1;
    constexpr bool set_flags = (I >> 4) & 1;
    const u32 rs = c.r[(op >> 8) & 15];
    u32 res = c.r[op & 15] * rs;
    if constexpr (accumulate) res += c.r[(op >> 12) & 15];
    c.r[(op >> 16) & 15] = res;
    if constexpr (set_flags) set_nz(c, res);
    c.cycles += (accumulate ? 2 : 1) + multiplier_bytes(rs, true);
}

template <u32 I>
void exec_multiply_long(Arm7& c, u32 op) {
    constexpr bool is_signed = (I >> 6) & 1;
    constexpr bool accumulate = (I >> 5) & 1;
    constexpr bool set_flags = (I >> 4) & 1;
    const u32 rm = c.r[op & 15];
    const u32 rs = c.r[(op >> 8) & 15];
    const u32 lo = (op >> 12) & 15, hi = (op >> 16) & 15;
    u64 res;
    if constexpr (is_signed)
        res = static_cast<u64>(s64(s32(rm)) * s64(s32(rs)));
    else
        res = u64(rm) * rs;
    if constexpr (accumulate) res += (u64(c.r[hi]) << 32) | c.r[lo];
    c.r[lo] = static_cast<u32>(res);
    c.r[hi] = static_cast<u32>(res >> 32);  // written last: wins when RdHi == RdLo
    if constexpr (set_flags) {
        c.flag_n = static_cast<u8>(res >> 63);
        c.flag_z = res == 0;
    }
    c.cycles += (accumulate ? 2 : 1) + multiplier_bytes(rs, is_signed);
}

// ---------------------------------------------------------------------------------------------
// Status register transfers and swap

template <u32 I>
void exec_mrs(Arm7& c, u32 op) {
    constexpr bool from_spsr = (I >> 6) & 1;
    u32 v;
    if constexpr (from_spsr) {
        v = c.spsr;
    } else {
        c.update_cpsr();
        v = c.cpsr_value;
    }
    c.r[(op >> 12) & 15] = v;
}

template <u32 I>
void exec_msr(Arm7& c, u32 op) {
    constexpr bool to_spsr = (I >> 6) & 1;
    const u32 operand = classify(I) == Kind::MsrImm ? rotr(op & 0xff, (op >> 7) & 0x1e)
                                                     : c.r[op & 15];
    const u32 fields = (op >> 16) & 0xf;
    if constexpr (to_spsr) {
        if (c.mode < kModeFiq || c.mode >= kModeSystem) return;  // User and System have none
        for (u32 byte = 0; byte < 4; ++byte) {
            if (fields & (1u << byte)) {
                const u32 mask = 0xffu << (8 * byte);
                c.spsr = (c.spsr & ~mask) | (operand & mask);
            }
        }
    } else {
        c.update_cpsr();
        u32 word = c.cpsr_value;
        if (c.mode >= kModeFiq) {
            for (u32 byte = 0; byte < 3; ++byte) {
                if (fields & (1u << byte)) {
                    const u32 mask = 0xffu << (8 * byte);
                    word = (word & ~mask) | (operand & mask);
                }
            }
        }
        if (fields & 8) word = (operand & 0xff000000u) | (word & 0x00ffffffu);
        word |= 0x10;
        c.switch_mode(static_cast<int>(word & 0x1f), false);
        c.cpsr_value = word;
        c.update_flags();
    }
}

template <u32 I>
void exec_swap(Arm7& c, u32 op) {
    constexpr bool byte = (I >> 6) & 1;
    const u32 address = c.r[(op >> 16) & 15];
    const u32 value = c.r[op & 15];
    if constexpr (byte) {
        const u32 old = c.read<u8>(address);
        c.write<u8>(address, static_cast<u8>(value));
        c.r[(op >> 12) & 15] = old;
    } else {
        const u32 old = c.read<u32>(address);
        c.write<u32>(address, value);
        c.r[(op >> 12) & 15] = old;
    }
}

// ---------------------------------------------------------------------------------------------
// Single data transfers

template <u32 I>
void exec_load_signed(Arm7& c, u32 op) {
    constexpr bool pre = (I >> 8) & 1;
    constexpr bool up = (I >> 7) & 1;
    constexpr bool imm = (I >> 6) & 1;
    constexpr bool wb = !pre || ((I >> 5) & 1);
    constexpr bool half = (I & 0xf) == 0xf;
    const u32 offset = imm ? (((op >> 4) & 0xf0) | (op & 0xf)) : c.r[op & 15];
    const u32 rn = (op >> 16) & 15, rd = (op >> 12) & 15;
    const u32 base = c.r[rn];
    const u32 moved = up ? base + offset : base - offset;
    const u32 address = pre ? moved : base;
    u32 v;
    if constexpr (half)
        v = static_cast<u32>(s32(s16(c.read<u16>(address))));
    else
        v = static_cast<u32>(s32(s8(c.read<u8>(address))));
    c.r[rd] = v;
    if (wb && rn != rd) c.r[rn] = moved;
    c.cycles += 4;
}

template <u32 I>
void exec_transfer(Arm7& c, u32 op) {
    constexpr bool reg_offset = classify(I) == Kind::XferReg;
    constexpr bool pre = (I >> 8) & 1;
    constexpr bool up = (I >> 7) & 1;
    constexpr bool byte = (I >> 6) & 1;
    constexpr bool w = (I >> 5) & 1;
    constexpr bool load = (I >> 4) & 1;
    constexpr bool wb = !pre || w;
    // The immediate post-indexed T form of LDR only writes r[15], it never branches.
    constexpr bool load_branches = load && !byte && !(!reg_offset && !pre && w);

    u32 offset;
    if constexpr (reg_offset) {
        u8 unused_carry;
        offset = shift_by_imm<(I >> 1) & 3>(c, c.r[op & 15], (op >> 7) & 31, unused_carry);
    } else {
        offset = op & 0xfff;
    }
    const u32 rn = (op >> 16) & 15, rd = (op >> 12) & 15;
    const u32 base = c.r[rn];
    const u32 moved = up ? base + offset : base - offset;
    const u32 address = pre ? moved : base;

    if constexpr (load) {
        c.cycles += 4;
        const u32 v = byte ? u32(c.read<u8>(address)) : c.read<u32>(address);
        c.r[rd] = v;
        if (wb && rn != rd) c.r[rn] = moved;
        if constexpr (load_branches) {
            if (rd == 15) {
                c.pc = v & ~3u;
                c.cycles += 2;
            }
        }
    } else {
        c.cycles += 3;
        if constexpr (pre && w) c.r[rn] = moved;  // a store of the base sees the new base
        const u32 v = c.r[rd];
        if constexpr (byte)
            c.write<u8>(address, static_cast<u8>(v));
        else
            c.write<u32>(address, v);
        if constexpr (!pre) c.r[rn] = moved;
    }
}

// ---------------------------------------------------------------------------------------------
// Block transfers

// The User-mode copy of register i as seen from the current mode.
inline u32& user_register(Arm7& c, u32 i) {
    if (i >= 8 && i <= 12 && c.mode == kModeFiq) return c.bank_fiq[kFiqR8 + (i - 8)];
    if (i >= 13 && i <= 14 && c.mode != kModeUser && c.mode != kModeSystem)
        return c.bank_usr[i - 13];
    return c.r[i];
}

template <u32 I>
void exec_block(Arm7& c, u32 op) {
    constexpr bool pre = (I >> 8) & 1;
    constexpr bool up = (I >> 7) & 1;
    constexpr bool s_bit = (I >> 6) & 1;
    constexpr bool w = (I >> 5) & 1;
    constexpr bool load = (I >> 4) & 1;

    c.cycles += 2;
    const u32 list = op & 0xffff;
    if (list == 0) return;
    const u32 rn = (op >> 16) & 15;
    const u32 bytes = 4u * (kBitsSet[list & 0xff] + kBitsSet[list >> 8]);
    const u32 base = c.r[rn];
    u32 address;
    if constexpr (up)
        address = pre ? (base & ~3u) + 4 : base & ~3u;
    else
        address = pre ? (base - bytes) & ~3u : ((base - bytes) & ~3u) + 4;
    const u32 written_back = up ? base + bytes : base - bytes;

    if constexpr (load) {
        const bool user_bank = s_bit && !(list & 0x8000);
        u32 loaded_pc = 0;
        for (u32 rest = list; rest; rest &= rest - 1) {
            const u32 i = static_cast<u32>(__builtin_ctz(rest));
            const u32 v = c.read<u32>(address);
            address += 4;
            if (i == 15) {
                loaded_pc = v;
                c.r[15] = v;
                c.cycles += 3;
            } else {
                (user_bank ? user_register(c, i) : c.r[i]) = v;
                c.cycles += 2;
            }
        }
        if (w && !(list & (1u << rn))) c.r[rn] = written_back;
        if (list & 0x8000) {
            if constexpr (s_bit) restore_cpsr_from_spsr(c);
            c.pc = loaded_pc & ~3u;
        }
    } else {
        bool first = true;
        for (u32 rest = list; rest; rest &= rest - 1) {
            const u32 i = static_cast<u32>(__builtin_ctz(rest));
            u32 v;
            if (i == 15)
                v = c.r[15] + 4;
            else
                v = s_bit ? user_register(c, i) : c.r[i];
            c.write<u32>(address, v);
            address += 4;
            c.cycles += 2;
            if (first && w) c.r[rn] = written_back;
            first = false;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Branches, software interrupt, undefined

template <u32 I>
void exec_branch(Arm7& c, u32 op) {
    if constexpr (classify(I) == Kind::BranchLink) c.r[14] = c.r[15] - 4;
    c.pc = c.r[15] + static_cast<u32>(static_cast<s32>(op << 8) >> 6);
    c.cycles += 3;
}

template <u32 I>
void exec(Arm7& c, u32 op) {
    constexpr Kind kind = classify(I);
    if constexpr (kind == Kind::DpImm || kind == Kind::DpImmShift || kind == Kind::DpRegShift)
        exec_data_processing<I>(c, op);
    else if constexpr (kind == Kind::Mul) exec_multiply<I>(c, op);
    else if constexpr (kind == Kind::MulLong) exec_multiply_long<I>(c, op);
    else if constexpr (kind == Kind::Mrs) exec_mrs<I>(c, op);
    else if constexpr (kind == Kind::MsrReg || kind == Kind::MsrImm) exec_msr<I>(c, op);
    else if constexpr (kind == Kind::Swap) exec_swap<I>(c, op);
    else if constexpr (kind == Kind::LoadSigned) exec_load_signed<I>(c, op);
    else if constexpr (kind == Kind::XferImm || kind == Kind::XferReg) exec_transfer<I>(c, op);
    else if constexpr (kind == Kind::Block) exec_block<I>(c, op);
    else if constexpr (kind == Kind::Branch || kind == Kind::BranchLink) exec_branch<I>(c, op);
    else if constexpr (kind == Kind::Swi) {
        c.cycles += 3;
        c.swi();
    } else {
        c.undefined();
    }
}

using Handler = void (*)(Arm7&, u32);

template <u32... Is>
constexpr std::array<Handler, 4096> make_table(std::integer_sequence<u32, Is...>) {
    return {{&exec<Is>...}};
}
constexpr std::array<Handler, 4096> kHandlers = make_table(std::make_integer_sequence<u32, 4096>{});

inline bool condition_passes(const Arm7& c, u32 cond) {
    switch (cond) {
    case 0x0: return c.flag_z;
    case 0x1: return !c.flag_z;
    case 0x2: return c.flag_c;
    case 0x3: return !c.flag_c;
    case 0x4: return c.flag_n;
    case 0x5: return !c.flag_n;
    case 0x6: return c.flag_v;
    case 0x7: return !c.flag_v;
    case 0x8: return c.flag_c && !c.flag_z;
    case 0x9: return !c.flag_c || c.flag_z;
    case 0xa: return c.flag_n == c.flag_v;
    case 0xb: return c.flag_n != c.flag_v;
    case 0xc: return !c.flag_z && c.flag_n == c.flag_v;
    case 0xd: return c.flag_z || c.flag_n != c.flag_v;
    case 0xe: return true;
    default: return false;  // NV
    }
}

}  // namespace

void Arm7::step() {
    const u32 op = fetch(pc);
    pc += 4;
    cycles += 6;
    const u32 cond = op >> 28;
    if (cond != 0xe && !condition_passes(*this, cond)) return;
    kHandlers[((op >> 16) & 0xff0) | ((op >> 4) & 0xf)](*this, op);
}

void Arm7::run(int cycles_to_run) {
    if (!enabled) return;
    arm7_dev::build_watch_once();
    aram_ = bus.aram();
    cycles -= cycles_to_run;
    if (cycles >= 0) return;
    if (arm7_dev::developer_path_wanted()) {
        run_developer();
        return;
    }
    do {
        if (fiq_pending) fiq();
        r[15] = pc + 8;
        ++steps;
        step();
    } while (cycles < 0 && enabled);
}

void Arm7::run_developer() {
    do {
        if (fiq_pending) fiq();
        arm7_dev::before_step(*this, aram_);
        r[15] = pc + 8;
        ++steps;
        step();
    } while (cycles < 0 && enabled);
}

}  // namespace orvex::aica
