// QuadList appends. Both open a 28-byte frame (r4 at +24, r5-r7 as halfwords at +22, +20, +18,
// fr4-fr6 at +12, +8, +4, the entry address at +0) and store every field of the new entry in
// ascending offset order, then count it. The stack words are read from their low-addressed end.
// Undefined on return: r0 holds the new count, r1 the entry, r2 the last field value stored,
// r3 the list; everything else is kept.
#include "gen/tavun_part_06/quad_entries.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace q = quad_list;
constexpr u32 kFrame = 28;

u32 sext16(u32 v) { return u32(s32(s16(u16(v)))); }
u32 float_of_s16(u32 v) { return fpu::bits(float(s32(s16(u16(v))))); }

// The stack word `k` of the caller, read as a halfword or a byte (frame open).
u32 arg16(Fn& f, u32 k) { return sext16(f.ld16(f.r[15] + kFrame + 4 * k)); }
u32 arg8(Fn& f, u32 k) { return f.ld8(f.r[15] + kFrame + 4 * k) & 0xff; }
u32 arg32(Fn& f, u32 k) { return f.ld32(f.r[15] + kFrame + 4 * k); }

// Steps 1-3 up to the colours: the frame, the entry address in r1 and the fields before the
// offset colours. The entry's fields are read back from the frame as the guest does.
void open_and_store_front(Fn& f) {
    u32* r = f.r;
    r[15] -= kFrame;
    f.st32(r[15] + 24, r[4]);
    f.st16(r[15] + 22, r[5]);
    f.st16(r[15] + 20, r[6]);
    f.st16(r[15] + 18, r[7]);
    f.st32(r[15] + 12, fpu::bits(f.c.fr[4]));
    f.st32(r[15] + 8, fpu::bits(f.c.fr[5]));
    f.st32(r[15] + 4, fpu::bits(f.c.fr[6]));
    r[2] = f.ld32(r[15] + 24);
    r[1] = f.ld32(r[2] + q::kEntries) + f.ld32(r[2] + q::kCount) * q::kEntrySize;
    f.st32(r[15], r[1]);
    r[1] = f.ld32(r[15]);
    f.st16(r[1] + q::kTexture, f.ld16(r[15] + 22));
    f.st16(r[1] + q::kX, f.ld16(r[15] + 20));
    f.st16(r[1] + q::kY, f.ld16(r[15] + 18));
    f.st32(r[1] + q::kZ, f.ld32(r[15] + 12));
    f.st16(r[1] + q::kSrcX, arg16(f, 0));
    f.st16(r[1] + q::kSrcY, arg16(f, 1));
    f.st16(r[1] + q::kWidth, arg16(f, 2));
    f.st16(r[1] + q::kHeight, arg16(f, 3));
    r[2] = arg8(f, 4);
    r[2] = ((arg16(f, 5) << 1) | r[2]) & 0xff;
    f.st8(r[1] + q::kFlags, r[2]);
    f.st8(r[1] + q::kAux, arg8(f, 6));
    f.st32(r[1] + q::kScaleX, f.ld32(r[15] + 8));
    f.st32(r[1] + q::kScaleY, f.ld32(r[15] + 4));
    f.st16(r[1] + q::kTexWidth, arg16(f, 7));
    f.st16(r[1] + q::kTexHeight, arg16(f, 8));
    for (u32 i = 0; i < 4; ++i) f.st32(r[1] + q::kColour + 4 * i, arg32(f, 9 + i));
    for (u32 i = 0; i < 4; ++i) f.st32(r[1] + q::kOffsetColour + 4 * i, 0);
}

// Step 4 and 5: count the entry, close the frame; r2 = the last field value stored.
void count_and_close(Fn& f, u32 last) {
    u32* r = f.r;
    r[2] = last;
    r[3] = f.ld32(r[15] + 24);
    r[0] = f.ld32(r[3] + q::kCount) + 1;
    f.st32(r[3] + q::kCount, r[0]);
    r[15] += kFrame;
}

}  // namespace

// Plain quad: no pivot, no rotation, point sampling.
TAVUN_FUNCTION(fn_8c06de4c) {
    Fn f(ctx, mem, resume_pc, 0x8c06de4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06de4c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_and_store_front(f);
    f.st32(r[1] + q::kPivotX, 0);
    f.st32(r[1] + q::kPivotY, 0);
    f.st32(r[1] + q::kPivotZ, 0);
    for (u32 i = 0; i < 3; ++i) f.st32(r[1] + q::kAngles + 4 * i, 0);
    f.st32(r[1] + q::kFilter, 0);
    count_and_close(f, 0);
    return f.rts();
}

// Pivoted quad: stack words 13-15 the pivot (halfwords to floats), 16-18 the angle words
// (sign-extended halfwords), 19 the filter bits.
TAVUN_FUNCTION(fn_8c06df92) {
    Fn f(ctx, mem, resume_pc, 0x8c06df92);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06df92: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_and_store_front(f);
    f.st32(r[1] + q::kPivotX, float_of_s16(arg16(f, 13)));
    f.st32(r[1] + q::kPivotY, float_of_s16(arg16(f, 14)));
    f.st32(r[1] + q::kPivotZ, float_of_s16(arg16(f, 15)));
    for (u32 i = 0; i < 3; ++i) f.st32(r[1] + q::kAngles + 4 * i, arg16(f, 16 + i));
    r[2] = arg32(f, 19);
    f.st32(r[1] + q::kFilter, r[2]);
    count_and_close(f, r[2]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06de4c, fn_8c06de4c, 0x8c06df92),
    TAVUN_ROW(0x8c06df92, fn_8c06df92, 0x8c06e0f2),
};

}  // namespace orvex::gen
