// The board I/O interrupt: its start-up registers the handler for event 0x900 and reloads the
// board records; each run of the handler at the kernel's interrupt depth 1 is one tick of the
// board. Also the coin fault timers and the board's hook words.
#include "gen/tavun_part_14/board_irq.h"

#include "gen/fpu.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_01/view_scale.h"
#include "gen/tavun_part_02/controller_condition.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/tavun_part_15/board_stream.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/tavun_part_15/stats_rollover.h"
#include "gen/tavun_part_15/stats_startup.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
namespace ci = board_io::coin_input;
// Backup storage (called directly) and services called by address.
constexpr u32 kSaveRequestClear = 0x8c1024c6, kSaveRequestSet = 0x8c1024bc,
              kRecordFlagClear = 0x8c1006f4, kRecordFlagSet = 0x8c1006e2, kCrcTable = 0x8c0fd31e,
              kLoadTime = 0x8c102a24, kLoadOptions = 0x8c102c30, kRecordServiceInit = 0x8c100d42,
              kSaveSequence = 0x8c1024d4, kRecordWriter = 0x8c100de4,
              kRecordService = 0x8c10072c, kSetVblankCallback = 0x8c038c14,
              kViewSetter = 0x8c025d44, kFrameStep = 0x8c0115b6, kDisplayLine = 0x8c026880;
constexpr u32 kIrqEvent = 0x900, kIrqPrecedence = 0x10, kBackupBase = 0x2000;
constexpr u32 kFaultResetAt = 240, kFaultClearAt = 240;
}  // namespace

// Interrupt start-up: the handler is registered before the records are loaded.
TAVUN_FUNCTION(fn_8c0f6084) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6084);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6084: goto entry;
    case 0x8c0f6090: goto save_cleared;
    case 0x8c0f6098: goto flag_cleared;
    case 0x8c0f60a0: goto registered;
    case 0x8c0f60a8: goto based;
    case 0x8c0f60b0: goto crc_built;
    case 0x8c0f60b8: goto coins_loaded;
    case 0x8c0f60c0: goto coins_cleared;
    case 0x8c0f60c8: goto time_loaded;
    case 0x8c0f60d0: goto options_loaded;
    case 0x8c0f60d8: goto service_started;
    case 0x8c0f60e0: goto save_requested;
    case 0x8c0f60e8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kSaveRequestClear, fn_8c1024c6, 0x8c0f6090);
save_cleared:
    f.call(kRecordFlagClear, fn_8c1006f4, 0x8c0f6098);
flag_cleared:
    f.st32(io::kIrqHandle, 0);
    r[4] = kIrqEvent;
    r[5] = 0x8c0f5d20;
    r[6] = kIrqPrecedence;
    r[7] = 0;
    f.call(0x8c0229ca, fn_8c0229ca, 0x8c0f60a0);
registered:
    f.st32(io::kIrqHandle, r[0]);
    f.st32(io::kBoardIrqHook, 0);
    f.st32(io::kVblankInputHook, 0);
    f.st32(io::kMappingWord, 0);
    f.st32(ci::kStepEnable, 1);
    r[4] = kBackupBase;
    f.call(0x8c0fd058, fn_8c0fd058, 0x8c0f60a8);
based:
    f.call(kCrcTable, fn_8c0fd31e, 0x8c0f60b0);
crc_built:
    f.call(0x8c0f6aa4, fn_8c0f6aa4, 0x8c0f60b8);
coins_loaded:
    f.call(0x8c0f4b24, fn_8c0f4b24, 0x8c0f60c0);
coins_cleared:
    r[4] = io::kTimeOffset;
    f.call(kLoadTime, fn_8c102a24, 0x8c0f60c8);
time_loaded:
    f.st32(io::kTimeLoadResult, r[0]);
    r[4] = io::kOptionOffset;
    f.call(kLoadOptions, fn_8c102c30, 0x8c0f60d0);
options_loaded:
    f.call(kRecordServiceInit, fn_8c100d42, 0x8c0f60d8);
service_started:
    f.call(kSaveRequestSet, fn_8c1024bc, 0x8c0f60e0);
save_requested:
    f.call(kRecordFlagSet, fn_8c1006e2, 0x8c0f60e8);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Handler, one run: nothing unless the kernel's interrupt depth is 1; the hook is called with
