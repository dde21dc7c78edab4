// The sound library's life cycle. Open and close hold SR.IMASK at 15 throughout; the driver start
// runs with interrupts as its caller has them, since its waits need the sound CPU's progress.
#include "gen/tavun_part_00/sound_library.h"

#include "gen/records/sound_driver_block.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_driver.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_02/sound_state.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace drv = sound::driver_block;

namespace {
constexpr u32 kErrAlreadyOpen = 0x0d000002;
constexpr u32 kErrBadDriverTag = 0x09000101;
constexpr u32 kErrBadDriverVersion = 0x0b000002;
constexpr u32 kLibraryIrqHandler = 0x8c033740;
constexpr u32 kSoundEvent = 0x900;
constexpr u32 kHandlerOrder = 0x60;

// The header and version checks of a driver block at `d`: 0 or the code.
u32 driver_block_code(Fn& f, u32 d) {
    if (f.ld32(d + drv::kTag) != drv::kTagWord) return kErrBadDriverTag;
    if ((f.ld8(d + drv::kFormatVersion) & 0xff) != drv::kVersion) return kErrBadDriverVersion;
    if ((f.ld8(d + drv::kHeaderVersion) & 0xff) != drv::kVersion) return kErrBadDriverVersion;
    const s32 version = s32(f.ld8(d + drv::kVersionMajor) << 24 |
                            (f.ld8(d + drv::kVersionMinor) & 0xff) << 16 |
                            (f.ld8(d + drv::kVersionPatch) & 0xff) << 8);
    if (version < drv::kVersionLow || version > drv::kVersionHigh) return kErrBadDriverVersion;
    return 0;
}
}  // namespace

