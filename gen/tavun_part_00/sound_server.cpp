// The sound server layer: reference-counted start and shutdown of its modules inside the
// library's critical section, and the two routines the start installs.
#include "gen/tavun_part_00/sound_server.h"

#include "gen/tavun_part_01/sound_server_tick.h"
#include "gen/tavun_part_02/file_queue_records.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kIrqId = 0x8c116bc8;
constexpr u32 kRefcount = 0x8c116bcc;
constexpr u32 kIrqEnable = 0x8c116bd0;
constexpr u32 kTickCount = 0x8c116bd4;
constexpr u32 kSoundObjectTable = 0x8c1166a8;
constexpr u32 kSoundObjectTableSize = 8 * 164;
constexpr u32 kTickHandler = 0x8c01d7cc;
constexpr u32 kMessageHook = 0x8c01d7c2;
constexpr u32 kServerTick = 0x8c01e384;

// One module call of a start or shutdown sequence, with its arguments.
struct Step {
    u32 target;
    GuestFn direct;  // null: not translated yet, called by address
    u32 r4, r5, r6;
};
constexpr Step kStartSteps[] = {
    {0x8c038736, nullptr, 0, 0, 0},          {0x8c0382ca, nullptr, 0, 0, 0},
    {0x8c037fb6, nullptr, 0, 0, 0},          {0x8c034094, fn_8c034094, 0, 0, 0},
    {0x8c034af4, fn_8c034af4, 0, 0, 0},          {0x8c034360, fn_8c034360, 0, 0, 0},
    {0x8c035ff0, nullptr, 0, 0, 0},          {0x8c03423c, fn_8c03423c, 0, 0, 0},
    {0x8c037dc2, nullptr, kMessageHook, 0, 0},
    {0x8c0fc8a0, libc_memset, kSoundObjectTable, 0, kSoundObjectTableSize},
    {0x8c036734, nullptr, 0, 0, 0},
};
constexpr u32 kStartStepCount = 11;
constexpr u32 kStartFirstReturn = 0x8c01d800;
constexpr Step kShutdownSteps[] = {
    {0x8c03603a, nullptr, 0, 0, 0}, {0x8c034374, fn_8c034374, 0, 0, 0}, {0x8c034b26, fn_8c034b26, 0, 0, 0},
    {0x8c0340ae, fn_8c0340ae, 0, 0, 0}, {0x8c037fd8, nullptr, 0, 0, 0}, {0x8c0382ec, nullptr, 0, 0, 0},
    {0x8c038758, nullptr, 0, 0, 0},
};
constexpr u32 kShutdownStepCount = 7;
constexpr u32 kShutdownFirstReturn = 0x8c01d920;
constexpr u32 kStepStride = 8;

// Calls step k of a sequence from its own site, returning to `first_return` + 8k.
void call_step(Fn& f, const Step& s, u32 k, u32 first_return) {
    u32* r = f.r;
    r[4] = s.r4;
    r[5] = s.r5;
    r[6] = s.r6;
    if (s.direct != nullptr) {
        f.call(s.target, s.direct, first_return + kStepStride * k);
    } else {
        f.call_reg(s.target, first_return + kStepStride * k);
    }
}
}  // namespace

// Message hook adaptor: the stream player's text goes on to the library's message routine.
TAVUN_FUNCTION(fn_8c01d7c2) {
    Fn f(ctx, mem, resume_pc, 0x8c01d7c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d7c2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = r[5];
    return f.jump(0x8c0340d2, fn_8c0340d2);
}

// Tick handler: one tick counted, then the server tick, which returns to the registry.
TAVUN_FUNCTION(fn_8c01d7cc) {
    Fn f(ctx, mem, resume_pc, 0x8c01d7cc);
    switch (f.at()) {
    case 0x8c01d7cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kTickCount, f.ld32(kTickCount) + 1);
    return f.jump(kServerTick, fn_8c01e384);
}

// Start: only the first start builds the layer; r0 = the new count.
TAVUN_FUNCTION(fn_8c01d7d8) {
    Fn f(ctx, mem, resume_pc, 0x8c01d7d8);
    u32* r = f.r;
    u32 step = 0;  // the module to start next, named by the resume pc
    switch (f.at()) {
    case 0x8c01d7d8: goto entry;
    case 0x8c01d7f0: goto depth_reset;
    case 0x8c01d7f8: goto modules;
    case 0x8c01d868: goto registered;
    case 0x8c01d884: goto left;
    default:
        if (int k = step_at(f.at(), kStartFirstReturn, kStartStepCount, kStepStride); k >= 0) {
            step = u32(k) + 1;
            goto modules;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(kRefcount);
    if (r[1] != 0) {
        r[0] = r[1] + 1;
        f.st32(kRefcount, r[0]);
        goto leave;
    }
    f.call(0x8c033c60, fn_8c033c60, 0x8c01d7f0);
depth_reset:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01d7f8);
modules:
    for (; step < kStartStepCount; ++step) call_step(f, kStartSteps[step], step, kStartFirstReturn);
    if (f.ld32(kIrqEnable) != 1) goto ticks_cleared;
    r[4] = 0x900;
    r[5] = kTickHandler;
    r[6] = 0x70;
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c01d868);
registered:
    f.st32(kIrqId, r[0]);
ticks_cleared:
    f.st32(kTickCount, 0);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01d884);
left:
    r[0] = f.ld32(kRefcount) + 1;
    f.st32(kRefcount, r[0]);
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// Shutdown: only the last one takes the layer down; the voice module's finaliser runs outside
// the critical section.
TAVUN_FUNCTION(fn_8c01d8d4) {
    Fn f(ctx, mem, resume_pc, 0x8c01d8d4);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c01d8d4: goto entry;
    case 0x8c01d8f0: goto entered;
    case 0x8c01d8fc: goto unregistered;
    case 0x8c01d904: goto list_down;
    case 0x8c01d90c: goto left;
    case 0x8c01d914: goto finalised;
    case 0x8c01d91c: goto teardown;
    case 0x8c01d97c: goto leave;
    default:
        if (int k = step_at(f.at(), kShutdownFirstReturn, kShutdownStepCount, kStepStride); k >= 0) {
            step = u32(k) + 1;
            goto teardown;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(kRefcount);
    f.st32(kRefcount, r[1] - 1);
    if (r[1] != 1) goto leave;
    f.call(0x8c033c68, fn_8c033c68, 0x8c01d8f0);
entered:
    r[4] = f.ld32(kIrqId);
    if (r[4] == 0) goto irq_gone;
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c01d8fc);
unregistered:
    f.st32(kIrqId, 0);
irq_gone:
    f.call(0x8c036772, fn_8c036772, 0x8c01d904);
list_down:
    f.call(0x8c033c90, fn_8c033c90, 0x8c01d90c);
left:
    f.call(0x8c034242, fn_8c034242, 0x8c01d914);
finalised:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01d91c);
teardown:
    for (; step < kShutdownStepCount; ++step)
        call_step(f, kShutdownSteps[step], step, kShutdownFirstReturn);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01d97c);
leave:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01d7c2, fn_8c01d7c2, 0x8c01d7cc),
    TAVUN_ROW(0x8c01d7cc, fn_8c01d7cc, 0x8c01d7d8),
    TAVUN_ROW(0x8c01d7d8, fn_8c01d7d8, 0x8c01d8d4),
    TAVUN_ROW(0x8c01d8d4, fn_8c01d8d4, 0x8c01d984),
};

}  // namespace orvex::gen
