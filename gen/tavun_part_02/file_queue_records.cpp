// File queue records. Open, close, start, stop, queueing and the module start-up and shutdown
// work inside the stream critical section (its saved word at r15); messages go through the
// stream message routine with the format word at r15 and its argument above.
//
// Queueing takes the critical section around its update of count, tail and state, which the
// service step also changes from the sound server.
#include "gen/tavun_part_02/file_queue_records.h"

#include "gen/records/file_queue.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/stream_messages.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_queue;

namespace {

constexpr u32 kOpenFile = 0x8c034d98, kFileBytes = 0x8c03514e, kEndTransfer = 0x8c034e12,
              kCancelRead = 0x8c034ef0;

u32 entry_at(u32 record, u32 index) { return record + kEntries + kEntrySize * index; }

// Pushes r14, r13, r12 and pr and reserves the section's saved word at r15.
void enter_frame(Fn& f) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(f.c.pr);
    r[15] -= 4;
}
void leave_frame(Fn& f) {
    u32* r = f.r;
    r[15] += 4;
    f.c.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}

// A value of the record r4, or the null-record message and `null_value`.
template <u32 Base>
void record_value(Fn& f, u32 (*read)(Fn&), u32 null_value) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        r[0] = read(f);
        return f.rts();
    }
    f.push(ctx.pr);
    message(f, kMsgNullRecord, Base + 0x10);
reported:
    r[15] += 4;
    ctx.pr = f.pop();
    r[0] = null_value;
    f.rts();
}

// A field of the entry whose id is r5 (searched from entry 0 up, r13 the index; `address`
// answers the field's address), or the message and `null_value`.
template <u32 Base>
void entry_value(Fn& f, u32 field, bool address, u32 null_value) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto null_reported;
    case Base + 0x20: goto search;
    case Base + 0x40: goto missing_reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullRecord, Base + 0x10);
        goto null_reported;
    }
    r[13] = 0;
search:
    if (f.ld32(entry_at(r[14], r[13]) + kId) == r[5]) {
        r[0] = address ? entry_at(r[14], r[13]) + field : f.ld32(entry_at(r[14], r[13]) + field);
        goto done;
    }
    r[13] += 1;
    if (r[13] < kEntryCount) {
        f.loop_head(Base + 0x20);
        goto search;
    }
    message(f, kMsgNoEntry, r[5], Base + 0x40);
missing_reported:
    r[15] += 4;
null_reported:
    r[15] += 4;
    r[0] = null_value;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// A store into the record r4, or the null-record message.
template <u32 Base>
void record_store(Fn& f, void (*store)(Fn&)) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        store(f);
        return f.rts();
    }
    f.push(ctx.pr);
    message(f, kMsgNullRecord, Base + 0x10);
reported:
    r[15] += 4;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

// r0 walks the table.
TAVUN_FUNCTION(fn_8c0360c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0360c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0360c0: goto entry;
    case 0x8c0360d0: goto test;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kTable;
test:
    if ((f.ld8(r[0] + kInUse) & 0xff) == 0) return f.rts();
    r[0] += kRecordSize;
    if (r[0] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c0360d0);
        goto test;
    }
    r[0] = 0;
    return f.rts();
}

// r14 = the source, r13 = the record, r12 = the capacity.
TAVUN_FUNCTION(fn_8c0360e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0360e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0360e8: goto entry;
    case 0x8c0360fc: goto null_reported;
    case 0x8c036104: goto entered;
    case 0x8c03610c: goto found;
    case 0x8c036118: goto none_reported;
    case 0x8c036120: goto left_empty;
    case 0x8c036134: goto space_counted;
    case 0x8c036140: goto data_counted;
    case 0x8c03614e: goto divided;
    case 0x8c036170: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    enter_frame(f);
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullSource, 0x8c0360fc);
        goto null_reported;
    }
    section_enter(f, 0x8c036104);
entered:
    f.call(0x8c0360c0, fn_8c0360c0, 0x8c03610c);
