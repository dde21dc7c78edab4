// The debug UI heap. Every routine but placement checks the state's marker first; reports go
// through the hook word (none while it is 0) with r4 = operation, r5 = code, r6 = pointer.
// Two mends: initialise with a zero base or size leaves the heap uninitialised (marker 0), and
// a zeroed allocation or reallocation of 1 to 3 bytes fills and copies nothing, since the word
// fill and word copy need at least one word.
#include "gen/tavun_part_00/debug_heap.h"

#include "gen/records/debug_heap.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace dh = debug_heap;

// Reports (op, code, pointer) through the state's hook, returning to `ret`.
void report(Fn& f, u32 state, u32 op, u32 code, u32 pointer, u32 ret) {
    f.r[1] = f.ld32(state + dh::kReportHook);
    if (f.r[1] == 0) return;
    f.r[4] = op;
    f.r[5] = code;
    f.r[6] = pointer;
    f.call_reg(f.r[1], ret);
}

bool initialised(Fn& f) { return f.ld32(dh::kState + dh::kMarker) == dh::kInitialised; }

// Release step 4 on the header at r[13]: counted, marked released, unlinked.
void unlink(Fn& f) {
    const u32 h = f.r[13];
    const u32 serial = f.ld32(dh::kState + dh::kFreeCount) + 1;
    f.st32(dh::kState + dh::kFreeCount, serial);
    f.st32(h + dh::kStatus, dh::kReleased);
    f.st32(h + dh::kFreeSerial, serial);
    const u32 prev = f.ld32(h + dh::kPrev);
    const u32 next = f.ld32(h + dh::kNext);
    f.st32(prev + dh::kNext, next);
    f.st32(next + dh::kPrev, prev);
}

}  // namespace

// Initialise: a 268-byte frame, [sp] base, [sp+4] size, [sp+8] hook, [sp+12] the 256-byte
// text; r13 the aligned start, r12 the end block, r11 the usable length.
TAVUN_FUNCTION(fn_8c016188) {
    Fn f(ctx, mem, resume_pc, 0x8c016188);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016188: goto entry;
    case 0x8c0161a0: goto done;
    case 0x8c0161b4: goto cleared;
    case 0x8c0161f0: goto head_cleared;
    case 0x8c0161fa: goto end_cleared;
    case 0x8c016244: goto formatted;
    case 0x8c016258: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 268;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    r[14] = dh::kState;
    if (initialised(f)) {
        report(f, dh::kState, dh::kOpInitialise, dh::kAlreadyInitialised, 0, 0x8c0161a0);
        goto done;
    }
    r[4] = dh::kState;
    r[5] = 0;
    r[6] = dh::kStateWords;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c0161b4);
cleared:
    if (f.ld32(r[15]) == 0 || f.ld32(r[15] + 4) == 0) goto done;
    f.st32(r[14] + dh::kMarker, dh::kInitialised);
    f.st32(r[14] + dh::kReserved, 0);
    f.st32(r[14] + dh::kLevel, 0);
    f.st32(r[14] + dh::kAllocCount, 0);
    r[1] = f.ld32(r[15]);
    r[13] = ((r[1] - 1) & ~31u) + 32;
    r[11] = (r[1] + f.ld32(r[15] + 4) - r[13]) & ~31u;
    r[12] = r[13] + r[11] - 32;
    r[4] = r[13];
    r[5] = 0;
    r[6] = 1;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c0161f0);
head_cleared:
    r[4] = r[12];
    r[5] = 0;
    r[6] = 1;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c0161fa);
end_cleared:
    f.st32(r[13] + dh::kStatus, dh::kHeadBlock);
    f.st32(r[13] + dh::kNext, r[12]);
    f.st32(r[13] + dh::kPrev, 0);
    f.st32(r[13] + dh::kExtent, 32);
    f.st32(r[12] + dh::kStatus, dh::kEndBlock);
    f.st32(r[12] + dh::kNext, 0);
    f.st32(r[12] + dh::kPrev, r[13]);
    f.st32(r[12] + dh::kExtent, 32);
    f.st32(r[14] + dh::kHead, r[13]);
    f.st32(r[14] + dh::kReportHook, f.ld32(r[15] + 8));
    f.push(r[11]);
    f.push(r[13]);
    f.push(dh::kInitialiseFormat);
    r[4] = r[15] + 24;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c016244);
formatted:
    r[15] += 12;
    report(f, dh::kState, dh::kOpInformation, dh::kInformation, r[15] + 12, 0x8c016258);
done:
    r[15] += 268;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Terminate: a 256-byte text at sp; r13 walks the blocks.
