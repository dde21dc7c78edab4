// Motion-channel opcodes: at a fresh script position each reads a channel selector and up to
// two values and runs one channel operation on the actor (selector 0: channel 1, any other:
// channel 2; a value not supplied is 0). Frames: pr pushed, then the runner's arguments at the
// top (opcode_frame.h) and the operands below; the actor goes as the operation's stack word.
#include "gen/tavun_part_09/channel_opcodes.h"

#include "gen/tavun_part_07/channel_ops.h"
#include "gen/tavun_part_09/opcode_frame.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace script;

namespace {

constexpr u32 kChannelOperation = 0x8c084038;

// One member of the family: its operation, operand count and frame slots.
struct ChannelOpcode {
    u32 operation;
    u32 operands;  // 1 to 3, also the result
    u32 frame;
    u32 selector;  // frame slot of each operand read
    u32 first;
    u32 second;
};

constexpr ChannelOpcode channel_opcode(u32 self) {
    switch (self) {
    case 0x8c09d312: return {1, 1, 16, 2, 0, 0};
    case 0x8c09d380: return {3, 2, 16, 2, 0, 0};
    case 0x8c09d400: return {4, 3, 20, 6, 0, 2};
    default: return {6, 3, 20, 6, 0, 2};
    }
}

// The shared body; the operation's return address is kSelf + 0x40.
template <u32 kSelf>
void channel_body(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr ChannelOpcode kOp = channel_opcode(kSelf);
    constexpr u32 kDone = kSelf + 0x40;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kDone: goto operated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_top_frame(f, kOp.frame);
    if (!fresh_position(f, kOp.frame)) goto done;
    operand_to(f, kOp.frame, kOp.selector);
    if (kOp.operands >= 2) operand_to(f, kOp.frame, kOp.first);
    if (kOp.operands >= 3) operand_to(f, kOp.frame, kOp.second);
    f.push(frame_actor(f, kOp.frame));
    r[1] = f.ld16(r[15] + 4 + kOp.selector);
    r[4] = r[1] == 0 ? 1 : 2;
    r[5] = kOp.operation;
    r[6] = kOp.operands >= 2 ? f.ld16(r[15] + 4 + kOp.first) : 0;
    r[7] = kOp.operands >= 3 ? f.ld16(r[15] + 4 + kOp.second) : 0;
    f.call(kChannelOperation, fn_8c084038, kDone);
operated:
    r[15] += 4;
done:
    r[0] = kOp.operands;
    close_top_frame(f, kOp.frame);
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c09d312) { channel_body<0x8c09d312>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09d380) { channel_body<0x8c09d380>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09d400) { channel_body<0x8c09d400>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09d494) { channel_body<0x8c09d494>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09d312, fn_8c09d312, 0x8c09d380),
    TAVUN_ROW(0x8c09d380, fn_8c09d380, 0x8c09d400),
    TAVUN_ROW(0x8c09d400, fn_8c09d400, 0x8c09d494),
    TAVUN_ROW(0x8c09d494, fn_8c09d494, 0x8c09d528),
};

}  // namespace orvex::gen
