// Sound-object callbacks. A looping stream restarts at its loop start when the slot has
// delivered its loop (and, read from a file, when the file read reaches the loop end); a
// one-pass stream followed in the same data by an end block and another stream's header
// moves the slot on to that stream. None takes a lock.
#include "gen/tavun_part_02/sound_object_callbacks.h"

#include "gen/records/sound_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_02/sound_adx.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kShortSkip = 0x8c10a668;  // message text of the program image
constexpr u32 kSplitRegion = 0x8c038bd4;
constexpr u32 kAcquire = 24, kGiveBack = 28, kHandOver = 32;
constexpr u32 kSideFree = 0, kSideData = 1;
}  // namespace

// Loop callback: r14 object, r13 slot, r12 source buffer, r11 W40, r10 loop start W44, r9
// W48. Frame: [sp] the region pair.
TAVUN_FUNCTION(fn_8c0351d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0351d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0351d0: goto entry;
    case 0x8c0351f0: goto w40_read;
    case 0x8c0351f8: goto w44_read;
    case 0x8c035200: goto w48_read;
    case 0x8c035208: goto leave;
    case 0x8c035210: goto skip_acquired;
    case 0x8c035218: goto skip_reported;
    case 0x8c035220: goto skipped;
    case 0x8c035228: goto count_cleared;
    case 0x8c035230: goto mark_set;
    case 0x8c035238: goto mark_bytes_set;
    case 0x8c035240: goto position_set;
    case 0x8c035248: goto reset;
    case 0x8c035250: goto start_acquired;
    case 0x8c035258: goto start_dropped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kStream);
    r[12] = f.ld32(r[14] + kSource);
    r[4] = r[13];
    f.call(0x8c034a52, fn_8c034a52, 0x8c0351f0);
w40_read:
    r[11] = r[0];
    r[4] = r[13];
    f.call(0x8c034a5e, fn_8c034a5e, 0x8c0351f8);
w44_read:
    r[10] = r[0];
    r[4] = r[13];
    f.call(0x8c034a6a, fn_8c034a6a, 0x8c035200);
w48_read:
    r[9] = r[0];
    if (f.ld32(r[14] + kFile) == 0 && f.ld8(r[14] + kLoopFlag) == 0) {
        r[4] = r[13];
        r[5] = 0xffffffff;
        f.call(0x8c0349ba, fn_8c0349ba, 0x8c035208);
        goto leave;
    }
    r[4] = r[12];
    call_buffer_op(f, kAcquire, kSideData, f.ld32(r[14] + kLoopSkip), r[15], 0x8c035210);
skip_acquired:
    if (s32(f.ld32(r[15] + 4)) >= s32(f.ld32(r[14] + kLoopSkip))) goto skip_reported;
    r[4] = kShortSkip;
    f.call(0x8c0340d2, fn_8c0340d2, 0x8c035218);
skip_reported:
    r[4] = r[12];
    call_buffer_op(f, kHandOver, kSideFree, r[15], 0, 0x8c035220);
skipped:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349c2, fn_8c0349c2, 0x8c035228);
count_cleared:
    f.st32(r[14] + kLoopLength, r[9] - r[11]);
    r[4] = r[13];
    r[5] = r[9] - r[11];
    f.call(0x8c0349ba, fn_8c0349ba, 0x8c035230);
mark_set:
    r[4] = r[13];
    r[5] = r[10];
    f.call(0x8c0349ce, fn_8c0349ce, 0x8c035238);
mark_bytes_set:
    r[4] = r[13];
    r[5] = r[11];
    f.call(0x8c03499e, fn_8c03499e, 0x8c035240);
position_set:
    if (f.ld8(r[14] + kSourceKind) != 2) goto counted;
    r[4] = r[12];
    call_source_method(f, kMethodReset, 0x8c035248);
reset:
    r[4] = r[12];
    call_buffer_op(f, kAcquire, kSideData, r[10], r[15], 0x8c035250);
start_acquired:
    r[4] = r[12];
    call_buffer_op(f, kHandOver, kSideFree, r[15], 0, 0x8c035258);
start_dropped:
counted:
    f.st32(r[14] + kLoopsPlayed, f.ld32(r[14] + kLoopsPlayed) + 1);
leave:
    r[15] += 8;
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// File loop callback: r14 object, r13 loop start W44.
TAVUN_FUNCTION(fn_8c0352b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0352b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0352b8: goto entry;
    case 0x8c0352ca: goto loop_start_read;
    case 0x8c0352d6: goto mark_cleared;
    case 0x8c0352e2: goto leave;
    case 0x8c0352ee: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c034a5e, fn_8c034a5e, 0x8c0352ca);
loop_start_read:
    r[13] = r[0];
    if (f.ld8(r[14] + kLoopFlag) != 0) {
        r[4] = f.ld32(r[14] + kFile);
        r[5] = u32(s32(r[13]) / 2048);
        f.call(0x8c034e3e, fn_8c034e3e, 0x8c0352ee);
        goto leave;
    }
    r[4] = f.ld32(r[14] + kStream);
    r[5] = 0xffffffff;
    f.call(0x8c0349ba, fn_8c0349ba, 0x8c0352d6);
