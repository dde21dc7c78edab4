// Small sound library routines around its state. The getter and setter of the channel hand-over
// word keep interrupts masked until after their error report.
#include "gen/tavun_part_04/sound_library_state.h"

#include "gen/records/sound.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kVectorBytes = 32;   // eight ARM exception vectors
constexpr u32 kArmBranch = 0xea000000;
}  // namespace

// Driver check: every exception vector at the start of sound RAM must be an unconditional ARM
// branch. Frame r14 (offset, then the code), pr, the local word.
TAVUN_FUNCTION(fn_8c04ccdc) {
    Fn f(ctx, mem, resume_pc, 0x8c04ccdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ccdc: goto entry;
    case 0x8c04cd00: goto read_vector;
    case 0x8c04cd14: goto vector_read;
    case 0x8c04cd40: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = kErrNotOpen;
    if (f.ld32(kSystemPointer) == 0 || f.ld32(kDriverStarted) != 1) goto check_done;
    r[14] = 0;
read_vector:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c03293c, fn_8c03293c, 0x8c04cd14);
vector_read:
    if ((f.ld32(r[15]) & 0xff000000) != kArmBranch) {
        r[14] = kErrNoDriver;
        goto check_done;
    }
    r[14] += 4;
    if (r[14] < kVectorBytes) {
        f.loop_head(0x8c04cd00);
        goto read_vector;
    }
    r[14] = 0;
check_done:
    if (r[14] != 0) report(f, r[14], 0x8c04cd40);
reported:
    r[0] = r[14];
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pump wrapper.
TAVUN_FUNCTION(fn_8c04cd64) {
    Fn f(ctx, mem, resume_pc, 0x8c04cd64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04cd64: goto entry;
    case 0x8c04cd70: goto pumped;
    case 0x8c04cd80: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c031e54, fn_8c031e54, 0x8c04cd70);
pumped:
    r[14] = r[0];
    if (r[14] != 0) report(f, r[14], 0x8c04cd80);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Getter: stores the channel hand-over word into the word at r4. Frame r14 (the code), pr,
// level.
TAVUN_FUNCTION(fn_8c04cd90) {
    Fn f(ctx, mem, resume_pc, 0x8c04cd90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04cd90: goto entry;
    case 0x8c04cdd0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    r[1] = f.ld32(kSystemPointer);
    r[14] = kErrNotOpen;
    if (r[1] == 0) goto checked;
    r[14] = kErrNullResult;
    if (r[4] == 0) goto checked;
    f.st32(r[4], f.ld32(r[1] + kTransferPollEnabled));
    r[14] = 0;
checked:
    if (r[14] != 0) report(f, r[14], 0x8c04cdd0);
reported:
    mask_pop(f);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Setter: the channel hand-over word = r4. Frame r14 (the code), pr, level.
TAVUN_FUNCTION(fn_8c04ce08) {
    Fn f(ctx, mem, resume_pc, 0x8c04ce08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ce08: goto entry;
    case 0x8c04ce48: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    r[1] = f.ld32(kSystemPointer);
    r[14] = kErrNotOpen;
    if (r[1] != 0) {
        f.st32(r[1] + kTransferPollEnabled, r[4]);
        r[14] = 0;
    }
    if (r[14] != 0) report(f, r[14], 0x8c04ce48);
reported:
    mask_pop(f);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Error callback registration: the reporter calls r4 after recording each error (0: none).
TAVUN_FUNCTION(fn_8c04ce70) {
    Fn f(ctx, mem, resume_pc, 0x8c04ce70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ce70: goto entry;
    case 0x8c04ce90: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] != 0) {
        f.st32(r[1] + kErrorCallback, r[4]);
        r[0] = 0;
        goto done;
    }
    report(f, kErrNotOpen, 0x8c04ce90);
reported:
    r[0] = kErrNotOpen;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04ccdc, fn_8c04ccdc, 0x8c04cd64),
    TAVUN_ROW(0x8c04cd64, fn_8c04cd64, 0x8c04cd90),
    TAVUN_ROW(0x8c04cd90, fn_8c04cd90, 0x8c04ce08),
    TAVUN_ROW(0x8c04ce08, fn_8c04ce08, 0x8c04ce70),
    TAVUN_ROW(0x8c04ce70, fn_8c04ce70, 0x8c04ceb0),
};

}  // namespace orvex::gen
