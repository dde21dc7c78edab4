// Sound library start and stop. The start copies the library's own driver image into a heap
// block and loads it through a memory-block handle; no result of any step is tested.
#include "gen/tavun_part_12/sound_library_routines.h"

#include "gen/tavun_part_00/sound_driver_requests.h"
#include "gen/tavun_part_00/sound_library.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The start's frame below pr: handle, driver image, driver size, header word, block.
constexpr u32 kHandle = 0, kImage = 4, kSize = 8, kHeader = 12, kBlock = 16, kFrame = 20;
constexpr u32 kBlockSlack = 32;
constexpr u32 kNoCompletion = 0xffffffff;

}  // namespace

TAVUN_FUNCTION(fn_8c0db424) {
    Fn f(ctx, mem, resume_pc, 0x8c0db424);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db424: goto entry;
    case 0x8c0db444: goto opened;
    case 0x8c0db454: goto image_known;
    case 0x8c0db460: goto allocated;
    case 0x8c0db470: goto copied;
    case 0x8c0db47c: goto handle_taken;
    case 0x8c0db490: goto transferred;
    case 0x8c0db49c: goto started;
    case 0x8c0db4a4: goto handle_freed;
    case 0x8c0db4ac: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[1] = 0;
    f.st32(r[15] + kHandle, r[1]);
    f.st32(r[15] + kImage, r[1]);
    f.st32(r[15] + kSize, r[1]);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c01d4ec, fn_8c01d4ec, 0x8c0db444);
opened:
    r[4] = r[15] + kImage;
    r[5] = r[15] + kSize;
    r[6] = r[15] + kHeader;
    f.call(0x8c01d2f0, fn_8c01d2f0, 0x8c0db454);
image_known:
    r[4] = f.ld32(r[15] + kSize) + kBlockSlack;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0db460);
allocated:
    f.st32(r[15] + kBlock, r[0]);
    r[4] = r[0];
    r[5] = f.ld32(r[15] + kImage);
    r[6] = f.ld32(r[15] + kSize);
    f.call(0x8c0fc7e0, libc_memmove, 0x8c0db470);
copied:
    r[4] = r[15] + kHandle;
    f.call(0x8c01b868, fn_8c01b868, 0x8c0db47c);
handle_taken:
    r[4] = f.ld32(r[15] + kHandle);
    r[5] = f.ld32(r[15] + kBlock);
    r[6] = f.ld32(r[15] + kSize);
    r[7] = kNoCompletion;
    r[1] = 0;
    f.push(r[1]);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c0db490);
transferred:
    r[15] += 4;
    r[4] = f.ld32(r[15] + kHandle);
    f.call(0x8c01d33c, fn_8c01d33c, 0x8c0db49c);
started:
    r[4] = f.ld32(r[15] + kHandle);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c0db4a4);
handle_freed:
    r[4] = f.ld32(r[15] + kBlock);
    f.call(0x8c021a08, fn_8c021a08, 0x8c0db4ac);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0db4cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0db4cc);
    switch (f.at()) {
    case 0x8c0db4cc: goto entry;
    case 0x8c0db4d8: goto request_80;
    case 0x8c0db4e0: goto request_85;
    case 0x8c0db4e8: goto midi_released;
    case 0x8c0db4f0: goto slots_ended;
    case 0x8c0db4f8: goto one_shots_ended;
    case 0x8c0db500: goto handles_freed;
    case 0x8c0db508: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c01bd64, fn_8c01bd64, 0x8c0db4d8);
request_80:
    f.call(0x8c01bc88, fn_8c01bc88, 0x8c0db4e0);
request_85:
    f.call(0x8c01cae0, fn_8c01cae0, 0x8c0db4e8);
midi_released:
    f.call(0x8c01cb98, fn_8c01cb98, 0x8c0db4f0);
slots_ended:
    f.call(0x8c01ccf4, fn_8c01ccf4, 0x8c0db4f8);
one_shots_ended:
    f.call(0x8c01ba1c, fn_8c01ba1c, 0x8c0db500);
handles_freed:
    f.call(0x8c01d598, fn_8c01d598, 0x8c0db508);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r0 = 1; r4 lands in the routine's own stack slot.
TAVUN_FUNCTION(fn_8c0db51c) {
    Fn f(ctx, mem, resume_pc, 0x8c0db51c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db51c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[0] = 1;
    r[15] += 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0db424, fn_8c0db424, 0x8c0db4cc),
    TAVUN_ROW(0x8c0db4cc, fn_8c0db4cc, 0x8c0db51c),
    TAVUN_ROW(0x8c0db51c, fn_8c0db51c, 0x8c0db530),
};

}  // namespace orvex::gen
