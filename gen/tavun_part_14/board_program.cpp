// The board program: entered once the game's frame loop has ended, it starts the guest systems
// again, runs the main menu once per frame and ends with the software reset.
#include "gen/tavun_part_14/board_program.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_00/framework_startup.h"
#include "gen/tavun_part_00/list_config.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_02/sound_simple_requests.h"
#include "gen/tavun_part_04/guest_main.h"
#include "gen/tavun_part_14/board_irq.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/main_menu.h"
#include "gen/tavun_part_15/board_sound.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace op = board_menus::option;
namespace rc = board_menus::render_config;
constexpr u32 kFrameBegin = 0x8c011688, kFrameEnd = 0x8c0117c8, kFrameStep = 0x8c0115b6,
              kRenderReset = 0x8c010cee, kRenderInit = 0x8c010d26, kRenderSize = 0x8c011476,
              kRenderSetup = 0x8c01126c, kTextLayer = 0x8c0137dc, kTextSize = 0x8c013862,
              kCartIoProbe = 0x8c020bd8, kSoundLevel = 0x8c0325c8;
}  // namespace

// r0 = 1 when any of the four meter_on bytes is set (slot order, first hit), else 0. r1 = slot.
TAVUN_FUNCTION(fn_8c0f4f14) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4f14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4f14: goto entry;
    case 0x8c0f4f20: goto next_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
next_slot:
    if ((f.ld8(board_io::coin_input::kMeterOn + r[1]) & 0xff) != 0) {
        r[0] = 1;
        return f.rts();
    }
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f4f20);
        goto next_slot;
    }
    r[0] = 0;
    return f.rts();
}

// Sound request 0x81 with the record's sound_level as a signed byte.
TAVUN_FUNCTION(fn_8c0f675c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f675c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f675c: goto entry;
    case 0x8c0f6766: goto have_record;
    case 0x8c0f6770: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f91ee, fn_8c0f91ee, 0x8c0f6766);
have_record:
    r[4] = f.ld8(r[0] + op::kSoundLevel);
    f.call(kSoundLevel, fn_8c0325c8, 0x8c0f6770);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Copies the five bytes of the board option record to r4, one at a time.
TAVUN_FUNCTION(fn_8c0f91bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f91bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f91bc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + 0, f.ld8(op::kBase + 0));
    f.st8(r[4] + 1, f.ld8(op::kBase + 1));
    f.st8(r[4] + 2, f.ld8(op::kBase + 2));
    f.st8(r[4] + 3, f.ld8(op::kBase + 3));
    f.st8(r[4] + 4, f.ld8(op::kBase + 4));
    return f.rts();
}

// r0 = the board option record.
TAVUN_FUNCTION(fn_8c0f91ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0f91ee);
    switch (f.at()) {
    case 0x8c0f91ee: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = op::kBase;
    return f.rts();
}

// Start-up with r4 = the port kinds and r5 = the display mode code (kept in r14 and r13): guest
// systems, board code, render framework and its parameter record, debug text layer; while the
// cart I/O probe answers 0 the interrupt, sound bank, sound level, board I/O and the program
// flag; last minor_choice_index from the record copied to r15 (r1 = i, r2 = the row, r3 = the
// value looked for).
TAVUN_FUNCTION(fn_8c0f88a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f88a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f88a8: goto entry;
    case 0x8c0f88bc: goto systems_up;
    case 0x8c0f88c4: goto board_code_set;
    case 0x8c0f88cc: goto render_reset;
    case 0x8c0f88d8: goto render_ready;
    case 0x8c0f8920: goto have_size;
    case 0x8c0f892a: goto have_buffer;
    case 0x8c0f8934: goto render_set_up;
    case 0x8c0f8942: goto text_layer;
    case 0x8c0f894c: goto text_size;
    case 0x8c0f8954: goto probed;
    case 0x8c0f895c: goto irq_started;
    case 0x8c0f8964: goto sound_started;
    case 0x8c0f896c: goto level_sent;
    case 0x8c0f8978: goto board_io_started;
    case 0x8c0f8980: goto recompute;
    case 0x8c0f898c: goto copied;
    case 0x8c0f89a4: goto next_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c05a8fc, fn_8c05a8fc, 0x8c0f88bc);
systems_up:
    r[4] = r[13];
    f.call(0x8c0f65d8, fn_8c0f65d8, 0x8c0f88c4);
board_code_set:
    f.call(kRenderReset, fn_8c010cee, 0x8c0f88cc);
render_reset:
    r[4] = r[13];
    r[5] = 0;
    r[6] = 1;
    f.call(kRenderInit, fn_8c010d26, 0x8c0f88d8);
render_ready:
    r[1] = rc::kBase;
    f.st32(r[1] + 8, 0xe0000);
    f.st32(r[1] + 12, 0);
    f.st32(r[1] + 16, 1);
    f.st32(r[1] + 20, 128);
    f.st32(r[1] + 24, 128);
    f.st32(r[1] + 28, 0);
    f.st32(r[1] + 32, 0xffffff00);
    f.st32(r[1] + 36, 0);
    f.st32(r[1] + 40, 0x10000);
    f.st32(r[1] + 44, 0);
    f.st32(r[1] + 48, 0);
    r[4] = rc::kBase;
    f.call(kRenderSize, fn_8c011476, 0x8c0f8920);
