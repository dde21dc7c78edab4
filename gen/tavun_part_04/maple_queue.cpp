// The Maple command queue. Its callers hold the command lock (or run with interrupts masked);
// the queue checks only that the unit has no command queued already. Frames are built in
// standard or swapped byte order as frame_byte_order says.
#include "gen/tavun_part_04/maple_queue.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_04/maple_frame.h"
#include "gen/tavun_part_04/maple_lock.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 reversed(u32 w) { return __builtin_bswap32(w); }

u32 swapped_order(Fn& f) { return f.ld32(f.ld32(kMapleStatePtr) + kFrameByteOrder) == 1; }

}  // namespace

// Collection end: transfer_phase = 1, then the command lock released. r0 = 0.
TAVUN_FUNCTION(fn_8c0502cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0502cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0502cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kMapleStatePtr);
    f.st32(r[2] + kTransferPhase, 1);
    release_lock(f);
    r[0] = 0;
    return f.rts();
}

// r4 = n (signed): the cursor moves past the last entry, n NOP words follow from there,
// last_entry_words = n and table_bytes grows by 4n. r6 walks the words, r5 counts them.
TAVUN_FUNCTION(fn_8c050b04) {
    Fn f(ctx, mem, resume_pc, 0x8c050b04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050b04: goto entry;
    case 0x8c050b30: goto nop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kMapleStatePtr);
    r[6] = f.ld32(r[2] + kTableCursor) + 4 * f.ld32(r[2] + kLastEntryWords);
    f.st32(r[2] + kTableCursor, r[6]);
    r[5] = 0;
nop:
    if (s32(r[5]) < s32(r[4])) {
        f.st32(r[6], kNopEntry);
        r[6] += 4;
        r[5] += 1;
        f.loop_head(0x8c050b30);
        goto nop;
    }
    r[2] = f.ld32(kMapleStatePtr);
    f.st32(r[2] + kLastEntryWords, r[4]);
    f.st32(r[2] + kTableBytes, f.ld32(r[2] + kTableBytes) + 4 * r[4]);
    r[0] = 0;
    return f.rts();
}

