// The keyboard reader and its two key mappings. The input service and its condition records are
// translated and called directly; the input channel and the command feed by address.
#include "gen/tavun_part_05/keyboard.h"

#include "gen/records/keyboard_state.h"
#include "gen/tavun_part_01/input_layer.h"
#include "gen/tavun_part_01/keyboard_cache.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace keyboard_state;

namespace {

constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kFeedCommand = 0x8c08104c;

// The four bitmaps lie one after the other, then the two report bytes.
constexpr u32 kBitmapWords = 4 * kWords;

struct LetterKey {
    u32 bit;  // of kbd_held word 0
    u32 command;
    u32 buttons;
};

// Five letters per keyboard row feed one command, left to right the buttons 0x0100 to 0x1000.
constexpr LetterKey kLetterKeys[] = {
    {1u << 20, 57, 0x0100}, {1u << 26, 57, 0x0200}, {1u << 8, 57, 0x0400},  {1u << 21, 57, 0x0800},
    {1u << 23, 57, 0x1000}, {1u << 4, 58, 0x0100},  {1u << 22, 58, 0x0200}, {1u << 7, 58, 0x0400},
    {1u << 9, 58, 0x0800},  {1u << 10, 58, 0x1000}, {1u << 29, 51, 0x0100}, {1u << 27, 51, 0x0200},
    {1u << 6, 51, 0x0400},  {1u << 25, 51, 0x0800}, {1u << 5, 51, 0x1000},  {1u << 28, 52, 0x0100},
    {1u << 24, 52, 0x0200}, {1u << 12, 52, 0x0400}, {1u << 18, 52, 0x0800}, {1u << 19, 52, 0x1000},
};
constexpr u32 kLetterCount = sizeof(kLetterKeys) / sizeof(kLetterKeys[0]);

// F1 to F12 are key codes 58 to 69.
constexpr u32 kFirstFunctionKey = 58;
constexpr u32 kFunctionKeys = 12;
constexpr u32 kSelectModifier = 0x08;

}  // namespace

// Open: r0-r7 as the callees leave them.
TAVUN_FUNCTION(fn_8c0602dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0602dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0602dc: goto entry;
    case 0x8c0602e8: goto started;
    case 0x8c0602f0: goto refreshed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0227c4, fn_8c0227c4, 0x8c0602e8);
started:
    f.call(0x8c020be4, fn_8c020be4, 0x8c0602f0);