have_size:
    f.st32(rc::kBase + rc::kBufferSize, r[0]);
    r[4] = r[0];
    f.call(0x8c02193a, fn_8c02193a, 0x8c0f892a);
have_buffer:
    f.st32(rc::kBase + rc::kBuffer, r[0]);
    r[4] = rc::kBase;
    f.call(kRenderSetup, fn_8c01126c, 0x8c0f8934);
render_set_up:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(kTextLayer, fn_8c0137dc, 0x8c0f8942);
text_layer:
    r[4] = 16;
    f.call(kTextSize, fn_8c013862, 0x8c0f894c);
text_size:
    f.call(kCartIoProbe, fn_8c020bd8, 0x8c0f8954);
probed:
    if (r[0] != 0) goto recompute;
    f.call(0x8c0f6084, fn_8c0f6084, 0x8c0f895c);
irq_started:
    f.call(0x8c1046f8, fn_8c1046f8, 0x8c0f8964);
sound_started:
    f.call(0x8c0f675c, fn_8c0f675c, 0x8c0f896c);
level_sent:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0f52c0, fn_8c0f52c0, 0x8c0f8978);
board_io_started:
    f.call(0x8c0f8ce8, fn_8c0f8ce8, 0x8c0f8980);
recompute:
    f.st8(op::kMinorIndex, 0);
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0f898c);
copied:
    r[2] = op::kMinorTable + op::kMinorRow * (f.ld8(r[15] + op::kMajor) & 0xff);
    r[3] = f.ld8(r[15] + op::kMinor);
    r[1] = 0;
next_entry:
    if (r[1] < op::kMinorRow && f.ld8(r[2] + r[1]) != r[3]) {
        f.st8(op::kMinorIndex, f.ld8(op::kMinorIndex) + 1);
        r[1] += 1;
        f.loop_head(0x8c0f89a4);
        goto next_entry;
    }
    r[15] += 8;
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Shutdown: sound bank off, guest systems down, software reset; returns only when the reset
// is refused.
TAVUN_FUNCTION(fn_8c0f8a38) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8a38);
    switch (f.at()) {
    case 0x8c0f8a38: goto entry;
    case 0x8c0f8a40: goto sound_off;
    case 0x8c0f8a44: goto systems_down;
    case 0x8c0f8a48: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c1048ec, fn_8c1048ec, 0x8c0f8a40);
sound_off:
    f.call(0x8c05a9c0, fn_8c05a9c0, 0x8c0f8a44);
systems_down:
    f.call(0x8c0f65e8, fn_8c0f65e8, 0x8c0f8a48);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The board program: start-up, then one main menu step per frame between render frame begin
// and end until the step answers exactly 0 (that frame is not ended), then the shutdown.
TAVUN_FUNCTION(fn_8c0f8a52) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8a52);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8a52: goto entry;
    case 0x8c0f8a5e: goto frame;
    case 0x8c0f8a66: goto meter_checked;
    case 0x8c0f8a6e: goto serviced;
    case 0x8c0f8a76: goto io_serviced;
    case 0x8c0f8a7e: goto begun;
    case 0x8c0f8a86: goto menu_done;
    case 0x8c0f8a92: goto ended;
    case 0x8c0f8a9a: goto stepped;
    case 0x8c0f8aa0: goto frame;
    case 0x8c0f8aa6: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.push(r[5]);
    f.call(0x8c0f88a8, fn_8c0f88a8, 0x8c0f8a5e);
frame:
    f.call(0x8c0f4f14, fn_8c0f4f14, 0x8c0f8a66);
meter_checked:
    if ((r[0] & 0xff) == 0) f.call(0x8c0f4ed0, fn_8c0f4ed0, 0x8c0f8a6e);
serviced:
    f.call(0x8c0f5c8c, fn_8c0f5c8c, 0x8c0f8a76);
io_serviced:
    f.call(kFrameBegin, fn_8c011688, 0x8c0f8a7e);
begun:
    f.call(0x8c0f9632, fn_8c0f9632, 0x8c0f8a86);
menu_done:
    if (r[0] == 0) {
        f.call(0x8c0f8a38, fn_8c0f8a38, 0x8c0f8aa6);
        goto done;
    }
    f.call(kFrameEnd, fn_8c0117c8, 0x8c0f8a92);
ended:
    f.call(kFrameStep, fn_8c0115b6, 0x8c0f8a9a);
stepped:
    f.loop_head(0x8c0f8aa0);
    goto frame;
done:
    r[5] = f.pop();
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f4f14, fn_8c0f4f14, 0x8c0f4f54),
    TAVUN_ROW(0x8c0f675c, fn_8c0f675c, 0x8c0f677a),
    TAVUN_ROW(0x8c0f88a8, fn_8c0f88a8, 0x8c0f8a38),
    TAVUN_ROW(0x8c0f8a38, fn_8c0f8a38, 0x8c0f8a52),
    TAVUN_ROW(0x8c0f8a52, fn_8c0f8a52, 0x8c0f8abc),
    TAVUN_ROW(0x8c0f91bc, fn_8c0f91bc, 0x8c0f91ee),
    TAVUN_ROW(0x8c0f91ee, fn_8c0f91ee, 0x8c0f920c),
};

}  // namespace orvex::gen
