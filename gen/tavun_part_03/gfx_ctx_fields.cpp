// Render-context check, layout, setters and queries. Every routine but the check pushes pr, calls the
// check from +6 (return address +10), and then reads its arguments again from r4-r7 and fr4,
// which the check leaves alone (it uses r0-r3 only).
#include "gen/tavun_part_03/gfx_ctx_fields.h"

#include <bit>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_display_image.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace cx = gfx_context;
namespace image = gfx_display_image;

constexpr u32 kRejected = 0xeeee;

// The scale table of gfx_ctx_set_low16: 35 signed halfword branch offsets in its own code,
// taken from the BRAF at kScaleBranch, and the targets they can name with their factors.
constexpr u32 kScaleOffsets = 0x8c0441c8;
constexpr u32 kScaleBranch = 0x8c0441be;
constexpr u32 kScaleBase = kScaleBranch + 4;
constexpr u32 kScaleIndices = 35;
constexpr u32 kUnitScale = 1024;
struct ScaleTarget {
    u32 pc;
    u32 factor;
};
constexpr ScaleTarget kScaleTargets[] = {
    {0x8c04420e, 1024}, {0x8c044212, 1025}, {0x8c044218, 2048}, {0x8c04421c, 1138},
    {0x8c044222, 2275}, {0x8c044228, 990},  {0x8c044260, 959},  {0x8c044266, 930},
    {0x8c04426c, 903},  {0x8c044272, 877},  {0x8c044278, 1981}, {0x8c04427e, 1920},
    {0x8c0442c0, 1861}, {0x8c0442c6, 1807}, {0x8c0442cc, 1755}, {0x8c0442d2, 1024},
};

u32 scale_factor(u32 target) {
    for (const ScaleTarget& t : kScaleTargets)
        if (t.pc == target) return t.factor;
    return kUnitScale;
}

// The frame of every checked routine: r0 = work() for an accepted context, else 0xeeee.
template <u32 Self, class Work>
void checked(Fn& f, Work work) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 10: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(cx::kValid, gfx_ctx_valid, Self + 10);
checked:
    ctx.t = r[0] == 0;
    r[0] = ctx.t ? kRejected : work();
    ctx.pr = f.pop();
    return f.rts();
}

// The context's GfxRenderRegs word at `offset`, in r1 = its address.
u32 regs_word(Fn& f, u32 offset) {
    u32* r = f.r;
    r[1] = f.ld32(r[4] + cx::kRegs) + offset;
    return f.ld32(r[1]);
}

// An 11-bit minimum and maximum pair into the render register word at `offset`.
u32 set_clip(Fn& f, u32 offset) {
    u32* r = f.r;
    r[1] = f.ld32(r[4] + cx::kRegs) + offset;
    r[2] = (r[5] & 0x7ff) | ((r[6] & 0x7ff) << 16);
    f.st32(r[1], r[2]);
    return 0;
}

}  // namespace

