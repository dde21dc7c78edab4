// Block readers of the sound-file formats. Each performs one block step on the
// player record r4: while a block is requested and the record's stream entry is idle, it asks
// the position callback where to write, converts min(room to the buffer end, free space, staged
// frames) frames and marks the block converted; a converted block is then reported through the
// completion callback. Registers: r14 the record, r13 the block length n, r12 the frame or
// sample index (the loops' counter).
#include "gen/tavun_part_04/sound_file_readers.h"

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/stream_decode_table.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace fp = sound::file_player;

constexpr u32 kStreamEntryState = 0x8c057f26;

enum class Sample {
    big_endian16,  // two bytes, high first
    little_endian16,
    high_byte,     // a signed byte x 256
    byte_table,    // the table entry of an unsigned byte
    offset_byte,   // (an unsigned byte - 128) x 256
    crosswise16,   // a frame's bytes 0 and 2 make the first sample, 1 and 3 the second
};

constexpr u32 source_bytes(Sample s) {
    return s == Sample::big_endian16 || s == Sample::little_endian16 || s == Sample::crosswise16
               ? 2
               : 1;
}

u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }

// The 16-bit output value of `channel` of frame `frame` of the staged block (`stereo`: the
// frame holds two channels, else one).
template <Sample S>
u32 convert(Fn& f, u32 frame, u32 channel, bool stereo) {
    const u32 staging = f.ld32(f.r[14] + fp::kStaging);
    const u32 index = stereo ? 2 * frame + channel : frame;
    if constexpr (S == Sample::big_endian16) {
        const u32 a = staging + 2 * index;
        return (byte_at(f, a) << 8) | byte_at(f, a + 1);
    } else if constexpr (S == Sample::little_endian16) {
        return f.ld16(staging + 2 * index) & 0xffff;
    } else if constexpr (S == Sample::high_byte) {
        return (f.ld8(staging + index) << 8) & 0xffff;
    } else if constexpr (S == Sample::byte_table) {
        return f.ld16(fp::kByteSampleTable + 2 * byte_at(f, staging + index)) & 0xffff;
    } else if constexpr (S == Sample::offset_byte) {
        return ((byte_at(f, staging + index) - 128) << 8) & 0xffff;
    } else {
        const u32 a = stereo ? staging + 4 * frame + channel : staging + 2 * frame;
        return byte_at(f, a) | byte_at(f, a + (stereo ? 2 : 1)) << 8;
    }
}

// Writes `value` at output sample `position` + `extra` of the buffer.
void put_sample(Fn& f, u32 extra, u32 value) {
    const u32 rec = f.r[14];
    const u32 position = f.ld32(rec + fp::kOutPosition) + f.r[12] + extra;
    f.st16(f.ld32(rec + fp::kOutBase) + 2 * position, value);
}

template <u32 Self, Sample S>
void block_step(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x1c: goto entry_state_read;
    case Self + 0x36: goto positioned;
    case Self + 0x70: goto stereo_frame;
    case Self + 0x9c: goto mono_sample;
    case Self + 0xe8: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + fp::kStepState) != 1) goto report;
    r[4] = f.ld32(r[14] + fp::kStreamEntry);
    f.call(kStreamEntryState, fn_8c057f26, Self + 0x1c);
entry_state_read:
    if (r[0] != 0) goto report;
    r[4] = f.ld32(r[14] + fp::kPositionArg);
    r[5] = r[14] + fp::kOutPosition;
    r[6] = r[14] + fp::kOutSpace;
    r[7] = r[14] + fp::kFramesLeft;
    f.call_reg(f.ld32(r[14] + fp::kPositionCallback), Self + 0x36);
positioned:
    r[13] = f.ld32(r[14] + fp::kOutLength) - f.ld32(r[14] + fp::kOutPosition);
    r[1] = f.ld32(r[14] + fp::kOutSpace);
    if (s32(r[13]) > s32(r[1])) r[13] = r[1];
    r[1] = f.ld32(r[14] + fp::kStagingFrames);
    if (s32(r[13]) > s32(r[1])) r[13] = r[1];
    r[12] = 0;
    if (s32(r[13]) < 1) goto converted;
    if (f.ld8(r[14] + fp::kChannels) == 2) goto stereo_frame;
mono_sample:
    put_sample(f, 0, convert<S>(f, r[12], 0, false));
    r[12] += 1;
    if (s32(r[12]) < s32(r[13])) {
        f.loop_head(Self + 0x9c);
        goto mono_sample;
    }
    goto converted;
