// Helpers for a unit with function 0x100, over the peripheral library's unit records and Maple
// commands.
#include "gen/tavun_part_04/unit_function_100.h"

#include "gen/records/unit_helpers.h"
#include "gen/tavun_part_02/function_data.h"
#include "gen/tavun_part_02/periph_async.h"
#include "gen/tavun_part_02/periph_commands.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace uh = unit_helpers;
namespace q = unit_helpers::query;
constexpr u32 kPortRecord = 0x8c03b544;
constexpr u32 kBlockWrite = 0x8c03b77c;
constexpr u32 kConditionCommand = 0x8c03b8a4;
constexpr u32 kDefinition = 0x8c03bc92;
constexpr u32 kQueryCommand = 0x8c03c23c;
constexpr u32 kFunctionTest = 0x8c05a2d8;
constexpr u32 kSendConditions = 0x8c05a3b2;
constexpr u32 kDecode = 0x8c05a4fc;
constexpr u32 kRepeatHandler = 0x8c05a612;
constexpr u32 kNoFunction = 0xfffffffe, kFailed = 0xffffffff;

u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
u32 command_result(u32 r0) { return s32(r0) < 0 ? kFailed : 0; }
u32 query_record(u32 unit) { return q::kRecords + q::kSize * unit; }

// The block write to function 0x100 of unit r4 at location 0 of `words` words from `data`;
// its stacked arguments go into the 12 bytes at sp.
void block_write_arguments(Fn& f, u32 data, u32 words) {
    u32* r = f.r;
    r[5] = uh::kFunction100;
    r[6] = 0;
    r[7] = 0;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, data);
    f.st32(r[15] + 8, words);
}
}  // namespace

