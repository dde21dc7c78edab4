// Board I/O records and port decoding. Once per frame the service refreshes the kernel's
// peripheral records and rebuilds the board records from them; the start-up counts the port
// kinds, latches the kinds of ports C and D in the board register and starts their services.
#include "gen/tavun_part_14/board_ports.h"

#include "gen/records/board.h"
#include "gen/tavun_part_01/input_layer.h"
#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_02/controller_condition.h"
#include "gen/tavun_part_15/gun_input.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
namespace ci = board_io::coin_input;
constexpr u32 kMappingSetup = 0x8c0fd484, kMappingStep1 = 0x8c0fd700, kMappingStep2 = 0x8c0fdcd2,
              kMappingStep3 = 0x8c0fdbdc, kSetVblankCallback = 0x8c038c14,
              kRefreshBuffer = 0x8c038f78, kInputCallback = 0x8c0f5dc4;

// Maps the peripheral words at r9 through `count` entries of the bit map at `table` into the
// four words at r10. The entry index lives in r1, so a run resumed at `loop_pc` carries on with
// the next entry.
void map_port(Fn& f, u32 table, u32 count, u32 loop_pc, bool resumed) {
    u32* r = f.r;
    if (!resumed) {
        f.st32(r[10] + 0, 0);
        f.st32(r[10] + 4, 0);
        f.st32(r[10] + 8, 0);
        f.st32(r[10] + 12, 0);
        r[1] = 0;
    }
    while (r[1] < count) {
        r[2] = f.ld16(table + 4 * r[1]) & 0xffff;
        r[3] = f.ld16(table + 4 * r[1] + 2) & 0xffff;
        if (f.ld32(r[9] + io::periph::kHeld) & r[2]) f.st32(r[10] + 0, f.ld32(r[10] + 0) | r[3]);
        if (f.ld32(r[9] + io::periph::kNotHeld) & r[2]) f.st32(r[10] + 4, f.ld32(r[10] + 4) | r[3]);
        if (f.ld32(r[9] + io::periph::kPressed) & r[2]) f.st32(r[10] + 8, f.ld32(r[10] + 8) | r[3]);
        if (f.ld32(r[9] + io::periph::kReleased) & r[2])
            f.st32(r[10] + 12, f.ld32(r[10] + 12) | r[3]);
        r[1] += 1;
        if (r[1] < count) f.loop_head(loop_pc);
    }
}
}  // namespace

// r0 = the board I/O state.
TAVUN_FUNCTION(fn_8c0f525c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f525c);
    switch (f.at()) {
    case 0x8c0f525c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = io::io_state::kBase;
    return f.rts();
}

// r0 = the port record of port r4; no range check.
TAVUN_FUNCTION(fn_8c0f5266) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5266);
    switch (f.at()) {
    case 0x8c0f5266: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = io::port_record::kBase + f.r[4] * io::port_record::kSize;
    return f.rts();
}

// Board I/O start-up: r8 the port kinds, r9 the display mode code, r10 the port counter; the
// mapped-port mask at r15 + 16 above the copy of the mapped-port masks.
TAVUN_FUNCTION(fn_8c0f52c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f52c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f52c0: goto entry;
    case 0x8c0f52e0: goto masks_copied;
    case 0x8c0f52f0: goto table_reset;
    case 0x8c0f5300: goto next_port;
    case 0x8c0f53f0: goto device_started;
    case 0x8c0f5400: goto mapping_started;
    case 0x8c0f5410: goto callback_installed;
    case 0x8c0f5420: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[8] = r[4];
    r[9] = r[5];
    f.st32(r[15] + 16, 0);
    r[1] = r[15];
    r[2] = io::kMappedPortMasks;
    r[0] = 16;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0f52e0);
masks_copied:
    r[4] = 0;
    r[5] = 0x8c374200;
    r[6] = 0x8c380220;
    f.call(0x8c020ef4, fn_8c020ef4, 0x8c0f52f0);
table_reset:
    f.st8(ci::kDevicePortCount, 0);
    f.st8(ci::kMappedPortCount, 0);
    f.st8(ci::kCombinedPortCount, 0);
    r[10] = 0;
