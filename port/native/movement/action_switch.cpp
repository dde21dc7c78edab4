// The fighter action switch as its translated function runs it: r8 and pr pushed, a 60-byte
// frame, every frame slot and record field through its own load or store, the calls returning
// to the switch's thirteen return addresses. Stores carry the switch's address, except the
// entry-class byte, whose store pc the state-index probe watches.
#include "port/native/movement/action_switch.h"

#include "port/native/movement/guest_steps.h"
#include "port/native/movement/transcribed.h"

namespace tavun {
namespace {
constexpr u32 kSelf = 0x8c06e3a8, kEntryClassStore = 0x8c06e498;
constexpr u32 kHandlerTable = 0x8c1294f4, kEntryTable = 0x8c12950c;
constexpr u32 kCharId = 0xea, kAction = 0xec, kPreviousAction = 0xee, kNextAction = 0xf0, kSignal = 0xf2,
              kActionF4 = 0xf4, kVariant = 0xf7, kDescriptor = 0xdc, kBoxes = 0x314, kBoxRefresh = 0x39f,
              kClass3ec = 0x3ec, kFlags48c = 0x48c, kFlags490 = 0x490, kFlags498 = 0x498, kFlags49c = 0x49c,
              kAccumulator = 0x4da, kAttr4ea = 0x4ea, kWord50c = 0x50c, kTaskData = 0x10;
constexpr u32 kLargeAction = 288, kWatchedBit48c = 0x01000000, kNoAction = 0xffff;

// Frame slots (offsets from r15 after the allocation).
constexpr u32 kA = 56, kT = 52, kP = 48, kBox = 44, kNext = 42, kHandler = 41, kEntry = 40, kCursor = 36,
              kCount = 32, kProperty = 17, kPart1 = 14, kO = 8, kCls = 7, kSaved = 0, kFrame = 60;

struct Switch {
    GuestSteps& s;
    u32* r;

    u32 slot(u32 off) { return s.ld32(r[15] + off); }
    u32 A() { return slot(kA); }
    u32 P() { return slot(kP); }

    // Read-modify-write of a u32 of the record at `base`.
    void record_word(u32 base, u32 field, u32 and_mask, u32 or_bits) {
        r[1] = base + field;
        r[2] = (s.ld32(r[1]) & and_mask) | or_bits;
        s.st32(r[1], r[2]);
    }

    void action_byte_arguments(u32 p) {
        r[4] = s.ld32(p + kDescriptor);
        r[5] = s.ld16s(p + kCharId);
        r[6] = s.ld8s(p + kVariant);
        r[7] = s.ld16s(p + kAction);
    }

    void add_gain() {
        r[1] = s.ld16s(r[8]) + r[0];
        s.st16(r[8], r[1]);
    }

    void read_entry_classes() {
        r[2] = s.ld16s(r[15] + kNext) & 0xffff;
        if (r[2] >= slot(kCount)) return;
        s.st32(r[15] + kCursor, slot(kCursor) + 4);
        s.st32(r[15] + kCursor, slot(kCursor) + 4 * r[2]);
        s.st32(r[15] + kCursor, slot(kCursor) + 1);
        s.st8(r[15] + kHandler, s.ld8s(slot(kCursor) - 1));
        s.st32(r[15] + kCursor, slot(kCursor) + 1);
        s.st8_at(kEntryClassStore, r[15] + kEntry, s.ld8s(slot(kCursor) - 1));
    }

    void apply_property(u32 p) {
        r[3] = s.ld8u(r[15] + kProperty);
        record_word(p, kFlags49c, 0xfffff3ff, 0);
        if (r[3] & 0x1) record_word(p, kFlags49c, ~0u, 0x400);
        if (r[3] & 0x2) record_word(p, kFlags49c, ~0u, 0x800);
        s.st8(p + kAttr4ea, r[3] >> 5);
        if (r[3] & 0x8) {
            record_word(p, kFlags490, ~0u, 0x1);
        } else {
            record_word(p, kFlags490, ~1u, 0);
        }
    }

