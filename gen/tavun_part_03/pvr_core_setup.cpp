// PVR core detection and set-up. The register writes are step tables; the values that depend
// on what was detected live in r14 (SDRAM_CFG) and r13 (SPAN_SORT_CFG), the core type in the
// record.
#include "gen/tavun_part_03/pvr_core_setup.h"

#include "gen/tavun_part_03/gfx_core.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kInfo = 0x8c15b1a0;
constexpr u32 kType = 0, kBusFlags = 4, kSbRevision = 12, kConfig = 16, kLastTransfer = 24;
constexpr u32 kSbSbrev = 0xa05f689c, kTcnt0 = 0xffd8000c;
constexpr u32 kSpgStatus = 0x10c, kFbRCtrl = 0x44;
constexpr u32 kBudget = 15625;
constexpr u32 kFeed = 0x00800408;

// The bus flags and SPAN_SORT_CFG value of an SB_SBREV value.
struct Bus {
    u32 flags, span_sort;
};
Bus bus_of(u32 revision) {
    switch (revision) {
    case 0: return {0, 0};
    case 1: return {1, 0};
    case 2: return {3, 0x101};
    case 4:
    case 5:
    case 6: return {0x7f, 0x10101};
    case 8: return {0x7f, 0x101};
    case 9: return {0x6f, 0x101};
    default: return {0xef, 0x101};
    }
}

// Register writes: a value, or one of the detected values.
enum class Value { fixed, sdram, burst, feed, span_sort };
struct Write {
    u32 reg;
    Value kind;
    u32 value;
};
constexpr Write kBeforeWait[] = {
    {0xa8, Value::sdram, 0}, {0xa0, Value::fixed, 0x20}, {0x08, Value::fixed, 0}, {0xe4, Value::fixed, 3},
    {0x48, Value::fixed, 9},
};
constexpr u32 kBeforeWaitCount = 5, kBeforeWaitReturn = 0x8c045620;
constexpr Write kAfterWait[] = {
    {0x5c, Value::fixed, 0},           {0x68, Value::fixed, 0x02800000}, {0x6c, Value::fixed, 0x01e00000},
    {0x110, Value::burst, 0},          {0x98, Value::feed, 0},           {0x4c, Value::fixed, 0xa0},
    {0x74, Value::fixed, 0},           {0x78, Value::fixed, 0x3f800000}, {0x84, Value::fixed, 0},
    {0x30, Value::span_sort, 0},       {0xb0, Value::fixed, 0x007f7f7f}, {0xb4, Value::fixed, 0x007f7f7f},
    {0xc0, Value::fixed, 0},           {0xbc, Value::fixed, 0xffffffff}, {0x80, Value::fixed, 7},
    {0x88, Value::fixed, 0x3727c5a0},  {0x8c, Value::fixed, 0x01203000}, {0x74, Value::fixed, 1},
};
constexpr u32 kAfterWaitCount = 18, kAfterWaitReturn = 0x8c045700;

// Sets r4, r5 for a write; false for the ISP feed write of a type-5 core, which is skipped.
bool load_write(Fn& f, const Write& w) {
    u32* r = f.r;
    const bool type6 = f.ld32(kInfo + kType) == 6;
    r[4] = w.reg;
    switch (w.kind) {
    case Value::fixed: r[5] = w.value; break;
    case Value::sdram: r[5] = r[14]; break;
    case Value::burst: r[5] = type6 ? 0x00093f39 : 0x00092039; break;
    case Value::feed: r[5] = kFeed; return type6;
    case Value::span_sort: r[5] = r[13]; break;
    }
    return true;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0425c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0425c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0425c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kInfo + kLastTransfer);
    return f.rts();
}

// r14 = TCNT0 at the start; the two phases poll at their loop heads.
TAVUN_FUNCTION(fn_8c0454c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0454c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0454c0: goto entry;
    case 0x8c0454d4: goto phase1;
    case 0x8c0454e4: goto phase1_read;
    case 0x8c0454f4: goto phase2;
    case 0x8c045504: goto phase2_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(kTcnt0);
phase1:
    if (r[14] - f.ld32(kTcnt0) >= kBudget) goto done;
    r[4] = kSpgStatus;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c0454e4);
phase1_read:
    if ((r[0] & 0x3ff) == 0) {
        f.loop_head(0x8c0454d4);
        goto phase1;
    }
phase2:
    if (r[14] - f.ld32(kTcnt0) >= kBudget) goto done;
    r[4] = kSpgStatus;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c045504);
phase2_read:
    if ((r[0] & 0x3ff) != 0) {
        f.loop_head(0x8c0454f4);
        goto phase2;
    }
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c045560) {
    Fn f(ctx, mem, resume_pc, 0x8c045560);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c045560: goto entry;
    case 0x8c045580: goto id_read;
    case 0x8c045590: goto revision_read;
    case 0x8c0456e0: goto waited;
    case 0x8c0456e8: goto fb_read;
    case 0x8c0456f0: goto fb_written;
    case 0x8c045780: goto unsupported;
    case 0x8c045790: goto done;
    default:
        if ((step = step_at(f.at(), kBeforeWaitReturn, kBeforeWaitCount)) >= 0) {
            step += 1;
            goto before_wait;
        }
        if ((step = step_at(f.at(), kAfterWaitReturn, kAfterWaitCount)) >= 0) {
            step += 1;
            goto after_wait;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.st32(kInfo + kConfig, r[4] & 0xffff0000);
    r[14] = 0x0dd18957;
    r[4] = 0x00;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c045580);
id_read:
    r[13] = r[0];
    r[4] = 0x04;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c045590);
revision_read:
    f.st32(kInfo + kType, 5);
    if (r[13] == 0x17fd11db && r[0] >= 0x11) {
        f.st32(kInfo + kType, 6);
        r[14] = f.ld32(kInfo + kConfig) != 0 ? 0x15d1c955 : 0x15d1c951;
    }
    r[1] = f.ld32(kSbSbrev);
    f.st32(kInfo + kSbRevision, r[1]);
    f.st32(kInfo + kBusFlags, bus_of(r[1]).flags);
    r[13] = bus_of(r[1]).span_sort;
before_wait:
    for (; step < int(kBeforeWaitCount); ++step) {
        load_write(f, kBeforeWait[step]);
        f.call(0x8c040700, gfx_pvr_write_reg, kBeforeWaitReturn + 4 * step);
    }
    f.call(0x8c0454c0, fn_8c0454c0, 0x8c0456e0);
waited:
    r[4] = kFbRCtrl;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c0456e8);
fb_read:
    r[4] = kFbRCtrl;
    r[5] = r[0] & 0x00800000;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0456f0);
fb_written:
    step = 0;
after_wait:
    for (; step < int(kAfterWaitCount); ++step) {
        if (load_write(f, kAfterWait[step])) f.call(0x8c040700, gfx_pvr_write_reg, kAfterWaitReturn + 4 * step);
    }
    if (f.ld32(kInfo + kType) != 6) {
    unsupported:
        f.loop_head(0x8c045780);
        goto unsupported;
    }
    r[4] = 0x7c;
    r[5] = 0x0027df77;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c045790);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c0425c0, fn_8c0425c0, 0x8c042600),
    TAVUN_ROW(0x8c0454c0, fn_8c0454c0, 0x8c045560),
    TAVUN_ROW(0x8c045560, fn_8c045560, 0x8c045860),
};

}  // namespace orvex::gen
