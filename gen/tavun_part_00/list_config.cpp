// Render pass and list buffer configuration. The display wait and the library's render set-up
// run with the interrupt mask raised to 15; the mask on entry is put back afterwards.
#include "gen/tavun_part_00/list_config.h"

#include "gen/fpu.h"
#include "gen/records/display_setup.h"
#include "gen/records/ta_header.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/display_refresh.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/render_params.h"
#include "gen/tavun_part_01/render_pass_setup.h"
#include "gen/units.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen {

namespace ds = display_setup;

namespace {
constexpr u32 kShareScale = 0x8c011490;       // program image: K
constexpr u32 kCaptureWord = 0x8c13daa0;      // frame-buffer capture, 0 = off
constexpr u32 kRequestFrame = 56;             // 44-byte request and its three result words
constexpr u32 kImask = 0xf0;

// Configuration record words.
constexpr u32 kCfgBlock = 0, kCfgBlockSize = 4, kCfgValue = 8, kCfgMode = 12, kCfgPasses = 16;
constexpr u32 kCfgCalc8 = 20, kCfgCalc40 = 24, kCfgEntries = 28, kCfgEntrySize = 24;

u32 sizes_entry(u32 pass) { return ds::kPassTableSizes + ds::kPassTableStride * pass; }
}  // namespace