// Driver start: r13 = block, r12 = driver block D, r14 = code; frame [r15] D (0 before the
// getter), [r15 + 4] the status or marker read, then the callback; [r15 + 8] its argument.
TAVUN_FUNCTION(fn_8c01d33c) {
    Fn f(ctx, mem, resume_pc, 0x8c01d33c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d33c: goto entry;
    case 0x8c01d364: goto got_definition;
    case 0x8c01d3a0: goto held;
    case 0x8c01d3ac: goto filled;
    case 0x8c01d3c4: goto params_set;
    case 0x8c01d3d0: goto transferred;
    case 0x8c01d3d8: goto info_copied;
    case 0x8c01d3e0: goto released;
    case 0x8c01d438: goto wait_prepared;
    case 0x8c01d440: goto status_read;
    case 0x8c01d44c: goto wait_ready;
    case 0x8c01d454: goto ready_read;
    case 0x8c01d464: goto wait_running;
    case 0x8c01d470: goto marker_read;
    case 0x8c01d484: goto callback_read;
    case 0x8c01d494: goto callback_set;
    case 0x8c01d49c: goto completed;
    case 0x8c01d4c0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[13] = r[4];
    if (r[13] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    f.st32(r[15], 0);
    r[4] = r[13];
    r[5] = r[15];
    f.call(0x8c032360, fn_8c032360, 0x8c01d364);
got_definition:
    r[12] = f.ld32(r[15]);
    r[14] = driver_block_code(f, r[12]);
    if (r[14] != 0) goto done;
    f.call(0x8c031d6c, fn_8c031d6c, 0x8c01d3a0);
held:
    r[4] = 0;
    r[5] = kSoundRamSize;
    f.call(0x8c0328fc, fn_8c0328fc, 0x8c01d3ac);
filled:
    r[4] = r[13];
    r[5] = r[12] + drv::kImage;
    r[6] = f.ld32(r[12] + drv::kSize) - drv::kImage;
    r[7] = 0xffffffff;
    f.push(0);
    f.call(0x8c032480, fn_8c032480, 0x8c01d3c4);
params_set:
    r[15] += 4;
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c01d3d0);
transferred:
    f.call(0x8c0335ac, fn_8c0335ac, 0x8c01d3d8);
info_copied:
    f.call(0x8c031ddc, fn_8c031ddc, 0x8c01d3e0);
released:
    f.st32(kDriverStarted, 1);
wait_prepared:
    r[4] = r[15] + 4;
    f.call(0x8c033538, fn_8c033538, 0x8c01d440);
status_read:
    if (f.ld32(r[15] + 4) == drv::kStatusPreparing) {
        f.loop_head(0x8c01d438);
        goto wait_prepared;
    }
wait_ready:
    r[4] = r[15] + 4;
    f.call(0x8c033538, fn_8c033538, 0x8c01d454);
ready_read:
    if (f.ld32(r[15] + 4) < drv::kStatusReady) {
        f.loop_head(0x8c01d44c);
        goto wait_ready;
    }
wait_running:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kDriverInfo) + drv::kRunMarker;
    r[5] = r[15] + 4;
    f.call(0x8c03293c, fn_8c03293c, 0x8c01d470);
marker_read:
    if (f.ld32(r[15] + 4) != drv::kRunMarkerRunning) {
        f.loop_head(0x8c01d464);
        goto wait_running;
    }
    r[4] = r[13];
    r[5] = r[15] + 4;
    r[6] = r[15] + 8;
    f.call(0x8c0322d8, fn_8c0322d8, 0x8c01d484);
callback_read:
    r[4] = r[13];
    r[5] = f.ld32(r[15] + 4);
    r[6] = f.ld32(r[15] + 8);
    f.call(0x8c032450, fn_8c032450, 0x8c01d494);
callback_set:
    r[4] = r[13];
    f.call(0x8c031fe8, fn_8c031fe8, 0x8c01d49c);
completed:
    r[14] = 0;
done:
    if (r[14] != 0) report(f, r[14], 0x8c01d4c0);
reported:
    r[0] = r[14];
    r[15] += 12;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Open: r14 = code. The registry's result is kept in the state unchecked.
TAVUN_FUNCTION(fn_8c01d4ec) {
    Fn f(ctx, mem, resume_pc, 0x8c01d4ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d4ec: goto entry;
    case 0x8c01d514: goto initialised;
    case 0x8c01d52c: goto registered;
    case 0x8c01d560: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    if (f.ld32(kSystemPointer) != 0) {
        r[14] = kErrAlreadyOpen;
        goto done;
    }
    f.call(0x8c0337b4, fn_8c0337b4, 0x8c01d514);
initialised:
    r[14] = r[0];
    r[4] = kSoundEvent;
    r[5] = kLibraryIrqHandler;
    r[6] = kHandlerOrder;
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c01d52c);
registered:
    f.st32(f.ld32(kSystemPointer) + kIrqHandlerId, r[0]);
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01d560);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Close: r14 = code. The teardown goes on whatever the driver stop returns.
TAVUN_FUNCTION(fn_8c01d598) {
    Fn f(ctx, mem, resume_pc, 0x8c01d598);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d598: goto entry;
    case 0x8c01d5bc: goto stopped;
    case 0x8c01d5c4: goto held;
    case 0x8c01d5d0: goto filled;
    case 0x8c01d5dc: goto unregistered;
    case 0x8c01d5e8: goto channel_released;
    case 0x8c01d5f8: goto scrubbed;
    case 0x8c01d640: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (f.ld32(kDriverStarted) == 1) f.call(0x8c0333a0, fn_8c0333a0, 0x8c01d5bc);
stopped:
    f.call(0x8c031d6c, fn_8c031d6c, 0x8c01d5c4);
held:
    r[4] = 0;
    r[5] = kSoundRamSize;
    f.call(0x8c0328fc, fn_8c0328fc, 0x8c01d5d0);
filled:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kIrqHandlerId);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c01d5dc);
unregistered:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kTransferChannel);
    f.call(0x8c03a45c, fn_8c03a45c, 0x8c01d5e8);
channel_released:
    r[4] = f.ld32(kSystemPointer);
    r[5] = 0xff;
    r[6] = kSystemSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c01d5f8);
scrubbed:
    f.st32(kSystemPointer, 0);
    f.st32(kDriverStarted, 0);
    r[14] = 0;
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01d640);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01d33c, fn_8c01d33c, 0x8c01d4ec),
    TAVUN_ROW(0x8c01d4ec, fn_8c01d4ec, 0x8c01d598),
    TAVUN_ROW(0x8c01d598, fn_8c01d598, 0x8c01d66c),
};

}  // namespace orvex::gen
