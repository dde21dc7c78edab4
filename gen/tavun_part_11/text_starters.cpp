// Scripted text task starters. Frames: the first handlers push pr, the line's keeps its
// TaskRecord at sp+0; the starter pushes pr under 16 bytes (sp+0 the creation's stack word, sp+4
// mode, sp+8 script number, sp+12 pen x; its own arguments from sp+20); the spawn and wait steps
// push pr under 8 bytes (sp+0 the creation's stack word, sp+4 the spawner's TaskRecord). When no
// task could be made the starter writes nothing and returns 0, and the spawn step makes no line
// but still installs the wait step.
#include "gen/tavun_part_11/text_starters.h"

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/script_text.h"
#include "gen/records/task.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace script_text;

namespace {

constexpr u32 kOneLine = 0x180000;  // 24 pixels in 16.16

void common_init(Fn& f, u32 w) {
    f.st32(w + kSlotCount, 0);
    f.st16(w + kLineX, f.ld16(w + kPenX));
    f.st16(w + kHomeX, f.ld16(w + kPenX));
    f.st16(w + kLineY, f.ld16(w + kPenY));
    f.st16(w + kHomeY, f.ld16(w + kPenY));
    f.st8(w + kColour, 7);
    f.st8(w + kState, 0);
    f.st32(w + kScale, fpu::bits(1.0f));
    f.st16(w + kCountdown, 0);
    f.st16(w + kGlyphDelay, 2);
    f.st16(w + kDefaultDelay, 2);
    f.st16(w + kPosition, 0);
    f.st16(w + kCellSize, 24);
    f.st16(w + kLayoutFlags, 0);
    f.st32(w + kScrollY, 0);
    f.st32(w + kScrollX, 0);
}

void full_screen_box(Fn& f, u32 w) {
    f.st16(w + kBoxLeft, 0);
    f.st16(w + kBoxTop, 0);
    f.st16(w + kBoxWidth, 640);
    f.st16(w + kBoxHeight, 480);
}

// Delays halved unless glyph 0 is 24 wide; delay and finished flags cleared.
void delays_and_flags(Fn& f, u32 w) {
    if (s32(f.ld16(f.ld32(draw_helpers::kGlyphTable) + 4)) != 24) {
        f.st16(w + kGlyphDelay, u32(s32(s16(f.ld16(w + kGlyphDelay))) >> 1));
        f.st16(w + kDefaultDelay, u32(s32(s16(f.ld16(w + kDefaultDelay))) >> 1));
    }
    f.st32(kSceneFlags, f.ld32(kSceneFlags) & ~(kNoDelays | kTextFinished));
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c75a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c75a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c75a0: goto entry;
    case 0x8c0c76c0: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[1] = f.ld32(r[4] + task::kData);
    common_init(f, r[1]);
    f.st32(r[1] + kScrollDy, 0);
    f.st32(r[1] + kScrollDx, 0);
    full_screen_box(f, r[1]);
    delays_and_flags(f, r[1]);
    r[4] = kTextHandler;
    f.call(0x8c079b32, fn_8c079b32, 0x8c0c76c0);
installed:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c76cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0c76cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c76cc: goto entry;
    case 0x8c0c76e0: goto counted;
    case 0x8c0c77e0: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[4] = draw_helpers::kHeapFreeTotal;
    r[5] = draw_helpers::kHeapFreeLargest;
    f.call(0x8c0218ca, fn_8c0218ca, 0x8c0c76e0);
counted:
    r[5] = f.ld32(r[15]);
    r[1] = f.ld32(r[5] + task::kData);
    common_init(f, r[1]);
    if (f.ld32(r[1] + kScrollDx) + f.ld32(r[1] + kScrollDy) != 0) f.st16(r[1] + kGlyphDelay, 0);
    delays_and_flags(f, r[1]);
    r[4] = kTextHandler;
    f.call(0x8c079b32, fn_8c079b32, 0x8c0c77e0);
installed:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c83f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0c83f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c83f4: goto entry;
    case 0x8c0c8430: goto text_made;
    case 0x8c0c8460: goto spawner_made;
    case 0x8c0c84a0: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 8, r[6]);
    f.st32(r[15] + 12, r[7]);
    f.st32(kSceneFlags, f.ld32(kSceneFlags) & ~kSpawnerEnd);
    f.st32(r[15], f.ld32(r[15] + 28));
    r[6] = r[5];
    r[5] = kTextTaskName;
    if ((f.ld32(r[15] + 4) & 0xff) == 1) goto spawner;
    r[4] = 0x8c0c75a0;
    r[7] = kRecordSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0c8430);
