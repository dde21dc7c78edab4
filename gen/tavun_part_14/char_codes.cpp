// Character codes: Shift-JIS pair words (lead byte low, trail byte high) to JIS X 0208 codes
// (row high, cell low) and back, the glyph codes of single-byte characters and digits, and the
// name filter. Byte arithmetic wraps at 8 bits. A trail byte outside Shift-JIS passes as the
// cell with row parity 0.
#include "gen/records/glyph.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace glyph;

namespace {
constexpr u32 kCharsetEntries = 64;
constexpr u32 kNameLength = 16;
}  // namespace

TAVUN_FUNCTION(fn_8c0f04cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f04cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f04cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] & 0xff;         // lead
    r[2] = (r[4] >> 8) & 0xff;  // trail
    if (r[2] >= 0x80 && r[2] <= 0x9e) r[2] -= 1;
    r[3] = 0;                   // parity
    if (r[2] >= 0x40 && r[2] <= 0x9d) {
        r[2] -= 0x1f;
    } else if (r[2] >= 0x9f && r[2] <= 0xfc) {
        r[2] -= 0x7e;
        r[3] = 1;
    }
    if (r[1] >= 0x81 && r[1] <= 0x9f) {
        r[1] -= 0x81;
    } else if (r[1] >= 0xe0) {
        r[1] -= 0xc1;
    }
    r[1] = ((r[1] * 2 | r[3]) + 0x21) & 0xff;
    r[0] = u32(s32(s16(r[1] << 8 | (r[2] & 0xff))));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0f06a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f06a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f06a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (((r[4] >> 8) & 0xff) - 0x21) & 0xff;
    r[3] = r[1] & 1;
    r[1] >>= 1;
    if (r[1] <= 30) {
        r[1] += 0x81;
    } else if (r[1] <= 46) {
        r[1] += 0xc1;
    }
    r[2] = r[4] & 0xff;
    if (r[3] == 0) {
        r[2] = (r[2] + 0x1f) & 0xff;
        if (r[2] >= 0x7f && r[2] <= 0x9d) r[2] += 1;
    } else {
        r[2] = (r[2] + 0x7e) & 0xff;
    }
    r[0] = (r[2] & 0xff) << 8 | (r[1] & 0xff);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0f05ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0f05ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f05ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0x2900 | (r[4] & 0xff);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0f0658) {
    Fn f(ctx, mem, resume_pc, 0x8c0f0658);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f0658: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0x2330 + (r[4] & 0xff);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0f067a) {
    Fn f(ctx, mem, resume_pc, 0x8c0f067a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f067a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0x2930 + (r[4] & 0xff);
    return f.rts();
}

// Allowed name character: the byte against the first byte of each charset entry; r1 counts.
TAVUN_FUNCTION(fn_8c0f0804) {
    Fn f(ctx, mem, resume_pc, 0x8c0f0804);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f0804: goto entry;
    case 0x8c0f0810: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = u32(s32(s8(r[4])));
    r[1] = 0;
loop:
    if (f.ld8(kNameCharset + 4 * r[1]) == r[4]) {
        r[0] = 1;
        return f.rts();
    }
    r[1] += 1;
    if (r[1] < kCharsetEntries) {
        f.loop_head(0x8c0f0810);
        goto loop;
    }
    r[0] = 0;
    return f.rts();
}

// Name filter: the first character outside the charset (within 16) becomes the terminator.
// r8 = the character's address, r9 counts.
TAVUN_FUNCTION(fn_8c0f0858) {
    Fn f(ctx, mem, resume_pc, 0x8c0f0858);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f0858: goto entry;
    case 0x8c0f0868: goto loop;
    case 0x8c0f0874: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = r[4];
    r[9] = 0;
loop:
    r[4] = f.ld8(r[8]);
    f.call(0x8c0f0804, fn_8c0f0804, 0x8c0f0874);
tested:
    if (r[0] == 0) {
        f.st8(r[8], 0);
    } else {
        r[8] += 1;
        r[9] += 1;
        if (r[9] < kNameLength) {
            f.loop_head(0x8c0f0868);
            goto loop;
        }
    }
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f04cc, fn_8c0f04cc, 0x8c0f05ec),
    TAVUN_ROW(0x8c0f05ec, fn_8c0f05ec, 0x8c0f0658),
    TAVUN_ROW(0x8c0f0658, fn_8c0f0658, 0x8c0f067a),
    TAVUN_ROW(0x8c0f067a, fn_8c0f067a, 0x8c0f06a0),
    TAVUN_ROW(0x8c0f06a0, fn_8c0f06a0, 0x8c0f0804),
    TAVUN_ROW(0x8c0f0804, fn_8c0f0804, 0x8c0f0858),
    TAVUN_ROW(0x8c0f0858, fn_8c0f0858, 0x8c0f08a4),
};

}  // namespace orvex::gen