TAVUN_FUNCTION(fn_8c016270) {
    Fn f(ctx, mem, resume_pc, 0x8c016270);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016270: goto entry;
    case 0x8c016288: goto done;
    case 0x8c0162a2: goto counted;
    case 0x8c0162e0: goto formatted;
    case 0x8c0162ec: goto info_reported;
    case 0x8c016302: goto walk;
    case 0x8c016310: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 256;
    r[14] = dh::kState;
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpTerminate, dh::kNotInitialised, 0, 0x8c016288);
        goto done;
    }
    if (f.ld32(r[14] + dh::kAllocCount) != f.ld32(r[14] + dh::kFreeCount))
        report(f, dh::kState, dh::kOpTerminate, dh::kCountsDiffer, 0, 0x8c0162a2);
counted:
    f.push(f.ld32(r[14] + dh::kHead));
    f.push(f.ld32(r[14] + dh::kReportHook));
    f.push(f.ld32(r[14] + dh::kFreeCount));
    f.push(f.ld32(r[14] + dh::kAllocCount));
    f.push(f.ld32(r[14] + dh::kLevel));
    f.push(f.ld32(r[14] + dh::kReserved));
    f.push(dh::kTerminateFormat);
    r[4] = r[15] + 28;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0162e0);
formatted:
    r[15] += 28;
    report(f, dh::kState, dh::kOpInformation, dh::kInformation, r[15], 0x8c0162ec);
info_reported:
    r[13] = f.ld32(r[14] + dh::kHead);
walk:
    if (f.ld32(r[13] + dh::kStatus) == dh::kEndBlock) goto finished;
    if (f.ld32(r[13] + dh::kStatus) == dh::kAllocated)
        report(f, dh::kState, dh::kOpTerminate, dh::kStillAllocated, r[13], 0x8c016310);
reported:
    r[13] = f.ld32(r[13] + dh::kNext);
    f.loop_head(0x8c016302);
    goto walk;
finished:
    f.st32(r[14] + dh::kMarker, 0);
done:
    r[15] += 256;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Statistics: r4 the total word, r5 the largest word; r1 walks the blocks, r2 the gap.
TAVUN_FUNCTION(fn_8c016332) {
    Fn f(ctx, mem, resume_pc, 0x8c016332);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016332: goto entry;
    case 0x8c016348: goto done;
    case 0x8c016358: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpStatistics, dh::kNotInitialised, 0, 0x8c016348);
        goto done;
    }
    f.st32(r[4], 0);
    f.st32(r[5], 0);
    r[1] = f.ld32(dh::kState + dh::kHead);
walk:
    if (f.ld32(r[1] + dh::kStatus) == dh::kEndBlock) goto done;
    r[2] = f.ld32(r[1] + dh::kNext) - r[1] - f.ld32(r[1] + dh::kExtent);
    f.st32(r[4], f.ld32(r[4]) + r[2]);
    if (f.ld32(r[5]) < r[2]) f.st32(r[5], r[2]);
    r[1] = f.ld32(r[1] + dh::kNext);
    f.loop_head(0x8c016358);
    goto walk;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Open a level on the state at r4 (reports through that state's hook).
TAVUN_FUNCTION(fn_8c016382) {
    Fn f(ctx, mem, resume_pc, 0x8c016382);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016382: goto entry;
    case 0x8c0163aa: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(r[4] + dh::kMarker) == dh::kInitialised)
        f.st32(r[4] + dh::kLevel, f.ld32(r[4] + dh::kLevel) + 1);
    else
        report(f, r[4], dh::kOpOpenLevel, dh::kNotInitialised, 0, 0x8c0163aa);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Close a level: r14 the state, r13 walks the blocks.
TAVUN_FUNCTION(fn_8c0163bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0163bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0163bc: goto entry;
    case 0x8c0163d4: goto done;
    case 0x8c0163e2: goto done;
    case 0x8c0163ea: goto walk;
    case 0x8c016404: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = dh::kState;
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpCloseLevel, dh::kNotInitialised, 0, 0x8c0163d4);
        goto done;
    }
    if (f.ld32(r[14] + dh::kLevel) == 0) {
        report(f, dh::kState, dh::kOpCloseLevel, dh::kNoLevel, 0, 0x8c0163e2);
        goto done;
    }
    r[13] = f.ld32(r[14] + dh::kHead);
walk:
    if (f.ld32(r[13] + dh::kStatus) == dh::kEndBlock) goto finished;
    if (f.ld32(r[13] + dh::kBlockLevel) >= f.ld32(r[14] + dh::kLevel) &&
        f.ld32(r[13] + dh::kStatus) == dh::kAllocated)
        report(f, dh::kState, dh::kOpCloseLevel, dh::kStillAllocated, r[13], 0x8c016404);
