// The partner response check as its translated function runs it (1 at entry, 1 per load or
// store, 2 per call, 1 per loop head, 2 for the return; stores at its own address). A 76-byte
// frame: +72 actor, +64 the partner, +20 a button test record (its +28 word never written, so
// the test reads whatever the stack holds there; its frame offset byte at +60), +16 frame e,
// +12 sub-record u, +8 the test's result, +4 frames to scan, +0 channel. Both loops charge their
// head and poll before every pass.
#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "port/native/input/candidates.h"
#include "port/native/input/input_steps.h"
#include "port/native/input/row_entry.h"

namespace tavun {
namespace {
namespace act = orvex::gen::actor;
namespace cmd = orvex::gen::command;

constexpr u32 kActor = 72, kPartner = 64, kRecord = 20, kFrameIndex = 16, kSubRecord = 12, kAnswer = 8,
              kFrames = 4, kChannel = 0, kFrame = 76;
constexpr u32 kOwnAction = 288, kPartnerAction = 290;

// The partner's command sub-record u.
u32 sub_record(InputSteps& s) {
    const u32 partner = s.ld32(s.r()[15] + kPartner);
    return partner + act::kCommandInputs + cmd::kInputRecordSize * s.ld32(s.r()[15] + kSubRecord);
}

// Whether the partner may be answered at all.
bool partner_open(InputSteps& s) {
    u32* r = s.r();
    r[1] = s.ld32(r[15] + kActor);
    s.st32(r[15] + kPartner, s.ld32(r[1] + act::kLinkedActor51c));
    if (!(s.ld32(r[1] + act::kActionFlags494) & 0x1)) return false;
    r[2] = s.ld32(r[15] + kPartner);
    if (r[2] == 0) return false;
    if (s.ld16s(r[1] + act::kLinkedFlags3a4) & 0x100) return false;
    return (s.ld32(r[2] + act::kActionFlags498) & 0x4000) != 0;
}

// The scan of the recent frames for a press of a partner sub-record's buttons; whether one came.
bool buttons_answer(InputSteps& s) {
    u32* r = s.r();
    r[4] = s.ld32(r[15] + kChannel);
    r[5] = orvex::gen::input::kSelectFill;
    r[6] = 0;
    s.call(0x8c07a920, 0x8c080b5a);
    s.st32(r[15] + kFrames, r[0] & 0xffff);
    s.st32(r[15] + kFrameIndex, 0);
    while (s32(s.ld32(r[15] + kFrameIndex)) < s32(s.ld32(r[15] + kFrames))) {
        s.loop_head(0x8c080b72);
        s.st8(r[15] + kRecord + cmd::kScanIndex, s.ld32(r[15] + kFrameIndex));
        s.st32(r[15] + kAnswer, 0);
        s.st32(r[15] + kSubRecord, 0);
        while (s32(s.ld32(r[15] + kSubRecord)) < 2) {
            s.loop_head(0x8c080b98);
            r[1] = sub_record(s);
            r[2] = r[15] + kRecord;
            r[3] = s.ld16s(r[1] + cmd::kInputButtons);
            s.st16(r[2] + cmd::kButtons, r[3]);
            s.st16(r[2] + cmd::kButtonSet, r[3]);
            s.st16(r[2] + cmd::kCommand, s.ld8u(r[1] + cmd::kInputCommand));
            s.st16(r[2] + cmd::kFlags, 2);
            s.st16(r[2] + cmd::kConditionMode, 0);
            const u32 answers = s.ld16s(r[1] + cmd::kInputAction);
            if (answers == s.ld16s(s.ld32(r[15] + kPartner) + act::kActionId)) {
                r[4] = s.ld32(r[15] + kActor);
                r[5] = r[2];
                s.call(0x8c07dd9c, 0x8c080c20);
                s.st32(r[15] + kAnswer, r[0]);
                if (r[0] != 0) return true;
            }
            s.st32(r[15] + kSubRecord, s.ld32(r[15] + kSubRecord) + 1);
        }
        s.st32(r[15] + kFrameIndex, s.ld32(r[15] + kFrameIndex) + 1);
    }
    return false;
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

std::uint32_t uni_8c080a6c(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c080a6c);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kFrame;
    s.st32(r[15] + kActor, r[4]);
    s.st32(r[15] + kAnswer, 0);
    r[4] = s.ld32(r[4] + act::kDescriptor);
    s.call(0x8c07a3e2, 0x8c080a8a);
    s.st32(r[15] + kChannel, r[0]);
    const bool respond =
        partner_open(s) && ((s.ld8s(r[1] + act::kFlags287) & 0x4) || buttons_answer(s));
    if (respond) {
        r[4] = s.ld32(r[15] + kChannel);
        r[5] = 4;
        s.call(0x8c07a210, 0x8c080c4a);
        r[1] = s.ld32(r[15] + kActor);
        r[2] = s.ld32(r[15] + kPartner);
        s.st16(r[1] + act::kReactionAction50c, kOwnAction);
        s.st16(r[2] + act::kReactionAction50c, kPartnerAction);
        s.st16(r[2] + act::kRequestedActionF0, kPartnerAction);
        r[4] = r[1];
        s.call(0x8c0aaf3c, 0x8c080c7a);
        r[4] = s.ld32(r[15] + kPartner);
        s.call(0x8c0aaf3c, 0x8c080c86);
        r[4] = s.ld32(r[15] + kPartner);
        s.call(0x8c06e3a8, 0x8c080c92);
        r[0] = kOwnAction;
    } else {
        r[0] = 0xffff;
    }
    r[15] += kFrame;
    g->pr = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080a6c)
}  // namespace tavun
