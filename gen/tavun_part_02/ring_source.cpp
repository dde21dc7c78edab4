// The ring source. Comparisons are signed; positions wrap by the C runtime's signed remainder.
// The operations that change the ring run between the kind's mask raise and restore.
#include "gen/tavun_part_02/ring_source.h"

#include "gen/records/ring_source.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_source_frame.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace ring_source;
using namespace voice_source;

namespace {

constexpr u32 kMemmove = 0x8c0fc7e0, kSmod = 0x8c0fc374;

// The count and position fields of lane 0 or 1.
u32 count_of(u32 lane) { return lane == 0 ? kSpaceBytes : kDataBytes; }
u32 pos_of(u32 lane) { return lane == 0 ? kSpacePos : kDataPos; }
bool known_lane(u32 lane) { return lane <= 1; }

// What one take from lane r13 would give for the wanted count in r12: the bytes up to the
// buffer's end (overhang included), at most the lane's count, at most the wanted count.
s32 takeable(Fn& f) {
    u32* r = f.r;
    const s32 contiguous = s32(f.ld32(r[14] + kOverhang)) +
                           (s32(f.ld32(r[14] + kRingSize)) - s32(f.ld32(r[14] + pos_of(r[13]))));
    const s32 count = s32(f.ld32(r[14] + count_of(r[13])));
    s32 n = count < contiguous ? count : contiguous;
    if (n >= s32(r[12])) n = s32(r[12]);
    return n;
}

constexpr MaskPair kMask = {0x8c038298, fn_8c038298, 0x8c0382b0, fn_8c0382b0};

}  // namespace