next_port:
    r[1] = f.ld8(r[8] + r[10]);
    if (r[1] == 2) {
        if (r[10] == 2) f.st8(io::kPortKindLatch, f.ld8(io::kPortKindLatch) | 0x20);
        if (r[10] == 3) f.st8(io::kPortKindLatch, f.ld8(io::kPortKindLatch) | 0x80);
        f.st8(ci::kDevicePortCount, f.ld8(ci::kDevicePortCount) + 1);
    } else if (r[1] == 3) {
        if (r[10] == 2) f.st8(io::kPortKindLatch, f.ld8(io::kPortKindLatch) | 0x10);
        if (r[10] == 3) f.st8(io::kPortKindLatch, f.ld8(io::kPortKindLatch) | 0x40);
        f.st32(r[15] + 16, f.ld32(r[15] + 16) | f.ld32(r[15] + 4 * r[10]));
        f.st8(ci::kMappedPortCount, f.ld8(ci::kMappedPortCount) + 1);
    } else if (r[1] == 4) {
        f.st8(ci::kCombinedPortCount, f.ld8(ci::kCombinedPortCount) + 1);
    }
    r[10] = (r[10] + 1) & 0xff;
    if (r[10] < 4) {
        f.loop_head(0x8c0f5300);
        goto next_port;
    }
    if ((f.ld8(ci::kDevicePortCount) & 0xff) == 0) goto device_started;
    f.call(0x8c0227c4, fn_8c0227c4, 0x8c0f53f0);
device_started:
    if ((f.ld8(ci::kMappedPortCount) & 0xff) == 0) goto mapping_started;
    r[4] = r[9];
    r[5] = f.ld32(r[15] + 16);
    f.call(kMappingSetup, fn_8c0fd484, 0x8c0f5400);
mapping_started:
    r[4] = kInputCallback;
    f.call(kSetVblankCallback, fn_8c038c14, 0x8c0f5410);
callback_installed:
    f.call(0x8c0f542e, fn_8c0f542e, 0x8c0f5420);
cleared:
    r[15] += 20;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Clears the board I/O records with memset: the four port records, then the device and mapped
// record of ports C and D in turn, then the combined record. r8 counts.
TAVUN_FUNCTION(fn_8c0f542e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f542e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f542e: goto entry;
    case 0x8c0f5440: goto port_loop;
    case 0x8c0f5450: goto port_cleared;
    case 0x8c0f5460: goto pair_loop;
    case 0x8c0f5470: goto device_cleared;
    case 0x8c0f5480: goto mapped_cleared;
    case 0x8c0f5490: goto combined_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = 0;
port_loop:
    r[4] = io::port_record::kBase + io::port_record::kSize * r[8];
    r[5] = 0;
    r[6] = io::port_record::kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0f5450);
port_cleared:
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f5440);
        goto port_loop;
    }
    r[8] = 0;
pair_loop:
    r[4] = io::device_record::kBase + io::device_record::kSize * r[8];
    r[5] = 0;
    r[6] = io::device_record::kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0f5470);
device_cleared:
    r[4] = io::mapped_record::kBase + io::mapped_record::kSize * r[8];
    r[5] = 0;
    r[6] = io::mapped_record::kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0f5480);
mapped_cleared:
    r[8] += 1;
    if (r[8] < 2) {
        f.loop_head(0x8c0f5460);
        goto pair_loop;
    }
    r[4] = io::combined_record::kBase;
    r[5] = 0;
    r[6] = io::combined_record::kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0f5490);
