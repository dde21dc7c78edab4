// The device layer's path operations: the path split into a device part and a file part (two
// 36-byte buffers on the stack), the device found by prefix (the current device when the path
// names none), and one method slot called with the file part; its result is returned
// unchanged. Each failure is reported with the operation's own text and answers its failure
// value.
#include "gen/tavun_part_03/device_paths.h"

#include "gen/records/device_layer.h"
#include "gen/tavun_part_03/device_registry.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace device_layer;

namespace {

struct PathOp {
    u32 slot;
    u32 fail;
    bool pass_r5;
    u32 no_file_text, no_device_text, unknown_text, missing_text;
    u32 split, current, found, method, reported;  // return addresses of the calls
};

enum class PathAt { entry, split, current, found, method, reported };

// r8 = the caller's r5, r9 = the frame: device part at +0, file part at +36.
void path_op(Fn& f, const PathOp& p, PathAt at) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (at) {
    case PathAt::entry: break;
    case PathAt::split: goto split;
    case PathAt::current: goto current;
    case PathAt::found: goto found;
    case PathAt::method: goto done;
    case PathAt::reported: goto reported;
    }
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 2 * kPathPartSize;
    r[9] = r[15];
    r[8] = r[5];
    if (r[4] == 0) {
        r[1] = p.no_file_text;
        goto fail;
    }
    r[6] = r[4];
    r[4] = r[9];
    r[5] = r[9] + kPathPartSize;
    f.call(0x8c03d35a, fn_8c03d35a, p.split);
split:
    if (f.ld8(r[9] + kPathPartSize) == 0) {
        r[1] = p.no_file_text;
        goto fail;
    }
    if (f.ld8(r[9]) == 0) {
        r[4] = r[9];
        f.call(0x8c03d408, fn_8c03d408, p.current);
    }
current:
    if (f.ld8(r[9]) == 0) {
        r[1] = p.no_device_text;
        goto fail;
    }
    r[4] = r[9];
    f.call(0x8c03d068, fn_8c03d068, p.found);
found:
    if (r[0] == 0) {
        r[1] = p.unknown_text;
        goto fail;
    }
    r[2] = f.ld32(r[0] + p.slot);
    if (r[2] == 0) {
        r[1] = p.missing_text;
        goto fail;
    }
    r[4] = r[9] + kPathPartSize;
    if (p.pass_r5) r[5] = r[8];
    f.call_reg(r[2], p.method);
    goto done;
fail:
    r[4] = r[1];
    f.call(0x8c03cecc, fn_8c03cecc, p.reported);
reported:
    r[0] = p.fail;
done:
    r[15] += 2 * kPathPartSize;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}

constexpr PathOp kSizeOp = {8, u32(0), false, 0x8c10b45c, 0x8c10b484, 0x8c10b4ac,
    0x8c10b4d0, 0x8c03d64e, 0x8c03d65a, 0x8c03d666, 0x8c03d676, 0x8c03d686};
constexpr PathOp kSizeInOp = {92, u32(0), true, 0x8c10b45c, 0x8c10b484, 0x8c10b4ac,
    0x8c10b4d0, 0x8c03d6e6, 0x8c03d6f2, 0x8c03d6fe, 0x8c03d70e, 0x8c03d71e};
constexpr PathOp kSlot60Op = {60, u32(-1), false, 0x8c10b5e8, 0x8c10b610, 0x8c10b638,
    0x8c10b65c, 0x8c03d900, 0x8c03d90c, 0x8c03d918, 0x8c03d928, 0x8c03d938};
constexpr PathOp kSlot64Op = {64, u32(0), false, 0x8c10b678, 0x8c10b6a0, 0x8c10b6c8,
    0x8c10b6ec, 0x8c03d97e, 0x8c03d98a, 0x8c03d996, 0x8c03d9a6, 0x8c03d9b6};
constexpr PathOp kSlot80Op = {80, u32(-1), false, 0x8c10b7e0, 0x8c10b808, 0x8c10b82c,
    0x8c10b84c, 0x8c03dd14, 0x8c03dd20, 0x8c03dd2c, 0x8c03dd3c, 0x8c03dd4c};
constexpr PathOp kSlot84Op = {84, u32(-1), false, 0x8c10b868, 0x8c10b890, 0x8c10b8b8,
    0x8c10b8dc, 0x8c03dd94, 0x8c03dda0, 0x8c03ddac, 0x8c03ddbc, 0x8c03ddcc};
constexpr PathOp kSlot88Op = {88, u32(-1), false, 0x8c10b8f8, 0x8c10b91c, 0x8c10b944,
    0x8c10b968, 0x8c03de14, 0x8c03de20, 0x8c03de2c, 0x8c03de3c, 0x8c03de4c};

}  // namespace

// Path operation of slot +8, the size by name; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d632) {
    Fn f(ctx, mem, resume_pc, 0x8c03d632);
    switch (f.at()) {
    case 0x8c03d632: return path_op(f, kSizeOp, PathAt::entry);
    case 0x8c03d64e: return path_op(f, kSizeOp, PathAt::split);
    case 0x8c03d65a: return path_op(f, kSizeOp, PathAt::current);
    case 0x8c03d666: return path_op(f, kSizeOp, PathAt::found);
    case 0x8c03d676: return path_op(f, kSizeOp, PathAt::method);
    case 0x8c03d686: return path_op(f, kSizeOp, PathAt::reported);
    default: return f.miss();
    }
}

