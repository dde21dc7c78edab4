// Assembler text for decoded SH-4 instructions.

#include <cstdio>

#include "runtime/sh4_decode.h"

namespace orvex::sh4 {

namespace {

std::string reg(const char* prefix, unsigned n) { return prefix + std::to_string(n); }
std::string r(unsigned n) { return reg("r", n); }
std::string fr(unsigned n) { return reg("fr", n); }
std::string bank(unsigned b) { return "r" + std::to_string(b) + "_bank"; }
std::string imm(std::int32_t v) { return "#" + std::to_string(v); }
std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", v);
    return buf;
}
std::string disp(std::int32_t offset, const std::string& base) {
    return "@(" + std::to_string(offset) + "," + base + ")";
}

// Control register named by a ldc/lds/stc/sts value.
const char* control(unsigned v) {
    static const char* const kLoad[] = {"sr", "gbr", "vbr", "ssr", "spc", "dbr", "sgr"};
    static const char* const kStore[] = {"sr", "gbr", "vbr", "ssr", "spc", "sgr", "dbr"};
    static const char* const kMac[] = {"mach", "macl", "pr"};
    static const char* const kFpu[] = {"fpul", "fpscr"};
    if (v >= 117 && v <= 123) return kLoad[v - 117];
    if (v >= 125 && v <= 131) return kLoad[v - 125];
    if (v >= 150 && v <= 156) return kStore[v - 150];
    if (v >= 158 && v <= 164) return kStore[v - 158];
    if (v >= 133 && v <= 135) return kMac[v - 133];
    if (v >= 136 && v <= 138) return kMac[v - 136];
    if (v >= 166 && v <= 168) return kMac[v - 166];
    if (v >= 169 && v <= 171) return kMac[v - 169];
    if (v >= 204 && v <= 211) return kFpu[(v - 204) % 2];
    return "?";
}

// Access size scale of the displacement forms, by the size suffix's position in a b/w/l triple.
std::int32_t scale_bwl(unsigned v, unsigned first) { return 1 << (v - first); }

std::string operands(const Instr& in, std::uint32_t pc) {
    const unsigned v = op_index(in.op);
    const unsigned n = in.n, m = in.m;
    switch (v) {
    case 1: case 41: return imm(in.imm) + "," + r(n);
    case 2: case 3: return hex(pcrel_target(in, pc)) + "," + r(n);
    case 35: return hex(pcrel_target(in, pc)) + ",r0";
    case 5: case 6: case 7: return r(m) + ",@" + r(n);
    case 8: case 9: case 10: return "@" + r(m) + "," + r(n);
    case 11: case 12: case 13: return r(m) + ",@-" + r(n);
    case 14: case 15: case 16: return "@" + r(m) + "+," + r(n);
    case 17: return r(m) + "," + disp(4 * in.imm, r(n));
    case 18: return disp(4 * in.imm, r(m)) + "," + r(n);
    case 19: case 20: return "r0," + disp(in.imm * scale_bwl(v, 19), r(m));
    case 21: case 22: return disp(in.imm * scale_bwl(v, 21), r(m)) + ",r0";
    case 23: case 24: case 25: return r(m) + ",@(r0," + r(n) + ")";
    case 26: case 27: case 28: return "@(r0," + r(m) + ")," + r(n);
    case 29: case 30: case 31: return "r0," + disp(in.imm * scale_bwl(v, 29), "gbr");
    case 32: case 33: case 34: return disp(in.imm * scale_bwl(v, 32), "gbr") + ",r0";
    case 36: case 50: case 51: case 58: case 87: case 88: case 89: case 90: case 92: case 93:
    case 95: case 96: case 97: case 98: case 99: case 100: case 101: case 102:
        return r(n);
    case 44: case 74: case 78: case 82: case 85: return imm(in.imm) + ",r0";
    case 75: case 79: case 83: case 86: return imm(in.imm) + ",@(r0,gbr)";
    case 55: case 113: case 114: case 115: case 116: case 139: case 141:
    case 146: case 147: case 148: case 149: case 202: case 203:
        return "";
    case 63: case 64: return "@" + r(m) + "+,@" + r(n) + "+";
    case 80: case 142: case 143: case 144: case 145: return "@" + r(n);
    case 103: case 104: case 105: case 106: case 107: case 109: return hex(pcrel_target(in, pc));
    case 108: case 110: return r(m);
    case 111: case 112: return "@" + r(m);
    case 117: case 118: case 119: case 120: case 121: case 122: case 123:
    case 133: case 134: case 135: case 204: case 205:
        return r(m) + "," + control(v);
    case 124: return r(m) + "," + bank(in.bank);
    case 125: case 126: case 127: case 128: case 129: case 130: case 131:
    case 136: case 137: case 138: case 206: case 207:
        return "@" + r(m) + "+," + control(v);
    case 132: return "@" + r(m) + "+," + bank(in.bank);
    case 140: return "r0,@" + r(n);
    case 150: case 151: case 152: case 153: case 154: case 155: case 156:
    case 166: case 167: case 168: case 208: case 209:
        return std::string(control(v)) + "," + r(n);
    case 157: return bank(in.bank) + "," + r(n);
    case 158: case 159: case 160: case 161: case 162: case 163: case 164:
    case 169: case 170: case 171: case 210: case 211:
        return std::string(control(v)) + ",@-" + r(n);
    case 165: return bank(in.bank) + ",@-" + r(n);
    case 172: return imm(in.imm);
    case 173: case 174: case 184: case 185: case 195: case 196: return fr(n);
    case 175: case 186: case 187: case 188: case 189: case 191: case 192: return fr(m) + "," + fr(n);
    case 176: return "@" + r(m) + "," + fr(n);
    case 177: return fr(m) + ",@" + r(n);
    case 178: return "@" + r(m) + "+," + fr(n);
    case 179: return fr(m) + ",@-" + r(n);
    case 180: return "@(r0," + r(m) + ")," + fr(n);
    case 181: return fr(m) + ",@(r0," + r(n) + ")";
    case 182: case 194: return fr(n) + ",fpul";
    case 183: case 193: return "fpul," + fr(n);
    case 190: return "fr0," + fr(m) + "," + fr(n);
    case 197: return reg("dr", n) + ",fpul";
    case 198: case 201: return "fpul," + reg("dr", n);
    case 199: return reg("fv", m) + "," + reg("fv", n);
    case 200: return "xmtrx," + reg("fv", n);
    default:
        if (v >= kOpCount) return "";
        return r(m) + "," + r(n);
    }
}

}  // namespace

std::string format(const Instr& in, std::uint32_t pc) {
    if (in.op == Op::Undefined) {
        char buf[24];
        std::snprintf(buf, sizeof buf, ".word 0x%04x", in.raw);
        return buf;
    }
    std::string text(mnemonic(in.op));
    const std::string ops = operands(in, pc);
    if (!ops.empty()) text += " " + ops;
    return text;
}

}  // namespace orvex::sh4