combined_cleared:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Per-frame board I/O service; r8 counts the ports.
TAVUN_FUNCTION(fn_8c0f5c8c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5c8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5c8c: goto entry;
    case 0x8c0f5ca0: goto refreshed;
    case 0x8c0f5cb0: goto snapshot_taken;
    case 0x8c0f5cc0: goto device_stepped;
    case 0x8c0f5cd0: goto mapping_1;
    case 0x8c0f5cd8: goto mapping_2;
    case 0x8c0f5ce0: goto mapping_3;
    case 0x8c0f5cf0: goto port_loop;
    case 0x8c0f5d00: goto port_decoded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    f.call(0x8c021434, fn_8c021434, 0x8c0f5ca0);
refreshed:
    f.call(0x8c0f57ca, fn_8c0f57ca, 0x8c0f5cb0);
snapshot_taken:
    if ((f.ld8(board_io::coin_input::kDevicePortCount) & 0xff) == 0) goto device_stepped;
    f.call(0x8c0228ae, fn_8c0228ae, 0x8c0f5cc0);
device_stepped:
    if ((f.ld8(board_io::coin_input::kMappedPortCount) & 0xff) == 0) goto mapping_3;
    f.call(kMappingStep1, fn_8c0fd700, 0x8c0f5cd0);
mapping_1:
    f.call(kMappingStep2, fn_8c0fdcd2, 0x8c0f5cd8);
mapping_2:
    f.call(kMappingStep3, fn_8c0fdbdc, 0x8c0f5ce0);
mapping_3:
    r[8] = 0;
port_loop:
    r[4] = f.ld32(io::kPortNumbers + 4 * r[8]);
    f.call(0x8c0f5838, fn_8c0f5838, 0x8c0f5d00);
port_decoded:
    r[8] = (r[8] + 1) & 0xff;
    if (r[8] < 4) {
        f.loop_head(0x8c0f5cf0);
        goto port_loop;
    }
    f.st32(io::io_state::kBase + io::io_state::kAccumRestart, 1);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// System-button snapshot: the board output byte and port A's system bits.
TAVUN_FUNCTION(fn_8c0f57ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0f57ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f57ca: goto entry;
    case 0x8c0f57d8: goto have_record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0;
    f.call(0x8c021582, fn_8c021582, 0x8c0f57d8);
have_record:
    r[1] = io::io_state::kBase;
    f.st8(r[1] + io::io_state::kIoByte, f.ld8(io::kOutputByte));
    f.st32(r[1] + io::io_state::kSysHeld, f.ld32(r[0] + io::periph::kHeld) & 0xf000);
    f.st32(r[1] + io::io_state::kSysNotHeld, f.ld32(r[0] + io::periph::kNotHeld) & 0xf000);
    f.st32(r[1] + io::io_state::kSysPressed, f.ld32(r[0] + io::periph::kPressed) & 0xf000);
    f.st32(r[1] + io::io_state::kSysReleased, f.ld32(r[0] + io::periph::kReleased) & 0xf000);
    ctx.pr = f.pop();
    return f.rts();
}

// Port decoder: r8 the port (low byte), r9 its peripheral record, r10 the board record.
TAVUN_FUNCTION(fn_8c0f5838) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5838);
    u32* r = f.r;
    bool resumed = false;
    switch (f.at()) {
    case 0x8c0f5838: goto entry;
    case 0x8c0f5850: goto have_record;
    case 0x8c0f5860: goto have_type;
    case 0x8c0f5870: goto have_port_index;
    case 0x8c0f5880: resumed = true; goto map_buttons;
    case 0x8c0f5a00: resumed = true; goto map_combined;
    case 0x8c0f5b00: goto have_device_index;
    case 0x8c0f5b10: goto have_device_record;
    case 0x8c0f5b20: goto have_device_status;
    case 0x8c0f5c00: goto have_mapped_index;
    case 0x8c0f5c10: resumed = true; goto map_mapped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    r[4] = r[8];
    f.call(0x8c021582, fn_8c021582, 0x8c0f5850);
have_record:
    r[9] = r[0];
    r[4] = r[8];
    f.call(0x8c0f6184, fn_8c0f6184, 0x8c0f5860);
have_type:
    if (r[0] == 2) {
        r[4] = r[8];
        f.call(0x8c0f624e, fn_8c0f624e, 0x8c0f5b00);
        goto have_device_index;
    }
    if (r[0] == 3) {
        r[4] = r[8];
        f.call(0x8c0f624e, fn_8c0f624e, 0x8c0f5c00);
        goto have_mapped_index;
    }
    if (r[0] != 1) goto done;
    r[4] = r[8];
    f.call(0x8c0f6206, fn_8c0f6206, 0x8c0f5870);
have_port_index:
    r[10] = io::port_record::kBase + r[0] * io::port_record::kSize;
map_buttons:
    map_port(f, io::kPortBitMap, 10, 0x8c0f5880, resumed);
    resumed = false;
    if (r[8] == 12 || r[8] == 18) {
        r[1] = r[10] + io::port_record::kAnalog;
        f.st16(r[1] + 0, f.ld16(r[9] + 28));
        f.st16(r[1] + 2, f.ld16(r[9] + 30));
        f.st16(r[1] + 4, f.ld16(r[9] + 32));
        f.st16(r[1] + 6, f.ld16(r[9] + 34));
    }
    if ((f.ld8(io::coin_input::kCombinedPortCount) & 0xff) != 4) goto done;
    if (r[8] == 12) {
        r[1] = io::combined_record::kBase + io::combined_record::kAnalog;
        f.st16(r[1] + 0, f.ld16(r[9] + 28));
        f.st16(r[1] + 2, f.ld16(r[9] + 30));
        f.st16(r[1] + 4, f.ld16(r[9] + 32));
        goto done;
    }
    if (r[8] != 0) goto done;
    r[10] = io::combined_record::kBase;
map_combined:
    map_port(f, io::kCombinedBitMap, 10, 0x8c0f5a00, resumed);
    goto done;
have_device_index:
    r[10] = io::device_record::kBase + r[0] * io::device_record::kSize;
    r[4] = r[8];
    f.call(0x8c022874, fn_8c022874, 0x8c0f5b10);
have_device_record:
    f.st16(r[10] + io::device_record::kWordA, f.ld16(r[0] + 2));
    f.st16(r[10] + io::device_record::kWordB, f.ld16(r[0] + 4));
    r[4] = r[8];
    f.call(0x8c022840, fn_8c022840, 0x8c0f5b20);
have_device_status:
    r[1] = f.ld32(r[0]);
    if (r[1] & 1) f.st32(r[10], f.ld32(r[10]) | 0x8000);
    if (r[1] & 4) f.st32(r[10], f.ld32(r[10]) | 0x10);
    if (r[1] & 2) f.st32(r[10], f.ld32(r[10]) | 0x20);
    goto done;
have_mapped_index:
    r[10] = io::mapped_record::kBase + r[0] * io::mapped_record::kSize;
map_mapped:
    map_port(f, io::kPortBitMap, 6, 0x8c0f5c10, resumed);
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Held-word accumulation over the four ports: r8 counts, the 52-byte buffer is at r15.
TAVUN_FUNCTION(fn_8c0f54f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f54f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f54f8: goto entry;
    case 0x8c0f5510: goto port_loop;
    case 0x8c0f5530: goto refreshed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 52;
    r[8] = 0;
port_loop:
    r[4] = f.ld32(io::kPortNumbers + 4 * r[8]);
    r[5] = r[15];
    r[6] = 0;
    r[7] = 0;
    f.call(kRefreshBuffer, fn_8c038f78, 0x8c0f5530);
refreshed:
    r[1] = f.ld32(r[15] + io::periph::kHeld);
    r[2] = io::io_state::kBase + io::io_state::kHeldAccum + 4 * r[8];
    if (f.ld32(io::io_state::kBase + io::io_state::kAccumRestart) != 0)
        f.st32(r[2], r[1]);
    else
        f.st32(r[2], f.ld32(r[2]) & r[1]);
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f5510);
        goto port_loop;
    }
    f.st32(io::io_state::kBase + io::io_state::kAccumRestart, 0);
    r[15] += 52;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Port copy rebuild: r8 counts, r9 the copy.
