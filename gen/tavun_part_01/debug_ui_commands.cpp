// The debug UI command table. A line is copied (a fixed 255 bytes) into a stack buffer, split by
// the C library tokenizer into at most sixteen words in the table's word slots, and handed to
// the first registered command of that name as (count, argv). A line with no word, or a table
// whose word buffer or command list is missing, answers -1 and is neither split nor looked up.
#include "gen/records/debug_ui_objects.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_search.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_objects;

u32 table(Fn& f, u32 field_offset) { return f.ld32(f.r[14] + field_offset); }

}  // namespace

// Initialise: r14 = the table, r13 walks the default commands.
TAVUN_FUNCTION(fn_8c02bf50) {
    Fn f(ctx, mem, resume_pc, 0x8c02bf50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bf50: goto entry;
    case 0x8c02bf5c: goto head_built;
    case 0x8c02bf64: goto tagged;
    case 0x8c02bf6c: goto list_allocated;
    case 0x8c02bf74: goto list_built;
    case 0x8c02bf80: goto words_allocated;
    case 0x8c02bfa0: goto next_default;
    case 0x8c02bfac: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c02bf5c);
head_built:
    r[4] = r[14];
    r[5] = ui::kTypeCommands;
    r[6] = ui::kNameCommands;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02bf64);
tagged:
    r[4] = ui::kListBytes;
    f.call(0x8c02bf44, fn_8c02bf44, 0x8c02bf6c);
list_allocated:
    if (r[0] == 0) goto list_built;
    r[4] = r[0];
    f.call(0x8c02bb60, fn_8c02bb60, 0x8c02bf74);
list_built:
    f.st32(r[14] + ui::kCommands, r[0]);
    r[4] = ui::kWordSlots * ui::kWordSlotBytes;
    f.call(0x8c02bf44, fn_8c02bf44, 0x8c02bf80);
words_allocated:
    f.st32(r[14] + ui::kWordBuffer, r[0]);
    for (u32 i = 0; i < ui::kWordSlots; ++i) f.st32(r[14] + ui::kArgv + 4 * i, r[0] + ui::kWordSlotBytes * i);
    r[13] = ui::kDefaultCommands;
next_default:
    r[5] = f.ld32(r[13]);
    if (r[5] == 0) goto done;
    r[4] = r[14];
    f.call(0x8c02c052, fn_8c02c052, 0x8c02bfac);
registered:
    r[13] += 4;
    f.loop_head(0x8c02bfa0);
    goto next_default;
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Destroy: the word buffer, then the command list through its class's deleting destructor, then
// the head by a jump. r14 = the table.
TAVUN_FUNCTION(fn_8c02bfe6) {
    Fn f(ctx, mem, resume_pc, 0x8c02bfe6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02bfe6: goto entry;
    case 0x8c02bff2: goto words_released;
    case 0x8c02c00a: goto list_destroyed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = table(f, ui::kWordBuffer);
    f.call(0x8c02bf4a, fn_8c02bf4a, 0x8c02bff2);
words_released:
    r[4] = table(f, ui::kCommands);
    if (r[4] == 0) goto head;
    r[1] = f.ld32(r[4] + ui::kClassTable);
    r[4] += f.ld32(r[1] + ui::kEntryAdjustment);
    r[5] = 1;
    f.call_reg(f.ld32(r[1] + ui::kEntryRoutine), 0x8c02c00a);
list_destroyed:
    f.st32(r[14] + ui::kCommands, 0);
head:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c02c01a;  // the jump site
    return f.jump(0x8c02baba, fn_8c02baba);
}

// Register and unregister: the command list's append and remove by value; r0 = 0.
template <u32 kSelf, u32 kListOp>
void command_list_change(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn op) {
    constexpr u32 kChanged = kSelf + 0xc;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kChanged: goto changed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + ui::kCommands);
    if (r[4] == 0) goto changed;  // no list to change
    f.call(kListOp, op, kChanged);
changed:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02c052) { command_list_change<0x8c02c052, 0x8c02bc42>(ctx, mem, resume_pc, fn_8c02bc42); }
TAVUN_FUNCTION(fn_8c02c094) { command_list_change<0x8c02c094, 0x8c02bcc8>(ctx, mem, resume_pc, fn_8c02bcc8); }

