// Text code conversions. An 8-bit text becomes 16-bit codes: 0x2900 | byte per character, the
// code 0x0a0d per line break (which takes the break byte and the byte after it, unless that is
// the terminating zero), and the code 0 at the end. A 16-bit text of JIS codes becomes Shift_JIS
// pairs in place, line-break codes left as they are.
#include "gen/tavun_part_14/text_codes.h"

#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kLf = 0x0a, kCr = 0x0d;
constexpr u32 kLineBreak = 0x0a0d;

// The 8-bit conversion as one body: r12 = the destination start, r13 = the source, r14 = the
// destination; pr, r14, r13 and r12 saved (in that order) by the entry. Stores carry the address
// of the row their block lies in; the inner rows cost no entry cycle. The loop heads lie just
// past the row starts, apart from the rows' own entries.
void to_codes(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f1e88: goto entry;
    case 0x8c0f1e9c: goto test;
    case 0x8c0f1ea0: goto line_break;
    case 0x8c0f1ea2: goto line_break;
    case 0x8c0f1eb2: goto test;
    case 0x8c0f1eb4: goto test;
    case 0x8c0f1ec6: goto coded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c0f1e88, f.c.pr);
    for (int n = 14; n >= 12; --n) f.push_at(0x8c0f1e88, r[n]);
    r[12] = r[5];
    r[13] = r[4];
    r[14] = r[5];
    goto test;
line_break:
    f.st16_at(0x8c0f1ea0, r[14], kLineBreak);
    r[14] += 2;
    r[13] += 1;
    if ((f.ld8(r[13]) & 0xff) != 0) r[13] += 1;
test:
    r[0] = f.ld8(r[13]) & 0xff;
    if (r[0] == 0) {
        f.st16_at(0x8c0f1eb2, r[14], 0);
        r[0] = r[12];
        for (int n = 12; n <= 14; ++n) r[n] = f.pop();
        f.c.pr = f.pop();
        return f.rts();
    }
    if (r[0] == kLf || r[0] == kCr) {
        f.loop_head(0x8c0f1ea2);
        goto line_break;
    }
    r[4] = r[0];
    f.call(0x8c0f05ec, fn_8c0f05ec, 0x8c0f1ec6);
coded:
    f.st16_at(0x8c0f1eb2, r[14], r[0]);
    r[14] += 2;
    r[13] += 1;
    f.loop_head(0x8c0f1eb4);
    goto test;
}

template <u32 Self>
void to_codes_row(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    to_codes(f);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f1e88) { to_codes_row<0x8c0f1e88>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1e9c) { to_codes_row<0x8c0f1e9c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1ea0) { to_codes_row<0x8c0f1ea0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1eb2) { to_codes_row<0x8c0f1eb2>(ctx, mem, resume_pc); }

// In place: r12 = the text start, r13 = the code being looked at; pr, r13 and r12 saved.
TAVUN_FUNCTION(fn_8c0f1f08) {
    Fn f(ctx, mem, resume_pc, 0x8c0f1f08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f1f08: goto entry;
    case 0x8c0f1f14: goto next;
    case 0x8c0f1f3a: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[13]);
    f.push(r[12]);
    r[12] = r[4];
    r[13] = r[4];
next:
    r[0] = f.ld16(r[13]) & 0xffff;
    if (r[0] == 0) {
        r[0] = r[12];
        r[12] = f.pop();
        r[13] = f.pop();
        ctx.pr = f.pop();
        return f.rts();
    }
    if (r[0] == 0x0a0d || r[0] == 0x0d0a) {
        r[13] += 2;
        f.loop_head(0x8c0f1f14);
        goto next;
    }
    r[4] = r[0];
    f.call(0x8c0f06a0, fn_8c0f06a0, 0x8c0f1f3a);
converted:
    f.st16(r[13], r[0]);
    r[13] += 2;
    f.loop_head(0x8c0f1f14);
    goto next;
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f1e88, fn_8c0f1e88, 0x8c0f1e9c),
    TAVUN_ROW(0x8c0f1e9c, fn_8c0f1e9c, 0x8c0f1ea0),
    TAVUN_ROW(0x8c0f1ea0, fn_8c0f1ea0, 0x8c0f1eb2),
    TAVUN_ROW(0x8c0f1eb2, fn_8c0f1eb2, 0x8c0f1f08),
    TAVUN_ROW(0x8c0f1f08, fn_8c0f1f08, 0x8c0f1f76),
};

}  // namespace orvex::gen