TAVUN_FUNCTION(fn_8c0f5580) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5580);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5580: goto entry;
    case 0x8c0f5590: goto port_loop;
    case 0x8c0f5600: goto have_record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = 0;
port_loop:
    r[9] = io::io_state::kBase + io::io_state::kPortCopy + io::io_state::kPortCopySize * r[8];
    r[2] = f.ld32(r[9] + 8);
    r[3] = f.ld32(io::io_state::kBase + io::io_state::kHeldAccum + 4 * r[8]);
    f.st32(r[9] + 8, r[3]);
    f.st32(r[9] + 12, ~r[3]);
    f.st32(r[9] + 16, (r[3] ^ r[2]) & r[3]);
    f.st32(r[9] + 20, (r[3] ^ r[2]) & r[2]);
    r[4] = f.ld32(io::kPortNumbers + 4 * r[8]);
    f.call(0x8c021582, fn_8c021582, 0x8c0f5600);
have_record:
    f.st32(r[9] + 0, f.ld32(r[0] + 0));
    f.st32(r[9] + 4, f.ld32(r[0] + 4));
    f.st16(r[9] + 24, f.ld16(r[0] + 24));
    f.st16(r[9] + 26, f.ld16(r[0] + 26));
    f.st16(r[9] + 28, f.ld16(r[0] + 28));
    f.st16(r[9] + 30, f.ld16(r[0] + 30));
    f.st16(r[9] + 32, f.ld16(r[0] + 32));
    f.st16(r[9] + 34, f.ld16(r[0] + 34));
    f.st32(r[9] + 36, f.ld32(r[0] + 36));
    f.st32(r[9] + 40, f.ld32(r[0] + 40));
    f.st32(r[9] + 44, f.ld32(r[0] + 44));
    f.st32(r[9] + 48, f.ld32(r[0] + 48));
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f5590);
        goto port_loop;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Board type of a port: the latch is read before any test.
