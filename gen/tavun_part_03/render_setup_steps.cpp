// Render-pass set-up steps for the frame buffers. S is the render-pass state; the set-up
// record C stays in r8 across the calls.
#include "gen/tavun_part_03/render_setup_steps.h"

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_04/display_queries.h"
#include "gen/tavun_part_04/graphics_helpers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ps = gfx_pass_state;
constexpr u32 S = ps::kBase;
constexpr u32 kHscale = 20, kFbFormat = 24, kCheckMode = 40, kStripReset = 44, kSlots = 2016, kVramSize = 2040,
              kAreaStart = 2044, kDoubleArea = 2048, kAreaSize = 2052, kPassWindow = 2056;
constexpr u32 kSetupFlags = 4, kFrameBuffers = 8, kFbCount = 12, kAreaRequest = 20, kBufferRecord = 36,
              kPassEntries = 56;
constexpr u32 kFbDescribed = 0, kFbPixelBits = 4, kFbPixelFormat = 8, kFbWidth = 12, kFbHeight = 16,
              kFbSize = 20, kFbStrip = 24, kFbAddress = 28;
constexpr u32 kBitsTable = 0x8c10bc14;
constexpr u32 kRejected = 0xeeee;

void save(Fn& f) {
    for (int n = 8; n <= 11; ++n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void restore(Fn& f) {
    f.c.pr = f.pop();
    for (int n = 11; n >= 8; --n) f.r[n] = f.pop();
}
bool strip_mode(Fn& f) { return (f.ld32(f.r[8] + kSetupFlags) & 2) != 0; }
u32 frame_buffer(Fn& f, u32 i) { return f.ld32(f.ld32(f.r[8] + kFrameBuffers) + 4 * i); }

}  // namespace

TAVUN_FUNCTION(fn_8c046570) {
    Fn f(ctx, mem, resume_pc, 0x8c046570);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c046570: goto entry;
    case 0x8c046590: goto width_asked;
    case 0x8c0465a0: goto height_asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(S + kPassWindow, 0);
    f.st32(S + kPassWindow + 4, 0);
    r[4] = 7;
    r[5] = 0;
    r[6] = S + kPassWindow + 8;
    f.call(0x8c0532e0, fn_8c0532e0, 0x8c046590);
width_asked:
    r[4] = 8;
    r[5] = 0;
    r[6] = S + kPassWindow + 12;
    f.call(0x8c0532e0, fn_8c0532e0, 0x8c0465a0);
height_asked:
    if (f.ld32(S + kHscale) != 0) f.st32(S + kPassWindow + 12, f.ld32(S + kPassWindow + 12) - 1);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0465e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0465e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0465e0: goto entry;
    case 0x8c046620: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[8] = r[4];
    f.st32(S + kAreaStart, f.ld32(r[8] + kAreaRequest));
    r[1] = f.ld32(S + kVramSize);
    if (r[1] == 0x1000000 && f.ld32(S + kAreaStart) < r[1] / 2) f.st32(S + kAreaStart, r[1] / 2);
    r[4] = f.ld32(S + kFbFormat);
    f.call(0x8c0419c8, fn_8c0419c8, 0x8c046620);
sized:
    f.st32(S + kAreaSize, ((f.ld32(r[8] + kFbCount) + 1) & ~1u) * r[0]);
    r[1] = f.ld32(S + kVramSize);
    r[2] = f.ld32(S + kAreaSize);
    if (f.ld32(S + kAreaStart) + r[2] >= r[1]) f.st32(S + kAreaStart, r[1] - r[2] - 0x40000);
    f.st32(S + kDoubleArea, r[1] - f.ld32(S + kAreaStart) - r[2]);
    r[0] = 0;
    restore(f);
    return f.rts();
}

// r9 = one buffer's size, r10 = the pair (0: buffers 0 and 1, 1: buffers 2 and 3); the two
// reserved addresses lie in the frame words at r15 and r15 + 4.
TAVUN_FUNCTION(fn_8c0466a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0466a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0466a0: goto entry;
    case 0x8c0466c0: goto sized;
    case 0x8c0466d0: goto pair;
    case 0x8c0466e0: goto reserved;
    case 0x8c0466f0: goto first_freed;
    case 0x8c046700: goto second_freed;
    case 0x8c046710: goto first_taken;
    case 0x8c046720: goto second_taken;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[15] -= 8;
    r[8] = r[4];
    r[4] = f.ld32(S + kFbFormat);
    f.call(0x8c0419c8, fn_8c0419c8, 0x8c0466c0);
sized:
    r[9] = r[0];
    r[10] = 0;
pair:
    r[4] = r[9];
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c052be0, fn_8c052be0, 0x8c0466e0);
reserved:
    r[4] = f.ld32(S + kSlots + 8 * r[10]);
    f.call(0x8c0418c0, fn_8c0418c0, 0x8c0466f0);
first_freed:
    r[4] = f.ld32(S + kSlots + 8 * r[10] + 4);
    f.call(0x8c0418c0, fn_8c0418c0, 0x8c046700);
second_freed:
    r[4] = f.ld32(r[15]);
    f.call(0x8c041776, fn_8c041776, 0x8c046710);
first_taken:
    f.st32(S + kSlots + 8 * r[10], r[0]);
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c041776, fn_8c041776, 0x8c046720);
second_taken:
    f.st32(S + kSlots + 8 * r[10] + 4, r[0]);
    r[11] = frame_buffer(f, 2 * r[10]);
    f.st32(r[11] + kFbAddress, f.ld32(r[15]));
    f.st32(r[11] + kFbSize, r[9]);
    if (f.ld32(r[8] + kFbCount) > 2 * r[10] + 1) {
        r[11] = frame_buffer(f, 2 * r[10] + 1);
        f.st32(r[11] + kFbAddress, f.ld32(r[15] + 4));
        f.st32(r[11] + kFbSize, r[9]);
    }
    if (r[10] == 0 && !strip_mode(f) && f.ld32(r[8] + kFbCount) > 2) {
        r[10] = 1;
        f.loop_head(0x8c0466d0);
        goto pair;
    }
    r[0] = 0;
    r[15] += 8;
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0467a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0467a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0467a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 w : {64u, 60u, 56u, 68u, 52u, 76u}) f.st32(S + w, 0);
    r[1] = f.ld32(r[4] + kBufferRecord);
    f.st32(r[1] + 0, S + ps::kCurrentLists);
    f.st32(r[1] + 16, S + ps::kCurrentLists);
    f.st32(r[1] + 4, (S + 112) & ~31u);
    f.st32(r[1] + 8, S + 52);
    f.st32(r[1] + 12, S + ps::kBufferRows);
    f.st32(r[1] + 24, r[4] + kPassEntries);
    r[0] = 0;
    return f.rts();
}