found:
    r[13] = r[0];
    if (r[13] == 0) {
        message(f, kMsgNoRecord, 0x8c036118);
        goto none_reported;
    }
    f.st32(r[13] + kSource, r[14]);
    f.st8(r[13] + kState, 0);
    r[4] = r[14];
    r[5] = 0;
    f.call_reg(f.ld32(f.ld32(r[14]) + voice_source::kOpLaneCount), 0x8c036134);
space_counted:
    r[12] = r[0];
    r[4] = r[14];
    r[5] = 1;
    f.call_reg(f.ld32(f.ld32(r[14]) + voice_source::kOpLaneCount), 0x8c036140);
data_counted:
    r[12] += r[0];
    f.st32(r[13] + kCapacity, r[12]);
    r[1] = r[12] * 8;
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c03614e);
divided:
    f.st32(r[13] + kFillThreshold, r[0]);
    for (u32 k = 0; k < kEntryCount; ++k) f.st32(entry_at(r[13], k) + kEntryState, 0);
    f.st8(r[13] + kInUse, 1);
    section_leave(f, 0x8c036170);
left:
    r[0] = r[13];
    goto done;
none_reported:
    r[15] += 4;
    section_leave(f, 0x8c036120);
left_empty:
    r[0] = 0;
    goto done;
null_reported:
    r[15] += 4;
    r[0] = 0;
done:
    leave_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036184) {
    Fn f(ctx, mem, resume_pc, 0x8c036184);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036184: goto entry;
    case 0x8c036198: goto entered;
    case 0x8c0361a0: goto stopped;
    case 0x8c0361b0: goto cleared;
    case 0x8c0361b8: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    enter_frame(f);
    r[14] = r[4];
    section_enter(f, 0x8c036198);
entered:
    r[4] = r[14];
    f.call(0x8c03638a, fn_8c03638a, 0x8c0361a0);
stopped:
    f.st8(r[14] + kInUse, 0);
    r[4] = r[14];
    r[5] = 0;
    r[6] = kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0361b0);
cleared:
    section_leave(f, 0x8c0361b8);
left:
    leave_frame(f);
    return f.rts();
}

// r14 = the record, r13 = the name, r12 = the sound-file record, then the sector count. A file
// that cannot be opened is reported and nothing is queued (-1).
TAVUN_FUNCTION(fn_8c0361dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0361dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0361dc: goto entry;
    case 0x8c0361f0: goto opened;
    case 0x8c0361fa: goto reported;
    case 0x8c036204: goto measured;
    case 0x8c03620e: goto rounded;
    case 0x8c036218: goto closed;
    case 0x8c036226: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    enter_frame(f);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[13];
    r[5] = f.ld32(r[14] + kSource);
    f.call(kOpenFile, fn_8c034d98, 0x8c0361f0);
opened:
    r[12] = r[0];
    if (r[12] == 0) {
        message(f, kMsgOpenFailed, r[13], 0x8c0361fa);
        goto reported;
    }
    r[4] = r[12];
    f.call(kFileBytes, fn_8c03514e, 0x8c036204);
measured:
    r[1] = r[0] + 2047;
    r[0] = 2048;
    f.call(0x8c0fc218, libc_sdiv, 0x8c03620e);
rounded:
    f.st32(r[15], r[0]);  // the sector count, in the saved word's place
    r[4] = r[12];
    f.call(kEndTransfer, fn_8c034e12, 0x8c036218);
closed:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 0;
    r[7] = 0;
    f.push(f.ld32(r[15]));
    f.call(0x8c03623a, fn_8c03623a, 0x8c036226);
queued:
    r[15] += 4;
    goto done;
reported:
    r[15] += 8;
    r[0] = 0xffffffffu;
done:
    leave_frame(f);
    return f.rts();
}

