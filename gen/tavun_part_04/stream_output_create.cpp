// Stream output creation and destruction. Creation takes a record, a buffer slot per channel
// with its "SPSR" block, two memory-block handles per channel and one "PSTM" stream; a failure
// gives back what was taken (the block registrations stay), and in_use is set only at the end.
// Destruction gives everything back whatever the sound library answers.
//
// Creation: r14 = the record, r13 = n, r12 = the channel or part, r11 = the handles to free;
// locals: the block numbers at r15 and r15 + 4, the stream handle at r15 + 8, a handle at r15 + 12.
#include "gen/tavun_part_04/stream_output_create.h"

#include "gen/records/stream_output.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_data_blocks.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_04/stream_entries.h"
#include "gen/tavun_part_04/stream_output_table.h"
#include "gen/tavun_part_04/stream_step.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_output;

namespace {

constexpr u32 kSpsr = 0x52535053;

void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04ea0e, fn_8c04ea0e, ret);
}
u32 field(Fn& f, u32 off) { return f.ld32(f.r[14] + off); }
u32 buffer_offset(u32 block) { return block * 16448 + 0x200000 - 0x40400; }

}  // namespace

TAVUN_FUNCTION(fn_8c04cef6) {
    Fn f(ctx, mem, resume_pc, 0x8c04cef6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04cef6: goto entry;
    case 0x8c04cf10: goto count_reported;
    case 0x8c04cf18: goto found;
    case 0x8c04cf24: goto full_reported;
    case 0x8c04cf30: goto slot;
    case 0x8c04cf40: goto slot_taken;
    case 0x8c04cf4c: goto no_slot_reported;
    case 0x8c04cf58: goto give_earlier;
    case 0x8c04cf64: goto earlier_given;
    case 0x8c04cf70: goto block_known;
    case 0x8c04cf80: goto register_channel;
    case 0x8c04cf90: goto registered;
    case 0x8c04cf9c: goto register_reported;
    case 0x8c04cfb0: goto first_handle;
    case 0x8c04cfc0: goto first_allocated;
    case 0x8c04cfcc: goto first_reported;
    case 0x8c04cfe0: goto second_handle;
    case 0x8c04cff0: goto second_allocated;
    case 0x8c04cffc: goto second_reported;
    case 0x8c04d014: goto opened;
    case 0x8c04d020: goto open_reported;
    case 0x8c04d030: goto reset_part;
    case 0x8c04d040: goto reset_done;
    case 0x8c04d04c: goto reset_reported;
    case 0x8c04d060: goto parameter_part;
    case 0x8c04d070: goto parameters_set;
    case 0x8c04d07c: goto parameter_reported;
    case 0x8c04d0a0: goto free_first;
    case 0x8c04d0b0: goto first_freed;
    case 0x8c04d0bc: goto first_free_reported;
    case 0x8c04d0d0: goto free_second;
    case 0x8c04d0e0: goto second_freed;
    case 0x8c04d0ec: goto second_free_reported;
    case 0x8c04d100: goto free_all_first;
    case 0x8c04d110: goto all_first_freed;
    case 0x8c04d11c: goto all_first_free_reported;
    case 0x8c04d130: goto give_slot;
    case 0x8c04d140: goto slot_given;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[13] = r[4];
    if (s32(r[13]) < 1 || s32(r[13]) > 2) {
        message(f, 0x8c10c920, 0x8c04cf10);
        goto count_reported;
    }
    f.call(0x8c04ced0, fn_8c04ced0, 0x8c04cf18);
found:
    r[14] = r[0];
    if (r[14] == 0) {
        message(f, 0x8c10c950, 0x8c04cf24);
        goto full_reported;
    }
    f.st32(r[14] + kOps, kOpsTable);
    r[12] = 0;
slot:
    if (r[12] >= r[13]) goto register_start;
    f.call(0x8c0566de, fn_8c0566de, 0x8c04cf40);
slot_taken:
    f.st32(r[14] + kBufferSlot + 4 * r[12], r[0]);
    if (r[0] == 0) {
        message(f, 0x8c10c984, 0x8c04cf4c);
        goto no_slot_reported;
    }
    r[4] = r[0];
    f.call(0x8c05670c, fn_8c05670c, 0x8c04cf70);
block_known:
    f.st32(r[15] + 4 * r[12], r[0]);
    r[12] += 1;
    f.loop_head(0x8c04cf30);
    goto slot;
no_slot_reported:
    r[15] += 4;
    r[11] = 0;
give_earlier:
    if (r[11] >= r[12]) goto failed;
    r[4] = field(f, kBufferSlot + 4 * r[11]);
    f.call(0x8c056706, fn_8c056706, 0x8c04cf64);
earlier_given:
    r[11] += 1;
    f.loop_head(0x8c04cf58);
    goto give_earlier;
register_start:
    r[12] = 0;
register_channel:
    if (r[12] >= r[13]) goto first_start;
    r[4] = kSpsr;
    r[5] = f.ld32(r[15] + 4 * r[12]);
    r[6] = buffer_offset(r[5]);
    r[7] = 0x4000;
    f.call(0x8c03275c, fn_8c03275c, 0x8c04cf90);
registered:
    if (r[0] == 0) goto register_next;
    message(f, 0x8c10c9b0, 0x8c04cf9c);
register_reported:
    r[15] += 4;
register_next:
    f.st32(r[14] + kBufferAddr + 4 * r[12], buffer_offset(f.ld32(r[15] + 4 * r[12])));
    r[12] += 1;
    f.loop_head(0x8c04cf80);
    goto register_channel;
first_start:
    f.st32(r[14] + kBufferBytes, 0x4000);
    r[12] = 0;
first_handle:
    if (r[12] >= r[13]) goto second_start;
    r[4] = r[15] + 12;
    f.call(0x8c01b868, fn_8c01b868, 0x8c04cfc0);
first_allocated:
    if (r[0] != 0) {
        message(f, 0x8c10c9ec, 0x8c04cfcc);
        goto first_reported;
    }
    f.st32(r[14] + kBlockA + 4 * r[12], f.ld32(r[15] + 12));
    r[12] += 1;
    f.loop_head(0x8c04cfb0);
    goto first_handle;
first_reported:
    r[15] += 4;
    r[11] = r[12];
    goto cleanup_a;
second_start:
    r[12] = 0;
second_handle:
    if (r[12] >= r[13]) goto open;
    r[4] = r[15] + 12;
    f.call(0x8c01b868, fn_8c01b868, 0x8c04cff0);
second_allocated:
    if (r[0] != 0) {
        message(f, 0x8c10c9ec, 0x8c04cffc);
        goto second_reported;
    }
    f.st32(r[14] + kBlockB + 4 * r[12], f.ld32(r[15] + 12));
    r[12] += 1;
    f.loop_head(0x8c04cfe0);
    goto second_handle;
second_reported:
    r[15] += 4;
    r[11] = r[12];
    goto cleanup_b;
open:
    r[4] = r[15] + 8;
    if (r[13] == 2) f.push(f.ld32(r[15] + 4));
    f.push(f.ld32(r[15] + 4 * (r[13] - 1)));
    f.push(r[13]);
    f.call(0x8c056354, fn_8c056354, 0x8c04d014);
opened:
    r[15] += 4 * (r[13] + 1);
    if (r[0] != 0) {
        message(f, 0x8c10ca54, 0x8c04d020);
        goto open_reported;
    }
    f.st32(r[14] + kStream, f.ld32(r[15] + 8));
    f.st32(r[14] + kChannels, r[13]);
    f.st32(r[14] + kMaxChannels, r[13]);
    r[12] = 0;
reset_part:
    if (s32(r[12]) >= s32(field(f, kMaxChannels))) goto parameters_start;
    r[4] = field(f, kStream);
    r[5] = r[12];
    f.call(0x8c05661c, fn_8c05661c, 0x8c04d040);
reset_done:
    if (r[0] == 0) goto reset_next;
    message(f, 0x8c10ca88, 0x8c04d04c);
reset_reported:
    r[15] += 4;
reset_next:
    r[12] += 1;
    f.loop_head(0x8c04d030);
    goto reset_part;
parameters_start:
    r[12] = 0;
parameter_part:
    if (s32(r[12]) >= s32(field(f, kMaxChannels))) goto finish;
    f.push(127);
    f.push(0);
    f.push(0);
    r[4] = field(f, kStream);
    r[5] = r[12];
    r[6] = 127;
    r[7] = 0;
    f.call(0x8c056628, fn_8c056628, 0x8c04d070);
parameters_set:
    r[15] += 12;
    if (r[0] == 0) goto parameter_next;
    message(f, 0x8c10cabc, 0x8c04d07c);
parameter_reported:
    r[15] += 4;
parameter_next:
    r[12] += 1;
    f.loop_head(0x8c04d060);
    goto parameter_part;
finish:
    for (u32 off : {kPadSamples, kVolume, kParam0A, kParam1A, kParam1B, kParam2Level}) f.st32(r[14] + off, 0);
    f.st32(r[14] + kParam0B, u32(-45));
    f.st32(r[14] + kInUse, 1);
    r[0] = r[14];
    goto done;
open_reported:
    r[15] += 4;
    r[11] = r[13];
    goto cleanup_b;
cleanup_a:
    r[12] = 0;
free_first:
    if (r[12] >= r[11]) goto give_all;
    r[4] = field(f, kBlockA + 4 * r[12]);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c04d0b0);
first_freed:
    if (r[0] == 0) goto free_first_next;
    message(f, 0x8c10ca20, 0x8c04d0bc);
first_free_reported:
    r[15] += 4;
free_first_next:
    r[12] += 1;
    f.loop_head(0x8c04d0a0);
    goto free_first;
cleanup_b:
    r[12] = 0;
free_second:
    if (r[12] >= r[11]) goto all_first_start;
    r[4] = field(f, kBlockB + 4 * r[12]);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c04d0e0);