// Execute: 260 bytes of stack (the text's address, then the line buffer); r14 = the table,
// r13 = the word count, r12 = the command index; r9-r14 and pr saved.
TAVUN_FUNCTION(fn_8c02c0a8) {
    constexpr u32 kFrame = 260, kLine = 4, kLineBytes = 255;
    Fn f(ctx, mem, resume_pc, 0x8c02c0a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c0a8: goto entry;
    case 0x8c02c0c8: goto line_copied;
    case 0x8c02c0d4: goto measured;
    case 0x8c02c0e0: goto first_token;
    case 0x8c02c0ec: goto first_copied;
    case 0x8c02c0f0: goto next_word;
    case 0x8c02c0fc: goto next_token;
    case 0x8c02c108: goto word_copied;
    case 0x8c02c114: goto command;
    case 0x8c02c120: goto compared;
    case 0x8c02c12c: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 9; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15], r[5]);
    r[14] = r[4];
    r[4] = r[15] + kLine;
    r[6] = kLineBytes;
    f.call(0x8c022b34, fn_8c022b34, 0x8c02c0c8);
line_copied:
    f.st8(r[15] + kLine + kLineBytes, 0);
    r[4] = r[15] + kLine;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c02c0d4);
measured:
    if (r[0] == 0 || table(f, ui::kWordBuffer) == 0) goto no_command;
    r[4] = r[15] + kLine;
    r[5] = ui::kDelimiters;
    f.call(0x8c1077b0, fn_8c1077b0, 0x8c02c0e0);
first_token:
    if (r[0] == 0) goto no_command;  // delimiters only: no word to copy
    r[1] = r[0];
    r[0] = table(f, ui::kArgv);
    f.call(0x8c1055dc, fn_8c1055dc, 0x8c02c0ec);
first_copied:
    r[13] = 1;
next_word:
    if (r[13] >= ui::kWordSlots) goto lookup;
    r[4] = 0;
    r[5] = ui::kDelimiters;
    f.call(0x8c1077b0, fn_8c1077b0, 0x8c02c0fc);
next_token:
    if (r[0] == 0) goto lookup;
    r[1] = r[0];
    r[0] = table(f, ui::kArgv + 4 * r[13]);
    f.call(0x8c1055dc, fn_8c1055dc, 0x8c02c108);
word_copied:
    r[13] += 1;
    f.loop_head(0x8c02c0f0);
    goto next_word;
lookup:
    if (table(f, ui::kCommands) == 0) goto no_command;
    r[12] = 0;
command:
    if (s32(r[12]) >= s32(f.ld32(table(f, ui::kCommands) + ui::kCount))) goto no_command;
    r[4] = f.ld32(f.ld32(table(f, ui::kCommands) + ui::kElements) + 4 * r[12]) + ui::kName;
    r[5] = table(f, ui::kArgv);
    f.call(0x8c10562c, fn_8c10562c, 0x8c02c120);
compared:
    if (r[0] != 0) {
        r[12] += 1;
        f.loop_head(0x8c02c114);
        goto command;
    }
    r[4] = r[13];
    r[5] = r[14] + ui::kArgv;
    f.call_reg(f.ld32(f.ld32(f.ld32(table(f, ui::kCommands) + ui::kElements) + 4 * r[12]) + ui::kHandler),
               0x8c02c12c);
handled:
    goto out;
no_command:
    r[0] = 0xffffffff;
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (u32 k = 9; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02bf50, fn_8c02bf50, 0x8c02bfd0),
    TAVUN_ROW(0x8c02bfe6, fn_8c02bfe6, 0x8c02c01e),
    TAVUN_ROW(0x8c02c052, fn_8c02c052, 0x8c02c094),
    TAVUN_ROW(0x8c02c094, fn_8c02c094, 0x8c02c0a8),
    TAVUN_ROW(0x8c02c0a8, fn_8c02c0a8, 0x8c02c162),
};

}  // namespace orvex::gen