// r14 = the record, r13 = the name, r12 = the sector count, r11 = open_arg, r10 = start_sector.
TAVUN_FUNCTION(fn_8c03623a) {
    Fn f(ctx, mem, resume_pc, 0x8c03623a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03623a: goto entry;
    case 0x8c036260: goto null_reported;
    case 0x8c036278: goto name_reported;
    case 0x8c036284: goto entered;
    case 0x8c0362c0: goto copied;
    case 0x8c036318: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[1];
    r[11] = r[6];
    r[10] = r[7];
    if (r[14] == 0) {
        message(f, kMsgNullRecord, 0x8c036260);
        goto null_reported;
    }
    if (s32(f.ld32(r[14] + kCount)) > 15) {
        r[0] = 0xffffffffu;
        goto done;
    }
    if (r[13] == 0) {
        message(f, kMsgNullName, r[13], 0x8c036278);
        goto name_reported;
    }
    section_enter(f, 0x8c036284);
entered:
    // The id follows the one of the entry before the tail, wrapping to 0 after 0x7fffffff.
    r[1] = f.ld32(entry_at(r[14], (f.ld32(r[14] + kTail) + 15) & 15) + kId);
    r[2] = entry_at(r[14], f.ld32(r[14] + kTail));
    f.st32(r[2] + kId, r[1] == 0x7fffffff ? 0 : r[1] + 1);
    r[4] = r[2] + kName;
    r[5] = r[13];
    r[6] = kNameBytes;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c0362c0);
copied:
    r[2] = entry_at(r[14], f.ld32(r[14] + kTail));
    f.st32(r[2] + kOpenArg, r[11]);
    f.st32(r[2] + kStartSector, r[10]);
    f.st32(r[2] + kSectorCount, r[12]);
    f.st32(r[2] + kEntryState, 0);
    f.st32(r[2] + kProgress, 0);
    f.st32(r[14] + kCount, f.ld32(r[14] + kCount) + 1);
    f.st32(r[14] + kTail, (f.ld32(r[14] + kTail) + 1) & 15);
    if (f.ld8(r[14] + kState) == 1) f.st8(r[14] + kState, 2);
    section_leave(f, 0x8c036318);
left:
    r[0] = f.ld32(entry_at(r[14], (f.ld32(r[14] + kTail) + 15) & 15) + kId);
    goto done;
name_reported:
    r[15] += 4;
null_reported:
    r[15] += 4;
    r[0] = 0xffffffffu;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036340) {
    Fn f(ctx, mem, resume_pc, 0x8c036340);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036340: goto entry;
    case 0x8c036350: goto null_reported;
    case 0x8c03635a: goto entered;
    case 0x8c036366: goto stopped;
    case 0x8c036376: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    enter_frame(f);
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullRecord, 0x8c036350);
        goto null_reported;
    }
    section_enter(f, 0x8c03635a);
entered:
    if (f.ld8(r[14] + kState) != 0) {
        r[4] = r[14];
        f.call(0x8c03638a, fn_8c03638a, 0x8c036366);
    }
stopped:
    f.st8(r[14] + kState, s32(f.ld32(r[14] + kCount)) > 0 ? 2 : 1);
    section_leave(f, 0x8c036376);
    goto done;
null_reported:
    r[15] += 4;
done:
    leave_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03638a) {
    Fn f(ctx, mem, resume_pc, 0x8c03638a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03638a: goto entry;
    case 0x8c03639a: goto null_reported;
    case 0x8c0363a2: goto entered;
    case 0x8c0363b4: goto cancelled;
    case 0x8c0363c0: goto ended;
    case 0x8c0363e0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    enter_frame(f);
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullRecord, 0x8c03639a);
        goto null_reported;
    }
    section_enter(f, 0x8c0363a2);
entered:
    if (f.ld32(r[14] + kFile) == 0) goto cleared;
    if (f.ld8(r[14] + kTransferStarted) != 1) goto end_transfer;
    r[4] = f.ld32(r[14] + kFile);
    f.call(kCancelRead, fn_8c034ef0, 0x8c0363b4);
cancelled:
    f.st8(r[14] + kTransferStarted, 0);
end_transfer:
    r[4] = f.ld32(r[14] + kFile);
    f.call(kEndTransfer, fn_8c034e12, 0x8c0363c0);
ended:
    f.st32(r[14] + kFile, 0);
cleared:
    f.st32(r[14] + kFileSectors, 0);
    f.st32(r[14] + kTail, 0);
    f.st32(r[14] + kHead, 0);
    f.st32(r[14] + kCount, 0);
    f.st32(r[14] + kStopWord, 0);
    f.st8(r[14] + kState, 0);
    section_leave(f, 0x8c0363e0);
    goto done;