TAVUN_FUNCTION(fn_8c05a2d8) {
    Fn f(ctx, mem, resume_pc, 0x8c05a2d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a2d8: goto entry;
    case 0x8c05a2e4: goto have_record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kPortRecord, fn_8c03b544, 0x8c05a2e4);
have_record:
    r[0] = (f.ld32(r[0] + uh::kFunctionBits) >> 8) & 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c058978) {
    Fn f(ctx, mem, resume_pc, 0x8c058978);
    switch (f.at()) {
    case 0x8c058978: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(kFunctionTest, fn_8c05a2d8);
}

// Send conditions: one condition word per entry in a 64-byte local area at sp, then command 14.
// Registers: r14 the unit, r13 the entries, r12 the count, r11 the entry index.
TAVUN_FUNCTION(fn_8c05a3b2) {
    Fn f(ctx, mem, resume_pc, 0x8c05a3b2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a3b2: goto entry;
    case 0x8c05a3c8: goto tested;
    case 0x8c05a3d0: goto next_entry;
    case 0x8c05a496: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 64;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(kFunctionTest, fn_8c05a2d8, 0x8c05a3c8);
tested:
    if (r[0] == 0) {
        r[0] = kNoFunction;
        goto epilogue;
    }
    r[11] = 0;
next_entry:
    if (r[11] >= r[12]) goto send;
    {
        const u32 in = r[13] + 8 * r[11];
        const u32 out = r[15] + 4 * r[11];
        const u32 b1 = byte_at(f, in + 1);
        const bool direct = (b1 & 0x88) != 0;
        f.st8(out, ((byte_at(f, in) << 4) & 0xf0) | (b1 & 1));
        s32 e = s8(f.ld8(in + 2));
        if (!direct && e == 1) e = 2;
        if (!direct && e == -1) e = -2;
        const u32 s = e > 0 ? (u32(e) << 4) & 0x70 : e < 0 ? u32(-e) & 7 : 0;
        f.st8(out + 1, s | (b1 & 0x88));
        const u32 b3 = byte_at(f, in + 3);
        f.st8(out + 2, b3 >= 15 ? b3 : 15);
        f.st8(out + 3, direct ? byte_at(f, in + 4) : 0);
    }
    r[11] += 1;
    f.loop_head(0x8c05a3d0);
    goto next_entry;
send:
    r[4] = r[14];
    r[5] = uh::kFunction100;
    r[6] = r[15];
    r[7] = r[12];
    f.call(kConditionCommand, fn_8c03b8a4, 0x8c05a496);
sent:
    r[0] = command_result(r[0]);
epilogue:
    r[15] += 64;
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

namespace {
// Send one condition entry: the function test, then send conditions with count 1 (which tests
// again). Registers: r14 the unit, r13 the entry.
template <u32 Self>
void send_one(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = Self == 0x8c058a10 ? uh::kDefaultCondition : r[5];
    f.call(kFunctionTest, fn_8c05a2d8, Self + 0x10);
tested:
    if (r[0] == 0) {
        r[0] = kNoFunction;
        ctx.pr = f.pop();
        r[13] = f.pop();
        r[14] = f.pop();
        return f.rts();
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 1;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.jump(kSendConditions, fn_8c05a3b2);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0589e2) { send_one<0x8c0589e2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c058a10) { send_one<0x8c058a10>(ctx, mem, resume_pc); }

// Send a value: the word {0, 2, value, 0} at sp + 12 by block write. Registers: r14 the unit,
// r13 the value.
TAVUN_FUNCTION(fn_8c05897e) {
    Fn f(ctx, mem, resume_pc, 0x8c05897e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05897e: goto entry;
    case 0x8c058990: goto tested;
    case 0x8c0589c8: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    f.call(kFunctionTest, fn_8c05a2d8, 0x8c058990);
tested:
    if (r[0] == 0) {
        r[0] = kNoFunction;
        goto epilogue;
    }
    f.st32(r[15] + 12, 0);
    f.st8(r[15] + 12, 0);
    f.st8(r[15] + 13, 2);
    f.st8(r[15] + 14, r[13]);
    r[4] = r[14];
    block_write_arguments(f, r[15] + 12, 1);
    f.call(kBlockWrite, fn_8c03b77c, 0x8c0589c8);
written:
    r[0] = command_result(r[0]);
epilogue:
    r[15] += 16;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Send bits and bytes: a 16-bit mask of the listed bit numbers (high byte first) and the n data
// bytes in a 20-byte area at sp + 12, by block write. Registers: r14 the unit, r13 the bit
// list, r12 the data, r11 n, r10 the index, r9 the mask.
TAVUN_FUNCTION(fn_8c05a2fe) {
    Fn f(ctx, mem, resume_pc, 0x8c05a2fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a2fe: goto entry;
    case 0x8c05a318: goto tested;
    case 0x8c05a33a: goto mask_bit;
    case 0x8c05a354: goto data_byte;
    case 0x8c05a39a: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 32;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(kFunctionTest, fn_8c05a2d8, 0x8c05a318);
tested:
    if (r[0] == 0) {
        r[0] = kNoFunction;
        goto epilogue;
    }
    for (u32 off = 0; off < 20; off += 4) f.st32(r[15] + 12 + off, 0);
    r[9] = 0;
    r[10] = 0;
mask_bit:
    if (r[10] < r[11]) {
        r[9] |= 1u << (byte_at(f, r[13] + r[10]) & 31);
        r[10] += 1;
        f.loop_head(0x8c05a33a);
        goto mask_bit;
    }
    f.st8(r[15] + 12, r[9] >> 8);
    f.st8(r[15] + 13, r[9]);
    r[10] = 0;
data_byte:
    if (r[10] < r[11]) {
        f.st8(r[15] + 14 + r[10], f.ld8(r[12] + r[10]));
        r[10] += 1;
        f.loop_head(0x8c05a354);
        goto data_byte;
    }
    r[4] = r[14];
    block_write_arguments(f, r[15] + 12, (r[11] + 5) >> 2);
    f.call(kBlockWrite, fn_8c03b77c, 0x8c05a39a);
written:
    r[0] = command_result(r[0]);
epilogue:
    r[15] += 32;
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Definition bytes: bytes 0 and 1 of the function 0x100 definition word to r5 and r5 + 1.
// Register r14 the output; the 8-byte buffer at sp.
TAVUN_FUNCTION(fn_8c05a4ae) {
    Fn f(ctx, mem, resume_pc, 0x8c05a4ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a4ae: goto entry;
    case 0x8c05a4be: goto have_record;
    case 0x8c05a4c8: goto have_definition;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[5];
    f.call(kPortRecord, fn_8c03b544, 0x8c05a4be);
have_record:
    r[4] = r[15];
    r[5] = r[0];
    f.call(kDefinition, fn_8c03bc92, 0x8c05a4c8);
have_definition:
    if (s32(r[0]) < 0) {
        r[0] = kNoFunction;
        goto epilogue;
    }
    f.st8(r[14], f.ld32(r[15]));
    f.st8(r[14] + 1, f.ld32(r[15] + 4));
    r[0] = 0;
epilogue:
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Decode a reply (r6 descriptor, r7 function word address) into the stacked report address and,
// when the second stacked word is not 0, the report word there.
TAVUN_FUNCTION(fn_8c05a4fc) {
    Fn f(ctx, mem, resume_pc, 0x8c05a4fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a4fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld32(r[7]) & uh::kFunction100) == 0 || byte_at(f, r[6] + 4) != 8) {
        r[0] = kNoFunction;
        return f.rts();
    }
    r[1] = f.ld32(r[6] + 8) + 8;
    r[2] = f.stack_word(0);
    r[3] = f.stack_word(4);
    {
        const u32 d0 = byte_at(f, r[1]);
        const u32 d1 = byte_at(f, r[1] + 1);
        if (r[3] != 0) f.st32(r[3], (d0 >> 4) & 15);
        f.st8(r[2], (d0 >> 2) & 3);
        f.st8(r[2] + 1, d0 & 3);
        for (u32 bit = 0; bit < 4; ++bit) f.st8(r[2] + 2 + bit, (d1 >> (7 - bit)) & 1);
        const u32 w = d1 & 15;
        if (w == 0 || w == 1) {
            const u32 d2 = byte_at(f, r[1] + 2);
            f.st8(r[2] + 6, d2 >= 15 ? d2 : 15);
            f.st8(r[2] + 7, w == 0 ? byte_at(f, r[1] + 3) : d2);
        } else {
            const u32 fill = w == 15 ? 0 : 255;
            f.st8(r[2] + 6, fill);
            f.st8(r[2] + 7, fill);
        }
    }
    r[0] = 0;
    return f.rts();
}

// Reply handler: decodes into the record's report buffer and continues in the record's
// routine with r4 = the decode result and r5 = the record's argument. Register r14 the record.
TAVUN_FUNCTION(fn_8c05a5de) {
    Fn f(ctx, mem, resume_pc, 0x8c05a5de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a5de: goto entry;
    case 0x8c05a5fa: goto decoded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = query_record(r[4]);
    if (f.ld32(r[14] + q::kRoutine) == 0) {
        ctx.pr = f.pop();
        r[14] = f.pop();
        return f.rts();
    }
    r[15] -= 8;
    f.st32(r[15], f.ld32(r[14] + q::kReport));
    f.st32(r[15] + 4, 0);
    f.call(kDecode, fn_8c05a4fc, 0x8c05a5fa);
decoded:
    r[15] += 8;
    r[4] = r[0];
    r[5] = f.ld32(r[14] + q::kArgument);
    r[1] = f.ld32(r[14] + q::kRoutine);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump_reg(0x8c05a60e, r[1]);
}

// Reply handler with repeat. Registers: r14 the unit, r13 the record, r12 the decode result
// (not set when the record has no routine: the test then reads r12 as it came). Frame: the
// decode's two stacked arguments, the 8-byte report at sp + 8, the report word at sp + 16.
TAVUN_FUNCTION(fn_8c05a612) {
    Fn f(ctx, mem, resume_pc, 0x8c05a612);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a612: goto entry;
    case 0x8c05a63a: goto decoded;
    case 0x8c05a64a: goto reported;
    case 0x8c05a670: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = query_record(r[14]);
    f.st32(r[13] + q::kBusy, 0);
    if (f.ld32(r[13] + q::kRepeatRoutine) == 0) goto repeat;
    f.st32(r[15], r[15] + 8);
    f.st32(r[15] + 4, r[15] + 16);
    f.call(kDecode, fn_8c05a4fc, 0x8c05a63a);
decoded:
    r[12] = r[0];
    r[4] = f.ld32(r[15] + 16);
    r[5] = r[12];
    r[6] = r[15] + 8;
    r[7] = f.ld32(r[13] + q::kArgument);
    f.call_reg(f.ld32(r[13] + q::kRepeatRoutine), 0x8c05a64a);
reported:
repeat:
    if (r[12] != 0) goto epilogue;
    r[1] = f.ld32(r[13] + q::kQueryNumber);
    if (r[1] >= byte_at(f, r[13] + q::kQueryCount)) goto epilogue;
    f.st32(r[13] + q::kQueryNumber, r[1] + 1);
    r[4] = r[14];
    r[5] = uh::kFunction100;
    r[6] = f.ld32(r[13] + q::kQueryNumber);
    r[7] = kRepeatHandler;
    f.call(kQueryCommand, fn_8c03c23c, 0x8c05a670);
queued:
epilogue:
    r[15] += 20;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Start query: the record filled, the definition bytes read into it, query 1 queued.
// Registers: r14 the unit, r13 the record.
TAVUN_FUNCTION(fn_8c05a680) {
    Fn f(ctx, mem, resume_pc, 0x8c05a680);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a680: goto entry;
    case 0x8c05a6b6: goto have_definition;
    case 0x8c05a6cc: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = query_record(r[14]);
    if (f.ld32(r[13] + q::kBusy) != 0) {
        r[0] = kFailed;
        goto epilogue;
    }
    f.st32(r[13] + q::kBusy, 1);
    f.st32(r[13] + q::kReport, 0);
    f.st32(r[13] + q::kArgument, r[6]);
    f.st32(r[13] + q::kRoutine, 0);
    f.st32(r[13] + q::kRepeatRoutine, r[5]);
    f.st32(r[13] + q::kQueryNumber, 1);
    r[4] = r[14];
    r[5] = r[13] + q::kQueryCount;
    f.call(0x8c05a4ae, fn_8c05a4ae, 0x8c05a6b6);
have_definition:
    if (s32(r[0]) < 0) goto epilogue;
    r[4] = r[14];
    r[5] = uh::kFunction100;
    r[6] = 1;
    r[7] = kRepeatHandler;
    f.call(kQueryCommand, fn_8c03c23c, 0x8c05a6cc);
queued:
    if (s32(r[0]) >= 0) {
        r[0] = 0;
        goto epilogue;
    }
    f.st32(r[13] + q::kBusy, 0);
    r[0] = kFailed;
epilogue:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058978, fn_8c058978, 0x8c05897e),
    TAVUN_ROW(0x8c05897e, fn_8c05897e, 0x8c0589e2),
    TAVUN_ROW(0x8c0589e2, fn_8c0589e2, 0x8c058a10),
    TAVUN_ROW(0x8c058a10, fn_8c058a10, 0x8c058a60),
    TAVUN_ROW(0x8c05a2d8, fn_8c05a2d8, 0x8c05a2fe),
    TAVUN_ROW(0x8c05a2fe, fn_8c05a2fe, 0x8c05a3b2),
    TAVUN_ROW(0x8c05a3b2, fn_8c05a3b2, 0x8c05a4ae),
    TAVUN_ROW(0x8c05a4ae, fn_8c05a4ae, 0x8c05a4fc),
    TAVUN_ROW(0x8c05a4fc, fn_8c05a4fc, 0x8c05a5de),
    TAVUN_ROW(0x8c05a5de, fn_8c05a5de, 0x8c05a612),
    TAVUN_ROW(0x8c05a612, fn_8c05a612, 0x8c05a680),
    TAVUN_ROW(0x8c05a680, fn_8c05a680, 0x8c05a6ec),
};

}  // namespace orvex::gen