text_made:
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + task::kData);
    f.st16(r[1] + kPenX, f.ld32(r[15] + 12));
    f.st16(r[1] + kPenY, f.ld32(r[15] + 20));
    f.st16(r[1] + kScriptNumber, f.ld32(r[15] + 8));
    goto done;
spawner:
    r[4] = 0x8c0c854c;
    r[7] = kSpawnerSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0c8460);
spawner_made:
    if (r[0] == 0) goto done;
    f.st32(r[15] + 4, r[0]);  // the mode is no longer needed: keep the task
    r[2] = f.ld32(r[0] + task::kData);
    f.st16(r[2] + kSpawnerX, f.ld32(r[15] + 12));
    f.st16(r[2] + kSpawnerY, f.ld32(r[15] + 20));
    f.st16(r[2] + kSpawnerLine, 0);
    f.st32(r[2] + kSpawnerVelocity, f.ld32(r[15] + 24));
    r[1] = kOneLine;
    r[0] = fpu::ftrc_unsigned(std::fabs(float(s32(f.ld32(r[15] + 24)))));
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0c84a0);
divided:
    r[2] = f.ld32(f.ld32(r[15] + 4) + task::kData);
    f.st16(r[2] + kSpawnerCountdown, r[0]);
    f.st16(r[2] + kSpawnerInterval, r[0]);
    r[1] = f.ld32(draw_helpers::kTextScriptTable);
    r[3] = f.ld32(r[1] + 4 * (f.ld32(r[15] + 8) & 0xffff));
    f.st32(draw_helpers::kTextScriptTable, r[1] + 2 * ((r[3] >> 1) & 0xffff));
    r[0] = f.ld32(r[15] + 4);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c854c) {
    Fn f(ctx, mem, resume_pc, 0x8c0c854c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c854c: goto entry;
    case 0x8c0c8570: goto made;
    case 0x8c0c85e0: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15], 0);
    r[4] = 0x8c0c76cc;
    r[5] = kLineTaskName;
    r[6] = kLineTaskList;
    r[7] = kRecordSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0c8570);
made:
    if (r[0] == 0) goto wait;
    r[1] = f.ld32(r[0] + task::kData);
    r[2] = f.ld32(f.ld32(r[15] + 4) + task::kData);
    f.st16(r[1] + kPenX, f.ld16(r[2] + kSpawnerX));
    f.st16(r[1] + kPenY, f.ld16(r[2] + kSpawnerY));
    f.st32(r[1] + kScrollDx, 0);
    f.st32(r[1] + kScrollDy, f.ld32(r[2] + kSpawnerVelocity));
    full_screen_box(f, r[1]);
    f.st16(r[1] + kScriptNumber, f.ld16(r[2] + kSpawnerLine));
wait:
    r[4] = 0x8c0c85ec;
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0c85e0);
installed:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c85ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0c85ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c85ec: goto entry;
    case 0x8c0c8630: goto spawn_installed;
    case 0x8c0c8650: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[1] = f.ld32(r[4] + task::kData);
    f.st16(r[1] + kSpawnerCountdown, f.ld16(r[1] + kSpawnerCountdown) - 1);
    if (s32(f.ld16(r[1] + kSpawnerCountdown)) > 0) goto end_signal;
    f.st16(r[1] + kSpawnerLine, f.ld16(r[1] + kSpawnerLine) + 1);
    f.st16(r[1] + kSpawnerCountdown, f.ld16(r[1] + kSpawnerInterval));
    r[5] = r[4];
    r[4] = 0x8c0c854c;
    f.call(0x8c079b32, fn_8c079b32, 0x8c0c8630);
spawn_installed:
end_signal:
    if ((f.ld32(kSceneFlags) & kSpawnerEnd) == 0) goto done;
    r[4] = 0x8c0c8658;
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0c8650);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c8658) {
    Fn f(ctx, mem, resume_pc, 0x8c0c8658);
    switch (f.at()) {
    case 0x8c0c8658: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c75a0, fn_8c0c75a0, 0x8c0c76cc),
    TAVUN_ROW(0x8c0c76cc, fn_8c0c76cc, 0x8c0c77ec),
    TAVUN_ROW(0x8c0c83f4, fn_8c0c83f4, 0x8c0c854c),
    TAVUN_ROW(0x8c0c854c, fn_8c0c854c, 0x8c0c85ec),
    TAVUN_ROW(0x8c0c85ec, fn_8c0c85ec, 0x8c0c8658),
    TAVUN_ROW(0x8c0c8658, fn_8c0c8658, 0x8c0c8662),
};

}  // namespace orvex::gen