TAVUN_FUNCTION(fn_8c0f6184) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6184);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6184: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(io::kPortKindLatch);
    r[2] = r[4] & 0xff;
    r[0] = 1;
    if (r[2] == 12) {
        if (r[1] & 0x20) r[0] = 2;
        else if (r[1] & 0x10) r[0] = 3;
    } else if (r[2] == 18) {
        if (r[1] & 0x80) r[0] = 2;
        else if (r[1] & 0x40) r[0] = 3;
    }
    return f.rts();
}

// Port index of a main unit, compared as a whole word.
TAVUN_FUNCTION(fn_8c0f6206) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6206);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6206: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) r[0] = 0;
    else if (r[4] == 6) r[0] = 1;
    else if (r[4] == 12) r[0] = 2;
    else if (r[4] == 18) r[0] = 3;
    else r[0] = 0xffffffffu;
    return f.rts();
}

// Index into the two-entry records of ports C and D.
TAVUN_FUNCTION(fn_8c0f624e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f624e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f624e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 12) r[0] = 0;
    else if (r[4] == 18) r[0] = 1;
    else r[0] = 0xffffffffu;
    return f.rts();
}

// board_code = r4.
TAVUN_FUNCTION(fn_8c0f65d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f65d8);
    switch (f.at()) {
    case 0x8c0f65d8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(io::kBoardCode, f.r[4]);
    return f.rts();
}

// r0 = board_code.
TAVUN_FUNCTION(fn_8c0f65c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0f65c6);
    switch (f.at()) {
    case 0x8c0f65c6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(io::kBoardCode);
    return f.rts();
}

// Board class: 2 for the listed codes, tested in the guest's order, else 1.
TAVUN_FUNCTION(fn_8c0f6548) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6548);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6548: goto entry;
    case 0x8c0f6550: goto have_code;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f65c6, fn_8c0f65c6, 0x8c0f6550);
have_code:
    switch (r[0]) {
    case 0x38: case 0x30: case 0x10030: case 0x10038: case 0x31: r[0] = 2; break;
    default: r[0] = 1; break;
    }
    ctx.pr = f.pop();
    return f.rts();
}

// r0 = 1 when the kernel reports display output type 0, else 0.
TAVUN_FUNCTION(fn_8c0f627e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f627e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f627e: goto entry;
    case 0x8c0f6288: goto have_type;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c02260c, fn_8c02260c, 0x8c0f6288);
have_type:
    r[0] = r[0] == 0 ? 1 : 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f525c, fn_8c0f525c, 0x8c0f5266),
    TAVUN_ROW(0x8c0f5266, fn_8c0f5266, 0x8c0f52c0),
    TAVUN_ROW(0x8c0f52c0, fn_8c0f52c0, 0x8c0f542e),
    TAVUN_ROW(0x8c0f542e, fn_8c0f542e, 0x8c0f54f8),
    TAVUN_ROW(0x8c0f54f8, fn_8c0f54f8, 0x8c0f5580),
    TAVUN_ROW(0x8c0f5580, fn_8c0f5580, 0x8c0f57ca),
    TAVUN_ROW(0x8c0f57ca, fn_8c0f57ca, 0x8c0f5838),
    TAVUN_ROW(0x8c0f5838, fn_8c0f5838, 0x8c0f5c8c),
    TAVUN_ROW(0x8c0f5c8c, fn_8c0f5c8c, 0x8c0f5d20),
    TAVUN_ROW(0x8c0f6184, fn_8c0f6184, 0x8c0f6206),
    TAVUN_ROW(0x8c0f6206, fn_8c0f6206, 0x8c0f624e),
    TAVUN_ROW(0x8c0f624e, fn_8c0f624e, 0x8c0f627e),
    TAVUN_ROW(0x8c0f627e, fn_8c0f627e, 0x8c0f62a8),
    TAVUN_ROW(0x8c0f6548, fn_8c0f6548, 0x8c0f65c6),
    TAVUN_ROW(0x8c0f65c6, fn_8c0f65c6, 0x8c0f65d8),
    TAVUN_ROW(0x8c0f65d8, fn_8c0f65d8, 0x8c0f65e8),
};

}  // namespace orvex::gen
