// Opens of the sound-file formats and the set-up steps of the AIFF and Sun audio files, one
// body per role. The set-up step parses the header into locals and stores them through the
// pointers the open passes; the open then fills the record's step block.
#include "gen/tavun_part_04/sound_file_open.h"

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/sound_file_headers.h"
#include "gen/tavun_part_04/sound_file_wave_headers.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace fp = sound::file_player;

constexpr u32 kAiffSetUp = 0x8c056a32, kAiffOpen = 0x8c056aca;
constexpr u32 kSunSetUp = 0x8c05705e, kSunOpen = 0x8c057122;
constexpr u32 kUnitHeaderOpen = 0x8c057638, kWaveOpen = 0x8c0579ec;

// Set-up step: r4 first bytes, r5 count, r6 the 16-bit data offset, r7 `format_code`, stacked
// the addresses of bits per sample, frame bytes, channels, rate, frame count, sample format
// and (Sun audio) the variant word. Registers: r14 the first bytes, r13 the data offset's
// address, r12 `format_code`'s. Frame: the parser's stacked arguments, then the rate, channel,
// sample size and frame count locals.
template <u32 Self>
void set_up(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kSun = Self == kSunSetUp;
    constexpr u32 kOut = kSun ? 12 : 4;  // stacked arguments of the parser
    constexpr u32 kRate = kOut, kChannels = kOut + 4, kSize = kOut + 8, kFrames = kOut + 12;
    constexpr u32 kFrame = kOut + 16;
    constexpr u32 kArgs = kFrame + 16;  // the set-up's own stacked arguments
    constexpr u32 kBits = 0, kFrameBytes = 4, kChannelsOut = 8, kRateOut = 12, kFramesOut = 16;
    constexpr u32 kFormatOut = 20, kVariantOut = 24;
    constexpr u32 kParsed = kSun ? Self + 0x3a : Self + 0x2a;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kParsed: goto parsed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[6];
    r[12] = r[7];
    if (s32(r[5]) < (kSun ? 8 : 4096)) {
        f.st16(r[13], 0);
        goto fail;
    }
    if constexpr (kSun) {
        r[6] = r[15] + kRate;
        r[7] = r[15] + kChannels;
        f.st32(r[15], r[15] + kSize);
        f.st32(r[15] + 4, r[15] + kFrames);
        f.st32(r[15] + 8, f.stack_word(kArgs + kVariantOut));
        f.call(0x8c056e08, fn_8c056e08, kParsed);
    } else {
        r[5] = r[15] + kRate;
        r[6] = r[15] + kChannels;
        r[7] = r[15] + kSize;
        f.st32(r[15], r[15] + kFrames);
        f.call(0x8c05671c, fn_8c05671c, kParsed);
    }
parsed:
    if (r[0] == 0) goto fail;
    f.st16(r[13], r[0] - r[14]);
    if (s32(f.ld16(r[13])) < 1) goto fail;
    f.st32(f.stack_word(kArgs + kRateOut), f.stack_word(kRate));
    f.st8(f.stack_word(kArgs + kChannelsOut), f.stack_word(kChannels));
    f.st8(f.stack_word(kArgs + kBits), f.stack_word(kSize));
    f.st32(f.stack_word(kArgs + kFramesOut), f.stack_word(kFrames));
    f.st8(r[12], 0xff);
    r[1] = f.ld8(f.stack_word(kArgs + kBits)) * f.ld8(f.stack_word(kArgs + kChannelsOut));
    f.st8(f.stack_word(kArgs + kFrameBytes), u32(s32(r[1]) / 8));
    f.st32(f.stack_word(kArgs + kFormatOut), 1);
    r[0] = 0;
    goto epilogue;
fail:
    r[0] = 0xffffffff;
epilogue:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Open: r4 record, r5 first bytes, r6 count. Register r14 the record. Frame: the set-up call's
// stacked arguments, (Sun audio) the variant word, then the 16-bit data offset. The chunked
// wave and unit-header parsers take the set-up call themselves and store `reader_variant`.
template <u32 Self>
void open(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kAiff = Self == kAiffOpen, kSun = Self == kSunOpen;
    constexpr u32 kKind = kAiff ? fp::kKindAiff
                          : kSun ? fp::kKindSun
                          : Self == kWaveOpen ? fp::kKindWave
                                              : fp::kKindUnitHeader;
    constexpr u32 kVariant = 28;
    constexpr u32 kOffset = kAiff ? 24 : kSun ? 32 : 28;
    constexpr u32 kFrame = kOffset + 4;
    constexpr u32 kSetUpDone = kSun ? Self + 0x32 : Self + 0x2e;
    constexpr u32 kCleared = Self + 0xd0;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kSetUpDone: goto set_up_done;
    case kCleared: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    f.st16(r[14] + fp::kOpened, 1);
    r[4] = r[5];
    r[5] = r[6];
    r[6] = r[15] + kOffset;
    r[7] = r[14] + fp::kFormatCode;
    f.st32(r[15], r[14] + fp::kBitsPerSample);
    f.st32(r[15] + 4, r[14] + fp::kFrameBytes);
    f.st32(r[15] + 8, r[14] + fp::kChannels);
    f.st32(r[15] + 12, r[14] + fp::kSampleRate);
    f.st32(r[15] + 16, r[14] + fp::kFrameCount);
    f.st32(r[15] + 20, r[14] + fp::kSampleFormat);
    if constexpr (kAiff) {
        f.call(kAiffSetUp, fn_8c056a32, kSetUpDone);
    } else if constexpr (kSun) {
        f.st32(r[15] + 24, r[15] + kVariant);
        f.call(kSunSetUp, fn_8c05705e, kSetUpDone);
    } else {
        f.st32(r[15] + 24, r[14] + fp::kReaderVariant);
        if constexpr (Self == kWaveOpen) {
            f.call(0x8c057834, fn_8c057834, kSetUpDone);
        } else {
            f.call(0x8c05756c, fn_8c05756c, kSetUpDone);
        }
    }
set_up_done:
    if (s32(r[0]) < 0) {
        r[0] = 0;
        goto epilogue;
    }
    for (u32 off : {28u, 74u, 72u, 38u, 36u}) f.st16(r[14] + off, 0);
    for (u32 off : {52u, 48u, 44u, 40u, 32u}) f.st32(r[14] + off, 0);
    f.st32(r[14] + fp::kStepChannels, f.ld8(r[14] + fp::kChannels));
    f.st32(r[14] + fp::kStepFrameBytes, f.ld8(r[14] + fp::kFrameBytes));
    f.st32(r[14] + fp::kStepSampleFormat, f.ld32(r[14] + fp::kSampleFormat));
    f.st32(r[14] + fp::kOutBase, f.ld32(r[14] + fp::kOutBufferArg));
    f.st32(r[14] + fp::kOutLength, f.ld32(r[14] + fp::kOutLengthArg));
    f.st32(r[14] + fp::kOutChannelOffset, f.ld32(r[14] + fp::kOutOffsetArg));
    f.st16(r[14] + fp::kStepDecoderState, f.ld16(r[14] + fp::kDecoderState));
    f.st16(r[14] + fp::kStepDecoderState + 2, f.ld16(r[14] + fp::kDecoderState + 2));
    f.st32(r[14] + fp::kStepDecoderBytes, r[14] + fp::kDecoderBytes);
    f.st32(r[14] + fp::kPlayPosition, 0);
    f.st32(r[14] + fp::kFramesDone, 0);
    f.st16(r[14] + fp::kFormatKind, kKind);
    if constexpr (kSun) {
        f.st16(r[14] + fp::kReaderVariant, f.stack_word(kVariant));
    } else if constexpr (kAiff) {
        f.st16(r[14] + fp::kReaderVariant, f.ld8(r[14] + fp::kBitsPerSample) == 8 ? 1 : 0);
    }
    r[4] = r[14] + fp::kDecoderBytes;
    r[5] = 0;
    r[6] = 4;
    f.call(0x8c0fc8a0, libc_memset, kCleared);
cleared:
    r[0] = f.ld16(r[15] + kOffset);
epilogue:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c056a32) { set_up<kAiffSetUp>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056aca) { open<kAiffOpen>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05705e) { set_up<kSunSetUp>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057122) { open<kSunOpen>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057638) { open<kUnitHeaderOpen>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0579ec) { open<kWaveOpen>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c056a32, fn_8c056a32, 0x8c056aca),
    TAVUN_ROW(0x8c056aca, fn_8c056aca, 0x8c056bc8),
    TAVUN_ROW(0x8c05705e, fn_8c05705e, 0x8c057122),
    TAVUN_ROW(0x8c057122, fn_8c057122, 0x8c057210),
    TAVUN_ROW(0x8c057638, fn_8c057638, 0x8c05771c),
    TAVUN_ROW(0x8c0579ec, fn_8c0579ec, 0x8c057ad4),
};

}  // namespace orvex::gen