namespace maple {

void open_queue_frame(Fn& f) {
    u32* r = f.r;
    f.push(r[8]);
    f.push(f.c.pr);
    r[15] -= kQueueFrameSize;
    f.st32(r[15] + kFUnit, r[4]);
    f.st32(r[15] + kFCode, r[5]);
    f.st32(r[15] + kFParams, r[6]);
    f.st32(r[15] + kFParamCount, r[7]);
    f.st32(r[15] + kFBlock, f.ld32(r[15] + kQueueFrameSize + 8));
    f.st32(r[15] + kFBlockCount, f.ld32(r[15] + kQueueFrameSize + 12));
}

void close_queue_frame(Fn& f) {
    u32* r = f.r;
    r[15] += kQueueFrameSize;
    f.c.pr = f.pop();
    r[8] = f.pop();
}

// r8 walks the words of the new entry; in the copy loops r5 counts, r6 is the source, r7 the
// count and r3 the byte order (1 = swapped).
void write_frame_entry(Fn& f, u32 block) {
    u32* r = f.r;
    switch (block) {
    case kWriteEntry: goto sizes;
    case kGapWritten: goto gap_written;
    case kParameterLoop: goto parameter;
    case kBlockLoop: goto block_word;
    default: return f.miss();
    }
sizes:
    r[2] = f.ld32(kMapleStatePtr);
    r[0] = f.ld32(r[15] + kFParamCount) + f.ld32(r[15] + kFBlockCount);
    f.st32(r[15] + kFDataWords, r[0]);
    f.st32(r[15] + kFEntryWords, r[0] + 3);
    r[4] = f.ld32(r[15] + kFUnit);
    r[0] = f.ld8(kUnitAddressTable + r[4]) & 0xff;
    f.st32(r[15] + kFAddress, r[0]);
    f.st32(r[15] + kFPort, (r[0] >> 6) & 3);
    f.st32(r[15] + kFSender, r[0] & 0xc0);
    r[4] = f.ld32(r[2] + kGapLength);
    if (s32(r[4]) <= 0 || s32(f.ld32(r[2] + kLastEntryWords)) <= 0) goto gap_written;
    r[1] = f.ld32(r[2] + kTableCursor);
    if (((f.ld32(r[1]) >> 16) & 3) != f.ld32(r[15] + kFPort)) goto gap_written;
    f.call(0x8c050b04, fn_8c050b04, f.self + kGapWritten);
gap_written:
    r[2] = f.ld32(kMapleStatePtr);
    r[8] = f.ld32(r[2] + kTableCursor) + 4 * f.ld32(r[2] + kLastEntryWords);
    f.st32(r[2] + kTableCursor, r[8]);
    r[0] = f.ld32(r[15] + kFDataWords) & 0xff;
    f.st32(r[8], (f.ld32(r[15] + kFPort) << kEntryPortShift) | r[0]);
    r[1] = f.ld32(r[2] + kReceiveBuffers + 96 * f.ld32(r[2] + kBufferHalf) +
                  4 * f.ld32(r[15] + kFUnit));
    f.st32(r[8] + 4, r[1] & 0x0fffffff);
    r[3] = swapped_order(f);
    r[4] = f.ld32(r[15] + kFCode) & 0xff;
    r[5] = f.ld32(r[15] + kFAddress);
    r[6] = f.ld32(r[15] + kFSender);
    r[1] = r[4] | r[5] << 8 | r[6] << 16 | r[0] << 24;
    f.st32(r[8] + 8, r[3] == 1 ? reversed(r[1]) : r[1]);
    r[8] += 12;
    r[5] = 0;
    r[6] = f.ld32(r[15] + kFParams);
    r[7] = f.ld32(r[15] + kFParamCount);
parameter:
    if (s32(r[5]) < s32(r[7])) {
        r[1] = f.ld32(r[6] + 4 * r[5]);
        f.st32(r[8], r[3] == 1 ? r[1] : reversed(r[1]));
        r[8] += 4;
        r[5] += 1;
        f.loop_head(f.self + kParameterLoop);
        goto parameter;
    }
    r[5] = 0;
    r[6] = f.ld32(r[15] + kFBlock);
    r[7] = f.ld32(r[15] + kFBlockCount);
block_word:
    if (s32(r[5]) < s32(r[7])) {
        r[0] = r[6] + 4 * r[5];
        if (r[3] == 1) {
            // Byte by byte, so the source need not be aligned: the word's bytes reversed.
            r[1] = (f.ld8(r[0]) & 0xff) << 24;
            r[1] |= (f.ld8(r[0] + 1) & 0xff) << 16;
            r[1] |= (f.ld8(r[0] + 2) & 0xff) << 8;
            r[1] |= f.ld8(r[0] + 3) & 0xff;
        } else {
            r[1] = f.ld32(r[0]);
        }
        f.st32(r[8], r[1]);
        r[8] += 4;
        r[5] += 1;
        f.loop_head(f.self + kBlockLoop);
        goto block_word;
    }
    r[2] = f.ld32(kMapleStatePtr);
    r[0] = f.ld32(r[15] + kFEntryWords);
    f.st32(r[2] + kLastEntryWords, r[0]);
    f.st32(r[2] + kTableBytes, f.ld32(r[2] + kTableBytes) + 4 * r[0]);
}

}  // namespace maple

// The queue: the busy check and the command byte, the frame entry, then the ticket. r0 = the
// ticket, or -1 when the unit already has a command queued.
TAVUN_FUNCTION(fn_8c050b94) {
    Fn f(ctx, mem, resume_pc, 0x8c050b94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050b94: goto entry;
    case 0x8c050b94 + kGapWritten: goto gap_written;
    case 0x8c050b94 + kParameterLoop: goto parameter;
    case 0x8c050b94 + kBlockLoop: goto block_word;
    default: return f.miss();
    }
entry:
    f.enter();
    open_queue_frame(f);
    r[2] = f.ld32(kMapleStatePtr);
    r[1] = device_record(r[2], r[4]);
    if ((f.ld8(r[1] + kQueuedCommand) & 0xff) != 0) {
        r[0] = u32(-1);
        goto out;
    }
    f.st8(r[1] + kQueuedCommand, r[5]);
    write_frame_entry(f, kWriteEntry);
    goto ticket;
gap_written:
    write_frame_entry(f, kGapWritten);
    goto ticket;
parameter:
    write_frame_entry(f, kParameterLoop);
    goto ticket;
block_word:
    write_frame_entry(f, kBlockLoop);
ticket:
    r[0] = f.ld32(r[2] + kNextTicket);
    r[1] = (r[0] + 1) & 0x7fffffff;
    f.st32(r[2] + kNextTicket, r[1] == 0 ? 1 : r[1]);
    r[1] = device_record(r[2], f.ld32(r[15] + kFUnit));
    f.st32(r[1] + kQueuedTicket, r[0]);
    r[0] = f.ld32(r[1] + kQueuedTicket);
out:
    close_queue_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0502cc, fn_8c0502cc, 0x8c0502e8),
    TAVUN_ROW(0x8c050b04, fn_8c050b04, 0x8c050b94),
    TAVUN_ROW(0x8c050b94, fn_8c050b94, 0x8c050f58),
};

}  // namespace orvex::gen