null_reported:
    r[15] += 4;
done:
    leave_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0363ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0363ec);
    record_store<0x8c0363ec>(f, [](Fn& g) { g.st8(g.r[4] + kPaused, g.r[5] == 1 ? 1 : 0); });
}

TAVUN_FUNCTION(fn_8c0366ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0366ee);
    record_store<0x8c0366ee>(f, [](Fn& g) { g.st8(g.r[4] + kRepeat, g.r[5]); });
}

TAVUN_FUNCTION(fn_8c036474) {
    Fn f(ctx, mem, resume_pc, 0x8c036474);
    record_value<0x8c036474>(f, [](Fn& g) { return g.ld8(g.r[4] + kState); }, 0xffffffffu);
}

TAVUN_FUNCTION(fn_8c036492) {
    Fn f(ctx, mem, resume_pc, 0x8c036492);
    record_value<0x8c036492>(f, [](Fn& g) { return g.ld32(g.r[4] + kCount); }, 0xffffffffu);
}

TAVUN_FUNCTION(fn_8c036692) {
    Fn f(ctx, mem, resume_pc, 0x8c036692);
    record_value<0x8c036692>(f, [](Fn& g) { return g.ld32(g.r[4] + kFillThreshold); }, 0xffffffffu);
}

TAVUN_FUNCTION(fn_8c03650c) {
    Fn f(ctx, mem, resume_pc, 0x8c03650c);
    entry_value<0x8c03650c>(f, kName, true, 0);
}

TAVUN_FUNCTION(fn_8c036590) {
    Fn f(ctx, mem, resume_pc, 0x8c036590);
    entry_value<0x8c036590>(f, kEntryState, false, 0xffffffffu);
}

TAVUN_FUNCTION(fn_8c0365f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0365f2);
    entry_value<0x8c0365f2>(f, kProgress, false, 0);
}

// n below 0 or not below count is reported with n.
TAVUN_FUNCTION(fn_8c0364b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0364b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0364b0: goto entry;
    case 0x8c0364c0: goto null_reported;
    case 0x8c0364e0: goto range_reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[4] == 0) {
        message(f, kMsgNullRecord, 0x8c0364c0);
        goto null_reported;
    }
    if (s32(r[5]) < 0 || s32(r[5]) >= s32(f.ld32(r[4] + kCount))) {
        message(f, kMsgBadIndex, r[5], 0x8c0364e0);
        goto range_reported;
    }
    r[0] = f.ld32(entry_at(r[4], (f.ld32(r[4] + kHead) + r[5]) & 15) + kId);
    goto done;
range_reported:
    r[15] += 4;
null_reported:
    r[15] += 4;
    r[0] = 0xffffffffu;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Accepts 0 to capacity; anything else is reported with the value.
TAVUN_FUNCTION(fn_8c036654) {
    Fn f(ctx, mem, resume_pc, 0x8c036654);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036654: goto entry;
    case 0x8c036664: goto null_reported;
    case 0x8c036684: goto range_reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[4] == 0) {
        message(f, kMsgNullRecord, 0x8c036664);
        goto null_reported;
    }
    if (s32(r[5]) < 0 || s32(r[5]) > s32(f.ld32(r[4] + kCapacity))) {
        message(f, kMsgBadThreshold, r[5], 0x8c036684);
        goto range_reported;
    }
    f.st32(r[4] + kFillThreshold, r[5]);
    goto done;
range_reported:
    r[15] += 4;