reported:
    r[13] = f.ld32(r[13] + dh::kNext);
    f.loop_head(0x8c0163ea);
    goto walk;
finished:
    f.st32(r[14] + dh::kLevel, f.ld32(r[14] + dh::kLevel) - 1);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Placement, first fit: r4 the extent, r1 walks from the head, r2 the new header; r0 = it or 0.
TAVUN_FUNCTION(fn_8c01642a) {
    Fn f(ctx, mem, resume_pc, 0x8c01642a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01642a: goto entry;
    case 0x8c01642e: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(dh::kState + dh::kHead);
walk:
    if (f.ld32(r[1] + dh::kStatus) == dh::kEndBlock) {
        r[0] = 0;
        return f.rts();
    }
    if (f.ld32(r[1] + dh::kNext) - (r[1] + f.ld32(r[1] + dh::kExtent)) < r[4]) {
        r[1] = f.ld32(r[1] + dh::kNext);
        f.loop_head(0x8c01642e);
        goto walk;
    }
    r[2] = r[1] + f.ld32(r[1] + dh::kExtent);
    r[3] = f.ld32(dh::kState + dh::kAllocCount) + 1;
    f.st32(dh::kState + dh::kAllocCount, r[3]);
    f.st32(r[2] + dh::kStatus, dh::kAllocated);
    f.st32(r[2] + dh::kNext, f.ld32(r[1] + dh::kNext));
    f.st32(r[2] + dh::kPrev, r[1]);
    f.st32(r[2] + dh::kExtent, r[4]);
    f.st32(r[2] + dh::kBlockLevel, f.ld32(dh::kState + dh::kLevel));
    f.st32(r[2] + dh::kAllocSerial, f.ld32(dh::kState + dh::kAllocCount));
    f.st32(r[2] + dh::kBlockCaller, f.ld32(dh::kCaller));
    f.st32(f.ld32(r[1] + dh::kNext) + dh::kPrev, r[2]);
    f.st32(r[1] + dh::kNext, r[2]);
    r[0] = r[2];
    return f.rts();
}

// Release: r14 the payload, r13 its header, r12 walks the list.
TAVUN_FUNCTION(fn_8c01647e) {
    Fn f(ctx, mem, resume_pc, 0x8c01647e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01647e: goto entry;
    case 0x8c016498: goto done;
    case 0x8c0164a8: goto done;
    case 0x8c0164b2: goto walk;
    case 0x8c0164c2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[4] - dh::kHeaderBytes;
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpRelease, dh::kNotInitialised, 0, 0x8c016498);
        goto done;
    }
    if (f.ld32(r[13] + dh::kStatus) != dh::kAllocated) {
        report(f, dh::kState, dh::kOpRelease, dh::kNotAllocated, r[14], 0x8c0164a8);
        goto done;
    }
    r[12] = f.ld32(dh::kState + dh::kHead);
walk:
    if (r[12] != r[13]) {
        if (f.ld32(r[12] + dh::kStatus) == dh::kEndBlock) {
            report(f, dh::kState, dh::kOpRelease, dh::kNotAllocated, r[14], 0x8c0164c2);
            goto done;
        }
        r[12] = f.ld32(r[12] + dh::kNext);
        f.loop_head(0x8c0164b2);
        goto walk;
    }
    unlink(f);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Allocate: r14 the size, r0 the payload or 0.
TAVUN_FUNCTION(fn_8c0164f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0164f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0164f2: goto entry;
    case 0x8c01650c: goto failed;
    case 0x8c01651c: goto failed;
    case 0x8c016528: goto placed;
    case 0x8c016538: goto failed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpAllocate, dh::kNotInitialised, 0, 0x8c01650c);
        goto failed;
    }
    if (r[14] == 0) {
        report(f, dh::kState, dh::kOpAllocate, dh::kZeroSize, 0, 0x8c01651c);
        goto failed;
    }
    r[4] = dh::extent_of(r[14]);
    f.call(0x8c01642a, fn_8c01642a, 0x8c016528);
placed:
    if (r[0] == 0) {
        report(f, dh::kState, dh::kOpAllocate, dh::kNoGap, 0, 0x8c016538);
        goto failed;
    }
    f.st32(r[0] + dh::kFreeSerial, 0);
    r[0] += dh::kHeaderBytes;
    goto done;
