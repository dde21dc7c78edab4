// Slot and part request builders. Each writes only its own fields into its static request
// block and queues the block through the submit; a nonzero code is reported (under the function
// word of its table row) and returned.
#include "gen/tavun_part_04/sound_part_requests.h"

#include "gen/records/sound_handle_record.h"
#include "gen/records/sound_request_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/tavun_part_04/sound_slot_checks.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
namespace rb = sound::request_blocks;
constexpr u32 kSubmit = 0x8c031eb0;
constexpr u32 kMovmemWords = 0x8c0fc4f4;
constexpr u32 kByteRead = 0x8c04be14;
constexpr u32 kNullOutput = 0x07000203;
constexpr u32 kOutOfRange = 0x03000001;
constexpr u32 kChannelStatusTable = 0x1200, kChannelStatusSize = 64;

void put16(Fn& f, u32 a, u32 v) {
    f.st8(a, v);
    f.st8(a + 1, v >> 8);
}

enum class Value { byte, word, word_x4 };

// A whole-slot builder: opcode, slot index and the value. Register r14 the code.
template <u32 Self, u32 Opcode, u32 Block, Value Encoding>
void slot_request(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x3c: goto submitted;
    case Self + 0x50: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = sound::check_slot(f);
    if (r[14] != 0) goto report;
    f.st32(Block, Opcode);
    f.st8(Block + 4, f.ld8(r[4]));
    if constexpr (Encoding == Value::byte) {
        f.st8(Block + 5, r[5] + 128);
    } else if constexpr (Encoding == Value::word_x4) {
        put16(f, Block + 6, u32(s32(s16(r[5]))) * 4 + 0x8000);
    } else {
        put16(f, Block + 6, r[5] + 0x8000);
    }
    r[4] = Block;
    f.call(kSubmit, fn_8c031eb0, Self + 0x3c);
submitted:
    r[14] = r[0];
report:
    if (r[14] != 0) sound::report(f, r[14], Self + 0x50);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A per-part builder: one request per part below `part_count` that the part argument (a byte
// at [sp], -1 for all) selects. Registers: r14 the slot, r13 the value, r12 the record, r11 the
// part, r10 the result.
template <u32 Self, u32 Opcode, u32 Block, u32 FunctionWord>
void part_request(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kWord = Opcode == 40;  // 16-bit value, limited; stops at the first failure
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x40: goto next_part;
    case Self + 0x78: goto submitted;
    case Self + 0x98: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.st8(r[15], r[5]);
    r[14] = r[4];
    r[13] = r[6];
    r[10] = sound::check_slot(f);
    if (r[10] != 0) goto report;
    if (kWord && (s16(r[13]) < -rb::kRequest40Limit || s16(r[13]) > rb::kRequest40Limit)) {
        r[10] = kOutOfRange;
        goto report;
    }
    r[12] = sound::record_of_slot(f, f.r[4]);
    r[11] = 0;
next_part:
    if (s32(r[11]) >= s32(f.ld8(r[12] + hr::kPartsInUse))) goto report;
    r[1] = f.ld8(r[15]);
    if (r[1] != r[11] && r[1] != 0xffffffff) goto part_done;
    f.st32(Block, Opcode);
    f.st8(Block + 4, f.ld8(r[12] + hr::kPartChannel + r[11]));
    if constexpr (kWord) {
        put16(f, Block + 6, r[13] + 0x8000);
    } else {
        f.st8(Block + 5, r[13] + 128);
    }
    r[4] = Block;
    f.call(kSubmit, fn_8c031eb0, Self + 0x78);
submitted:
    r[10] = r[0];
    if (kWord && r[10] != 0) goto report;
part_done:
    r[11] += 1;
    f.loop_head(Self + 0x40);
    goto next_part;
report:
    if (r[10] != 0) sound::report(f, r[10], Self + 0x98, FunctionWord);
reported:
    r[0] = r[10];
    r[15] += 4;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Copies the 32-byte block at `source` to `destination` (libc_movmem_words) returning at `ret`.
void copy32(Fn& f, u32 destination, u32 source, u32 ret) {
    f.r[1] = destination;
    f.r[2] = source;
    f.r[0] = 32;
    f.call(kMovmemWords, libc_movmem_words, ret);
}
}  // namespace

TAVUN_FUNCTION(fn_8c055c14) {
    slot_request<0x8c055c14, 5, rb::kRequest5, Value::byte>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c055b18) {
    slot_request<0x8c055b18, 6, rb::kRequest6, Value::byte>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c055a90) {
    slot_request<0x8c055a90, 7, rb::kRequest7, Value::word_x4>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c055b90) {
    slot_request<0x8c055b90, 8, rb::kRequest8, Value::word>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0562b8) {
    slot_request<0x8c0562b8, 24, rb::kRequest24, Value::word>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c055ef0) {
    part_request<0x8c055ef0, 37, rb::kRequest37, 0x8c059a70>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c055d40) {
    part_request<0x8c055d40, 38, rb::kRequest38, 0x8c059710>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c055e00) {
    part_request<0x8c055e00, 40, rb::kRequest40, 0x8c05987c>(ctx, mem, resume_pc);
}

// Slot default reset: the default block into the slot's target, value and step blocks. Register
// r14 the slot, then the code.
TAVUN_FUNCTION(fn_8c055a1c) {
    Fn f(ctx, mem, resume_pc, 0x8c055a1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c055a1c: goto entry;
    case 0x8c055a40: goto targets;
    case 0x8c055a4c: goto values;
    case 0x8c055a58: goto steps;
    case 0x8c055a74: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = sound::check_slot(f);
    if (r[14] != 0) goto report;
    r[14] = r[4];
    copy32(f, r[14] + 4, rb::kSlotDefaults, 0x8c055a40);
targets:
    copy32(f, r[14] + 36, rb::kSlotDefaults, 0x8c055a4c);
values:
    copy32(f, r[14] + 68, rb::kSlotDefaults, 0x8c055a58);
steps:
    r[14] = 0;
report:
    if (r[14] != 0) sound::report(f, r[14], 0x8c055a74);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Part default reset: parts 0 to 3 that r5 names (-1 all). Registers: r14 the record, r13 the
// part argument, r12 the part, r11 the code.
TAVUN_FUNCTION(fn_8c055c8c) {
    Fn f(ctx, mem, resume_pc, 0x8c055c8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c055c8c: goto entry;
    case 0x8c055cc0: goto next_part;
    case 0x8c055ce4: goto targets;
    case 0x8c055cf4: goto values;
    case 0x8c055d04: goto steps;
    case 0x8c055d28: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[11] = sound::check_slot(f);
    if (r[11] != 0) goto report;
    r[14] = sound::record_of_slot(f, f.r[4]);
    r[13] = r[5];
    r[12] = 0;
next_part:
    if (r[12] >= 4) goto report;
    if (r[13] != r[12] && r[13] != 0xffffffff) goto steps;
    copy32(f, r[14] + hr::kPartTarget + 32 * r[12], rb::kPartDefaults, 0x8c055ce4);
targets:
    copy32(f, r[14] + hr::kPartValue + 32 * r[12], rb::kPartDefaults, 0x8c055cf4);
values:
    copy32(f, r[14] + hr::kPartStep + 32 * r[12], rb::kPartDefaults, 0x8c055d04);
steps:
    r[12] += 1;
    f.loop_head(0x8c055cc0);
    goto next_part;
report:
    if (r[11] != 0) sound::report(f, r[11], 0x8c055d28);
reported:
    r[0] = r[11];
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Part status: the driver's status byte of the part's channel with bits 2-5 telling which of the
// part's ramps of value words 0, 7, 1 and 6 run. Registers: r14 the status word's address,
// r13 the part, r12 the record, r11 the code; the byte read lands at [sp].
TAVUN_FUNCTION(fn_8c055fb0) {
    Fn f(ctx, mem, resume_pc, 0x8c055fb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c055fb0: goto entry;
    case 0x8c05603c: goto status_read;
    case 0x8c0560c4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[11] = sound::check_slot(f);
    if (r[11] == 0 && r[6] == 0) r[11] = kNullOutput;
    if (r[11] != 0) goto report;
    r[14] = r[6];
    r[12] = sound::record_of_slot(f, f.r[4]);
    r[13] = u32(s32(s8(r[5])));
    if (s32(r[13]) < 0 || s32(r[13]) >= s32(f.ld8(r[12] + hr::kPartsInUse))) {
        r[11] = kOutOfRange;
        goto report;
    }
    r[1] = f.ld8(r[12] + hr::kPartChannel + r[13]);
    r[4] = f.ld32(f.ld32(sound::kSystemPointer) + sound::kDriverTableOffset) +
           kChannelStatusTable + kChannelStatusSize * r[1];
    r[5] = r[15];
    f.call(kByteRead, fn_8c04be14, 0x8c05603c);
status_read:
    f.st32(r[14], f.ld8(r[15]) & 0xff);
    {
        struct Flag {
            u32 step_word, bit;
        };
        constexpr Flag kFlags[] = {{0, 0x04}, {1, 0x10}, {7, 0x08}, {6, 0x20}};
        for (const Flag& flag : kFlags) {
            const u32 step = r[12] + hr::kPartStep + 32 * r[13] + 4 * flag.step_word;
            const bool running = f.ld32(step) != 0;
            const u32 word = f.ld32(r[14]);
            f.st32(r[14], running ? word | flag.bit : word & ~flag.bit);
        }
    }
    r[11] = 0;
report:
    if (r[11] != 0) sound::report(f, r[11], 0x8c0560c4);
reported:
    r[0] = r[11];
    r[15] += 4;
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c055a1c, fn_8c055a1c, 0x8c055a90),
    TAVUN_ROW(0x8c055a90, fn_8c055a90, 0x8c055b18),
    TAVUN_ROW(0x8c055b18, fn_8c055b18, 0x8c055b90),
    TAVUN_ROW(0x8c055b90, fn_8c055b90, 0x8c055c14),
    TAVUN_ROW(0x8c055c14, fn_8c055c14, 0x8c055c8c),
    TAVUN_ROW(0x8c055c8c, fn_8c055c8c, 0x8c055d40),
    TAVUN_ROW(0x8c055d40, fn_8c055d40, 0x8c055e00),
    TAVUN_ROW(0x8c055e00, fn_8c055e00, 0x8c055ef0),
    TAVUN_ROW(0x8c055ef0, fn_8c055ef0, 0x8c055fb0),
    TAVUN_ROW(0x8c055fb0, fn_8c055fb0, 0x8c0560e8),
    TAVUN_ROW(0x8c0562b8, fn_8c0562b8, 0x8c05633c),
};

}  // namespace orvex::gen
