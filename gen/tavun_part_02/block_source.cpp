// The block source. Comparisons are signed; the operations that change it run between the kind's
// mask raise and restore.
#include "gen/tavun_part_02/block_source.h"

#include "gen/records/block_source.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_source_frame.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace block_source;
using namespace voice_source;

namespace {

constexpr MaskPair kMask = {0x8c037f84, fn_8c037f84, 0x8c037f9c, fn_8c037f9c};

s32 smaller(s32 a, s32 b) { return a < b ? a : b; }

}  // namespace

// r14 = the pool entry being tested, then the new source.
TAVUN_FUNCTION(fn_8c037ff4) {
    Fn f(ctx, mem, resume_pc, 0x8c037ff4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037ff4: goto entry;
    case 0x8c038000: goto scan;
    case 0x8c03803c: goto was_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kBlockPool.base;
scan:
    if (f.ld32(r[14] + kInUse) != 0) {
        r[14] += kSize;
        if (r[14] < kBlockPool.base + kBlockPool.entries * kSize) {
            f.loop_head(0x8c038000);
            goto scan;
        }
        r[0] = 0;
        goto done;
    }
    f.st32(r[14] + kInUse, 1);
    f.st32(r[14] + kOps, kBlockPool.ops);
    f.st32(r[14] + kIdentity, kBlockPool.identity);
    f.st32(r[14] + kBlockBase, r[4]);
    f.st32(r[14] + kBlockSize, r[5]);
    f.st32(r[14] + kErrorHandler, kDefaultErrorHandler);
    f.st32(r[14] + kErrorArg, r[14]);
    r[4] = r[14];
    f.call(0x8c03807e, fn_8c03807e, 0x8c03803c);
was_reset:
    r[0] = r[14];
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03807e) {
    Fn f(ctx, mem, resume_pc, 0x8c03807e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03807e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kUnreadBytes, f.ld32(r[4] + kBlockSize));
    f.st32(r[4] + kReadOffset, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c038088) {
    Fn f(ctx, mem, resume_pc, 0x8c038088);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038088: goto entry;
    case 0x8c0380b8: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 1) {
        r[0] = f.ld32(r[4] + kUnreadBytes);
        return f.rts();
    }
    if (r[5] == 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    report_error(f, kErrorHandler, 0x8c0380b8);
reported:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r11 = the region to fill, r12 = the wanted count.
TAVUN_FUNCTION(fn_8c0380d2) {
    Fn f(ctx, mem, resume_pc, 0x8c0380d2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0380d2: goto entry;
    case 0x8c0380e6: goto masked;
    case 0x8c038120: goto reported;
    case 0x8c038134: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    raise_mask(f, kMask, 0x8c0380e6);
masked:
    keep_level(f);
    if (r[13] == 1) {
        r[2] = u32(smaller(s32(f.ld32(r[14] + kUnreadBytes)), s32(r[12])));
        f.st32(r[11] + kRegionLength, r[2]);
        f.st32(r[11] + kRegionAddress, f.ld32(r[14] + kBlockBase) + f.ld32(r[14] + kReadOffset));
        f.st32(r[14] + kReadOffset, f.ld32(r[14] + kReadOffset) + r[2]);
        f.st32(r[14] + kUnreadBytes, f.ld32(r[14] + kUnreadBytes) - r[2]);
        goto reported;
    }
    empty_region(f, r[11]);
    if (r[13] != 0) report_error(f, kErrorHandler, 0x8c038120);
reported:
    restore_mask(f, kMask, 0x8c038134);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the region put: consumed bytes of a block are simply gone.
TAVUN_FUNCTION(fn_8c038144) {
    Fn f(ctx, mem, resume_pc, 0x8c038144);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038144: goto entry;
    case 0x8c038158: goto masked;
    case 0x8c038178: goto reported;
    case 0x8c03818c: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld32(r[6] + kRegionLength)) <= 0 || f.ld32(r[6] + kRegionAddress) == 0)
        return f.rts();
    open_frame(f);
    raise_mask(f, kMask, 0x8c038158);
masked:
    keep_level(f);
    if (r[13] > 1) {
        empty_region(f, r[12]);
        report_error(f, kErrorHandler, 0x8c038178);
    }
reported:
    restore_mask(f, kMask, 0x8c03818c);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the region returned: the offset winds back (not below 0), the count up (not above the
// block), and a region that does not start at the new offset is reported after both moved.
TAVUN_FUNCTION(fn_8c03819c) {
    Fn f(ctx, mem, resume_pc, 0x8c03819c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03819c: goto entry;
    case 0x8c0381b0: goto masked;
    case 0x8c038210: goto reported;
    case 0x8c038224: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld32(r[6] + kRegionLength)) <= 0 || f.ld32(r[6] + kRegionAddress) == 0)
        return f.rts();
    open_frame(f);
    raise_mask(f, kMask, 0x8c0381b0);
masked:
    keep_level(f);
    if (r[13] == 1) {
        r[1] = f.ld32(r[14] + kReadOffset) - f.ld32(r[12] + kRegionLength);
        if (s32(r[1]) <= 0) r[1] = 0;
        f.st32(r[14] + kReadOffset, r[1]);
        r[2] = u32(smaller(s32(f.ld32(r[14] + kUnreadBytes) + f.ld32(r[12] + kRegionLength)),
                           s32(f.ld32(r[14] + kBlockSize))));
        f.st32(r[14] + kUnreadBytes, r[2]);
        if (f.ld32(r[12] + kRegionAddress) - f.ld32(r[14] + kBlockBase) != r[1])
            report_error(f, kErrorHandler, 0x8c038210);
        goto reported;
    }
    if (r[13] != 0) empty_region(f, r[12]);
    report_error(f, kErrorHandler, 0x8c038210);
reported:
    restore_mask(f, kMask, 0x8c038224);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the wanted count, r11 = the word that receives what a take would give.
TAVUN_FUNCTION(fn_8c038234) {
    Fn f(ctx, mem, resume_pc, 0x8c038234);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038234: goto entry;
    case 0x8c038248: goto masked;
    case 0x8c038268: goto reported;
    case 0x8c03827c: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    raise_mask(f, kMask, 0x8c038248);
masked:
    keep_level(f);
    if (r[13] == 1) {
        f.st32(r[11], u32(smaller(s32(f.ld32(r[14] + kUnreadBytes)), s32(r[12]))));
        goto stored;
    }
    if (r[13] != 0) report_error(f, kErrorHandler, 0x8c038268);
reported:
    f.st32(r[11], 0);
stored:
    restore_mask(f, kMask, 0x8c03827c);
restored:
    r[0] = f.ld32(r[11]) == r[12] ? 1 : 0;
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c037ff4, fn_8c037ff4, 0x8c038056),
    TAVUN_ROW(0x8c03807e, fn_8c03807e, 0x8c038088),
    TAVUN_ROW(0x8c038088, fn_8c038088, 0x8c0380d2),
    TAVUN_ROW(0x8c0380d2, fn_8c0380d2, 0x8c038144),
    TAVUN_ROW(0x8c038144, fn_8c038144, 0x8c03819c),
    TAVUN_ROW(0x8c03819c, fn_8c03819c, 0x8c038234),
    TAVUN_ROW(0x8c038234, fn_8c038234, 0x8c038298),
};

}  // namespace orvex::gen