second_freed:
    if (r[0] == 0) goto free_second_next;
    message(f, 0x8c10ca20, 0x8c04d0ec);
second_free_reported:
    r[15] += 4;
free_second_next:
    r[12] += 1;
    f.loop_head(0x8c04d0d0);
    goto free_second;
all_first_start:
    r[12] = 0;
free_all_first:
    if (r[12] >= r[13]) goto give_all;
    r[4] = field(f, kBlockA + 4 * r[12]);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c04d110);
all_first_freed:
    if (r[0] == 0) goto free_all_first_next;
    message(f, 0x8c10ca20, 0x8c04d11c);
all_first_free_reported:
    r[15] += 4;
free_all_first_next:
    r[12] += 1;
    f.loop_head(0x8c04d100);
    goto free_all_first;
give_all:
    r[12] = 0;
give_slot:
    if (r[12] >= r[13]) goto failed;
    r[4] = field(f, kBufferSlot + 4 * r[12]);
    f.call(0x8c056706, fn_8c056706, 0x8c04d140);
slot_given:
    r[12] += 1;
    f.loop_head(0x8c04d130);
    goto give_slot;
count_reported:
full_reported:
    r[15] += 4;
failed:
    r[0] = 0;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r14 = the record, r13 = the channel or part.
TAVUN_FUNCTION(fn_8c04d2a2) {
    Fn f(ctx, mem, resume_pc, 0x8c04d2a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d2a2: goto entry;
    case 0x8c04d2b6: goto first;
    case 0x8c04d2c4: goto slot_given;
    case 0x8c04d2d0: goto first_freed;
    case 0x8c04d2dc: goto first_reported;
    case 0x8c04d2ec: goto second;
    case 0x8c04d2f8: goto second_freed;
    case 0x8c04d304: goto second_reported;
    case 0x8c04d314: goto reset_part;
    case 0x8c04d324: goto reset_done;
    case 0x8c04d330: goto reset_reported;
    case 0x8c04d340: goto released;
    case 0x8c04d34c: goto release_reported;
    case 0x8c04d364: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
first:
    if (s32(r[13]) >= s32(field(f, kMaxChannels))) goto second_start;
    r[4] = field(f, kBufferSlot + 4 * r[13]);
    f.call(0x8c056706, fn_8c056706, 0x8c04d2c4);
slot_given:
    r[4] = field(f, kBlockA + 4 * r[13]);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c04d2d0);
first_freed:
    if (r[0] == 0) goto first_next;
    message(f, 0x8c10caf4, 0x8c04d2dc);
first_reported:
    r[15] += 4;
first_next:
    r[13] += 1;
    f.loop_head(0x8c04d2b6);
    goto first;
second_start:
    r[13] = 0;
second:
    if (s32(r[13]) >= s32(field(f, kMaxChannels))) goto reset_start;
    r[4] = field(f, kBlockB + 4 * r[13]);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c04d2f8);
