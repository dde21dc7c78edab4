#include "gen/tavun_part_14/unpack_group.h"

#include "gen/records/unpack.h"

namespace orvex::gen {
namespace {
constexpr u32 kGroupItems = 8;
constexpr u32 kLongestMatch = 16;

void put_out(Fn& f, const GroupPlaces& p, u32 byte) {
    const u32 out = f.ld32(p.output);
    if (!p.bounded || (out >= p.lo && out < p.hi)) f.st8_at(p.pc, out, byte);
    f.st32_at(p.pc, p.output, out + 1);
}
}  // namespace

void decode_group(Fn& f, const GroupPlaces& p) {
    u32* r = f.r;
    r[1] = f.ld32(p.input);
    f.st8_at(p.pc, p.control, f.ld8(r[1]));
    f.st32_at(p.pc, p.input, r[1] + 1);
    // The eight items are written out in the guest; a C++ counter stands for that run.
    for (u32 item = 0; item < kGroupItems; ++item) {
        r[0] = f.ld8(p.control) & 0xff;
        r[1] = f.ld32(p.input);
        if (r[0] & 0x80) {
            r[2] = f.ld8(r[1]) & 0xff;  // the match byte
            f.st32_at(p.pc, p.input, r[1] + 1);
            f.st8_at(p.pc, p.match_byte, r[2]);
            r[3] = f.ld32(p.output) - (16 - (r[2] >> 4));
            f.st32_at(p.pc, p.source, r[3]);
            r[2] = f.ld8(unpack::kLengthTable + (r[2] & 15)) & 0xff;
            if (p.wide_length) f.st32_at(p.pc, p.length, r[2]);
            else f.st16_at(p.pc, p.length, r[2]);
            f.st32_at(p.pc, p.remaining, f.ld32(p.remaining) - r[2]);
            // Lengths 1 to 16 enter the unrolled copy run; others copy nothing.
            for (u32 k = 0; k < kLongestMatch; ++k) {
                if (r[2] - 1 >= kLongestMatch || k >= r[2]) break;
                r[3] = f.ld32(p.source);
                put_out(f, p, p.bounded && r[3] < p.lo ? 0 : f.ld8(r[3]));
                if (!(p.last_step_keeps_source && k + 1 == r[2])) f.st32_at(p.pc, p.source, r[3] + 1);
            }
        } else {
            put_out(f, p, f.ld8(r[1]));
            f.st32_at(p.pc, p.input, r[1] + 1);
            f.st32_at(p.pc, p.remaining, f.ld32(p.remaining) - 1);
        }
        f.st8_at(p.pc, p.control, (r[0] << 1) & 0xff);
    }
}

}  // namespace orvex::gen