// the registers as they stand.
TAVUN_FUNCTION(fn_8c0f5d20) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5d20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5d20: goto entry;
    case 0x8c0f5d28: goto have_depth;
    case 0x8c0f5d30: goto sampled;
    case 0x8c0f5d38: goto stepped;
    case 0x8c0f5d40: goto have_fault;
    case 0x8c0f5d48: goto fault_timed;
    case 0x8c0f5d50: goto ticked;
    case 0x8c0f5d58: goto play_counted;
    case 0x8c0f5d60: goto outputs_set;
    case 0x8c0f5d68: goto saved;
    case 0x8c0f5d70: goto combined_stepped;
    case 0x8c0f5d78: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c022a66, fn_8c022a66, 0x8c0f5d28);
have_depth:
    if (r[0] != 1) goto done;
    f.call(0x8c0f4bc8, fn_8c0f4bc8, 0x8c0f5d30);
sampled:
    if (f.ld32(ci::kStepEnable) == 0) goto stepped;
    f.call(0x8c0f4c38, fn_8c0f4c38, 0x8c0f5d38);
stepped:
    f.call(0x8c0f4c14, fn_8c0f4c14, 0x8c0f5d40);
have_fault:
    if (r[0] == 0) goto fault_timed;
    f.call(0x8c0f5e94, fn_8c0f5e94, 0x8c0f5d48);
fault_timed:
    f.call(0x8c0f64e6, fn_8c0f64e6, 0x8c0f5d50);
ticked:
    f.call(0x8c0f5e38, fn_8c0f5e38, 0x8c0f5d58);
play_counted:
    f.call(0x8c0f5ebc, fn_8c0f5ebc, 0x8c0f5d60);
outputs_set:
    f.call(kSaveSequence, fn_8c1024d4, 0x8c0f5d68);
saved:
    if ((f.ld8(ci::kCombinedPortCount) & 0xff) != 4) goto combined_stepped;
    f.call(0x8c1033e8, fn_8c1033e8, 0x8c0f5d70);
combined_stepped:
    r[1] = f.ld32(io::kBoardIrqHook);
    if (r[1] == 0) goto done;
    f.call_reg(r[1], 0x8c0f5d78);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Interrupt shutdown.
TAVUN_FUNCTION(fn_8c0f6160) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6160);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6160: goto entry;
    case 0x8c0f6168: goto game_ended;
    case 0x8c0f6170: goto callback_removed;
    case 0x8c0f6178: goto handler_removed;
    case 0x8c0f6180: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f6790, fn_8c0f6790, 0x8c0f6168);
game_ended:
    r[4] = 0;
    f.call(kSetVblankCallback, fn_8c038c14, 0x8c0f6170);
callback_removed:
    r[4] = f.ld32(io::kIrqHandle);
    f.call(0x8c022a20, fn_8c022a20, 0x8c0f6178);
handler_removed:
    f.call(0x8c0fd07a, fn_8c0fd07a, 0x8c0f6180);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Play-time and record step.
TAVUN_FUNCTION(fn_8c0f5e38) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5e38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5e38: goto entry;
    case 0x8c0f5e50: goto written;
    case 0x8c0f5e60: goto have_flag;
    case 0x8c0f5e70: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(io::kGameActive) == 0) goto written;
    r[1] = io::time_record::kBase + io::time_record::kPlay;
    f.st32(r[1], f.ld32(r[1]) + 1);
    f.call(kRecordWriter, fn_8c100de4, 0x8c0f5e50);
written:
    f.call(0x8c0f8cf2, fn_8c0f8cf2, 0x8c0f5e60);
have_flag:
    if (r[0] != 0) goto done;
    f.call(kRecordService, fn_8c10072c, 0x8c0f5e70);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Fault reset timer: the 240th count (as a byte) requests the software reset.
TAVUN_FUNCTION(fn_8c0f5e94) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5e94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5e94: goto entry;
    case 0x8c0f5eac: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = (f.ld8(io::kFaultResetCount) + 1) & 0xff;
    f.st8(io::kFaultResetCount, r[1]);
    if (r[1] < kFaultResetAt) goto done;
    f.call(0x8c0f65e8, fn_8c0f65e8, 0x8c0f5eac);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The coin step on again, unless a coin fault stands.
