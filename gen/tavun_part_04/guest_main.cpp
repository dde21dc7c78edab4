// Guest main with its frame loop, the system initialisation and shutdown lists, the game set-up
// and teardown. Services not translated yet are called through the runtime by address.
#include "gen/tavun_part_04/guest_main.h"

#include "gen/records/guest_main.h"
#include "gen/records/startup.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_00/framework_startup.h"
#include "gen/tavun_part_00/list_config.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/startup.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/view_settings.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_system.h"
#include "gen/tavun_part_01/frame_phase.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/kernel_setup.h"
#include "gen/tavun_part_01/kernel_threads.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_04/cart_bank_probe.h"
#include "gen/tavun_part_04/game_start.h"
#include "gen/tavun_part_05/flag_switch_window.h"
#include "gen/tavun_part_07/scene_script.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_08/texture_loader.h"
#include "gen/tavun_part_08/texture_readback.h"
#include "gen/tavun_part_09/sound_startup.h"
#include "gen/tavun_part_09/sound_state.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_14/backup_records.h"
#include "gen/tavun_part_14/board_defaults.h"
#include "gen/tavun_part_14/board_irq.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/tavun_part_14/operator_entry.h"
#include "gen/tavun_part_14/option_lists.h"
#include "gen/tavun_part_15/backup_retry.h"
#include "gen/tavun_part_15/board_flash_program.h"
#include "gen/tavun_part_15/menu_hooks.h"
#include "gen/units.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen {

using namespace guest_main;

namespace {

constexpr u32 kTimerGetTicks = 0x8c021dfe;

void raise_imask(Ctx& c) { sh4::write_sr(c, (c.architectural_sr() & 0xffffff0f) | 0xf0); }
void lower_imask(Ctx& c) { sh4::write_sr(c, c.architectural_sr() & 0xffffff0f); }

}  // namespace