mark_cleared:
    r[4] = f.ld32(r[14] + kFile);
    r[5] = 0x7fffffff;
    f.call(0x8c034f26, fn_8c034f26, 0x8c0352e2);
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Chaining callback: r14 object, r13 slot, r12 source buffer, r11 end block length h, r10
// offset k of the next header. Frame: [sp] region A, [sp+8] region B, [sp+16] head, [sp+24]
// rest, [sp+32] the 16-bit results of the checks.
TAVUN_FUNCTION(fn_8c0353ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0353ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0353ac: goto entry;
    case 0x8c0353e0: goto a_acquired;
    case 0x8c0353e8: goto b_acquired;
    case 0x8c0353f0: goto checked;
    case 0x8c0353f8: goto b_given_back;
    case 0x8c035400: goto leave;
    case 0x8c035408: goto searched_a;
    case 0x8c035410: goto searched_b;
    case 0x8c035418: goto b_released;
    case 0x8c035420: goto a_split;
    case 0x8c035428: goto a_head_dropped;
    case 0x8c035430: goto restart;
    case 0x8c035438: goto a_dropped;
    case 0x8c035440: goto b_split;
    case 0x8c035448: goto b_head_dropped;
    case 0x8c035450: goto detached;
    case 0x8c035458: goto reset;
    case 0x8c035460: goto stepped;
    case 0x8c035468: goto slot_state_read;
    case 0x8c035470: goto limit_set;
    case 0x8c035478: goto total_read;
    case 0x8c035480: goto mark_set;
    case 0x8c035488: goto mark_bytes_set;
    case 0x8c035490: goto leave;
    case 0x8c035498: goto not_found_b_given;
    case 0x8c0354a0: goto not_found;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 40;
    r[14] = r[4];
    if (f.ld8(r[14] + kChaining) == 0) goto leave;
    r[13] = f.ld32(r[14] + kStream);
    r[12] = f.ld32(r[14] + kSource);
    r[4] = r[12];
    call_buffer_op(f, kAcquire, kSideData, 0x7fffffff, r[15], 0x8c0353e0);
a_acquired:
    r[4] = r[12];
    call_buffer_op(f, kAcquire, kSideData, 0x7fffffff, r[15] + 8, 0x8c0353e8);
b_acquired:
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    r[6] = r[15] + 32;
    f.call(0x8c034038, fn_8c034038, 0x8c0353f0);
checked:
    if (r[0] == 0) goto search;
    f.st8(r[14] + kChaining, 0);
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 8, 0, 0x8c0353f8);
b_given_back:
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15], 0, 0x8c035400);
    goto leave;
search:
    r[11] = u32(s32(s16(f.ld16(r[15] + 32))));
    r[4] = f.ld32(r[15]) + r[11];
    r[5] = f.ld32(r[15] + 4) - r[11];
    r[6] = r[15] + 32;
    f.call(0x8c033d44, fn_8c033d44, 0x8c035408);
searched_a:
    if (r[0] == 0) goto found_in_a;
    r[4] = f.ld32(r[15] + 8);
    r[5] = f.ld32(r[15] + 12);
    r[6] = r[15] + 32;
    f.call(0x8c033d44, fn_8c033d44, 0x8c035410);
searched_b:
    if (r[0] == 0) goto found_in_b;
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 8, 0, 0x8c035498);
not_found_b_given:
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15], 0, 0x8c0354a0);
not_found:
    f.st8(r[14] + kChaining, 0);
    goto leave;
found_in_a:
    r[10] = u32(s32(s16(f.ld16(r[15] + 32))));
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 8, 0, 0x8c035418);
b_released:
    r[4] = r[15];
    r[5] = u32(s32(s16(r[11] + r[10])));
    r[6] = r[15] + 16;
    r[7] = r[15] + 24;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c035420);
a_split:
    r[4] = r[12];
    call_buffer_op(f, kHandOver, kSideFree, r[15] + 16, 0, 0x8c035428);
a_head_dropped:
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 24, 0, 0x8c035430);
    goto restart;
found_in_b:
    r[10] = u32(s32(s16(f.ld16(r[15] + 32))));
    r[4] = r[12];
    call_buffer_op(f, kHandOver, kSideFree, r[15], 0, 0x8c035438);
a_dropped:
    r[4] = r[15] + 8;
    r[5] = r[10];
    r[6] = r[15] + 16;
    r[7] = r[15] + 24;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c035440);
b_split:
    r[4] = r[12];
    call_buffer_op(f, kHandOver, kSideFree, r[15] + 16, 0, 0x8c035448);
b_head_dropped:
    r[4] = r[12];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 24, 0, 0x8c035430);
restart:
    r[4] = r[13];
    f.call(0x8c034502, fn_8c034502, 0x8c035450);
detached:
    r[4] = r[13];
    f.call(0x8c0344ec, fn_8c0344ec, 0x8c035458);
reset:
    r[4] = r[13];
    f.call(0x8c03491a, fn_8c03491a, 0x8c035460);
stepped:
    r[4] = r[13];
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c035468);
slot_state_read:
    if (r[0] != 2) {
        f.st8(r[14] + kChaining, 0);
        goto leave;
    }
    r[4] = r[13];
    r[5] = f.ld32(r[14] + kStartAmount);
    f.call(0x8c0344e8, fn_8c0344e8, 0x8c035470);
limit_set:
    r[4] = r[13];
    f.call(0x8c034a22, fn_8c034a22, 0x8c035478);
total_read:
    r[4] = r[13];
    r[5] = r[0];
    f.call(0x8c0349ba, fn_8c0349ba, 0x8c035480);
mark_set:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349ce, fn_8c0349ce, 0x8c035488);
mark_bytes_set:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349c2, fn_8c0349c2, 0x8c035490);
leave:
    r[15] += 40;
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0351d0, fn_8c0351d0, 0x8c0352b8),
    TAVUN_ROW(0x8c0352b8, fn_8c0352b8, 0x8c03533c),
    TAVUN_ROW(0x8c0353ac, fn_8c0353ac, 0x8c0355ac),
};

}  // namespace orvex::gen
