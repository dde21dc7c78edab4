// File-layer device accessors. The file API's open and close are reached through the call
// runtime by address until they are translated.
#include "gen/tavun_part_02/file_device.h"

#include "gen/tavun_part_01/file_open.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kDescriptor = 0x8c121d88;
constexpr u32 kDeviceWord = 0x8c121d84;
constexpr u32 kFileName = 0x8c10af10;
constexpr u32 kOpenByName = 0x8c020168;  // r4 name, r5 directory table: the open-file record or 0
constexpr u32 kClose = 0x8c020450;       // r4 open-file record

}  // namespace

TAVUN_FUNCTION(fn_8c03c924) {
    Fn f(ctx, mem, resume_pc, 0x8c03c924);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c924: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kDescriptor;
    return f.rts();
}

// The device word is word +0 of the named file's open-file record, kept until the record is
// closed. A failed open keeps 0 and neither reads address 0 nor closes a null record.
TAVUN_FUNCTION(fn_8c03c92a) {
    Fn f(ctx, mem, resume_pc, 0x8c03c92a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c92a: goto entry;
    case 0x8c03c938: goto opened;
    case 0x8c03c944: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = kFileName;
    r[5] = 0;
    f.call(kOpenByName, fn_8c020168, 0x8c03c938);
opened:
    r[14] = r[0];
    if (r[14] == 0) {
        f.st32(kDeviceWord, 0);
        goto closed;
    }
    r[1] = f.ld32(r[14]);
    f.st32(kDeviceWord, r[1]);
    r[4] = r[14];
    f.call(kClose, fn_8c020450, 0x8c03c944);
closed:
    r[0] = f.ld32(kDeviceWord);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03c924, fn_8c03c924, 0x8c03c92a),
    TAVUN_ROW(0x8c03c92a, fn_8c03c92a, 0x8c03c94a),
};

}  // namespace orvex::gen