TAVUN_FUNCTION(fn_8c05a8fc) {
    Fn f(ctx, mem, resume_pc, 0x8c05a8fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a8fc: goto entry;
    case 0x8c05a910: goto display_done;
    case 0x8c05a914: goto kernel_done;
    case 0x8c05a918: goto heap_done;
    case 0x8c05a91c: goto arrays_done;
    case 0x8c05a920: goto threads_done;
    case 0x8c05a924: goto video_done;
    case 0x8c05a928: goto pio_done;
    case 0x8c05a92c: goto files_done;
    case 0x8c05a930: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    raise_imask(ctx);
    r[4] = 0;
    f.call(0x8c022738, fn_8c022738, 0x8c05a910);
display_done:
    r[4] = kKernelWorkArea;
    f.call(0x8c021d10, fn_8c021d10, 0x8c05a914);
kernel_done:
    r[1] = f.ld32(startup::kStaticDataEnd) | 0x80000000;
    r[4] = (r[1] + 31) & ~31u;
    r[5] = kHeapEnd - r[4];
    f.call(0x8c02186c, fn_8c02186c, 0x8c05a918);
heap_done:
    f.call(0x8c05aa20, fn_8c05aa20, 0x8c05a91c);
arrays_done:
    r[4] = kKernelWorkArea;
    r[5] = 16;
    r[6] = kKernelWorkArea;
    r[7] = 0;
    f.call(0x8c02248a, fn_8c02248a, 0x8c05a920);
threads_done:
    f.call(0x8c0229a0, fn_8c0229a0, 0x8c05a924);
video_done:
    lower_imask(ctx);
    f.call(0x8c05a7ac, fn_8c05a7ac, 0x8c05a928);
pio_done:
    r[4] = 8;
    r[5] = kFileSystemArea1;
    r[6] = 0x800;
    r[7] = kFileSystemArea2;
    f.call(0x8c01fe6c, fn_8c01fe6c, 0x8c05a92c);
files_done:
    f.call(0x8c02278c, fn_8c02278c, 0x8c05a930);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05a9c0) {
    struct Step {
        u32 target;
        GuestFn fn;  // null: not translated yet, called by address
    };
    static const Step kSteps[] = {{0x8c0227a6, fn_8c0227a6}, {0x8c020144, fn_8c020144},
                                  {0x8c022a26, fn_8c022a26}, {0x8c0215a4, fn_8c0215a4},
                                  {0x8c0224d4, fn_8c0224d4}, {0x8c05aa2e, fn_8c05aa2e},
                                  {0x8c0218c6, fn_8c0218c6}, {0x8c021d90, fn_8c021d90}};
    constexpr u32 kFirstReturn = 0x8c05a9d0;
    Fn f(ctx, mem, resume_pc, 0x8c05a9c0);
    int step = 0;
    switch (f.at()) {
    case 0x8c05a9c0: goto entry;
    default:
        if ((step = step_at(f.at(), kFirstReturn, 8)) < 0) return f.miss();
        step += 1;  // the step after the one that returned
        goto steps;
    }
entry:
    f.enter();
    f.push(ctx.pr);
steps:
    for (; step < 8; ++step) {
        const u32 ret = kFirstReturn + 4 * step;
        if (kSteps[step].fn)
            f.call(kSteps[step].target, kSteps[step].fn, ret);
        else
            f.call_reg(kSteps[step].target, ret);
    }
    raise_imask(ctx);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05aa20) {
    Fn f(ctx, mem, resume_pc, 0x8c05aa20);
    switch (f.at()) {
    case 0x8c05aa20: goto entry;
    case 0x8c05aa28: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c010374, crt_run_init_arrays, 0x8c05aa28);
done:
    // The debug menu's switch labels come from a start-up list of the image.
    dbgmenu_init_labels(ctx, mem);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05aa2e) {
    Fn f(ctx, mem, resume_pc, 0x8c05aa2e);
    switch (f.at()) {
    case 0x8c05aa2e: goto entry;
    case 0x8c05aa36: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0103d8, crt_run_fini_arrays, 0x8c05aa36);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r8 holds the game set-up's result (mode) and r9 the last render list id.
TAVUN_FUNCTION(fn_8c05aa44) {
    Fn f(ctx, mem, resume_pc, 0x8c05aa44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05aa44: goto entry;
    case 0x8c05aa50: goto init_done;
    case 0x8c05aa54: goto setup_done;
    case 0x8c05aa58: goto sound1_done;
    case 0x8c05aa5c: goto sound2_done;
    case 0x8c05aa60: goto tex_table_done;
    case 0x8c05aa64: goto tex_queue_done;
    case 0x8c05aa68: goto scene_root_done;
    case 0x8c05aa6c: goto game_start_done;
    case 0x8c05aa70: goto start_ticks_done;
    case 0x8c05aa74: goto start_check_done;
    case 0x8c05aa78: goto frame_loop;
    case 0x8c05aa80: goto l1;
    case 0x8c05aa84: goto l2;
    case 0x8c05aa88: goto l3;
    case 0x8c05aa8c: goto l4;
    case 0x8c05aa90: goto l5;
    case 0x8c05aa94: goto l6;
    case 0x8c05aa98: goto l7;
    case 0x8c05aa9c: goto l8;
    case 0x8c05aaa0: goto l9;
    case 0x8c05aaa4: goto l10;
    case 0x8c05aaa8: goto l11;
    case 0x8c05aaac: goto l12;
    case 0x8c05aab0: goto l13;
    case 0x8c05aab4: goto l14;
    case 0x8c05aab8: goto v1;
    case 0x8c05aabc: goto v2;
    case 0x8c05aac0: goto end_road;
    case 0x8c05aac4: goto e1;
    case 0x8c05aac8: goto e2;
    case 0x8c05aacc: goto e3;
    case 0x8c05aad0: goto e4;
    case 0x8c05aad4: goto wait_list;
    case 0x8c05aad8: goto e5;
    case 0x8c05aadc: goto e6;
    case 0x8c05aae0: goto e7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    f.call(0x8c05ac40, fn_8c05ac40, 0x8c05aa50);
init_done:
    f.call(0x8c05ac6e, fn_8c05ac6e, 0x8c05aa54);
setup_done:
    r[8] = r[0];
    if (r[8] == 0) goto end_road;
    f.call(0x8c09ec24, fn_8c09ec24, 0x8c05aa58);
sound1_done:
    f.call(0x8c0a0118, fn_8c0a0118, 0x8c05aa5c);
sound2_done:
    f.st32(kQuitRequest, 0);
    f.st32(kQuitEnable, 1);
    f.call(0x8c091ea0, fn_8c091ea0, 0x8c05aa60);
tex_table_done:
    f.call(0x8c092a60, fn_8c092a60, 0x8c05aa64);
tex_queue_done:
    f.call(0x8c081530, fn_8c081530, 0x8c05aa68);
scene_root_done:
    f.call(0x8c05b18c, fn_8c05b18c, 0x8c05aa6c);
game_start_done:
    if (r[0] != 0) goto leave_road;
    f.call(kTimerGetTicks, timer_get_ticks, 0x8c05aa70);
start_ticks_done:
    f.st32(kFrameTicks, r[0]);
    f.call(0x8c0f6380, fn_8c0f6380, 0x8c05aa74);
start_check_done:
    if (r[0] == 0) goto leave_road;
frame_loop:
    r[1] = f.ld32(kQuitRequest);
    if (r[1] != 0) {
        r[1] = f.ld32(kQuitEnable);
        if (r[1] != 0) goto leave_road;
    }
    f.call(0x8c0f5c8c, fn_8c0f5c8c, 0x8c05aa80);
l1:
    f.call(0x8c011688, fn_8c011688, 0x8c05aa84);
l2:
    f.call(0x8c0fc0e8, fn_8c0fc0e8, 0x8c05aa88);
l3:
    f.call(0x8c091f0c, fn_8c091f0c, 0x8c05aa8c);
l4:
    f.call(0x8c092ab0, fn_8c092ab0, 0x8c05aa90);
l5:
    f.call(0x8c0cfde6, fn_8c0cfde6, 0x8c05aa94);
l6:
    r[1] = f.ld32(kFrameCounter) + 1;
    f.st32(kFrameCounter, r[1]);
    f.call(0x8c05b40e, fn_8c05b40e, 0x8c05aa98);
l7:
    if (r[0] != 0) f.st32(kQuitRequest, 1);
    f.call(0x8c092b80, fn_8c092b80, 0x8c05aa9c);
l8:
    f.call(0x8c092a46, fn_8c092a46, 0x8c05aaa0);
l9:
    f.call(0x8c0cff44, fn_8c0cff44, 0x8c05aaa4);
l10:
    f.call(0x8c0117c8, fn_8c0117c8, 0x8c05aaa8);
l11:
    r[9] = r[0];
    f.call(0x8c0f4ab4, fn_8c0f4ab4, 0x8c05aaac);
l12:
    f.call(0x8c0115b6, fn_8c0115b6, 0x8c05aab0);
l13:
    f.call(kTimerGetTicks, timer_get_ticks, 0x8c05aab4);
l14:
    f.st32(kFrameTicks, r[0]);
    f.loop_head(0x8c05aa78);
    goto frame_loop;
leave_road:
    f.call(0x8c05b404, fn_8c05b404, 0x8c05aab8);
v1:
    f.call(0x8c0a03f8, fn_8c0a03f8, 0x8c05aabc);
v2:
    f.call(0x8c09ecd8, fn_8c09ecd8, 0x8c05aac0);
end_road:
    f.call(0x8c0f5c8c, fn_8c0f5c8c, 0x8c05aac4);
e1:
    f.call(0x8c011688, fn_8c011688, 0x8c05aac8);
e2:
    f.call(0x8c0fc0e8, fn_8c0fc0e8, 0x8c05aacc);
e3:
    f.call(0x8c0117c8, fn_8c0117c8, 0x8c05aad0);
e4:
    r[9] = r[0];
    f.call(0x8c0f4ab4, fn_8c0f4ab4, 0x8c05aad4);
wait_list:
    r[4] = r[9];
    f.call(0x8c011868, fn_8c011868, 0x8c05aad8);
e5:
    if (r[0] != kListRetired) {
        f.loop_head(0x8c05aad4);
        goto wait_list;
    }
    r[4] = r[8];
    f.call(0x8c05af20, fn_8c05af20, 0x8c05aadc);
e6:
    f.call(0x8c05ac54, fn_8c05ac54, 0x8c05aae0);
e7:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05ac40) {
    Fn f(ctx, mem, resume_pc, 0x8c05ac40);
    switch (f.at()) {
    case 0x8c05ac40: goto entry;
    case 0x8c05ac48: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c05a8fc, fn_8c05a8fc, 0x8c05ac48);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05ac54) {
    Fn f(ctx, mem, resume_pc, 0x8c05ac54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05ac54: goto entry;
    case 0x8c05ac5c: goto shut_down;
    case 0x8c05ac64: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c05a9c0, fn_8c05a9c0, 0x8c05ac5c);
shut_down:
    r[4] = kBoardConfig;
    r[5] = f.ld32(kBoardCode);
    f.call(0x8c0f8a52, fn_8c0f8a52, 0x8c05ac64);
done:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
// Work buffers of the game set-up: pointer word and size, in allocation order.
struct WorkBuffer {
    u32 word;
    u32 size;
};
constexpr WorkBuffer kWorkBuffers[] = {
    {kBufferA, 0x800}, {kBufferB, 0x10000}, {kBufferC, 48000}, {kBufferD, 80000}, {kBufferE, 0x800}};
constexpr u32 kAllocReturn0 = 0x8c05ac9c;  // return of buffer k's allocation: + 4k
}  // namespace

// r8 counts the work buffers.
TAVUN_FUNCTION(fn_8c05ac6e) {
    Fn f(ctx, mem, resume_pc, 0x8c05ac6e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05ac6e: goto entry;
    case 0x8c05ac84: goto reset_done;
    case 0x8c05ac88: goto query_done;
    case 0x8c05ac8c: goto init_done;
    case 0x8c05ac90: goto size_done;
    case 0x8c05ac94: goto config_alloc_done;
    case 0x8c05ac98: goto config_done;
    case 0x8c05acb4: goto file_check_done;
    case 0x8c05acb8: goto s1;
    case 0x8c05acbc: goto s2;
    case 0x8c05acc0: goto s3;
    case 0x8c05acc4: goto s4;
    case 0x8c05acc8: goto s5;
    case 0x8c05accc: goto s6;
    case 0x8c05acd0: goto s7;
    case 0x8c05acd4: goto s8;
    case 0x8c05acd8: goto s9;
    case 0x8c05acdc: goto s10;
    default:
        if (step_at(f.at(), kAllocReturn0, 5) < 0) return f.miss();
        goto allocated;  // r8 names the step
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    for (u32 word : {kBufferA, kBufferB, kBufferC, kBufferD, kBufferE, kRenderConfig})
        f.st32(word, 0);
    f.call(0x8c010cee, fn_8c010cee, 0x8c05ac84);
reset_done:
    f.call(0x8c0f627e, fn_8c0f627e, 0x8c05ac88);
query_done:
    if (r[0] == 1) f.st32(kBoardCode, kBoardCodeValue);
    r[4] = f.ld32(kBoardCode);
    r[5] = 0;
    r[6] = 1;
    f.call(0x8c010d26, fn_8c010d26, 0x8c05ac8c);
init_done:
    f.st32(kRenderConfig + 12, 0);
    f.st32(kRenderConfig + 16, 1);
    f.st32(kRenderConfig + 28, 0);
    f.st32(kRenderConfig + 32, 0xffffffff);
    f.st32(kRenderConfig + 36, 512);
    f.st32(kRenderConfig + 40, 0x10000);
    f.st32(kRenderConfig + 44, 512);
    f.st32(kRenderConfig + 48, 512);
    f.st32(kRenderConfig + 20, 2000);
    f.st32(kRenderConfig + 24, 0);
    f.st32(kRenderConfig + 8, 0x150000);
    r[4] = kRenderConfig;
    f.call(0x8c011476, fn_8c011476, 0x8c05ac90);
size_done:
    f.st32(kRenderConfig + 4, r[0]);
    r[4] = r[0];
    f.call(0x8c02193a, fn_8c02193a, 0x8c05ac94);
config_alloc_done:
    f.st32(kRenderConfig, r[0]);
    r[4] = kRenderConfig;
    f.call(0x8c01126c, fn_8c01126c, 0x8c05ac98);
config_done:
    r[8] = 0;
alloc_next:
    r[4] = kWorkBuffers[r[8]].size;
    f.call(0x8c02193a, fn_8c02193a, kAllocReturn0 + 4 * r[8]);
allocated:
    f.st32(kWorkBuffers[r[8]].word, r[0]);
    if (r[0] == 0) goto fail;
    r[8] += 1;
    if (r[8] < 5) goto alloc_next;
    f.call(0x8c020bd8, fn_8c020bd8, 0x8c05acb4);
file_check_done:
    if (r[0] != 0) goto fail;
    r[4] = f.ld32(kBufferA);
    r[5] = 32;
    f.call(0x8c01324c, fn_8c01324c, 0x8c05acb8);
s1:
    r[4] = f.ld32(kBufferB);
    r[5] = 1024;
    f.call(0x8c0146b0, fn_8c0146b0, 0x8c05acbc);
s2:
    r[4] = f.ld32(kBufferE);
    r[5] = 2048;
    f.call(0x8c0f2e88, fn_8c0f2e88, 0x8c05acc0);
s3:
    r[4] = f.ld32(kBufferC);
    r[5] = 2000;
    r[6] = f.ld32(kBufferD);
    r[7] = 2000;
    f.call(0x8c01304c, fn_8c01304c, 0x8c05acc4);
s4:
    f.call(0x8c023308, fn_8c023308, 0x8c05acc8);
s5:
    f.call(0x8c05b098, fn_8c05b098, 0x8c05accc);
s6:
    f.call(0x8c0f6084, fn_8c0f6084, 0x8c05acd0);
s7:
    r[4] = 0x8c05aff4;
    f.call(0x8c0f5db4, fn_8c0f5db4, 0x8c05acd4);
s8:
    r[4] = kBoardConfig;
    r[5] = f.ld32(kBoardCode);
    f.call(0x8c0f52c0, fn_8c0f52c0, 0x8c05acd8);
s9:
    f.call(0x8c0fc09e, fn_8c0fc09e, 0x8c05acdc);
s10:
    r[0] = f.ld32(kBufferE);
    goto out;
fail:
    r[0] = 0;
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// r8 holds the mode; r9 walks the release list.
TAVUN_FUNCTION(fn_8c05af20) {
    static constexpr u32 kReleased[] = {kBufferE, kBufferC, kBufferD, kBufferB, kBufferA,
                                        kRenderConfig};
    constexpr u32 kReleaseReturn0 = 0x8c05af50;  // return of release k: + 4k
    Fn f(ctx, mem, resume_pc, 0x8c05af20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05af20: goto entry;
    case 0x8c05af38: goto phases_down;
    case 0x8c05af3c: goto text_done;
    case 0x8c05af40: goto board_down;
    case 0x8c05af44: goto loader_down;
    case 0x8c05af48: goto handler_removed;
    default:
        if (step_at(f.at(), kReleaseReturn0, 6) < 0) return f.miss();
        goto released;  // r9 names the step
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    if (r[8] == 0) goto board;
    f.call(0x8c0234a0, fn_8c0234a0, 0x8c05af38);
phases_down:
    f.call(0x8c01385a, fn_8c01385a, 0x8c05af3c);
text_done:
board:
    f.call(0x8c0f6160, fn_8c0f6160, 0x8c05af40);
board_down:
    f.call(0x8c013064, fn_8c013064, 0x8c05af44);
loader_down:
    r[4] = f.ld32(kTeardownHandle);
    if (r[4] != 0) f.call(0x8c022a20, fn_8c022a20, 0x8c05af48);
handler_removed:
    r[9] = 0;
release_next:
    r[4] = f.ld32(kReleased[r[9]]);
    if (r[4] != 0) f.call(0x8c021a08, fn_8c021a08, kReleaseReturn0 + 4 * r[9]);
released:
    r[9] += 1;
    if (r[9] < 6) goto release_next;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05aff4) {
    Fn f(ctx, mem, resume_pc, 0x8c05aff4);
    switch (f.at()) {
    case 0x8c05aff4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// Values passed by value on the stack occupy r15 upward, rounded up to whole words.
TAVUN_FUNCTION(fn_8c05b098) {
    static constexpr u32 kSettings[4][4] = {{3, 0, 1, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 0, 1}};
    constexpr u32 kSettingReturn0 = 0x8c05b0e0;  // return of setting k: + 4k
    Fn f(ctx, mem, resume_pc, 0x8c05b098);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b098: goto entry;
    case 0x8c05b0b0: goto code_done;
    case 0x8c05b0b4: goto cleared;
    case 0x8c05b0b8: goto three_done;
    case 0x8c05b0bc: goto seven_done;
    default:
        if (step_at(f.at(), kSettingReturn0, 4) < 0) return f.miss();
        goto setting_done;  // r8 names the step
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[4] = f.ld32(guest_main::kBoardCode);
    f.call(0x8c0f65d8, fn_8c0f65d8, 0x8c05b0b0);
code_done:
    f.call(0x8c0fb668, fn_8c0fb668, 0x8c05b0b4);
cleared:
    r[15] -= 4;
    f.st8(r[15] + 0, 0);
    f.st8(r[15] + 1, 0);
    f.st8(r[15] + 2, 1);
    f.call(0x8c0f8abc, fn_8c0f8abc, 0x8c05b0b8);
three_done:
    r[15] += 4;
    r[15] -= 8;
    f.st8(r[15] + 0, 0);
    f.st8(r[15] + 1, 1);
    f.st8(r[15] + 2, 0);
    f.st8(r[15] + 3, 0);
    f.st8(r[15] + 4, 0);
    f.call(0x8c0f8b70, fn_8c0f8b70, 0x8c05b0bc);
seven_done:
    r[15] += 8;
    r[8] = 0;
setting_next:
    r[15] -= 16;
    for (u32 i = 0; i < 4; ++i) f.st32(r[15] + 4 * i, kSettings[r[8]][i]);
    r[4] = r[8];
    f.call(0x8c0f9b86, fn_8c0f9b86, kSettingReturn0 + 4 * r[8]);
setting_done:
    r[15] += 16;
    r[8] += 1;
    if (r[8] < 4) goto setting_next;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05a8fc, fn_8c05a8fc, 0x8c05a9c0),
    TAVUN_ROW(0x8c05a9c0, fn_8c05a9c0, 0x8c05aa20),
    TAVUN_ROW(0x8c05aa20, fn_8c05aa20, 0x8c05aa2e),
    TAVUN_ROW(0x8c05aa2e, fn_8c05aa2e, 0x8c05aa44),
    TAVUN_ROW(0x8c05aa44, fn_8c05aa44, 0x8c05ac40),
    TAVUN_ROW(0x8c05ac40, fn_8c05ac40, 0x8c05ac54),
    TAVUN_ROW(0x8c05ac54, fn_8c05ac54, 0x8c05ac6e),
    TAVUN_ROW(0x8c05ac6e, fn_8c05ac6e, 0x8c05af20),
    TAVUN_ROW(0x8c05af20, fn_8c05af20, 0x8c05aff4),
    TAVUN_ROW(0x8c05aff4, fn_8c05aff4, 0x8c05aff8),
    TAVUN_ROW(0x8c05b098, fn_8c05b098, 0x8c05b18c),
};

}  // namespace orvex::gen
