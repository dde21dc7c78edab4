// The Maple driver's settings words. Every accessor loads maple_state_ptr afresh: a setter leaves
// the block's address in r1 and r0 untouched, a getter answers in r0. The setters store as given,
// except the system-control time-out (low 16 bits moved to the top) and the byte order (bit 0).
#include "gen/tavun_part_04/maple_settings.h"

#include "gen/records/maple.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 as_given(u32 v) { return v; }
constexpr u32 time_out_in_top_half(u32 v) { return (v & 0xffff) << 16; }
constexpr u32 top_half(u32 v) { return v >> 16; }
constexpr u32 bit0(u32 v) { return v & 1; }

// The word at `Offset` of the state block = Keep(r4).
template <u32 Self, u32 Offset, u32 (*Keep)(u32) = as_given>
void setter(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kMapleStatePtr);
    f.st32(r[1] + Offset, Keep(r[4]));
    return f.rts();
}

// r0 = Answer(the word at `Offset` of the state block).
template <u32 Self, u32 Offset, u32 (*Answer)(u32) = as_given>
void getter(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kMapleStatePtr);
    r[0] = Answer(f.ld32(r[0] + Offset));
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0505ca) {
    setter<0x8c0505ca, kSystemControl, time_out_in_top_half>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0505e2) { getter<0x8c0505e2, kSystemControl, top_half>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050600) { setter<0x8c050600, kFrameByteOrder, bit0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050618) { getter<0x8c050618, kFrameByteOrder>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050630) { setter<0x8c050630, kGapLength>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050644) { getter<0x8c050644, kGapLength>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05065c) { setter<0x8c05065c, kSystemControlExtra>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050670) { getter<0x8c050670, kSystemControlExtra>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0506b8) { setter<0x8c0506b8, kDebugPrintEnable>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0506ce) { getter<0x8c0506ce, kDebugPrintEnable>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0506e4) { setter<0x8c0506e4, kInfoRetryLimit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0506f8) { getter<0x8c0506f8, kInfoRetryLimit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05072c) { getter<0x8c05072c, kNopLeadIn>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05075c) { setter<0x8c05075c, kMissedReplyLimit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050770) { getter<0x8c050770, kMissedReplyLimit>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c050788) { setter<0x8c050788, kFlashMaskRequest>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05079c) { getter<0x8c05079c, kFlashMask>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0507b4) { setter<0x8c0507b4, kFlashColour>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0507c8) { getter<0x8c0507c8, kFlashColour>(ctx, mem, resume_pc); }

// The NOP lead-in keeps two copies: the unused one first, then the one the periodic step reads.
TAVUN_FUNCTION(fn_8c050710) {
    Fn f(ctx, mem, resume_pc, 0x8c050710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050710: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kMapleStatePtr);
    f.st32(r[1] + kNopLeadInCopy, r[4]);
    f.st32(r[1] + kNopLeadIn, r[4]);
    return f.rts();
}

// The two identification words into @r4 and @r5; a zero pointer skips its word. r1 holds the
// last word copied.
TAVUN_FUNCTION(fn_8c050688) {
    Fn f(ctx, mem, resume_pc, 0x8c050688);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050688: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        r[1] = f.ld32(kDriverIdWords);
        f.st32(r[4], r[1]);
    }
    if (r[5] != 0) {
        r[1] = f.ld32(kDriverIdWords + 4);
        f.st32(r[5], r[1]);
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0505ca, fn_8c0505ca, 0x8c0505e2), TAVUN_ROW(0x8c0505e2, fn_8c0505e2, 0x8c050600),
    TAVUN_ROW(0x8c050600, fn_8c050600, 0x8c050618), TAVUN_ROW(0x8c050618, fn_8c050618, 0x8c050630),
    TAVUN_ROW(0x8c050630, fn_8c050630, 0x8c050644), TAVUN_ROW(0x8c050644, fn_8c050644, 0x8c05065c),
    TAVUN_ROW(0x8c05065c, fn_8c05065c, 0x8c050670), TAVUN_ROW(0x8c050670, fn_8c050670, 0x8c050688),
    TAVUN_ROW(0x8c050688, fn_8c050688, 0x8c0506b8), TAVUN_ROW(0x8c0506b8, fn_8c0506b8, 0x8c0506ce),
    TAVUN_ROW(0x8c0506ce, fn_8c0506ce, 0x8c0506e4), TAVUN_ROW(0x8c0506e4, fn_8c0506e4, 0x8c0506f8),
    TAVUN_ROW(0x8c0506f8, fn_8c0506f8, 0x8c050710), TAVUN_ROW(0x8c050710, fn_8c050710, 0x8c05072c),
    TAVUN_ROW(0x8c05072c, fn_8c05072c, 0x8c05075c), TAVUN_ROW(0x8c05075c, fn_8c05075c, 0x8c050770),
    TAVUN_ROW(0x8c050770, fn_8c050770, 0x8c050788), TAVUN_ROW(0x8c050788, fn_8c050788, 0x8c05079c),
    TAVUN_ROW(0x8c05079c, fn_8c05079c, 0x8c0507b4), TAVUN_ROW(0x8c0507b4, fn_8c0507b4, 0x8c0507c8),
    TAVUN_ROW(0x8c0507c8, fn_8c0507c8, 0x8c0507e0),
};

}  // namespace orvex::gen