// r14 the configuration record, r13 the pass, r12 the interrupt mask on entry; the size
// request at [r15].
TAVUN_FUNCTION(fn_8c01126c) {
    Fn f(ctx, mem, resume_pc, 0x8c01126c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01126c: goto entry;
    case 0x8c011290: goto pass;
    case 0x8c0112f4: goto calculated;
    case 0x8c011330: goto share;
    case 0x8c011384: goto waited;
    case 0x8c01138c: goto set_up;
    case 0x8c0113a0: goto interval_set;
    case 0x8c0113ac: goto measured;
    case 0x8c0113b8: goto selected;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= kRequestFrame;
    r[14] = r[4];
    f.st32(ds::kDisplaySetup + ds::kKind, 504);
    f.st32(ds::kDisplaySetup + ds::kFlags, 0x00100000);
    if (f.ld32(r[14] + kCfgMode) == 1)
        f.st32(ds::kDisplaySetup + ds::kFlags, f.ld32(ds::kDisplaySetup + ds::kFlags) | 0x20);
    f.st32(ds::kFrameBufferPair, ds::kFrameBufferRecords);
    f.st32(ds::kFrameBufferPair + 4, ds::kFrameBufferRecords + ds::kFrameBufferRecordSize);
    f.st32(ds::kDisplaySetup + ds::kFrameBufferPairPtr, ds::kFrameBufferPair);
    f.st32(ds::kDisplaySetup + ds::kListContext, ta_header::kWritePositionPtr);
    r[13] = 0;
pass:
    if (s32(r[13]) < s32(f.ld32(r[14] + kCfgPasses))) {
        r[1] = ds::pass_record(r[13]);
        r[2] = r[14] + kCfgEntries + kCfgEntrySize * r[13];
        f.st32(r[1] + ds::kRemainderList, u32(-1));
        for (u32 j = 0; j < 5; ++j) {
            r[3] = f.ld32(r[2] + 4 + 4 * j);
            if (s32(r[3]) >= 0) {
                f.st32(sizes_entry(r[13]) + 4 * j, r[3] * 4);
            } else {
                f.st32(r[1] + ds::kRemainderList, j);
                f.st32(ds::kDisplaySetup + ds::kFlags, f.ld32(ds::kDisplaySetup + ds::kFlags) | 0x10);
                f.st32(sizes_entry(r[13]) + 4 * j, 0);
            }
        }
        f.st32(r[1] + ds::kPassFlag, f.ld32(r[2]) != 0 ? 1 : 0);
        r[13] += 1;
        f.loop_head(0x8c011290);
        goto pass;
    }
    f.st32(r[15] + 0, 2);
    f.st32(r[15] + 4, 2);
    f.st32(r[15] + 8, f.ld32(r[14] + kCfgCalc8));
    for (u32 off = 12; off <= 36; off += 4) f.st32(r[15] + off, 0);
    f.st32(r[15] + 40, f.ld32(r[14] + kCfgCalc40));
    r[4] = r[15];
    f.call(0x8c02b960, fn_8c02b960, 0x8c0112f4);
calculated:
    r[1] = ds::kDisplaySetup;
    f.st32(r[1] + ds::kPassCount, f.ld32(r[14] + kCfgPasses));
    f.st32(r[1] + ds::kMode12, 2);
    f.st32(r[1] + ds::kMode40, 2);
    f.st32(r[1] + ds::kCalcWord44, f.ld32(r[15] + 44));
    f.st32(r[1] + ds::kCalcWord48, f.ld32(r[15] + 48));
    f.st32(r[1] + ds::kBlock, f.ld32(r[14] + kCfgBlock));
    f.st32(r[1] + ds::kLibraryValue, f.ld32(r[14] + kCfgValue) * 4);
    r[2] = (f.ld32(r[15] + 52) + 31) & 0xffffffe0;
    f.st32(r[1] + ds::kListAreaSize, f.ld32(r[14] + kCfgBlockSize) - r[2]);
    f.st32(r[1] + ds::kListArea, f.ld32(r[14] + kCfgBlock) + r[2]);
    r[13] = 0;
share:
    if (s32(r[13]) < s32(f.ld32(ds::kDisplaySetup + ds::kPassCount))) {
        for (u32 j = 0; j < 5; ++j) {
            const float s = float(s32(f.ld32(sizes_entry(r[13]) + 4 * j)));
            const u32 size = f.ld32(ds::kDisplaySetup + ds::kListAreaSize);
            // As the guest converts it: signed, then 2^32 added for a set top bit.
            const float a = s32(size) < 0 ? float(s32(size)) + 4294967296.0f : float(s32(size));
            const float k = fpu::from_bits(f.ld32(kShareScale));
            f.st32(ds::pass_record(r[13]) + ds::kShares + 4 * j, fpu::bits((s / a) * k));
        }
        r[13] += 1;
        f.loop_head(0x8c011330);
        goto share;
    }
    f.st32(ds::kPassTable, f.ld32(ds::kDisplaySetup + ds::kPassCount));
    r[12] = ctx.architectural_sr() & kImask;
    sh4::write_sr(ctx, ctx.architectural_sr() | kImask);
    f.call(0x8c026a60, fn_8c026a60, 0x8c011384);
waited:
    r[4] = ds::kDisplaySetup;
    f.call(0x8c0299a0, fn_8c0299a0, 0x8c01138c);
set_up:
    sh4::write_sr(ctx, (ctx.architectural_sr() & ~kImask) | r[12]);
    r[4] = f.ld32(ta_header::kFrameInterval);
    f.call(0x8c0115ae, fn_8c0115ae, 0x8c0113a0);
interval_set:
    r[4] = 0;
    f.call(0x8c0130ac, fn_8c0130ac, 0x8c0113ac);
measured:
    f.st32(texture::kMemoryBaseline, r[0]);
    r[4] = 0;
    f.call(0x8c01049c, fn_8c01049c, 0x8c0113b8);
selected:
    r[15] += kRequestFrame;
    ctx.pr = f.pop();
    for (int k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c010cc0) {
    Fn f(ctx, mem, resume_pc, 0x8c010cc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010cc0: goto entry;
    case 0x8c010cca: goto set_up;
    case 0x8c010cd2: goto interval_set;
    case 0x8c010cda: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[3], r[4]);
    r[4] = ds::kDisplaySetup;
    f.call(0x8c0299a0, fn_8c0299a0, 0x8c010cca);
set_up:
    r[4] = f.ld32(ta_header::kFrameInterval);
    f.call(0x8c0115ae, fn_8c0115ae, 0x8c010cd2);
interval_set:
    r[4] = 0;
    f.call(0x8c0130ac, fn_8c0130ac, 0x8c010cda);
measured:
    f.st32(texture::kMemoryBaseline, r[0]);
    f.st32(kCaptureWord, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c010cc0, fn_8c010cc0, 0x8c010ce6),
    TAVUN_ROW(0x8c01126c, fn_8c01126c, 0x8c011476),
};

}  // namespace orvex::gen
