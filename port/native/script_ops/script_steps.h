#pragma once

// The steps the action-script handlers share, as their translated twins take them: r4, r5 and
// r6 kept in a 12-byte frame ([sp] the cursor, [sp + 4] the ActorRecord, [sp + 8] the
// TaskRecord; below a pushed pr when the handler calls), operands read through the saved cursor.

#include "gen/fpu.h"
#include "port/native/combat/exact_steps.h"

namespace tavun::script {

inline constexpr u32 kFrameSize = 12, kFrameCursor = 0, kFrameActor = 4, kFrameTask = 8;
inline constexpr u32 kScriptFlags438 = 0x438, kFirstPass = 0x02, kAdvance = 0x04;
inline constexpr u32 kDescriptor = 0xdc, kSignalF2 = 0xf2, kScaleY = 0x94;
inline constexpr u32 kSetSignal = 0x8c097d08;

class ScriptSteps : public ExactSteps {
public:
    using ExactSteps::ExactSteps;

    // r15 -= 12; r4, r5, r6 stored in that order.
    void open_frame(u32 pc_cursor, u32 pc_actor, u32 pc_task) {
        r[15] -= kFrameSize;
        st32_at(pc_cursor, r[15] + kFrameCursor, r[4]);
        st32_at(pc_actor, r[15] + kFrameActor, r[5]);
        st32_at(pc_task, r[15] + kFrameTask, r[6]);
    }
    void open_frame() { open_frame(self, self, self); }
    void close_frame() { r[15] += kFrameSize; }

    // r2 = the saved ActorRecord.
    void load_actor() { r[2] = ld32(r[15] + kFrameActor); }
    // r3 = the saved cursor, r1 = the operand there (sign-extended); with `step` the saved
    // cursor moves on by one word.
    void read_operand(bool step) {
        r[3] = ld32(r[15] + kFrameCursor);
        r[1] = ld16(r[3]);
        if (step) {
            r[3] += 2;
            st32(r[15] + kFrameCursor, r[3]);
        }
    }
    // r3 = the saved cursor, r1 = operand k behind it.
    void operand_at(u32 k) {
        r[3] = ld32(r[15] + kFrameCursor);
        r[1] = ld16(r[3] + 2 * k);
    }
    // r2 = the actor, r1 = its script state byte; true in the first frame of a block.
    bool first_pass() {
        load_actor();
        r[1] = ld8(r[2] + kScriptFlags438);
        return (r[1] & kFirstPass) != 0;
    }
    // r4 = the saved actor, r5 = operand 0: the arguments of the signal routine.
    void signal_arguments() {
        load_actor();
        operand_at(0);
        r[4] = r[2];
        r[5] = r[1];
    }
    // r1 = the low 16 bits (sign-extended) of trunc(u16 r1 x the actor r2's f32 at `scale`),
    // through fpul, fr1 and fr2 as the guest does.
    void scale_operand(u32 scale) {
        namespace fpu = orvex::gen::fpu;
        ctx.fpul = r[1] & 0xffff;
        fpu::float_(ctx, 2);
        fld(1, r[2] + scale);
        fpu::fmul(ctx, 1, 2);
        fpu::ftrc(ctx, 2);
        r[1] = u32(s32(std::int16_t(ctx.fpul)));
    }
    // Request bit k of +0x410 raised and operand 0 stored as its parameter (+0x414 + 2k); r0 = 1.
    void raise_request(u32 k) {
        open_frame();
        load_actor();
        r[1] = ld32(r[2] + 0x410) | (1u << k);
        st32(r[2] + 0x410, r[1]);
        read_operand(false);
        st16(r[2] + 0x414 + 2 * k, r[1]);
        r[0] = 1;
        close_frame();
    }
};

}  // namespace tavun::script
