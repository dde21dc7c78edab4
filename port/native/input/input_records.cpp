// The input record routines as their translated functions run them (1 at entry, 1 per load or
// store, 2 per call, 1 per loop head, 2 for the return; stores at the routine's own address).
// The reset keeps its state in a 32-byte frame (+28 channel, +24 mode, +20 loop counter, +16 the
// record, +12, +8 and +4 the cursors of the first history, the second history and the button
// bits, +0 and +2 the saved entry); the history read in an 80-byte one (+76 channel, +72 mode,
// +68 frames back, +52 press window, +48 released, +46 new presses, +44 held now, +42 held the
// frame before, +40 zero, +38 slot, +36 the slot before, +32 the record, +28 window pass, +6,
// +4, +2 the window pass's presses and held words). Every loop polls before each pass.
#include "port/native/input/input_records.h"

#include "gen/records/input.h"
#include "port/native/input/input_steps.h"
#include "port/native/input/row_entry.h"

namespace tavun {
namespace {
namespace in = orvex::gen::input;

constexpr u32 kChannelHook = 0x8c07a1d0, kClearWords = 0x8c07a40c;

// Reset frame.
constexpr u32 kSavedCount = 0, kSavedHeld = 2, kButtonCursor = 4, kSecondCursor = 8, kFirstCursor = 12,
              kRecord = 16, kCounter = 20, kMode = 24, kChannel = 28, kResetFrame = 32;

void start_passes(InputSteps& s, u32 cursor_slot, u32 first) {
    s.st32(s.r()[15] + kCounter, 0);
    s.st32(s.r()[15] + cursor_slot, first);
}
// One pass clearing a history entry; whether another follows.
bool clear_entry_pass(InputSteps& s, u32 cursor_slot) {
    u32* r = s.r();
    r[1] = s.ld32(r[15] + cursor_slot);
    s.st16(r[1] + in::kEntryCount, 0);
    s.st16(r[1] + in::kEntryState, 0);
    s.st32(r[15] + cursor_slot, r[1] + in::kEntrySize);
    r[2] = s.ld32(r[15] + kCounter) + 1;
    s.st32(r[15] + kCounter, r[2]);
    return r[2] < in::kLogEntries;
}
// Clears a whole history, polling at `loop` before every pass.
void clear_history(InputSteps& s, u32 cursor_slot, u32 first_offset, u32 loop) {
    start_passes(s, cursor_slot, s.ld32(s.r()[15] + kRecord) + first_offset);
    s.poll(loop);
    while (clear_entry_pass(s, cursor_slot)) s.loop_head(loop);
}
bool button_bits_pass(InputSteps& s) {
    u32* r = s.r();
    r[2] = s.ld32(r[15] + kCounter);
    r[1] = s.ld32(r[15] + kButtonCursor);
    s.st16(r[1], 0x100u << r[2]);
    s.st32(r[15] + kButtonCursor, r[1] + 2);
    r[2] += 1;
    s.st32(r[15] + kCounter, r[2]);
    return r[2] < 4;
}
void store_field(InputSteps& s, u32 field, u32 value) {
    s.st16(s.ld32(s.r()[15] + kRecord) + field, value);
}

// History read frame.
constexpr u32 kPassPress = 6, kPassHeld = 4, kPassBefore = 2, kPass = 28, kReadRecord = 32, kSlotBefore = 36,
              kSlot = 38, kZero = 40, kBefore = 42, kNow = 44, kPress = 46, kRelease = 48, kUnset = 50,
              kWindow = 52, kBack = 68, kReadMode = 72, kReadChannel = 76, kReadFrame = 80;
constexpr u32 kWindowLoop = 0x8c07aa10;

// The truncating signed remainder by 64, as a 16-bit slot.
u32 ring_slot(u32 value) { return u32(s32(value) % 64) & 0xffff; }
// The held word of `slot` in the second history of the record at r1.
u32 held_word(InputSteps& s, u32 slot) {
    return s.ld16s(s.r()[1] + in::kFrameLog + in::kEntrySize * (slot & 0xffff) + in::kEntryState);
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

std::uint32_t uni_8c07a3e2(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c07a3e2);
    u32* r = g->r;
    r[15] -= 8;
    s.st32(r[15] + 4, r[4]);
    s.st32(r[15], r[4] & 3);
    if (r[4] & 0x200) s.st32(r[15], s.ld32(r[15]) + 4);
    r[0] = s.ld32(r[15]);
    r[15] += 8;
    return s.rts();
}

std::uint32_t uni_8c07a210(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c07a210);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kResetFrame;
    s.st32(r[15] + kChannel, r[4]);
    s.st32(r[15] + kMode, r[5]);
    s.call(kChannelHook, 0x8c07a222);
    r[4] = s.ld32(r[15] + kChannel);
    s.st32(r[15] + kRecord, in::live_record(r[4]));
    r[0] = s.ld32(r[15] + kMode);
    switch (r[0]) {
    case 1: s.call(kClearWords, 0x8c07a23e); break;
    case 2:
        r[1] = s.ld32(r[15] + kRecord);
        r[2] = r[1] + in::kChangeLog + in::kEntrySize * s.ld16u(r[1] + in::kChangeHead);
        s.st16(r[15] + kSavedCount, s.ld16s(r[2] + in::kEntryCount));
        s.st16(r[15] + kSavedHeld, s.ld16s(r[2] + in::kEntryState));
        start_passes(s, kFirstCursor, r[1] + in::kChangeLog);
        s.poll(0x8c07a29a);
        while (clear_entry_pass(s, kFirstCursor)) s.loop_head(0x8c07a29a);
        r[1] = s.ld32(r[15] + kRecord);
        s.st16(r[1] + in::kChangeHead, 1);
        s.st16(r[1] + in::kChangeLog + in::kEntryCount, 0x8000);
        s.st16(r[1] + in::kChangeLog + in::kEntryState, 0xffff);
        s.st16(r[1] + in::kChangeLog + in::kEntrySize + in::kEntryCount, s.ld16s(r[15] + kSavedCount));
        r[0] = s.ld16s(r[15] + kSavedHeld);
        s.st16(r[1] + in::kChangeLog + in::kEntrySize + in::kEntryState, r[0]);
        break;
    case 3:
        store_field(s, in::kFrameFill, 0);
        store_field(s, in::kFrameHead, 0);
        clear_history(s, kSecondCursor, in::kFrameLog, 0x8c07a308);
        r[0] = 0;
        break;
    case 4:
        store_field(s, in::kFrameFill, 0);
        r[0] = in::kFrameFill;
        break;
    case 0xffffffff: break;
    default:
        r[4] = s.ld32(r[15] + kChannel);
        s.call(kClearWords, 0x8c07a33a);
        store_field(s, in::kChangeHead, 0);
        clear_history(s, kFirstCursor, in::kChangeLog, 0x8c07a354);
        store_field(s, in::kFrameHead, 0);
        clear_history(s, kSecondCursor, in::kFrameLog, 0x8c07a384);
        store_field(s, in::kFrameFill, 0);
        start_passes(s, kButtonCursor, s.ld32(r[15] + kRecord) + in::kButtonMap);
        s.poll(0x8c07a3b8);
        while (button_bits_pass(s)) s.loop_head(0x8c07a3b8);
        r[0] = in::kFrameFill;
        break;
    }
    r[15] += kResetFrame;
    g->pr = s.pop();
    return s.rts();
}

std::uint32_t uni_8c07a920(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c07a920);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kReadFrame;
    s.st32(r[15] + kReadChannel, r[4]);
    s.st32(r[15] + kReadMode, r[5]);
    s.st32(r[15] + kBack, r[6]);
    s.call(kChannelHook, 0x8c07a93a);
    r[1] = in::live_record(s.ld32(r[15] + kReadChannel));
    s.st32(r[15] + kReadRecord, r[1]);
    r[2] = ring_slot(s.ld16u(r[1] + in::kFrameHead) - s.ld32(r[15] + kBack) + 64);
    s.st16(r[15] + kSlot, r[2]);
    s.st16(r[15] + kSlotBefore, (r[2] - 1) & 63);
    s.st16(r[15] + kZero, 0);
    s.st16(r[15] + kBefore, held_word(s, s.ld16s(r[15] + kSlotBefore)));
    s.st16(r[15] + kNow, held_word(s, s.ld16s(r[15] + kSlot)));
    r[2] = s.ld16s(r[15] + kNow);
    r[3] = s.ld16s(r[15] + kBefore);
    s.st16(r[15] + kPress, (r[2] ^ r[3]) & r[2]);
    s.st16(r[15] + kRelease, (r[2] ^ r[3]) & r[3]);
    s.st16(r[15] + kWindow, 0);
    s.st32(r[15] + kPass, 0);
    s.poll(kWindowLoop);
    for (;;) {
        r[1] = s.ld32(r[15] + kReadRecord);
        r[2] = s.ld32(r[15] + kPass);
        r[3] = ring_slot(s.ld16u(r[1] + in::kFrameHead) - s.ld32(r[15] + kBack) - r[2] + 64);
        s.st16(r[15] + kSlot, r[3]);
        s.st16(r[15] + kSlotBefore, (r[3] - 1) & 63);
        s.st16(r[15] + kPassBefore, held_word(s, s.ld16s(r[15] + kSlotBefore)));
        s.st16(r[15] + kPassHeld, held_word(s, s.ld16s(r[15] + kSlot)));
        r[2] = s.ld16s(r[15] + kPassHeld);
        r[3] = s.ld16s(r[15] + kPassBefore);
        s.st16(r[15] + kPassPress, (r[2] ^ r[3]) & r[2]);
        r[2] = s.ld32(r[15] + kPass);
        r[3] = s.ld16u(r[15] + kPassPress);
        if (r[2] == 0 && r[3] == 0) break;
        s.st16(r[15] + kWindow, s.ld16s(r[15] + kWindow) | r[3]);
        s.st32(r[15] + kPass, r[2] + 1);
        if (r[2] + 1 >= 2) break;
        s.loop_head(kWindowLoop);
    }
    r[1] = s.ld32(r[15] + kReadRecord);
    switch (s.ld32(r[15] + kReadMode)) {
    case in::kSelectPrevious: r[0] = s.ld16s(r[15] + kBefore); break;
    case in::kSelectState: r[0] = s.ld16s(r[15] + kNow); break;
    case in::kSelectPress: r[0] = s.ld16s(r[15] + kPress); break;
    case in::kSelectRelease: r[0] = s.ld16s(r[15] + kRelease); break;
    case in::kSelectControl: r[0] = s.ld16s(r[15] + kZero); break;
    case in::kSelectFill: r[0] = s.ld16s(r[1] + in::kFrameFill); break;
    case in::kSelectRunLength: r[0] = 0; break;
    case in::kSelectRepeat: r[0] = s.ld16s(r[15] + kUnset); break;
    case in::kSelectChord: r[0] = s.ld16s(r[15] + kWindow); break;
    default: r[0] = 0; break;
    }
    r[15] += kReadFrame;
    g->pr = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07a3e2)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07a210)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07a920)
}  // namespace tavun