// r1 = the index, r2 = the count, r3 = the entry address.
TAVUN_FUNCTION(gfx_ctx_valid) {
    Fn f(ctx, mem, resume_pc, 0x8c053c20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053c20: goto entry;
    case 0x8c053c2c: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
next:
    r[2] = f.ld32(cx::kTable + cx::kTableCount);
    ctx.t = r[1] < r[2];
    if (!ctx.t) {
        r[0] = 0;
        return f.rts();
    }
    r[3] = cx::kTable + cx::kTableEntries + cx::kSize * r[1];
    if (r[4] == r[3]) {
        r[0] = 1;
        return f.rts();
    }
    r[1] += 1;
    f.loop_head(0x8c053c2c);
    goto next;
}

// Layout of the parameter area: r1 = the render registers, r2 and r3 the values in work.
TAVUN_FUNCTION(fn_8c043f40) {
    Fn f(ctx, mem, resume_pc, 0x8c043f40);
    checked<0x8c043f40>(f, [&] {
        u32* r = f.r;
        f.st32(r[4] + cx::kPassCount, r[7]);
        f.st32(r[4] + cx::kTilesAcross, r[5]);
        f.st32(r[4] + cx::kTilesDown, r[6]);
        r[2] = ((r[6] - 1) << 16) | (r[5] - 1);
        f.st32(r[4] + cx::kTileClip, r[2]);
        r[2] = f.ld32(r[4] + cx::kAreaBase);
        f.st32(r[4] + cx::kParamBase, r[2]);
        r[3] = f.ld32(r[4] + cx::kAreaSize);
        r[2] = r[2] + r[3] - cx::kRegionEntrySize * (r[5] * r[6] * r[7]);
        r[3] = f.ld32(cx::kRegionFlags);
        if (r[3] & 0x80) r[2] -= cx::kRegionEntrySize;
        f.st32(r[4] + cx::kRegionArray, r[2]);
        f.st32(r[4] + cx::kBackgroundAddr, r[2] - 256);
        r[1] = f.ld32(r[4] + cx::kRegs);
        f.st32(r[1] + cx::kRegsFbXClip, f.ld32(image::kBase + image::kFbXClip));
        f.st32(r[1] + cx::kRegsFbYClip, f.ld32(image::kBase + image::kFbYClip));
        f.st32(r[1] + cx::kRegsLinestride, f.ld32(image::kBase + image::kFbWLinestride));
        r[3] = f.ld32(image::kBase + image::kFbWCtrl);
        f.st32(r[1] + cx::kRegsFbWCtrl, r[3]);
        return 0u;
    });
}

TAVUN_FUNCTION(fn_8c053278) {
    Fn f(ctx, mem, resume_pc, 0x8c053278);
    checked<0x8c053278>(f, [&] {
        f.r[1] = f.ld32(f.r[4] + cx::kBackgroundAddr);
        f.st32(f.r[5], f.r[1]);
        return 0u;
    });
}

TAVUN_FUNCTION(gfx_ctx_set_callback) {
    Fn f(ctx, mem, resume_pc, 0x8c044040);
    checked<0x8c044040>(f, [&] {
        if (f.r[5] == 0) return kRejected;
        f.st32(f.r[4] + cx::kTileRoutine, f.r[5]);
        return 0u;
    });
}

TAVUN_FUNCTION(gfx_ctx_set_mode) {
    Fn f(ctx, mem, resume_pc, 0x8c043ec0);
    checked<0x8c043ec0>(f, [&] {
        u32* r = f.r;
        r[2] = (regs_word(f, cx::kRegsScaler) & ~0x60000u) | 0x20000;
        if (r[5] != 0) r[2] |= 0x40000;
        f.st32(r[1], r[2]);
        return 0u;
    });
}

// The factor comes from the branch target that the index's table entry names; r0 keeps the
// branch offset, so a run resumed at a target finds its factor again.
TAVUN_FUNCTION(gfx_ctx_set_low16) {
    Fn f(ctx, mem, resume_pc, 0x8c044160);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c044160: goto entry;
    case 0x8c04416a: goto checked;
    case 0x8c04420e: case 0x8c044212: case 0x8c044218: case 0x8c04421c:
    case 0x8c044222: case 0x8c044228: case 0x8c044260: case 0x8c044266:
    case 0x8c04426c: case 0x8c044272: case 0x8c044278: case 0x8c04427e:
    case 0x8c0442c0: case 0x8c0442c6: case 0x8c0442cc: case 0x8c0442d2: goto target;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(cx::kValid, gfx_ctx_valid, 0x8c04416a);
checked:
    ctx.t = r[0] == 0;
    if (ctx.t) {
        r[0] = kRejected;
        goto done;
    }
    ctx.t = r[5] > kScaleIndices - 1;
    if (ctx.t) {
        r[2] = kUnitScale;
        goto store;
    }
    r[0] = f.ld16(kScaleOffsets + 2 * r[5]);
    if (f.table_jump(kScaleBranch, kScaleBase + r[0],
                     {0x8c04420e, 0x8c044212, 0x8c044218, 0x8c04421c, 0x8c044222, 0x8c044228,
                      0x8c044260, 0x8c044266, 0x8c04426c, 0x8c044272, 0x8c044278, 0x8c04427e,
                      0x8c0442c0, 0x8c0442c6, 0x8c0442cc, 0x8c0442d2}) < 0)
        return;
target:
    r[2] = scale_factor(kScaleBase + r[0]);
store:
    r[3] = regs_word(f, cx::kRegsScaler) & 0xffff0000;
    f.st32(r[1], r[3] | r[2]);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(gfx_ctx_set_pair_a) {
    Fn f(ctx, mem, resume_pc, 0x8c0445e0);
    checked<0x8c0445e0>(f, [&] { return set_clip(f, cx::kRegsFbXClip); });
}

TAVUN_FUNCTION(gfx_ctx_set_pair_b) {
    Fn f(ctx, mem, resume_pc, 0x8c04461e);
    checked<0x8c04461e>(f, [&] { return set_clip(f, cx::kRegsFbYClip); });
}

// Format codes 0-5 to pixel modes, tested in the order 3, 0, 1, 2, 4, 5; others give mode 1.
TAVUN_FUNCTION(gfx_ctx_set_low3) {
    Fn f(ctx, mem, resume_pc, 0x8c045860);
    checked<0x8c045860>(f, [&] {
        u32* r = f.r;
        switch (r[5]) {
        case 3: r[3] = 3; break;
        case 0: r[3] = 1; break;
        case 1: r[3] = 0; break;
        case 2: r[3] = 2; break;
        case 4: r[3] = 4; break;
        case 5: r[3] = 6; break;
        default: r[3] = 1; break;
        }
        r[2] = (regs_word(f, cx::kRegsFbWCtrl) & ~7u) | (r[3] & 7);
        f.st32(r[1], r[2]);
        return 0u;
    });
}

TAVUN_FUNCTION(gfx_ctx_set_bit3) {
    Fn f(ctx, mem, resume_pc, 0x8c045906);
    checked<0x8c045906>(f, [&] {
        u32* r = f.r;
        r[2] = regs_word(f, cx::kRegsFbWCtrl) & ~8u;
        if (r[5] != 0) r[2] |= 8;
        f.st32(r[1], r[2]);
        return 0u;
    });
}

TAVUN_FUNCTION(fn_8c0537e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0537e0);
    checked<0x8c0537e0>(f, [&] {
        f.r[1] = f.ld32(f.r[4] + cx::kRegs) + cx::kRegsBackgroundDepth;
        f.st32(f.r[1], std::bit_cast<u32>(f.c.fr[4]));
        return 0u;
    });
}

TAVUN_FUNCTION(fn_8c053a20) {
    Fn f(ctx, mem, resume_pc, 0x8c053a20);
    checked<0x8c053a20>(f, [&] {
        u32* r = f.r;
        r[2] = ((r[6] & 0xff) << 8) | (r[5] & 0xff);
        f.st32(image::kBase + image::kYCoeff, r[2]);
        r[2] = f.ld32(image::kBase + image::kYCoeff);
        r[1] = f.ld32(r[4] + cx::kRegs) + cx::kRegsYCoeff;
        f.st32(r[1], r[2]);
        return 0u;
    });
}

// Words per background vertex after X, Y, Z: the base colour, then with texture (bit 25) the
// texture coordinates (one word with 16-bit UV, bit 22, else two) and the offset colour (bit 24).
TAVUN_FUNCTION(fn_8c053220) {
    Fn f(ctx, mem, resume_pc, 0x8c053220);
    checked<0x8c053220>(f, [&] {
        u32* r = f.r;
        r[3] = 1;
        if (r[5] & (1u << 25)) {
            r[3] += 1;
            if (r[5] & (1u << 24)) r[3] += 1;
            if (!(r[5] & (1u << 22))) r[3] += 1;
        }
        r[2] = (regs_word(f, cx::kRegsBackground) & 0x00ffffff) | ((r[3] & 7) << 24);
        f.st32(r[1], r[2]);
        return 0u;
    });
}

// The parameter area and list limits into the six words at r5 (0 refused).
TAVUN_FUNCTION(fn_8c042600) {
    Fn f(ctx, mem, resume_pc, 0x8c042600);
    checked<0x8c042600>(f, [&] {
        u32* r = f.r;
        if (r[5] == 0) return kRejected;
        f.st32(r[5], f.ld32(r[4] + cx::kAreaBase));
        f.st32(r[5] + 4, f.ld32(r[4] + cx::kAreaSize));
        f.st32(r[5] + 8, f.ld32(r[4] + cx::kIspLimit));
        f.st32(r[5] + 12, f.ld32(r[4] + cx::kOlLimit));
        f.st32(r[5] + 16, f.ld32(r[4] + cx::kIspCurrent));
        f.st32(r[5] + 20, f.ld32(r[4] + cx::kNextOpb));
        return 0u;
    });
}

// TA_ALLOC_CTRL of pass r5 into the word at r6, stored, then stored again without bit 28 (the
// library's "another pass follows" flag).
TAVUN_FUNCTION(fn_8c042680) {
    Fn f(ctx, mem, resume_pc, 0x8c042680);
    checked<0x8c042680>(f, [&] {
        u32* r = f.r;
        r[2] = f.ld32(r[4] + cx::kPassCount);
        ctx.t = r[5] < r[2];
        if (!ctx.t) return kRejected;
        r[2] = f.ld32(r[4] + cx::kPasses + cx::kPassSize * r[5]);
        f.st32(r[6], r[2]);
        r[2] = f.ld32(r[6]) & 0xefffffff;
        f.st32(r[6], r[2]);
        return 0u;
    });
}

// Moves the object-list limit by r6 rounded down to 32 bytes: up (r5 != 0) while the probe
// (limit + r6 - 256, unrounded) stays below the list base, down while it stays above the
// captured ISP position. Both limits are written on every accepted context, refused moves too.
// r1 = the step, r2 = the probe, r3 = the bound, then the new limit.
TAVUN_FUNCTION(fn_8c043940) {
    Fn f(ctx, mem, resume_pc, 0x8c043940);
    checked<0x8c043940>(f, [&] {
        u32* r = f.r;
        u32 result = kRejected;
        r[1] = r[6] & ~31u;
        r[2] = f.ld32(r[4] + cx::kOlLimit) + r[6] - 256;
        if (r[5] != 0) {
            r[3] = f.ld32(r[4] + cx::kOlBase);
            ctx.t = r[2] < r[3];
        } else {
            r[3] = f.ld32(r[4] + cx::kIspCurrent);
            ctx.t = r[2] > r[3];
            r[1] = 0 - r[1];
        }
        if (ctx.t) result = 0;
        else r[1] = 0;
        r[3] = f.ld32(r[4] + cx::kOlLimit) + r[1];
        f.st32(r[4] + cx::kOlLimit, r[3]);
        f.st32(r[4] + cx::kIspLimit, r[3] - 256);
        return result;
    });
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c043940, fn_8c043940, 0x8c043a00),
    TAVUN_ROW(0x8c042600, fn_8c042600, 0x8c042680),
    TAVUN_ROW(0x8c042680, fn_8c042680, 0x8c042700),
    TAVUN_ROW(0x8c043ec0, gfx_ctx_set_mode, 0x8c043f40),
    TAVUN_ROW(0x8c043f40, fn_8c043f40, 0x8c044040),
    TAVUN_ROW(0x8c044040, gfx_ctx_set_callback, 0x8c0440a0),
    TAVUN_ROW(0x8c044160, gfx_ctx_set_low16, 0x8c044320),
    TAVUN_ROW(0x8c0445e0, gfx_ctx_set_pair_a, 0x8c04461e),
    TAVUN_ROW(0x8c04461e, gfx_ctx_set_pair_b, 0x8c044680),
    TAVUN_ROW(0x8c045860, gfx_ctx_set_low3, 0x8c045906),
    TAVUN_ROW(0x8c045906, gfx_ctx_set_bit3, 0x8c0459c0),
};

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c053220, fn_8c053220, 0x8c053278),
    TAVUN_ROW(0x8c053278, fn_8c053278, 0x8c0532e0),
    TAVUN_ROW(0x8c0537e0, fn_8c0537e0, 0x8c053840),
    TAVUN_ROW(0x8c053a20, fn_8c053a20, 0x8c053aa0),
    TAVUN_ROW(0x8c053c20, gfx_ctx_valid, 0x8c053c80),
};

}  // namespace orvex::gen