second_freed:
    if (r[0] == 0) goto second_next;
    message(f, 0x8c10caf4, 0x8c04d304);
second_reported:
    r[15] += 4;
second_next:
    r[13] += 1;
    f.loop_head(0x8c04d2ec);
    goto second;
reset_start:
    r[13] = 0;
reset_part:
    if (s32(r[13]) >= s32(field(f, kMaxChannels))) goto release;
    r[4] = field(f, kStream);
    r[5] = r[13];
    f.call(0x8c05661c, fn_8c05661c, 0x8c04d324);
reset_done:
    if (r[0] == 0) goto reset_next;
    message(f, 0x8c10cb2c, 0x8c04d330);
reset_reported:
    r[15] += 4;
reset_next:
    r[13] += 1;
    f.loop_head(0x8c04d314);
    goto reset_part;
release:
    r[4] = field(f, kStream);
    f.call(0x8c05633c, fn_8c05633c, 0x8c04d340);
released:
    if (r[0] == 0) goto clear;
    message(f, 0x8c10cb60, 0x8c04d34c);
release_reported:
    r[15] += 4;
clear:
    f.st32(r[14] + kMaxChannels, 0);
    f.st32(r[14] + kChannels, 0);
    r[4] = r[14];
    r[5] = 0;
    r[6] = kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04d364);
cleared:
    f.st32(r[14] + kInUse, 0);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04cef6, fn_8c04cef6, 0x8c04d2a2),
    TAVUN_ROW(0x8c04d2a2, fn_8c04d2a2, 0x8c04d3a4),
};

}  // namespace orvex::gen