refreshed:
    f.st8(kPort, kNoPort);
    r[0] = 0;
    for (u32 i = 0; i < kBitmapWords; ++i) f.st32(kPrev + 4 * i, r[0]);
    f.st8(kModifiers, r[0]);
    f.st8(kByte1, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

// Close: the bitmaps keep their values.
TAVUN_FUNCTION(fn_8c060368) {
    Fn f(ctx, mem, resume_pc, 0x8c060368);
    switch (f.at()) {
    case 0x8c060368: goto entry;
    case 0x8c060370: goto removed;
    case 0x8c060378: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c020e78, fn_8c020e78, 0x8c060370);
removed:
    f.call(0x8c022808, fn_8c022808, 0x8c060378);
stopped:
    ctx.pr = f.pop();
    return f.rts();
}

// Scan: r14 walks the port table copied to [r15], r13 holds the report found (or 0). Key codes
// above 127 load negative and are ignored, like an empty key byte.
TAVUN_FUNCTION(fn_8c06037c) {
    Fn f(ctx, mem, resume_pc, 0x8c06037c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06037c: goto entry;
    case 0x8c060394: goto copied;
    case 0x8c0603a4: goto port;
    case 0x8c0603ac: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4 * kPortCount;
    r[0] = 4 * kPortCount;
    r[1] = r[15];
    r[2] = kPortTable;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c060394);
copied:
    f.st8(kPort, kNoPort);
    r[14] = 0;
port:
    r[4] = f.ld32(r[15] + 4 * r[14]);
    f.call(0x8c020d9a, fn_8c020d9a, 0x8c0603ac);
asked:
    r[13] = r[0];
    if (r[13] != 0) {
        f.st8(kPort, r[14]);
    } else {
        r[14] += 1;
        if (r[14] < kPortCount) {
            f.loop_head(0x8c0603a4);
            goto port;
        }
    }
    for (u32 i = 0; i < kWords; ++i) {
        f.st32(kPrev + 4 * i, f.ld32(kHeld + 4 * i));
        f.st32(kHeld + 4 * i, 0);
    }
    f.st8(kModifiers, 0);
    f.st8(kByte1, 0);
    if (r[13] != 0) {
        r[1] = f.ld8(r[13] + kReportKeys);
        if (r[1] != 0 && r[1] != kKeysInvalid) {
            for (u32 k = 0; k < kReportKeyCount; ++k) {
                r[1] = f.ld8(r[13] + kReportKeys + k);
                if (s32(r[1]) <= 0) continue;
                r[2] = kHeld + 4 * (r[1] >> 5);
                f.st32(r[2], f.ld32(r[2]) | (1u << (r[1] & 31)));
            }
        }
        f.st8(kModifiers, f.ld8(r[13]));
        f.st8(kByte1, f.ld8(r[13] + 1));
    }
    for (u32 i = 0; i < kWords; ++i) {
        r[1] = f.ld32(kHeld + 4 * i);
        r[2] = f.ld32(kPrev + 4 * i);
        r[3] = r[1] ^ r[2];
        f.st32(kPressed + 4 * i, r[3] & r[1]);
        f.st32(kReleased + 4 * i, r[3] & r[2]);
    }
    r[15] += 4 * kPortCount;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Command feed: r14 = the input channel; each held letter feeds from its own call site, so a
// resumed run goes on with the letter after the one that returned.
TAVUN_FUNCTION(fn_8c060640) {
    constexpr u32 kFirstReturn = 0x8c060664;
    Fn f(ctx, mem, resume_pc, 0x8c060640);
    u32* r = f.r;
    u32 key = 0;
    switch (f.at()) {
    case 0x8c060640: goto entry;
    case 0x8c060650: goto channel;
    default: {
        const int step = step_at(f.at(), kFirstReturn, kLetterCount);
        if (step < 0) return f.miss();
        key = u32(step) + 1;
        goto letters;
    }
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c060650);
channel:
    r[14] = r[0];
letters:
    for (; key < kLetterCount; ++key) {
        if ((f.ld32(kHeld) & kLetterKeys[key].bit) == 0) continue;
        r[4] = r[14];
        r[5] = kLetterKeys[key].command;
        r[6] = kLetterKeys[key].buttons;
        r[7] = 1;
        f.call(kFeedCommand, fn_8c08104c, kFirstReturn + 4 * key);
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Function-key selection: the highest held function key while modifier bit 0x08 is set.
TAVUN_FUNCTION(fn_8c060934) {
    Fn f(ctx, mem, resume_pc, 0x8c060934);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060934: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = u32(-1);
    if ((f.ld8(kModifiers) & kSelectModifier) == 0) return f.rts();
    for (u32 n = 0; n < kFunctionKeys; ++n) {
        const u32 code = kFirstFunctionKey + n;
        if (f.ld32(kHeld + 4 * (code >> 5)) & (1u << (code & 31))) r[0] = n;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0602dc, fn_8c0602dc, 0x8c060368), TAVUN_ROW(0x8c060368, fn_8c060368, 0x8c06037c),
    TAVUN_ROW(0x8c06037c, fn_8c06037c, 0x8c060640), TAVUN_ROW(0x8c060640, fn_8c060640, 0x8c060934),
    TAVUN_ROW(0x8c060934, fn_8c060934, 0x8c060a6c),
};

}  // namespace orvex::gen