// r9 = the buffer count N, r10 = i, r11 = the record F; the bits table in the frame.
TAVUN_FUNCTION(fn_8c0467ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0467ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0467ec: goto entry;
    case 0x8c046820: goto next;
    case 0x8c046860: goto width_asked;
    case 0x8c046870: goto height_asked;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[15] -= 24;
    for (u32 i = 0; i < 6; ++i) f.st32(r[15] + 4 * i, f.ld32(kBitsTable + 4 * i));
    r[8] = r[4];
    r[9] = strip_mode(f) ? 2 : f.ld32(r[8] + kFbCount);
    r[10] = 0;
next:
    if (r[10] < r[9]) {
        r[11] = frame_buffer(f, r[10]);
        f.st32(r[11] + kFbDescribed, 1);
        f.st32(r[11] + kFbPixelFormat, f.ld32(S + kFbFormat));
        f.st32(r[11] + kFbPixelBits, f.ld32(r[15] + 4 * f.ld32(S + kFbFormat)));
        f.st32(r[11] + kFbStrip, 0);
        if (f.ld32(S + kStripReset) != 0) f.st32(r[11] + kFbStrip, 1);
        r[4] = 7;
        r[5] = 0;
        r[6] = r[11] + kFbWidth;
        f.call(0x8c0532e0, fn_8c0532e0, 0x8c046860);
    width_asked:
        r[4] = 8;
        r[5] = 0;
        r[6] = r[11] + kFbHeight;
        f.call(0x8c0532e0, fn_8c0532e0, 0x8c046870);
    height_asked:
        r[10] += 1;
        f.loop_head(0x8c046820);
        goto next;
    }
    r[0] = 0;
    r[15] += 24;
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0468cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0468cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0468cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + kSetupFlags);
    if ((r[1] & 2) == 0 && f.ld32(S + kCheckMode) == 0) r[0] = 0;
    else r[0] = f.ld32(r[4] + kFbCount) == 2 && (r[1] & 0x20) == 0 ? 0 : kRejected;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c046570, fn_8c046570, 0x8c0465e0), TAVUN_ROW(0x8c0465e0, fn_8c0465e0, 0x8c0466a0),
    TAVUN_ROW(0x8c0466a0, fn_8c0466a0, 0x8c0467a0), TAVUN_ROW(0x8c0467a0, fn_8c0467a0, 0x8c0467ec),
    TAVUN_ROW(0x8c0467ec, fn_8c0467ec, 0x8c0468cc), TAVUN_ROW(0x8c0468cc, fn_8c0468cc, 0x8c046920),
};

}  // namespace orvex::gen
