// The read request steps, one G1 DMA chunk at a time: a call plans and starts a chunk, or
// checks the chunk in flight and books it. The buffered read (kind 2) goes through the work
// area, at most 32 KB a chunk, and copies; the direct read (kind 4) lands in the destination
// with its chunk rounded up to 32 bytes. No chunk crosses a bank.
//
// Handles opened by name (file index 0 or more) are left as the guest leaves them: the step
// takes the tick and returns 0 without a transfer, so such a request stays at the head.
#include "gen/records/cart_io.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_03/cart_bus.h"
#include "gen/tavun_part_03/cart_steps.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cart_io;

namespace {

// What differs between the two kinds, and the pcs of each row's calls.
struct ReadKind {
    bool direct;
    u32 chunk_word, tick_word;
    u32 aborted, bank, end_bank, tick, file_started, retried, named_tick, polled, now, elapsed,
        scaled, timed_out, copied;
};

constexpr ReadKind kBufferedKind = {false, kBufferedChunk, kBufferedStartTick,
                                    0x8c03f690, 0x8c03f700, 0x8c03f718, 0x8c03f760, 0x8c03f790,
                                    0x8c03f7a8, 0x8c03f7c0, 0x8c03f7e0, 0x8c03f7f0, 0x8c03f7f8,
                                    0x8c03f800, 0x8c03f820, 0x8c03f860};
constexpr u32 kDirectShift = 0x8c03f92a - 0x8c03f664;
constexpr ReadKind kDirectKind = {true, kDirectChunk, kDirectStartTick,
                                  0x8c03f690 + kDirectShift, 0x8c03f700 + kDirectShift,
                                  0x8c03f718 + kDirectShift, 0x8c03f760 + kDirectShift,
                                  0x8c03f790 + kDirectShift, 0x8c03f7a8 + kDirectShift,
                                  0x8c03f7c0 + kDirectShift, 0x8c03f7e0 + kDirectShift,
                                  0x8c03f7f0 + kDirectShift, 0x8c03f7f8 + kDirectShift,
                                  0x8c03f800 + kDirectShift, 0x8c03f820 + kDirectShift, 0};

enum class Block { entry, aborted, bank, end_bank, tick, file_started, retried, named_tick, polled, now, elapsed, scaled, timed_out, copied };

// r8 = request, r9 = handle record, r10 = chunk, r11 = bank, r12 = cartridge offset and then
// the file offset. The bank travels to the file DMA start as the stack word below the call.
void read_step(Fn& f, const ReadKind& k, Block at) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (at) {
    case Block::entry: break;
    case Block::aborted: goto aborted;
    case Block::bank: goto have_bank;
    case Block::end_bank: goto have_end_bank;
    case Block::tick: goto have_tick;
    case Block::file_started: goto file_started;
    case Block::retried: goto retried;
    case Block::named_tick: goto named_tick;
    case Block::polled: goto polled;
    case Block::now: goto have_now;
    case Block::elapsed: goto have_elapsed;
    case Block::scaled: goto scaled;
    case Block::timed_out: goto timed_out;
    case Block::copied: goto copied;
    }
    f.enter();
    for (int n = 8; n <= 12; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = f.ld32(kHandleTable) + kHandleSize * (f.ld32(r[8] + kRequestHandle) - 1);
    if (f.ld32(r[9] + kAbortRequest) != 0) {
        f.call(0x8c03f364, cart_io_dma_abort, k.aborted);
    aborted:
        f.st32(r[9] + kStatus, 0);
        f.st32(r[8] + kStep, 0);
        f.st32(r[9] + kAbortRequest, 0);
        goto finish;
    }
    switch (f.ld32(r[8] + kStep)) {
    case 0: break;
    case 1: goto in_flight;
    default: goto again;
    }
    // Step 0: plan the chunk.
    r[10] = f.ld32(r[9] + kSize) - f.ld32(r[9] + kPosition);
    f.st32(k.chunk_word, r[10]);
    r[1] = f.ld32(r[8] + kRemaining);
    if (s32(r[10]) < 1 && r[1] != 0) goto ended;
    if (s32(r[1]) < s32(r[10])) {
        r[10] = r[1];
        f.st32(k.chunk_word, r[10]);
    }
    if (!k.direct && s32(r[10]) > 0x8000) {
        r[10] = 0x8000;
        f.st32(k.chunk_word, r[10]);
    }
    if (s32(r[10]) <= 0) goto ended;
    r[12] = f.ld32(r[9] + kStart) + f.ld32(r[9] + kPosition);
    r[1] = r[12];
    r[0] = kBankSpan;
    f.call(0x8c0fc2cc, libc_udiv, k.bank);
have_bank:
    r[11] = r[0];
    r[1] = r[12] + r[10] - 1;
    r[0] = kBankSpan;
    f.call(0x8c0fc2cc, libc_udiv, k.end_bank);
have_end_bank:
    if (r[0] != r[11]) {
        r[10] = (r[11] + 1) * kBankSpan - r[12];
        f.st32(k.chunk_word, r[10]);
    }
    if (k.direct) {
        r[10] = (r[10] + 31) & ~31u;
        f.st32(k.chunk_word, r[10]);
    }
    if (s32(f.ld32(r[9] + kFileIndex)) >= 0) {
        r[12] = f.ld32(r[9] + kPosition) & ~31u;
        f.call(0x8c021dfe, timer_get_ticks, k.named_tick);
    named_tick:
        f.st32(k.tick_word, r[0]);
        goto again;
    }
    r[12] = ((f.ld32(r[9] + kStart) - f.ld32(kDataBase) + f.ld32(r[9] + kPosition)) & ~31u) +
            ((r[11] - f.ld32(kDataBaseBank)) << 25);
    f.call(0x8c021dfe, timer_get_ticks, k.tick);
have_tick:
    f.st32(k.tick_word, r[0]);
    f.push(r[11]);
    r[4] = k.direct ? f.ld32(r[8] + kDestination) + f.ld32(f.ld32(r[8] + kProgress)) : f.ld32(kWorkArea);
    r[5] = kDataFile;
    r[6] = r[12];
    r[7] = (r[10] + 31) & ~31u;
    f.call(0x8c03f218, fn_8c03f218, k.file_started);
file_started:
    if (r[0] == 0) {
        f.st32(r[8] + kStep, 1);
    } else {
        // The guest tries once more with the handle's file index as the file number; that start
        // is refused for the same reason.
        r[4] = k.direct ? f.ld32(r[8] + kDestination) + f.ld32(f.ld32(r[8] + kProgress)) : f.ld32(kWorkArea);
        r[5] = f.ld32(r[9] + kFileIndex);
        r[6] = r[12];
        r[7] = (r[10] + 31) & ~31u;
        f.call(0x8c03f218, fn_8c03f218, k.retried);
    }
retried:
    r[15] += 4;
    goto again;
in_flight:
    f.call(0x8c03f374, cart_io_dma_abort_if_idle, k.polled);
polled:
    if (r[0] != 0) goto arrived;
    f.call(0x8c021dfe, timer_get_ticks, k.now);
have_now:
    r[4] = f.ld32(k.tick_word);
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, k.elapsed);
have_elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, k.scaled);
scaled:
    if (r[0] <= ((f.ld32(k.chunk_word) + 31) & ~31u) * 100) goto again;
    f.call(0x8c03f364, cart_io_dma_abort, k.timed_out);