null_reported:
    r[15] += 4;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03672c) {
    Fn f(ctx, mem, resume_pc, 0x8c03672c);
    switch (f.at()) {
    case 0x8c03672c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036730) {
    Fn f(ctx, mem, resume_pc, 0x8c036730);
    switch (f.at()) {
    case 0x8c036730: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036734) {
    Fn f(ctx, mem, resume_pc, 0x8c036734);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036734: goto entry;
    case 0x8c036742: goto entered;
    case 0x8c036750: goto cleared;
    case 0x8c036756: goto hooked;
    case 0x8c03675e: goto counted;
    case 0x8c03676a: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    enter_frame(f);
    section_enter(f, 0x8c036742);
entered:
    if (f.ld32(kUsers) != 0) goto counted;
    r[4] = kTable;
    r[5] = 0;
    r[6] = kRecordCount * kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c036750);
cleared:
    f.call(0x8c03672c, fn_8c03672c, 0x8c036756);
hooked:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c04e700, fn_8c04e700, 0x8c03675e);
counted:
    f.st32(kUsers, f.ld32(kUsers) + 1);
    section_leave(f, 0x8c03676a);
left:
    leave_frame(f);
    return f.rts();
}

// r14 walks the table for open records on the last shutdown.
TAVUN_FUNCTION(fn_8c036772) {
    Fn f(ctx, mem, resume_pc, 0x8c036772);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036772: goto entry;
    case 0x8c036780: goto entered;
    case 0x8c036790: goto record;
    case 0x8c03679c: goto next;
    case 0x8c0367b4: goto cleared;
    case 0x8c0367bc: goto finished;
    case 0x8c0367c4: goto unhooked;
    case 0x8c0367d4: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    enter_frame(f);
    section_enter(f, 0x8c036780);
entered:
    r[1] = f.ld32(kUsers);
    f.st32(kUsers, r[1] - 1);
    if (r[1] != 1) goto unhooked;
    r[14] = kTable;
record:
    if ((f.ld8(r[14] + kInUse) & 0xff) == 1) {
        r[4] = r[14];
        f.call(0x8c036184, fn_8c036184, 0x8c03679c);
    }
next:
    r[14] += kRecordSize;
    if (r[14] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c036790);
        goto record;
    }
    r[4] = kTable;
    r[5] = 0;
    r[6] = kRecordCount * kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0367b4);
cleared:
    f.call(0x8c036730, fn_8c036730, 0x8c0367bc);
finished:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c04e700, fn_8c04e700, 0x8c0367c4);
unhooked:
    section_leave(f, 0x8c0367d4);
left:
    leave_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0360c0, fn_8c0360c0, 0x8c0360e8),
    TAVUN_ROW(0x8c0360e8, fn_8c0360e8, 0x8c036184),
    TAVUN_ROW(0x8c036184, fn_8c036184, 0x8c0361dc),
    TAVUN_ROW(0x8c0361dc, fn_8c0361dc, 0x8c03623a),
    TAVUN_ROW(0x8c03623a, fn_8c03623a, 0x8c036340),
    TAVUN_ROW(0x8c036340, fn_8c036340, 0x8c03638a),
    TAVUN_ROW(0x8c03638a, fn_8c03638a, 0x8c0363ec),
    TAVUN_ROW(0x8c0363ec, fn_8c0363ec, 0x8c036428),
    TAVUN_ROW(0x8c036474, fn_8c036474, 0x8c036492),
    TAVUN_ROW(0x8c036492, fn_8c036492, 0x8c0364b0),
    TAVUN_ROW(0x8c0364b0, fn_8c0364b0, 0x8c03650c),
    TAVUN_ROW(0x8c03650c, fn_8c03650c, 0x8c036590),
    TAVUN_ROW(0x8c036590, fn_8c036590, 0x8c0365f2),
    TAVUN_ROW(0x8c0365f2, fn_8c0365f2, 0x8c036654),
    TAVUN_ROW(0x8c036654, fn_8c036654, 0x8c036692),
    TAVUN_ROW(0x8c036692, fn_8c036692, 0x8c0366d2),
    TAVUN_ROW(0x8c0366ee, fn_8c0366ee, 0x8c03672c),
    TAVUN_ROW(0x8c03672c, fn_8c03672c, 0x8c036730),
    TAVUN_ROW(0x8c036730, fn_8c036730, 0x8c036734),
    TAVUN_ROW(0x8c036734, fn_8c036734, 0x8c036772),
    TAVUN_ROW(0x8c036772, fn_8c036772, 0x8c036804),
};

}  // namespace orvex::gen
