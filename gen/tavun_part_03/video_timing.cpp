// Video timing. The images are computed first, then the registers are written with the frame-
// buffer read off (FB_R_CTRL keeps only its clock divider bit) and the video blanked; the
// writes after the FB_R_CTRL read form a step table, each step's value read from its image.
#include "gen/tavun_part_03/video_timing.h"

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace di = gfx_display_image;

constexpr u32 kImage = di::kBase;

// Timing record words.
constexpr u32 kHBlankEnd = 0, kHBlankStart = 4, kHCount = 8, kVBlankEnd = 12, kVBlankStart = 16,
              kVCount = 20, kHSyncWidth = 24, kVSyncWidth = 28, kBackPorch = 32, kEqualising = 36,
              kNtsc = 40, kPal = 44, kInterlace = 48, kHSyncPol = 52, kVSyncPol = 56, kBlankPol = 60,
              kBlankVideo = 64, kFieldMode = 68, kSyncDirection = 72, kCsyncOnH = 76, kMHSyncPol = 80,
              kMVSyncPol = 84, kMCSyncPol = 92, kForceField2 = 96, kSpgLock = 104, kPixelDouble = 108,
              kClockDelay = 112, kVBlankInLine = 116, kVBlankOutLine = 120, kField1Start = 240,
              kField2Start = 244, kHStart = 248;

struct Step {
    u32 reg, image, set;  // image 0: the value 0
};
constexpr Step kSteps[] = {
    {di::reg::kFbRSize, 0, 0},          {0xcc, di::kSpgVblankInt, 0}, {0xd0, di::kSpgControl, 0},
    {0xd4, di::kSpgHblank, 0},          {0xd8, di::kSpgLoad, 0},      {0xdc, di::kSpgVblank, 0},
    {0xe0, di::kSpgWidth, 0},           {di::reg::kVoStartX, di::kVoStartX, 0},
    {di::reg::kVoStartY, di::kVoStartY, 0}, {di::reg::kVoControl, di::kVoControl, 8},
    {0xc8, di::kSpgHblankInt, 0},
};
constexpr u32 kStepCount = 11;
constexpr u32 kFirstStepReturn = 0x8c045104;  // the step writes return 4 bytes apart

u32 field(Fn& f, u32 offset, u32 mask) { return f.ld32(f.r[4] + offset) & mask; }

}  // namespace

TAVUN_FUNCTION(fn_8c044680) {
    Fn f(ctx, mem, resume_pc, 0x8c044680);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c044680: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + 4, 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c044686) {
    Fn f(ctx, mem, resume_pc, 0x8c044686);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c044686: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + 8);
    f.st32(r[1] + di::kTimingRoutine, 0x8c044f00);
    f.st32(r[1] + di::kStripMode, 0);
    f.st32(r[1] + di::kTableSelector, 0x8c044680);
    return f.jump(0x8c041760, fn_8c041760);
}

// r4 = the timing record throughout; r1-r3 build each image.
TAVUN_FUNCTION(fn_8c044f00) {
    Fn f(ctx, mem, resume_pc, 0x8c044f00);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c044f00: goto entry;
    case 0x8c0450f4: goto fb_read;
    case 0x8c0450fc: goto steps;
    default:
        if ((step = step_at(f.at(), kFirstStepReturn, kStepCount)) < 0) return f.miss();
        step += 1;
        goto steps;
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(kImage + di::kHorizontalAdjust, 0);
    f.st32(kImage + di::kVerticalAdjust, 0);
    f.st32(kImage + di::kStartXBase, f.ld32(r[4] + kHStart));
    f.st32(kImage + di::kField1Base, f.ld32(r[4] + kField1Start));
    f.st32(kImage + di::kField2Base, f.ld32(r[4] + kField2Start));
    r[1] = f.ld32(r[4] + kMHSyncPol) | f.ld32(r[4] + kMVSyncPol) << 1 | f.ld32(r[4] + kMCSyncPol) << 2 |
           f.ld32(r[4] + kSpgLock) << 3 | f.ld32(r[4] + kInterlace) << 4 | f.ld32(r[4] + kForceField2) << 5 |
           f.ld32(r[4] + kNtsc) << 6 | f.ld32(r[4] + kPal) << 7 | f.ld32(r[4] + kSyncDirection) << 8 |
           f.ld32(r[4] + kCsyncOnH) << 9;
    f.st32(kImage + di::kSpgControl, r[1]);
    f.st32(kImage + di::kSpgHblank, field(f, kHBlankEnd, 0x7ff) << 16 | field(f, kHBlankStart, 0x7ff));
    f.st32(kImage + di::kSpgHblankInt, field(f, kHBlankStart, 0x7ff) << 16);
    f.st32(kImage + di::kSpgLoad, field(f, kVCount, 0x7ff) << 16 | field(f, kHCount, 0x7ff));
    f.st32(kImage + di::kSpgVblank, field(f, kVBlankEnd, 0x7ff) << 16 | field(f, kVBlankStart, 0x7ff));
    f.st32(kImage + di::kSpgVblankInt, field(f, kVBlankInLine, 0x7ff) | field(f, kVBlankOutLine, 0x7ff) << 16);
    f.st32(kImage + di::kSpgWidth, field(f, kHSyncWidth, 0x7f) | field(f, kVSyncWidth, 0xf) << 8 |
                                       field(f, kBackPorch, 0x3ff) << 12 | field(f, kEqualising, 0x7f) << 22);
    f.st32(kImage + di::kVoControl, field(f, kHSyncPol, 1) | field(f, kVSyncPol, 1) << 1 |
                                        field(f, kBlankPol, 1) << 2 | field(f, kBlankVideo, 1) << 3 |
                                        field(f, kFieldMode, 0xf) << 4 | field(f, kPixelDouble, 1) << 8 |
                                        field(f, kClockDelay, 0x3f) << 16);
    f.st32(kImage + di::kVoStartX, f.ld32(kImage + di::kHorizontalAdjust) + f.ld32(kImage + di::kStartXBase));
    r[2] = f.ld32(kImage + di::kVerticalAdjust);
    f.st32(kImage + di::kVoStartY,
           (r[2] + f.ld32(kImage + di::kField2Base)) << 16 | (r[2] + f.ld32(kImage + di::kField1Base)));
    r[4] = di::reg::kFbRCtrl;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c0450f4);
fb_read:
    r[4] = di::reg::kFbRCtrl;
    r[5] = r[0] & 0x800000;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0450fc);
steps:
    for (; step < int(kStepCount); ++step) {
        const Step& s = kSteps[step];
        r[4] = s.reg;
        r[5] = s.image ? f.ld32(kImage + s.image) | s.set : 0;
        f.call(0x8c040700, gfx_pvr_write_reg, kFirstStepReturn + 4 * step);
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c044680, fn_8c044680, 0x8c044686),
    TAVUN_ROW(0x8c044686, fn_8c044686, 0x8c04469c),
    TAVUN_ROW(0x8c044f00, fn_8c044f00, 0x8c045158),
};

}  // namespace orvex::gen