    void apply_class(u32 p) {
        r[3] = s.ld8u(r[15] + kCls);
        if (r[3] == 0 || r[3] == 16) {
            record_word(p, kFlags490, ~2u, 0);
        } else if (r[3] == 32 || r[3] == 48 || r[3] == 64 || r[3] == 80 || r[3] == 96) {
            record_word(p, kFlags490, ~0u, 2);
        }
    }
};
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" std::uint32_t uni_8c06e3a8(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, kSelf);
    u32* r = g->r;
    Switch w{s, r};
    s.push(r[8]);
    s.push(g->pr);
    r[15] -= kFrame;
    s.st32(r[15] + kA, r[4]);
    s.st32(r[15] + kT, 0);
    s.st32(r[15] + kP, 0);
    s.st16(r[15] + kNext, 0);
    s.st8(r[15] + kHandler, 0);
    s.st8(r[15] + kEntry, 0);
    s.st32(r[15] + kCursor, 0);
    s.st32(r[15] + kCount, 0);
    s.st32(r[15] + kO, 0);
    r[4] = s.ld32(w.A() + kDescriptor);
    s.call(0x8c0a377a, 0x8c06e3e2);
    s.st32(r[15] + kT, r[0]);
    s.st32(r[15] + kP, s.ld32(r[0] + kTaskData));
    s.st32(r[15] + kBox, w.A() + kBoxes);
    r[4] = s.ld32(w.A() + kDescriptor);
    s.call(0x8c0a3836, 0x8c06e3fc);
    s.st32(r[15] + kO, r[0]);
    r[2] = s.ld16s(w.P() + kNextAction);
    s.st16(r[15] + kNext, r[2]);
    if ((r[2] & 0xffff) >= kLargeAction) {
        r[3] = s.ld16s(w.A() + kWord50c);
        r[1] = 0xffff;
        g->t = 0;
    }
    r[4] = s.ld32(w.A() + kDescriptor);
    r[5] = s.ld16s(w.P() + kCharId);
    r[6] = s.ld8s(w.A() + kVariant);
    s.call(0x8c0bc976, 0x8c06e458);
    s.st32(r[15] + kCursor, r[0]);
    s.st32(r[15] + kCount, s.ld32(r[0]));
    w.read_entry_classes();
    s.st32(r[15] + kSaved, s.ld32(w.P() + kFlags48c) & kWatchedBit48c);
    r[4] = s.ld32(kHandlerTable + 4 * s.ld8u(r[15] + kHandler));
    r[5] = w.slot(kT);
    s.call(0x8c079b32, 0x8c06e4ba);
    r[1] = w.slot(kBox) + (kBoxRefresh - kBoxes);
    s.st8(r[1], s.ld8s(r[1]) | 0x3f);
    r[4] = w.slot(kT);
    s.call(s.ld32(kEntryTable + 4 * s.ld8u(r[15] + kEntry)), 0x8c06e4fe);
    if (w.slot(kSaved) != 0) {
        s.st32(r[15] + kSaved, s.ld32(w.P() + kFlags48c) & kWatchedBit48c);
        if (w.slot(kSaved) == 0) w.record_word(w.A(), kFlags498, ~0x200u, 0);
    }
    s.st16(w.P() + kPreviousAction, s.ld16s(w.P() + kAction));
    s.st16(w.P() + kAction, s.ld16s(r[15] + kNext));
    s.st16(w.P() + kNextAction, kNoAction);
    s.st16(w.P() + kSignal, kNoAction);
    s.st16(w.P() + kActionF4, kNoAction);
    w.record_word(w.P(), kFlags498, ~0u, 0x20);
    w.action_byte_arguments(w.P());
    s.push(1);
    s.call(0x8c0bd116, 0x8c06e582);
    r[15] += 4;
    s.st16(r[15] + kPart1, r[0] & 0xff);
    r[8] = w.P() + kAccumulator;
    r[4] = s.ld16s(w.P() + kCharId);
    r[5] = s.ld16s(r[15] + kPart1);
    r[6] = 10;
    s.call(0x8c0bcfee, 0x8c06e5ce);
    w.add_gain();
    r[8] = w.slot(kO) + kAccumulator;
    r[4] = s.ld16s(w.P() + kCharId);
    r[5] = s.ld16s(r[15] + kPart1);
    r[6] = 12;
    s.call(0x8c0bcfee, 0x8c06e5ec);
    w.add_gain();
    w.action_byte_arguments(w.P());
    s.push(0);
    s.call(0x8c0bd116, 0x8c06e614);
    r[15] += 4;
    s.st8(r[15] + kProperty, r[0]);
    w.apply_property(w.P());
    r[4] = s.ld16s(w.P() + kCharId);
    r[5] = s.ld8s(w.P() + kVariant);
    r[6] = s.ld16s(w.P() + kAction);
    s.call(0x8c0b6388, 0x8c06e6d8);
    s.st8(r[15] + kCls, r[0]);
    w.apply_class(w.P());
    s.st8(w.P() + kClass3ec, s.ld8s(r[15] + kCls));
    r[4] = s.ld16s(w.P() + kCharId);
    r[5] = s.ld16s(r[15] + kPart1);
    r[6] = 14;
    s.call(0x8c0bcfee, 0x8c06e748);
    g->macl = u32(s32(std::int16_t(r[0])) * 100);
    r[4] = (s.ld32(w.P() + kDescriptor) >> 2) & 3;
    r[5] = g->macl;
    s.call(0x8c0a5e94, 0x8c06e760);
    r[4] = w.A();
    r[5] = s.ld16s(r[15] + kNext);
    s.call(0x8c079176, 0x8c06e76c);
    r[15] += kFrame;
    g->pr = s.pop();
    r[8] = s.pop();
    return s.rts();
}

namespace tavun {
void call_transcribed_8c06e3a8(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c06e3a8>(kSelf, "uni_8c06e3a8", ctx, mem);
}
}  // namespace tavun
