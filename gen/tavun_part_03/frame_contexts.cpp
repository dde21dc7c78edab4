// Frame context creation. r8 = the set-up record C, r9 = the context index i, r10 = the pass k,
// r11 = context i. Frame (at r15): two outgoing stack words, the area words A0 and A1, the tile
// columns and rows, the pass word W and the five block-size codes of the pass being built.
#include "gen/tavun_part_03/frame_contexts.h"

#include <bit>

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_03/gfx_ctx_table.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/tavun_part_04/graphics_helpers.h"
#include "gen/tavun_part_04/pass_words.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ps = gfx_pass_state;
constexpr u32 S = ps::kBase;
constexpr u32 kDisplayFlags = 12, kHscale = 20, kVscaleReset = 44, kDoubleArea = 2048;
constexpr u32 kThreshold = 0x8c045d50;
constexpr u32 kSetupFlags = 4, kPassCountWord = 52, kPassEntries = 56, kPassEntrySize = 56;
constexpr u32 kPassFlags = 0, kDirectList = 12, kWeights = 16;
constexpr u32 kRowOrder = 0x8c054520, kColumnOrder = 0x8c0545a0;
constexpr u32 kArgs = 0, kAreas = 8, kColumns = 16, kRows = 20, kWord = 24, kCodes = 28, kFrame = 48;

u32 code(Fn& f, u32 t) { return f.ld32(f.r[15] + kCodes + 4 * t); }
u32 pass_entry(Fn& f) { return f.r[8] + kPassEntries + kPassEntrySize * f.r[10]; }

// The five block-size codes of pass r10 into the frame.
void build_codes(Fn& f) {
    const u32 p = pass_entry(f);
    const bool direct = (f.ld32(f.r[8] + kSetupFlags) & 0x10) != 0;
    for (u32 t = 0; t < 5; ++t) {
        const float w = std::bit_cast<float>(f.ld32(p + kWeights + 4 * t));
        u32 c;
        if (w == 0.0f) c = direct && f.ld32(p + kDirectList) == t ? 3 : 0;
        else if (t == 1 || t == 3) c = 1;
        else c = w > std::bit_cast<float>(f.ld32(kThreshold)) ? 3 : 2;
        f.st32(f.r[15] + kCodes + 4 * t, c);
    }
}

}  // namespace