stereo_frame:
    put_sample(f, 0, convert<S>(f, r[12], 0, true));
    r[1] = convert<S>(f, r[12], 1, true);
    put_sample(f, f.ld32(r[14] + fp::kOutChannelOffset), r[1]);
    r[12] += 1;
    if (s32(r[12]) < s32(r[13])) {
        f.loop_head(Self + 0x70);
        goto stereo_frame;
    }
converted:
    f.st32(r[14] + fp::kBlockFrames, r[13]);
    f.st32(r[14] + fp::kBlockBytes, f.ld8(r[14] + fp::kChannels) * r[13] * source_bytes(S));
    f.st32(r[14] + fp::kStepState, 2);
report:
    if (f.ld32(r[14] + fp::kStepState) != 2) goto epilogue;
    r[4] = f.ld32(r[14] + fp::kCompletionArg);
    r[5] = f.ld32(r[14] + fp::kBlockBytes);
    r[6] = f.ld32(r[14] + fp::kBlockFrames);
    f.call_reg(f.ld32(r[14] + fp::kCompletionCallback), Self + 0xe8);
reported:
    f.st32(r[14] + fp::kStepState, 3);
epilogue:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c056bc8) { block_step<0x8c056bc8, Sample::big_endian16>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c056ce6) { block_step<0x8c056ce6, Sample::high_byte>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057210) { block_step<0x8c057210, Sample::big_endian16>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057330) { block_step<0x8c057330, Sample::high_byte>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057438) { block_step<0x8c057438, Sample::byte_table>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05771c) {
    block_step<0x8c05771c, Sample::little_endian16>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c057ad4) {
    block_step<0x8c057ad4, Sample::little_endian16>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c057bcc) { block_step<0x8c057bcc, Sample::offset_byte>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057cd8) { block_step<0x8c057cd8, Sample::crosswise16>(ctx, mem, resume_pc); }

// AIFF: the 8-bit reader for variant 1, the 16-bit reader for any other (read signed).
TAVUN_FUNCTION(fn_8c056dee) {
    Fn f(ctx, mem, resume_pc, 0x8c056dee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c056dee: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + fp::kReaderVariant);
    if (r[1] == 1) return f.jump(0x8c056ce6, fn_8c056ce6);
    return f.jump(0x8c056bc8, fn_8c056bc8);
}

// Sun audio: the table reader for 2, the 8-bit linear reader for 1, else the 16-bit reader.
TAVUN_FUNCTION(fn_8c05753c) {
    Fn f(ctx, mem, resume_pc, 0x8c05753c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05753c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + fp::kReaderVariant);
    if (r[1] == 2) return f.jump(0x8c057438, fn_8c057438);
    if (r[1] == 1) return f.jump(0x8c057330, fn_8c057330);
    return f.jump(0x8c057210, fn_8c057210);
}

// Chunked wave: readers for variants 0, 1 and 2 (read signed); any other does nothing.
TAVUN_FUNCTION(fn_8c057e3c) {
    Fn f(ctx, mem, resume_pc, 0x8c057e3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057e3c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + fp::kReaderVariant);
    if (r[1] == 2) return f.jump(0x8c057cd8, fn_8c057cd8);
    if (r[1] == 1) return f.jump(0x8c057bcc, fn_8c057bcc);
    if (r[1] == 0) return f.jump(0x8c057ad4, fn_8c057ad4);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c056bc8, fn_8c056bc8, 0x8c056ce6),
    TAVUN_ROW(0x8c056ce6, fn_8c056ce6, 0x8c056dee),
    TAVUN_ROW(0x8c056dee, fn_8c056dee, 0x8c056e08),
    TAVUN_ROW(0x8c057210, fn_8c057210, 0x8c057330),
    TAVUN_ROW(0x8c057330, fn_8c057330, 0x8c057438),
    TAVUN_ROW(0x8c057438, fn_8c057438, 0x8c05753c),
    TAVUN_ROW(0x8c05753c, fn_8c05753c, 0x8c05756c),
    TAVUN_ROW(0x8c05771c, fn_8c05771c, 0x8c057812),
    TAVUN_ROW(0x8c057ad4, fn_8c057ad4, 0x8c057bcc),
    TAVUN_ROW(0x8c057bcc, fn_8c057bcc, 0x8c057cd8),
    TAVUN_ROW(0x8c057cd8, fn_8c057cd8, 0x8c057e08),
    TAVUN_ROW(0x8c057e3c, fn_8c057e3c, 0x8c057e74),
};

}  // namespace orvex::gen
