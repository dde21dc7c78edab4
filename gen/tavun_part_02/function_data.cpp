// Function-data look-up and decoders. The look-up walks the mask from bit 31 down, keeping its
// loop variables in a seven-word frame; a decoder reads the data word a byte at a time, byte 0
// (the lowest address) first, as the unit sent it.
#include "gen/tavun_part_02/function_data.h"

#include "gen/units.h"

namespace orvex::gen {

namespace {

// The look-up's frame.
constexpr u32 kLookupFrame = 28;
constexpr u32 kLTable = 0, kLCode = 4, kLIndex = 8, kLCursor = 12, kLMask = 16, kLBit = 20,
              kLPass = 24;

// A decoder's frame: the output address and the data word's address.
constexpr u32 kDecoderFrame = 8;
constexpr u32 kDOut = 0, kDWord = 4;

enum class Layout { word_msb_first, info2, info4, bytes, two_words };

template <u32 Self, u32 Code, Layout Kind>
void decoder(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kFound = Self + 0x14;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kFound: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kDecoderFrame;
    f.st32(r[15] + kDOut, r[4]);
    r[4] = r[5];
    r[5] = Code;
    f.call(0x8c03b9c0, fn_8c03b9c0, kFound);
found:
    f.st32(r[15] + kDWord, r[0]);
    if (r[0] == 0) {
        r[0] = u32(-1);
        goto out;
    }
    {
        const auto byte = [&](u32 k) { return f.ld8(f.ld32(r[15] + kDWord) + k) & 0xff; };
        r[1] = f.ld32(r[15] + kDOut);
        if constexpr (Kind == Layout::word_msb_first) {
            f.st32(r[1], byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
        }
        if constexpr (Kind == Layout::info2) {
            f.st16(r[1], byte(0) + 1);
            f.st16(r[1] + 2, (byte(1) + 1) * 32);
            f.st16(r[1] + 4, byte(2) >> 4);
            f.st16(r[1] + 6, byte(2) & 15);
            f.st16(r[1] + 8, byte(3) >> 7);
        }
        if constexpr (Kind == Layout::info4) {
            f.st16(r[1], byte(0) + 1);
            f.st16(r[1] + 2, (byte(1) + 1) * 32);
            f.st16(r[1] + 4, byte(2) >> 4);
            f.st8(r[1] + 6, byte(3) >> 6);
            f.st8(r[1] + 7, (byte(3) >> 5) & 1);
        }
        if constexpr (Kind == Layout::bytes) {
            f.st8(r[1], byte(0));
            f.st8(r[1] + 1, byte(1));
            f.st8(r[1] + 2, byte(2));
            f.st8(r[1] + 3, byte(3));
        }
        if constexpr (Kind == Layout::two_words) {
            f.st32(r[1], byte(0));
            f.st32(r[1] + 4, byte(1));
        }
    }
    r[0] = 0;
out:
    r[15] += kDecoderFrame;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

// r0 = the address of function r5's data word in the table at r4, or 0 when the mask does not
// offer it (r5 must equal one mask bit).
TAVUN_FUNCTION(fn_8c03b9c0) {
    Fn f(ctx, mem, resume_pc, 0x8c03b9c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03b9c0: goto entry;
    case 0x8c03b9f0: goto pass;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kLookupFrame;
    f.st32(r[15] + kLTable, r[4]);
    f.st32(r[15] + kLCode, r[5]);
    f.st32(r[15] + kLIndex, 0);
    f.st32(r[15] + kLCursor, r[4] + 4);
    f.st32(r[15] + kLMask, f.ld32(r[4]));
    f.st32(r[15] + kLBit, 0x80000000);
    f.st32(r[15] + kLPass, 0);
pass:
    if (s32(f.ld32(r[15] + kLPass)) >= 32) {
        r[0] = 0;
        goto out;
    }
    r[1] = f.ld32(r[15] + kLBit);
    if ((f.ld32(r[15] + kLMask) & r[1]) != 0) {
        if (r[1] == f.ld32(r[15] + kLCode)) {
            r[0] = f.ld32(r[15] + kLCursor);
            goto out;
        }
        r[2] = f.ld32(r[15] + kLIndex) + 1;
        f.st32(r[15] + kLIndex, r[2]);
        f.st32(r[15] + kLCursor, f.ld32(r[15] + kLTable) + 4 + 4 * r[2]);
    }
    f.st32(r[15] + kLPass, f.ld32(r[15] + kLPass) + 1);
    f.st32(r[15] + kLBit, r[1] >> 1);
    f.loop_head(0x8c03b9f0);
    goto pass;
out:
    r[15] += kLookupFrame;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03ba38) {
    decoder<0x8c03ba38, 0x1, Layout::word_msb_first>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03ba90) { decoder<0x8c03ba90, 0x2, Layout::info2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c03bb0c) {
    decoder<0x8c03bb0c, 0x10, Layout::word_msb_first>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03bb64) { decoder<0x8c03bb64, 0x4, Layout::info4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c03bbe8) { decoder<0x8c03bbe8, 0x8, Layout::bytes>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c03bc3a) {
    decoder<0x8c03bc3a, 0x20, Layout::word_msb_first>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03bc92) { decoder<0x8c03bc92, 0x100, Layout::two_words>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03b9c0, fn_8c03b9c0, 0x8c03ba38), TAVUN_ROW(0x8c03ba38, fn_8c03ba38, 0x8c03ba90),
    TAVUN_ROW(0x8c03ba90, fn_8c03ba90, 0x8c03bb0c), TAVUN_ROW(0x8c03bb0c, fn_8c03bb0c, 0x8c03bb64),
    TAVUN_ROW(0x8c03bb64, fn_8c03bb64, 0x8c03bbe8), TAVUN_ROW(0x8c03bbe8, fn_8c03bbe8, 0x8c03bc3a),
    TAVUN_ROW(0x8c03bc3a, fn_8c03bc3a, 0x8c03bc92), TAVUN_ROW(0x8c03bc92, fn_8c03bc92, 0x8c03bcda),
};

}  // namespace orvex::gen