failed:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Zeroed allocation: r14 the total bytes, r13 the payload.
TAVUN_FUNCTION(fn_8c01655e) {
    Fn f(ctx, mem, resume_pc, 0x8c01655e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01655e: goto entry;
    case 0x8c01657c: goto failed;
    case 0x8c01658c: goto failed;
    case 0x8c016598: goto placed;
    case 0x8c0165a8: goto failed;
    case 0x8c0165c4: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4] * r[5];
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpZeroed, dh::kNotInitialised, 0, 0x8c01657c);
        goto failed;
    }
    if (r[14] == 0) {
        report(f, dh::kState, dh::kOpZeroed, dh::kZeroSize, 0, 0x8c01658c);
        goto failed;
    }
    r[4] = dh::extent_of(r[14]);
    f.call(0x8c01642a, fn_8c01642a, 0x8c016598);
placed:
    if (r[0] == 0) {
        report(f, dh::kState, dh::kOpZeroed, dh::kNoGap, 0, 0x8c0165a8);
        goto failed;
    }
    f.st32(r[0] + dh::kFreeSerial, 0);
    r[13] = r[0] + dh::kHeaderBytes;
    if ((r[14] >> 2) != 0) {
        r[4] = r[13];
        r[5] = 0;
        r[6] = r[14] >> 2;
        f.call(0x8c022bc8, fn_8c022bc8, 0x8c0165c4);
    }
filled:
    r[0] = r[13];
    goto done;
failed:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Reallocate: r14 the old payload, r13 its header, r12 the new size, r11 walks the list.
TAVUN_FUNCTION(fn_8c0165e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0165e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0165e8: goto entry;
    case 0x8c016606: goto failed;
    case 0x8c016616: goto failed;
    case 0x8c016626: goto failed;
    case 0x8c016630: goto walk;
    case 0x8c016640: goto failed;
    case 0x8c016654: goto placed;
    case 0x8c016664: goto failed;
    case 0x8c016690: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[4] - dh::kHeaderBytes;
    r[12] = r[5];
    if (!initialised(f)) {
        report(f, dh::kState, dh::kOpReallocate, dh::kNotInitialised, 0, 0x8c016606);
        goto failed;
    }
    if (f.ld32(r[13] + dh::kStatus) != dh::kAllocated) {
        report(f, dh::kState, dh::kOpReallocate, dh::kNotAllocated, r[13], 0x8c016616);
        goto failed;
    }
    if (r[12] == 0) {
        report(f, dh::kState, dh::kOpReallocate, dh::kZeroSize, 0, 0x8c016626);
        goto failed;
    }
    r[11] = f.ld32(dh::kState + dh::kHead);
walk:
    if (r[11] != r[13]) {
        if (f.ld32(r[11] + dh::kStatus) == dh::kEndBlock) {
            report(f, dh::kState, dh::kOpReallocate, dh::kNotAllocated, r[13], 0x8c016640);
            goto failed;
        }
        r[11] = f.ld32(r[11] + dh::kNext);
        f.loop_head(0x8c016630);
        goto walk;
    }
    unlink(f);
    r[4] = dh::extent_of(r[12]);
    f.call(0x8c01642a, fn_8c01642a, 0x8c016654);
placed:
    if (r[0] == 0) {
        report(f, dh::kState, dh::kOpReallocate, dh::kNoGap, 0, 0x8c016664);
        goto failed;
    }
    r[11] = r[0] + dh::kHeaderBytes;
    if (r[11] != r[14] && (r[12] >> 2) != 0) {
        r[4] = r[11];
        r[5] = r[14];
        r[6] = r[12] >> 2;
        f.call(0x8c022b14, fn_8c022b14, 0x8c016690);
    }
copied:
    r[0] = r[11];
    goto done;
failed:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c016188, fn_8c016188, 0x8c016270),
    TAVUN_ROW(0x8c016270, fn_8c016270, 0x8c016332),
    TAVUN_ROW(0x8c016332, fn_8c016332, 0x8c016382),
    TAVUN_ROW(0x8c016382, fn_8c016382, 0x8c0163bc),
    TAVUN_ROW(0x8c0163bc, fn_8c0163bc, 0x8c01642a),
    TAVUN_ROW(0x8c01642a, fn_8c01642a, 0x8c01647e),
    TAVUN_ROW(0x8c01647e, fn_8c01647e, 0x8c0164f2),
    TAVUN_ROW(0x8c0164f2, fn_8c0164f2, 0x8c01655e),
    TAVUN_ROW(0x8c01655e, fn_8c01655e, 0x8c0165e8),
    TAVUN_ROW(0x8c0165e8, fn_8c0165e8, 0x8c0166c4),
};

}  // namespace orvex::gen