// r14 = the pool entry being tested, then the new source.
TAVUN_FUNCTION(fn_8c038308) {
    Fn f(ctx, mem, resume_pc, 0x8c038308);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038308: goto entry;
    case 0x8c038314: goto scan;
    case 0x8c038350: goto was_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kRingPool.base;
scan:
    if (f.ld32(r[14] + kInUse) != 0) {
        r[14] += kSize;
        if (r[14] < kRingPool.base + kRingPool.entries * kSize) {
            f.loop_head(0x8c038314);
            goto scan;
        }
        r[0] = 0;
        goto done;
    }
    f.st32(r[14] + kInUse, 1);
    f.st32(r[14] + kOps, kRingPool.ops);
    f.st32(r[14] + kIdentity, kRingPool.identity);
    f.st32(r[14] + kRingBase, r[4]);
    f.st32(r[14] + kRingSize, r[5]);
    f.st32(r[14] + kOverhang, r[6]);
    f.st32(r[14] + kErrorHandler, kDefaultErrorHandler);
    f.st32(r[14] + kErrorArg, r[14]);
    r[4] = r[14];
    f.call(0x8c038392, fn_8c038392, 0x8c038350);
was_reset:
    r[0] = r[14];
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c038392) {
    Fn f(ctx, mem, resume_pc, 0x8c038392);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038392: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kDataBytes, 0);
    f.st32(r[4] + kSpaceBytes, f.ld32(r[4] + kRingSize));
    f.st32(r[4] + kSpacePos, 0);
    f.st32(r[4] + kDataPos, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0383a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0383a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0383a0: goto entry;
    case 0x8c0383d0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (known_lane(r[5])) {
        r[0] = f.ld32(r[4] + count_of(r[5]));
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    report_error(f, kErrorHandler, 0x8c0383d0);
reported:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r11 = the region to fill, r12 = the wanted count.
TAVUN_FUNCTION(fn_8c0383f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0383f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0383f2: goto entry;
    case 0x8c038406: goto masked;
    case 0x8c038452: goto wrapped;
    case 0x8c038482: goto reported;
    case 0x8c0384b2: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    raise_mask(f, kMask, 0x8c038406);
masked:
    keep_level(f);
    if (!known_lane(r[13])) {
        empty_region(f, r[11]);
        report_error(f, kErrorHandler, 0x8c038482);
        goto reported;
    }
    {
        const s32 contiguous = s32(f.ld32(r[14] + kOverhang)) +
                               (s32(f.ld32(r[14] + kRingSize)) - s32(f.ld32(r[14] + pos_of(r[13]))));
        const s32 count = s32(f.ld32(r[14] + count_of(r[13])));
        r[2] = u32(count < contiguous ? count : contiguous);
        f.st32(r[11] + kRegionLength, r[2]);
        if (s32(r[2]) >= s32(r[12])) r[2] = r[12];
        f.st32(r[11] + kRegionLength, r[2]);
    }
    f.st32(r[11] + kRegionAddress, f.ld32(r[14] + kRingBase) + f.ld32(r[14] + pos_of(r[13])));
    r[1] = f.ld32(r[14] + pos_of(r[13])) + r[2];
    r[0] = f.ld32(r[14] + kRingSize);
    f.call(kSmod, libc_smod, 0x8c038452);
wrapped:
    f.st32(r[14] + pos_of(r[13]), r[0]);
    f.st32(r[14] + count_of(r[13]),
           f.ld32(r[14] + count_of(r[13])) - f.ld32(r[11] + kRegionLength));
reported:
    restore_mask(f, kMask, 0x8c0384b2);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the region put.
TAVUN_FUNCTION(fn_8c0384c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0384c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0384c4: goto entry;
    case 0x8c0384d8: goto masked;
    case 0x8c038524: goto mirrored;
    case 0x8c038544: goto folded;
    case 0x8c038564: goto reported;
    case 0x8c038584: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld32(r[6] + kRegionLength)) <= 0 || f.ld32(r[6] + kRegionAddress) == 0)
        return f.rts();
    open_frame(f);
    raise_mask(f, kMask, 0x8c0384d8);
masked:
    keep_level(f);
    if (r[13] == 0) {
        f.st32(r[14] + kSpaceBytes, f.ld32(r[14] + kSpaceBytes) + f.ld32(r[12] + kRegionLength));
        goto reported;
    }
    if (r[13] != 1) {
        empty_region(f, r[12]);
        report_error(f, kErrorHandler, 0x8c038564);
        goto reported;
    }
    f.st32(r[14] + kDataBytes, f.ld32(r[14] + kDataBytes) + f.ld32(r[12] + kRegionLength));
    // off = A - base; the part of the region in the ring's first bytes refreshes the mirror.
    r[1] = f.ld32(r[12] + kRegionAddress) - f.ld32(r[14] + kRingBase);
    r[2] = f.ld32(r[14] + kOverhang);
    if (s32(r[1]) < s32(r[2])) {
        r[6] = r[2] - r[1];
        r[3] = f.ld32(r[12] + kRegionLength);
        if (s32(r[3]) < s32(r[6])) r[6] = r[3];
        r[5] = f.ld32(r[12] + kRegionAddress);
        r[4] = f.ld32(r[14] + kRingBase) + f.ld32(r[14] + kRingSize) + r[1];
        f.call(kMemmove, libc_memmove, 0x8c038524);
    }
mirrored:
    // The part written past the ring's end also goes to the ring's start.
    r[1] = f.ld32(r[12] + kRegionAddress) - f.ld32(r[14] + kRingBase);
    r[3] = f.ld32(r[12] + kRegionLength);
    r[2] = r[1] + r[3] - f.ld32(r[14] + kRingSize);
    if (s32(r[2]) > 0) {
        r[6] = s32(r[3]) < s32(r[2]) ? r[3] : r[2];
        r[5] = f.ld32(r[14] + kRingBase) + r[1] + r[3] - r[6];
        r[4] = f.ld32(r[14] + kRingBase);
        f.call(kMemmove, libc_memmove, 0x8c038544);
    }
folded:
reported:
    restore_mask(f, kMask, 0x8c038584);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the region returned; r11 = the position before its bytes were taken.
TAVUN_FUNCTION(fn_8c038598) {
    Fn f(ctx, mem, resume_pc, 0x8c038598);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038598: goto entry;
    case 0x8c0385ac: goto masked;
    case 0x8c0385e8: goto expected;
    case 0x8c0385fc: goto found;
    case 0x8c038628: goto reported;
    case 0x8c038658: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld32(r[6] + kRegionLength)) <= 0 || f.ld32(r[6] + kRegionAddress) == 0)
        return f.rts();
    open_frame(f);
    raise_mask(f, kMask, 0x8c0385ac);
masked:
    keep_level(f);
    if (!known_lane(r[13])) {
        empty_region(f, r[12]);
        report_error(f, kErrorHandler, 0x8c038628);
        goto reported;
    }
    r[1] = f.ld32(r[14] + pos_of(r[13])) + f.ld32(r[14] + kRingSize) - f.ld32(r[12] + kRegionLength);
    r[0] = f.ld32(r[14] + kRingSize);
    f.call(kSmod, libc_smod, 0x8c0385e8);
expected:
    r[11] = r[0];
    r[1] = f.ld32(r[12] + kRegionAddress) - f.ld32(r[14] + kRingBase);
    r[0] = f.ld32(r[14] + kRingSize);
    f.call(kSmod, libc_smod, 0x8c0385fc);
found:
    if (r[0] != r[11]) {
        report_error(f, kErrorHandler, 0x8c038628);
        goto reported;
    }
    f.st32(r[14] + pos_of(r[13]), r[11]);
    f.st32(r[14] + count_of(r[13]),
           f.ld32(r[14] + count_of(r[13])) + f.ld32(r[12] + kRegionLength));
reported:
    restore_mask(f, kMask, 0x8c038658);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the wanted count, r11 = the word that receives what a take would give.
TAVUN_FUNCTION(fn_8c03866c) {
    Fn f(ctx, mem, resume_pc, 0x8c03866c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03866c: goto entry;
    case 0x8c038680: goto masked;
    case 0x8c0386b0: goto reported;
    case 0x8c0386d0: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    raise_mask(f, kMask, 0x8c038680);
masked:
    keep_level(f);
    if (known_lane(r[13])) {
        f.st32(r[11], u32(takeable(f)));
        goto stored;
    }
    report_error(f, kErrorHandler, 0x8c0386b0);
reported:
    f.st32(r[11], 0);
stored:
    restore_mask(f, kMask, 0x8c0386d0);
restored:
    r[0] = f.ld32(r[11]) == r[12] ? 1 : 0;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0386f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0386f2);
    switch (f.at()) {
    case 0x8c0386f2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + kRingBase);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0386f6) {
    Fn f(ctx, mem, resume_pc, 0x8c0386f6);
    switch (f.at()) {
    case 0x8c0386f6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + kRingSize);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0386fa) {
    Fn f(ctx, mem, resume_pc, 0x8c0386fa);
    switch (f.at()) {
    case 0x8c0386fa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + kOverhang);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c038308, fn_8c038308, 0x8c03836a),
    TAVUN_ROW(0x8c038392, fn_8c038392, 0x8c0383a0),
    TAVUN_ROW(0x8c0383a0, fn_8c0383a0, 0x8c0383f2),
    TAVUN_ROW(0x8c0383f2, fn_8c0383f2, 0x8c0384c4),
    TAVUN_ROW(0x8c0384c4, fn_8c0384c4, 0x8c038598),
    TAVUN_ROW(0x8c038598, fn_8c038598, 0x8c03866c),
    TAVUN_ROW(0x8c03866c, fn_8c03866c, 0x8c0386f2),
    TAVUN_ROW(0x8c0386f2, fn_8c0386f2, 0x8c0386f6),
    TAVUN_ROW(0x8c0386f6, fn_8c0386f6, 0x8c0386fa),
    TAVUN_ROW(0x8c0386fa, fn_8c0386fa, 0x8c038704),
};

}  // namespace orvex::gen