timed_out:
    f.st32(r[9] + kStatus, kTimeOut);
    f.st32(r[8] + kStep, 0);
    goto finish;
arrived:
    r[10] = f.ld32(k.chunk_word);
    if (!k.direct) {
        r[4] = f.ld32(r[8] + kDestination) + f.ld32(f.ld32(r[8] + kProgress));
        r[5] = f.ld32(kWorkArea) + f.ld32(kBufferedSkew);
        r[6] = r[10];
        f.call(0x8c0fc7e0, libc_memmove, k.copied);
    }
copied:
    r[10] = f.ld32(k.chunk_word);
    f.st32(r[8] + kRemaining, f.ld32(r[8] + kRemaining) - r[10]);
    r[1] = f.ld32(r[8] + kProgress);
    f.st32(r[1], f.ld32(r[1]) + r[10]);
    f.st32(r[9] + kPosition, f.ld32(r[9] + kPosition) + r[10]);
    f.st32(r[8] + kStep, 0);
    goto again;
ended:
    f.st32(r[9] + kStatus, 0);
    f.st32(r[8] + kStep, 0);
finish:
    r[0] = 1;
    goto done;
again:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 12; n >= 8; --n) r[n] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c03f664) {
    Fn f(ctx, mem, resume_pc, 0x8c03f664);
    switch (f.at()) {
    case 0x8c03f664: return read_step(f, kBufferedKind, Block::entry);
    case 0x8c03f690: return read_step(f, kBufferedKind, Block::aborted);
    case 0x8c03f700: return read_step(f, kBufferedKind, Block::bank);
    case 0x8c03f718: return read_step(f, kBufferedKind, Block::end_bank);
    case 0x8c03f760: return read_step(f, kBufferedKind, Block::tick);
    case 0x8c03f790: return read_step(f, kBufferedKind, Block::file_started);
    case 0x8c03f7a8: return read_step(f, kBufferedKind, Block::retried);
    case 0x8c03f7c0: return read_step(f, kBufferedKind, Block::named_tick);
    case 0x8c03f7e0: return read_step(f, kBufferedKind, Block::polled);
    case 0x8c03f7f0: return read_step(f, kBufferedKind, Block::now);
    case 0x8c03f7f8: return read_step(f, kBufferedKind, Block::elapsed);
    case 0x8c03f800: return read_step(f, kBufferedKind, Block::scaled);
    case 0x8c03f820: return read_step(f, kBufferedKind, Block::timed_out);
    case 0x8c03f860: return read_step(f, kBufferedKind, Block::copied);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03f92a) {
    Fn f(ctx, mem, resume_pc, 0x8c03f92a);
    switch (f.at()) {
    case 0x8c03f92a: return read_step(f, kDirectKind, Block::entry);
    case 0x8c03f956: return read_step(f, kDirectKind, Block::aborted);
    case 0x8c03f9c6: return read_step(f, kDirectKind, Block::bank);
    case 0x8c03f9de: return read_step(f, kDirectKind, Block::end_bank);
    case 0x8c03fa26: return read_step(f, kDirectKind, Block::tick);
    case 0x8c03fa56: return read_step(f, kDirectKind, Block::file_started);
    case 0x8c03fa6e: return read_step(f, kDirectKind, Block::retried);
    case 0x8c03fa86: return read_step(f, kDirectKind, Block::named_tick);
    case 0x8c03faa6: return read_step(f, kDirectKind, Block::polled);
    case 0x8c03fab6: return read_step(f, kDirectKind, Block::now);
    case 0x8c03fabe: return read_step(f, kDirectKind, Block::elapsed);
    case 0x8c03fac6: return read_step(f, kDirectKind, Block::scaled);
    case 0x8c03fae6: return read_step(f, kDirectKind, Block::timed_out);
    default: return f.miss();
    }
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03f664, fn_8c03f664, 0x8c03f92a),
    TAVUN_ROW(0x8c03f92a, fn_8c03f92a, 0x8c03fbd4),
};

}  // namespace orvex::gen