TAVUN_FUNCTION(fn_8c045c80) {
    Fn f(ctx, mem, resume_pc, 0x8c045c80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045c80: goto entry;
    case 0x8c045cb0: goto reserved;
    case 0x8c045cc0: goto next_context;
    case 0x8c045cd0: goto allocated;
    case 0x8c045ce0: goto callback_set;
    case 0x8c045cf0: goto grid_sized;
    case 0x8c045cf8: goto laid_out;
    case 0x8c045d00: goto next_pass;
    case 0x8c045d10: goto built;
    case 0x8c045d20: goto continuation_marked;
    case 0x8c045d30: goto flag_marked;
    case 0x8c045d40: goto first_merge;
    case 0x8c045d60: goto merged;
    case 0x8c045d70: goto stored;
    case 0x8c045d80: goto lists_laid_out;
    case 0x8c045d90: goto defaults_set;
    case 0x8c045da0: goto first_reset;
    case 0x8c045db0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[8] = r[4];
    f.st32(S + ps::kContexts, 0);
    f.st32(S + ps::kContexts + 4, 0);
    r[4] = f.ld32(S + kDoubleArea) >> 1;
    r[5] = r[15] + kAreas;
    r[6] = r[15] + kAreas + 4;
    f.call(0x8c052c60, fn_8c052c60, 0x8c045cb0);
reserved:
    if (r[0] != 0) goto out;
    r[9] = 0;
next_context:
    if (r[9] < 2) {
        r[4] = f.ld32(S + ps::kContextTableWord);
        r[5] = S + ps::kContexts + 4 * r[9];
        r[6] = f.ld32(r[15] + kAreas + 4 * r[9]);
        r[7] = f.ld32(S + kDoubleArea) >> 1;
        f.st32(r[15] + kArgs, f.ld32(S + kHscale));
        f.call(0x8c045b40, fn_8c045b40, 0x8c045cd0);
    allocated:
        r[11] = f.ld32(S + ps::kContexts + 4 * r[9]);
        r[4] = r[11];
        r[5] = (f.ld32(r[8] + kSetupFlags) & 2) != 0 ? kRowOrder : kColumnOrder;
        f.call(0x8c044040, gfx_ctx_set_callback, 0x8c045ce0);
    callback_set:
        r[4] = f.ld32(S + kDisplayFlags);
        r[5] = r[15] + kColumns;
        r[6] = r[15] + kRows;
        r[7] = f.ld32(S + kHscale);
        f.call(0x8c042380, fn_8c042380, 0x8c045cf0);
    grid_sized:
        r[4] = r[11];
        r[5] = f.ld32(r[15] + kColumns);
        r[6] = f.ld32(r[15] + kRows);
        r[7] = f.ld32(r[8] + kPassCountWord);
        f.call(0x8c043f40, fn_8c043f40, 0x8c045cf8);
    laid_out:
        r[10] = 0;
    next_pass:
        if (r[10] < f.ld32(r[8] + kPassCountWord)) {
            build_codes(f);
            r[4] = r[15] + kWord;
            r[5] = code(f, 0);
            r[6] = code(f, 1);
            r[7] = code(f, 2);
            f.st32(r[15] + kArgs, code(f, 3));
            f.st32(r[15] + kArgs + 4, code(f, 4));
            f.call(0x8c0531c0, fn_8c0531c0, 0x8c045d10);
        built:
            r[4] = r[15] + kWord;
            if (r[10] != 0) f.call(0x8c053100, fn_8c053100, 0x8c045d20);
            else f.call(0x8c053180, fn_8c053180, 0x8c045d20);
        continuation_marked:
            r[4] = r[15] + kWord;
            if ((f.ld32(pass_entry(f) + kPassFlags) & 1) != 0) f.call(0x8c053140, fn_8c053140, 0x8c045d30);
            else f.call(0x8c0530c0, fn_8c0530c0, 0x8c045d30);
        flag_marked:
            r[1] = f.ld32(pass_entry(f) + kPassFlags);
            if ((r[1] & 0x80) != 0) {
                r[4] = r[15] + kWord;
                if ((r[1] & 0x10) != 0) {
                    if (code(f, 3) != 0) {
                        r[5] = 1;
                        f.call(0x8c053ae0, fn_8c053ae0, 0x8c045d40);
                    }
                } else if ((r[1] & 0x20) != 0 && code(f, 1) != 0) {
                    r[5] = 3;
                    f.call(0x8c053ae0, fn_8c053ae0, 0x8c045d40);
                }
            first_merge:
                if ((f.ld32(pass_entry(f) + kPassFlags) & 0x40) != 0 && code(f, 4) != 0) {
                    r[4] = r[15] + kWord;
                    r[5] = 4;
                    f.call(0x8c053ae0, fn_8c053ae0, 0x8c045d60);
                }
            }
        merged:
            r[4] = r[11];
            r[5] = r[10];
            r[6] = f.ld32(r[15] + kWord);
            f.call(0x8c053920, fn_8c053920, 0x8c045d70);
        stored:
            r[10] += 1;
            f.loop_head(0x8c045d00);
            goto next_pass;
        }
        r[4] = r[11];
        f.call(0x8c041460, fn_8c041460, 0x8c045d80);
    lists_laid_out:
        r[4] = r[11];
        f.call(0x8c0534c0, fn_8c0534c0, 0x8c045d90);
    defaults_set:
        r[9] += 1;
        f.loop_head(0x8c045cc0);
        goto next_context;
    }
    if (f.ld32(S + kVscaleReset) != 0) {
        r[4] = f.ld32(S + ps::kContexts);
        r[5] = 0;
        f.call(0x8c044160, gfx_ctx_set_low16, 0x8c045da0);
    first_reset:
        r[4] = f.ld32(S + ps::kContexts + 4);
        r[5] = 0;
        f.call(0x8c044160, gfx_ctx_set_low16, 0x8c045db0);
    }
done:
    r[0] = 0;
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c045c80, fn_8c045c80, 0x8c045fe0),
};

}  // namespace orvex::gen