TAVUN_FUNCTION(fn_8c0f4eec) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4eec);
    switch (f.at()) {
    case 0x8c0f4eec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(ci::kFault) == 0) f.st32(ci::kStepEnable, 1);
    return f.rts();
}

// Fault clearing timer: the 240th call clears the fault and restarts the count.
TAVUN_FUNCTION(fn_8c0f4fa0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4fa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4fa0: goto entry;
    case 0x8c0f4fd0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = (f.ld16(io::kFaultClearCount) + 1) & 0xffff;
    f.st16(io::kFaultClearCount, r[1]);
    if (r[1] < kFaultClearAt) goto done;
    f.st32(ci::kFault, 0);
    f.st32(ci::kStepEnable, 1);
    f.st16(io::kFaultClearCount, 0);
    f.call(0x8c0f4eec, fn_8c0f4eec, 0x8c0f4fd0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// board_irq_hook = r4.
TAVUN_FUNCTION(fn_8c0f5db4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5db4);
    switch (f.at()) {
    case 0x8c0f5db4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(io::kBoardIrqHook, f.r[4]);
    return f.rts();
}

// Input callback: the vblank input hook, when set, with r4-r7 unchanged; r0 = its result
// (0, the hook word, when none is set).
TAVUN_FUNCTION(fn_8c0f5dc4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5dc4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5dc4: goto entry;
    case 0x8c0f5dd8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = f.ld32(io::kVblankInputHook);
    if (r[0] == 0) goto done;
    f.call_reg(r[0], 0x8c0f5dd8);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// View values: kept, then handed on in fr4 and fr5.
TAVUN_FUNCTION(fn_8c0f65fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f65fc);
    switch (f.at()) {
    case 0x8c0f65fc: goto entry;
    case 0x8c0f6610: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.fst(4, io::kBoardViewA);
    f.fst(5, io::kBoardViewB);
    f.call(kViewSetter, fn_8c025d44, 0x8c0f6610);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Frame-end wait: the raster hook runs at least once, until the display line reaches the
// limit (line signed, limit zero-extended); the line is read into the word at r15.
TAVUN_FUNCTION(fn_8c0f695c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f695c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f695c: goto entry;
    case 0x8c0f6970: goto wait_loop;
    case 0x8c0f6980: goto hook_done;
    case 0x8c0f6990: goto have_line;
    case 0x8c0f69a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    if (f.ld32(io::kRasterWaitHook) == 0) goto frame_step;
wait_loop:
    f.call_reg(f.ld32(io::kRasterWaitHook), 0x8c0f6980);
hook_done:
    r[4] = r[15];
    f.call(0x8c026880, fn_8c026880, 0x8c0f6990);
have_line:
    if (s32(f.ld32(r[15])) < s32(f.ld16(io::kRasterWaitLine) & 0xffff)) {
        f.loop_head(0x8c0f6970);
        goto wait_loop;
    }
frame_step:
    f.call(kFrameStep, fn_8c0115b6, 0x8c0f69a0);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f4eec, fn_8c0f4eec, 0x8c0f4f14),
    TAVUN_ROW(0x8c0f4fa0, fn_8c0f4fa0, 0x8c0f4fdc),
    TAVUN_ROW(0x8c0f5d20, fn_8c0f5d20, 0x8c0f5db4),
    TAVUN_ROW(0x8c0f5db4, fn_8c0f5db4, 0x8c0f5dc4),
    TAVUN_ROW(0x8c0f5dc4, fn_8c0f5dc4, 0x8c0f5e38),
    TAVUN_ROW(0x8c0f5e38, fn_8c0f5e38, 0x8c0f5e94),
    TAVUN_ROW(0x8c0f5e94, fn_8c0f5e94, 0x8c0f5ebc),
    TAVUN_ROW(0x8c0f6084, fn_8c0f6084, 0x8c0f6160),
    TAVUN_ROW(0x8c0f6160, fn_8c0f6160, 0x8c0f6184),
    TAVUN_ROW(0x8c0f65fc, fn_8c0f65fc, 0x8c0f6654),
    TAVUN_ROW(0x8c0f695c, fn_8c0f695c, 0x8c0f69c8),
};

}  // namespace orvex::gen
