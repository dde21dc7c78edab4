#include "devices/chd_ecc.h"

namespace orvex::gdrom::chd {

const u8 kCdSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

namespace {

struct GfTables {
    u8 times2[256];  // x * 2 in GF(2^8) with the polynomial 0x11D
    u8 back[256];    // the inverse of x -> x * 3
};

const GfTables& gf() {
    static const GfTables t = [] {
        GfTables g{};
        for (u32 i = 0; i < 256; ++i) {
            const u32 j = (i << 1) ^ (i & 0x80 ? 0x11D : 0);
            g.times2[i] = u8(j);
            g.back[i ^ j] = u8(i);
        }
        return g;
    }();
    return t;
}

// One Reed-Solomon product code pass: `majors` code words of `minors` bytes each, read from the
// sector's header and data with the given strides; two parity bytes per code word.
void parity_pass(const u8* src, u32 majors, u32 minors, u32 major_mult, u32 minor_inc, u8* dest) {
    const GfTables& t = gf();
    const u32 size = majors * minors;
    for (u32 major = 0; major < majors; ++major) {
        u32 index = (major >> 1) * major_mult + (major & 1);
        u8 a = 0, b = 0;
        for (u32 minor = 0; minor < minors; ++minor) {
            const u8 v = src[index];
            index += minor_inc;
            if (index >= size) index -= size;
            a ^= v;
            b ^= v;
            a = t.times2[a];
        }
        a = t.back[t.times2[a] ^ b];
        dest[major] = a;
        dest[major + majors] = a ^ b;
    }
}

}  // namespace

void cd_ecc_generate(u8* sector) {
    parity_pass(sector + 0xC, 86, 24, 2, 86, sector + 0x81C);   // P
    parity_pass(sector + 0xC, 52, 43, 86, 88, sector + 0x8C8);  // Q
}

}  // namespace orvex::gdrom::chd
