// The mechanical transcriptions. Cycles: the timer steps and the mark clear as the translated
// functions count them (1 at entry, 1 per load or store, 1 per loop head, 2 for the return); the
// mask apply 25, the cell write 12 and the class word 19 in all. Stores carry the function's own
// address as their pc. Every routine returns to its caller (pc := pr).
#include "port/native/movement/mechanical.h"

#include "port/native/movement/transcribed.h"
#include "port/native/ram_view.h"

namespace tavun {
namespace {
constexpr u32 kEntry = 1, kAccess = 1, kLoopHead = 1, kReturn = 2;
constexpr u32 kCommandMarks = 0x8c217500, kCommandMarkWords = 16;
constexpr u32 kMaskValue = 0, kMaskSet = 2, kMaskClear = 4;
constexpr u32 kDataRowIndex = 0x8c35b058, kCharData = 0x8c35b1d8, kCharDataSize = 152, kClassWord = 0x24;

u32 s16_of(u32 v) { return u32(s32(std::int16_t(v))); }

// A countdown at r4 + offset; r4 pushed, r0 the offset, r1 the count first read.
u32 count_down(UniSec4Regs* g, u32 pc, u32 offset) {
    u32* r = g->r;
    g->cycles += kEntry;
    r[15] -= 4;
    view::st32(pc, r[15], r[4]);
    r[0] = offset;
    r[1] = view::ld16s(r[4] + r[0]);
    g->cycles += 2 * kAccess;
    if (s32(r[1]) > 0) {
        view::st16(pc, r[4] + r[0], r[1] - 1);
        g->cycles += kAccess;
    }
    g->cycles += kAccess;
    if (s32(view::ld16s(r[4] + r[0])) <= 0) {
        view::st16(pc, r[4] + r[0], 0);
        g->cycles += kAccess;
    }
    r[4] = view::ld32(r[15]);
    r[15] += 4;
    g->cycles += kAccess + kReturn;
    g->pc = g->pr;
    return r[0];
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

std::uint32_t uni_8c076eac(UniSec4Regs* regs, UniSec4Calls*) { return count_down(regs, 0x8c076eac, 0x4fe); }
std::uint32_t uni_8c076ede(UniSec4Regs* regs, UniSec4Calls*) { return count_down(regs, 0x8c076ede, 0x500); }

// Stores 0 in the sixteen words from 0x8c217500, the counter a u16 at +2 of a 4-byte frame; the
// poll at 0x8c07cbe2 comes before every store.
std::uint32_t uni_8c07cbd8(UniSec4Regs* g, UniSec4Calls* calls) {
    constexpr u32 pc = 0x8c07cbd8, kLoop = 0x8c07cbe2;
    u32* r = g->r;
    g->cycles += kEntry;
    r[15] -= 4;
    view::st16(pc, r[15] + 2, 0);
    g->cycles += kAccess;
    for (;;) {
        if (calls && calls->poll) calls->poll(calls->user, kLoop, g);
        r[1] = view::ld16u(r[15] + 2);
        view::st32(pc, kCommandMarks + 4 * r[1], 0);
        r[1] += 1;
        view::st16(pc, r[15] + 2, r[1]);
        g->cycles += 3 * kAccess;
        if (r[1] >= kCommandMarkWords) break;
        g->cycles += kLoopHead;
    }
    r[15] += 4;
    g->cycles += kReturn;
    g->pc = g->pr;
    return r[0];
}

// word0 |= word1; word1 = 0; word0 &= ~word2; word2 = 0, with r4 pushed and read back before every
// use.
std::uint32_t uni_8c09eb60(UniSec4Regs* g, UniSec4Calls*) {
    constexpr u32 pc = 0x8c09eb60;
    u32* r = g->r;
    r[15] -= 4;
    view::st32(pc, r[15], r[4]);
    r[1] = view::ld32(r[15]);
    r[2] = view::ld16s(r[1] + kMaskSet);
    r[3] = view::ld16s(r[1] + kMaskValue) | r[2];
    view::st16(pc, r[1] + kMaskValue, r[3]);
    r[1] = view::ld32(r[15]);
    view::st16(pc, r[1] + kMaskSet, 0);
    r[1] = view::ld32(r[15]);
    r[2] = view::ld16s(r[1] + kMaskClear);
    r[3] = view::ld16s(r[1] + kMaskValue) & ~r[2];
    view::st16(pc, r[1] + kMaskValue, r[3]);
    r[1] = view::ld32(r[15]);
    view::st16(pc, r[1] + kMaskClear, 0);
    r[0] = 0;
    r[15] += 4;
    g->cycles += 25;
    g->pc = g->pr;
    return r[0];
}

// The low 16 bits of r6 at r4 + 2 x r5, with r4, r5, r6 kept at +8, +4, +0 of a 12-byte frame.
std::uint32_t uni_8c0cf610(UniSec4Regs* g, UniSec4Calls*) {
    constexpr u32 pc = 0x8c0cf610;
    u32* r = g->r;
    r[15] -= 12;
    view::st32(pc, r[15] + 8, r[4]);
    view::st32(pc, r[15] + 4, r[5]);
    view::st32(pc, r[15], r[6]);
    view::st16(pc, r[4] + 2 * r[5], r[6]);
    r[0] = r[4];
    r[15] += 12;
    g->cycles += 12;
    g->pc = g->pr;
    return r[0];
}

// The class word of a character position: the data row byte at data_row_index + position (u16 at
// +2 of a 4-byte frame, the row at +1), then CharDataRecord +0x24 of that row; r1-r3 and MACL
// left as the guest's multiply leaves them.
std::uint32_t uni_8c0bca26(UniSec4Regs* g, UniSec4Calls*) {
    u32* r = g->r;
    g->cycles += 19;
    r[15] -= 4;
    view::st16(0x8c0bca2c, r[15] + 2, r[4]);
    r[1] = kDataRowIndex;
    view::st8(0x8c0bca36, r[15] + 1, view::ld8s(r[1] + view::ld16u(r[15] + 2)));
    r[2] = kCharData + kClassWord;
    r[3] = kCharDataSize;
    g->macl = kCharDataSize * view::ld8u(r[15] + 1);
    r[0] = view::ld32(r[2] + g->macl);
    r[15] += 4;
    g->pc = g->pr;
    return r[0];
}

}  // extern "C"

namespace tavun {
void call_transcribed_8c076eac(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c076eac>(0x8c076eac, "uni_8c076eac", ctx, mem);
}
void call_transcribed_8c076ede(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c076ede>(0x8c076ede, "uni_8c076ede", ctx, mem);
}
void call_transcribed_8c07cbd8(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c07cbd8>(0x8c07cbd8, "uni_8c07cbd8", ctx, mem);
}
void call_transcribed_8c09eb60(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c09eb60>(0x8c09eb60, "uni_8c09eb60", ctx, mem);
}
void call_transcribed_8c0cf610(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0cf610>(0x8c0cf610, "uni_8c0cf610", ctx, mem);
}
void call_transcribed_8c0bca26(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0bca26>(0x8c0bca26, "uni_8c0bca26", ctx, mem);
}
}  // namespace tavun
