// The Maple command bodies. Each keeps r4-r7 and its parameter words in a 24-byte frame, pushes
// the block count and then the block address for the queue, and returns the queue's result.
#include "gen/tavun_part_04/maple_commands.h"

#include "gen/tavun_part_04/maple_queue.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// Frame: the kept r4-r7, then up to two parameter words.
constexpr u32 kFrameSize = 24;
constexpr u32 kFR4 = 0, kFR5 = 4, kFR6 = 8, kFR7 = 12, kFParams = 16;
// The caller's stacked words, above the frame and the saved pr.
constexpr u32 kCallerStack = kFrameSize + 4;

// How a body fills its parameter and block words.
enum class Form {
    plain,        // no data
    function,     // r5
    media,        // r5, r6 << 24
    location,     // r5, the location word
    block_write,  // r5, the location word; the stacked address and count as block words
    block_words,  // r5; r6 and r7 as block address and count
    one_word,     // the constant function word; r5 as the address of one block word
};

template <u32 Self, u32 Code, Form Kind, u32 Function = 0>
void command_body(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kQueued = Self + 0x1e;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kQueued: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kFR4, r[4]);
    f.st32(r[15] + kFR5, r[5]);
    f.st32(r[15] + kFR6, r[6]);
    f.st32(r[15] + kFR7, r[7]);
    r[7] = 0;
    r[2] = 0;  // block count
    r[3] = 0;  // block address
    if constexpr (Kind == Form::function || Kind == Form::block_words) {
        f.st32(r[15] + kFParams, r[5]);
        r[7] = 1;
    }
    if constexpr (Kind == Form::media) {
        f.st32(r[15] + kFParams, r[5]);
        f.st32(r[15] + kFParams + 4, r[6] << 24);
        r[7] = 2;
    }
    if constexpr (Kind == Form::location || Kind == Form::block_write) {
        f.st32(r[15] + kFParams, r[5]);
        r[1] = (r[6] << 24) | (f.ld32(r[15] + kFR7) << 16) | f.ld32(r[15] + kCallerStack);
        f.st32(r[15] + kFParams + 4, r[1]);
        r[7] = 2;
    }
    if constexpr (Kind == Form::block_write) {
        r[3] = f.ld32(r[15] + kCallerStack + 4);
        r[2] = f.ld32(r[15] + kCallerStack + 8);
    }
    if constexpr (Kind == Form::block_words) {
        r[3] = f.ld32(r[15] + kFR6);
        r[2] = f.ld32(r[15] + kFR7);
    }
    if constexpr (Kind == Form::one_word) {
        f.st32(r[15] + kFParams, Function);
        r[7] = 1;
        r[3] = r[5];
        r[2] = 1;
    }
    f.push(r[2]);
    f.push(r[3]);
    r[6] = r[15] + 8 + kFParams;
    r[5] = Code;
    f.call(0x8c050b94, fn_8c050b94, kQueued);
queued:
    r[15] += 8 + kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c051db8) { command_body<0x8c051db8, 9, Form::function>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c051e44) { command_body<0x8c051e44, 1, Form::plain>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c051ec6) { command_body<0x8c051ec6, 4, Form::plain>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c051f50) { command_body<0x8c051f50, 3, Form::plain>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c051fd2) { command_body<0x8c051fd2, 2, Form::plain>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c052064) { command_body<0x8c052064, 10, Form::media>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05210c) { command_body<0x8c05210c, 11, Form::location>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0521d0) {
    command_body<0x8c0521d0, 12, Form::block_write>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052284) { command_body<0x8c052284, 13, Form::location>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c052328) { command_body<0x8c052328, 0xfc, Form::plain>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0523b0) {
    command_body<0x8c0523b0, 16, Form::one_word, 0x20>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052448) {
    command_body<0x8c052448, 15, Form::one_word, 0x10>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0524e4) {
    command_body<0x8c0524e4, 14, Form::block_words>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c051db8, fn_8c051db8, 0x8c051df0), TAVUN_ROW(0x8c051e44, fn_8c051e44, 0x8c051e70),
    TAVUN_ROW(0x8c051ec6, fn_8c051ec6, 0x8c051efc), TAVUN_ROW(0x8c051f50, fn_8c051f50, 0x8c051f7c),
    TAVUN_ROW(0x8c051fd2, fn_8c051fd2, 0x8c052008), TAVUN_ROW(0x8c052064, fn_8c052064, 0x8c0520a8),
    TAVUN_ROW(0x8c05210c, fn_8c05210c, 0x8c05215c), TAVUN_ROW(0x8c0521d0, fn_8c0521d0, 0x8c052220),
    TAVUN_ROW(0x8c052284, fn_8c052284, 0x8c0522d4), TAVUN_ROW(0x8c052328, fn_8c052328, 0x8c052354),
    TAVUN_ROW(0x8c0523b0, fn_8c0523b0, 0x8c0523f0), TAVUN_ROW(0x8c052448, fn_8c052448, 0x8c052484),
    TAVUN_ROW(0x8c0524e4, fn_8c0524e4, 0x8c052524),
};

}  // namespace orvex::gen