// Path operation of slot +92, the size by name with r5 passed on; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d6ca) {
    Fn f(ctx, mem, resume_pc, 0x8c03d6ca);
    switch (f.at()) {
    case 0x8c03d6ca: return path_op(f, kSizeInOp, PathAt::entry);
    case 0x8c03d6e6: return path_op(f, kSizeInOp, PathAt::split);
    case 0x8c03d6f2: return path_op(f, kSizeInOp, PathAt::current);
    case 0x8c03d6fe: return path_op(f, kSizeInOp, PathAt::found);
    case 0x8c03d70e: return path_op(f, kSizeInOp, PathAt::method);
    case 0x8c03d71e: return path_op(f, kSizeInOp, PathAt::reported);
    default: return f.miss();
    }
}

// Path operation of slot +60; -1 on a failure.
TAVUN_FUNCTION(fn_8c03d8e4) {
    Fn f(ctx, mem, resume_pc, 0x8c03d8e4);
    switch (f.at()) {
    case 0x8c03d8e4: return path_op(f, kSlot60Op, PathAt::entry);
    case 0x8c03d900: return path_op(f, kSlot60Op, PathAt::split);
    case 0x8c03d90c: return path_op(f, kSlot60Op, PathAt::current);
    case 0x8c03d918: return path_op(f, kSlot60Op, PathAt::found);
    case 0x8c03d928: return path_op(f, kSlot60Op, PathAt::method);
    case 0x8c03d938: return path_op(f, kSlot60Op, PathAt::reported);
    default: return f.miss();
    }
}

// Path operation of slot +64; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d962) {
    Fn f(ctx, mem, resume_pc, 0x8c03d962);
    switch (f.at()) {
    case 0x8c03d962: return path_op(f, kSlot64Op, PathAt::entry);
    case 0x8c03d97e: return path_op(f, kSlot64Op, PathAt::split);
    case 0x8c03d98a: return path_op(f, kSlot64Op, PathAt::current);
    case 0x8c03d996: return path_op(f, kSlot64Op, PathAt::found);
    case 0x8c03d9a6: return path_op(f, kSlot64Op, PathAt::method);
    case 0x8c03d9b6: return path_op(f, kSlot64Op, PathAt::reported);
    default: return f.miss();
    }
}

// Path operation of slot +80; -1 on a failure.
TAVUN_FUNCTION(fn_8c03dcf8) {
    Fn f(ctx, mem, resume_pc, 0x8c03dcf8);
    switch (f.at()) {
    case 0x8c03dcf8: return path_op(f, kSlot80Op, PathAt::entry);
    case 0x8c03dd14: return path_op(f, kSlot80Op, PathAt::split);
    case 0x8c03dd20: return path_op(f, kSlot80Op, PathAt::current);
    case 0x8c03dd2c: return path_op(f, kSlot80Op, PathAt::found);
    case 0x8c03dd3c: return path_op(f, kSlot80Op, PathAt::method);
    case 0x8c03dd4c: return path_op(f, kSlot80Op, PathAt::reported);
    default: return f.miss();
    }
}

// Path operation of slot +84; -1 on a failure.
TAVUN_FUNCTION(fn_8c03dd78) {
    Fn f(ctx, mem, resume_pc, 0x8c03dd78);
    switch (f.at()) {
    case 0x8c03dd78: return path_op(f, kSlot84Op, PathAt::entry);
    case 0x8c03dd94: return path_op(f, kSlot84Op, PathAt::split);
    case 0x8c03dda0: return path_op(f, kSlot84Op, PathAt::current);
    case 0x8c03ddac: return path_op(f, kSlot84Op, PathAt::found);
    case 0x8c03ddbc: return path_op(f, kSlot84Op, PathAt::method);
    case 0x8c03ddcc: return path_op(f, kSlot84Op, PathAt::reported);
    default: return f.miss();
    }
}

// Path operation of slot +88; -1 on a failure.
TAVUN_FUNCTION(fn_8c03ddf8) {
    Fn f(ctx, mem, resume_pc, 0x8c03ddf8);
    switch (f.at()) {
    case 0x8c03ddf8: return path_op(f, kSlot88Op, PathAt::entry);
    case 0x8c03de14: return path_op(f, kSlot88Op, PathAt::split);
    case 0x8c03de20: return path_op(f, kSlot88Op, PathAt::current);
    case 0x8c03de2c: return path_op(f, kSlot88Op, PathAt::found);
    case 0x8c03de3c: return path_op(f, kSlot88Op, PathAt::method);
    case 0x8c03de4c: return path_op(f, kSlot88Op, PathAt::reported);
    default: return f.miss();
    }
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03d632, fn_8c03d632, 0x8c03d6ca),
    TAVUN_ROW(0x8c03d6ca, fn_8c03d6ca, 0x8c03d750),
    TAVUN_ROW(0x8c03d8e4, fn_8c03d8e4, 0x8c03d962),
    TAVUN_ROW(0x8c03d962, fn_8c03d962, 0x8c03d9de),
    TAVUN_ROW(0x8c03dcf8, fn_8c03dcf8, 0x8c03dd78),
    TAVUN_ROW(0x8c03dd78, fn_8c03dd78, 0x8c03ddf8),
    TAVUN_ROW(0x8c03ddf8, fn_8c03ddf8, 0x8c03deb0),
};

}  // namespace orvex::gen
