// Sound system start-up and shutdown. The start-up looks at no result: every step runs even
// when an earlier one failed. The driver is loaded whole into a temporary buffer and handed to
// the library through a temporary memory-block handle, both freed before the loader records
// take their own handles.
#include "gen/tavun_part_09/sound_startup.h"

#include "gen/records/sound_requests.h"
#include "gen/tavun_part_00/sound_library.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_00/sound_server.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_09/whole_file.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kLibraryOpen = 0x8c01d4ec, kLibraryClose = 0x8c01d598, kWholeFile = 0x8c0a9910,
              kHandleAllocate = 0x8c01b868, kHandleData = 0x8c01bb58, kDriverStart = 0x8c01d33c,
              kHandleFree = 0x8c01b92c, kLibraryReady = 0x8c01bbf8, kSecondLayerStart = 0x8c01d7d8,
              kSecondLayerStop = 0x8c01d8d4, kMessageCallback = 0x8c01e5c0;
}  // namespace

// Start-up: r8 the driver buffer, the temporary handle in the frame word.
TAVUN_FUNCTION(fn_8c09ec24) {
    Fn f(ctx, mem, resume_pc, 0x8c09ec24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ec24: goto entry;
    case 0x8c09ec34: goto opened;
    case 0x8c09ec40: goto loaded;
    case 0x8c09ec4c: goto allocated;
    case 0x8c09ec60: goto data_set;
    case 0x8c09ec6c: goto started;
    case 0x8c09ec78: goto handle_freed;
    case 0x8c09ec84: goto buffer_freed;
    case 0x8c09ec90: goto ready;
    case 0x8c09ec9c: goto layered;
    case 0x8c09eca8: goto installed;
    case 0x8c09ecb4: goto prepared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[4] = 0;
    f.call(kLibraryOpen, fn_8c01d4ec, 0x8c09ec34);
opened:
    r[4] = kDriverFileName;
    r[5] = 0;
    f.call(kWholeFile, fn_8c0a9910, 0x8c09ec40);
loaded:
    r[8] = r[0];
    r[4] = r[15];
    f.call(kHandleAllocate, fn_8c01b868, 0x8c09ec4c);
allocated:
    r[15] -= 4;
    f.st32(r[15], 0);  // the callback argument
    r[4] = f.ld32(r[15] + 4);
    r[5] = r[8];
    r[6] = 0;
    r[7] = u32(-1);
    f.call(kHandleData, fn_8c01bb58, 0x8c09ec60);
data_set:
    r[15] += 4;
    r[4] = f.ld32(r[15]);
    f.call(kDriverStart, fn_8c01d33c, 0x8c09ec6c);
started:
    r[4] = f.ld32(r[15]);
    f.call(kHandleFree, fn_8c01b92c, 0x8c09ec78);
handle_freed:
    r[4] = r[8];
    f.call(0x8c021a08, fn_8c021a08, 0x8c09ec84);
buffer_freed:
    r[4] = 1;
    f.call(kLibraryReady, fn_8c01bbf8, 0x8c09ec90);
ready:
    f.call(kSecondLayerStart, fn_8c01d7d8, 0x8c09ec9c);
layered:
    r[4] = 0x8c09fbb8;
    r[5] = 0;
    f.call(kMessageCallback, fn_8c01e5c0, 0x8c09eca8);
installed:
    f.call(0x8c09ecec, fn_8c09ecec, 0x8c09ecb4);
prepared:
    r[15] += 4;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Shutdown: the second layer, then the library; the close's result stays in r0.
TAVUN_FUNCTION(fn_8c09ecd8) {
    Fn f(ctx, mem, resume_pc, 0x8c09ecd8);
    switch (f.at()) {
    case 0x8c09ecd8: goto entry;
    case 0x8c09ece0: goto stopped;
    case 0x8c09ece8: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kSecondLayerStop, fn_8c01d8d4, 0x8c09ece0);
stopped:
    f.call(kLibraryClose, fn_8c01d598, 0x8c09ece8);
closed:
    ctx.pr = f.pop();
    return f.rts();
}

// Bank-loader records: filled with 0xff, then every field but kind and bank set again.
TAVUN_FUNCTION(fn_8c09ecec) {
    Fn f(ctx, mem, resume_pc, 0x8c09ecec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ecec: goto entry;
    case 0x8c09ecfc: goto filled;
    case 0x8c09ed10: goto multibank_handle;
    case 0x8c09ed18: goto bank_handle;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kMultibankLoad;
    r[5] = 0xff;
    r[6] = kLoaderRecordsBytes;
    f.call(0x8c022be0, fn_8c022be0, 0x8c09ecfc);
filled:
    f.st32(kMultibankLoad + kLoadFile, 0);
    f.st32(kBankLoad + kLoadFile, 0);
    r[4] = kMultibankLoad + kLoadHandle;
    f.call(kHandleAllocate, fn_8c01b868, 0x8c09ed10);
multibank_handle:
    r[4] = kBankLoad + kLoadHandle;
    f.call(kHandleAllocate, fn_8c01b868, 0x8c09ed18);
bank_handle:
    f.st32(kMultibankLoad + kLoadBuffer, 0);
    f.st32(kMultibankLoad + kLoadPieceBytes, 0);
    f.st32(kBankLoad + kLoadBuffer, 0);
    f.st32(kBankLoad + kLoadPieceBytes, 0);
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

// The library's message callback: messages have no effect.
TAVUN_FUNCTION(fn_8c09fbb8) {
    Fn f(ctx, mem, resume_pc, 0x8c09fbb8);
    switch (f.at()) {
    case 0x8c09fbb8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09ec24, fn_8c09ec24, 0x8c09ecd8),
    TAVUN_ROW(0x8c09ecd8, fn_8c09ecd8, 0x8c09ecec),
    TAVUN_ROW(0x8c09ecec, fn_8c09ecec, 0x8c09ed78),
    TAVUN_ROW(0x8c09fbb8, fn_8c09fbb8, 0x8c09fbc8),
};

}  // namespace orvex::gen
