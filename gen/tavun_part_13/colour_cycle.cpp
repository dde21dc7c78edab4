// The four-key colour cycle: the counter's quotient by the period picks the key a segment starts
// from, its remainder the position in the segment, and each component moves from that key
// toward the next, truncated toward the first.
#include "gen/tavun_part_13/colour_cycle.h"

#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kCycleColour = 0x8c36a28c;   // u8[4]
constexpr u32 kCycleCounter = 0x8c36a290;  // u8
constexpr u32 kKeyColours = 0x8c131d28;    // 4 entries of u8[4]
constexpr u32 kLastKey = 3;
constexpr u32 kComponents = 4;

}  // namespace

// Pushes r14 to r8 and pr: r14 the period, r13 the counter, r12 the position in the segment,
// r11 the key the segment starts from, r10 the next key, r9 the component, r8 its start value.
// A counter at or above four periods on entry (the period changed between calls) blends from
// key 3 to key 0 instead of reading past the key table.
TAVUN_FUNCTION(fn_8c0dfa58) {
    Fn f(ctx, mem, resume_pc, 0x8c0dfa58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dfa58: goto entry;
    case 0x8c0dfa80: goto position_found;
    case 0x8c0dfa8e: goto key_found;
    case 0x8c0dfaa8: goto component;
    case 0x8c0dfada: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xff;
    r[13] = f.ld8(kCycleCounter) & 0xff;
    r[1] = r[13];
    r[0] = r[14];
    f.call(0x8c0fc374, libc_smod, 0x8c0dfa80);
position_found:
    r[12] = r[0];
    r[1] = r[13];
    r[0] = r[14];
    f.call(0x8c0fc218, libc_sdiv, 0x8c0dfa8e);
key_found:
    r[11] = r[0] > kLastKey ? kLastKey : r[0];
    r[10] = r[11] + 1 > kLastKey ? 0 : r[11] + 1;
    r[9] = 0;
component:
    r[8] = f.ld8(kKeyColours + 4 * r[11] + r[9]) & 0xff;
    r[2] = f.ld8(kKeyColours + 4 * r[10] + r[9]) & 0xff;
    r[1] = r[12] * (r[8] - r[2]);
    r[0] = r[14];
    f.call(0x8c0fc218, libc_sdiv, 0x8c0dfada);
divided:
    f.st8(kCycleColour + r[9], r[8] - r[0]);
    r[9] += 1;
    if (r[9] < kComponents) {
        f.loop_head(0x8c0dfaa8);
        goto component;
    }
    r[1] = (r[13] + 1) & 0xff;
    if (r[1] >= 4 * r[14]) r[1] = 0;
    f.st8(kCycleCounter, r[1]);
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dfa58, fn_8c0dfa58, 0x8c0dfbcc),
};

}  // namespace orvex::gen
