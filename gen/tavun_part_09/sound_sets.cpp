// The game's fixed sound set: a multi-bank file, three single banks and six data blocks kept in
// main memory (the sound tables among them), loaded at start-up from whole-file images or again
// through the bank file loaders, and released; and the in-memory bank loads. No step looks at a
// result: a block that failed to load is 0, and a previous block is overwritten unreleased.
#include "gen/tavun_part_09/sound_sets.h"

#include "gen/records/char_data.h"
#include "gen/tavun_part_00/sound_container_loader.h"
#include "gen/tavun_part_00/sound_data_loader.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_09/bank_files.h"
#include "gen/tavun_part_09/whole_file.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kWholeFile = 0x8c0a9910, kWholeStreamFile = 0x8c0a99b4;
constexpr u32 kSosb = 0x42534f53, kSfpb = 0x42504653, kSfob = 0x424f4653;
constexpr u32 kMultibankFile = 0x8c1113f8, kOneShotFile = 0x8c111408, kSfpbFile = 0x8c1113b0,
              kSfobFile = 0x8c1113c0;
constexpr u32 kFormatA = 0x8c1113d0, kFormatB = 0x8c1113e0;
constexpr u32 kNameBytes = 64;

struct Block {
    u32 word, format, argument;
};
constexpr u32 group_block(u32 n) { return char_data::kGroupBlocks + 4 * n; }
constexpr Block kBlocks[] = {
    {group_block(0), kFormatB, 0x8c1113e8}, {group_block(1), kFormatB, 0x8c1113d8},
    {group_block(4), kFormatB, 0x8c1113f4}, {group_block(5), kFormatB, 0x8c1113f4},
    {group_block(6), kFormatA, 0x8c1113f4}, {group_block(7), kFormatA, 0x8c1113f4},
};
constexpr int kBlockCount = 6;
constexpr u32 kBlockStride = 16;  // each block's print returns at +0, its load at +8

// One of the six blocks: a name printed into the frame's name buffer at r15 + `name`, the file
// loaded whole, its address stored. `phase` 1 goes on after the print, 2 after the load.
template <u32 Printed0>
void load_block(Fn& f, u32 name, int step, int phase) {
    u32* r = f.r;
    const Block& b = kBlocks[step];
    if (phase == 0) {
        f.push(b.argument);
        f.push(b.format);
        r[4] = r[15] + 8 + name;
        f.call(0x8c0fc934, fn_8c0fc934, Printed0 + kBlockStride * step);
    }
    if (phase <= 1) {
        r[15] += 8;
        r[4] = r[15] + name;
        r[5] = 0;
        f.call(kWholeFile, fn_8c0a9910, Printed0 + 8 + kBlockStride * step);
    }
    f.st32(b.word, r[0]);
}

// The block step that the resume pc goes on with (phase 1 after its print, 2 after its load),
// or -1.
template <u32 Printed0>
int block_resume(u32 pc, int& phase) {
    int step = step_at(pc, Printed0, kBlockCount, kBlockStride);
    phase = 1;
    if (step < 0) {
        step = step_at(pc, Printed0 + 8, kBlockCount, kBlockStride);
        phase = 2;
    }
    return step;
}

// In-memory bank load: a temporary handle over r4/r5, the load, the state polled while it reads
// 2 (running), the handle freed. Frame: [r15] the handle, [r15 + 4] the state. r14 the handle,
// r13 the image, r12 the size, r11/r10 the kind and number.
template <u32 Self, bool Multibank>
void load_in_memory(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kAllocated = Self + 0x14, kDataSet = Self + 0x2c, kLoaded = Self + 0x3c,
                  kPoll = Self + 0x40, kPolled = Self + 0x4c, kFreed = Self + 0x5c;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kAllocated: goto allocated;
    case kDataSet: goto data_set;
    case kLoaded: goto poll;
    case kPoll: goto poll;
    case kPolled: goto polled;
    case kFreed: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    r[4] = r[15];
    f.call(0x8c01b868, fn_8c01b868, kAllocated);
allocated:
    r[14] = f.ld32(r[15]);
    if (r[14] == 0) goto out;
    f.push(0);  // the callback argument
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[12];
    r[7] = 0;
    f.call(0x8c01bb58, fn_8c01bb58, kDataSet);
data_set:
    r[15] += 4;
    r[4] = r[14];
    if (Multibank) {
        f.call(0x8c01c52c, fn_8c01c52c, kLoaded);
    } else {
        r[5] = r[11];
        r[6] = r[10];
        f.call(0x8c01be14, fn_8c01be14, kLoaded);
    }
poll:
    r[4] = r[14];
    r[5] = r[15] + 4;
    f.call(0x8c01bae0, fn_8c01bae0, kPolled);
polled:
    if (f.ld32(r[15] + 4) == 2) {
        f.loop_head(kPoll);
        goto poll;
    }
    r[4] = r[14];
    f.call(0x8c01b92c, fn_8c01b92c, kFreed);
out:
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// The start-up's bank files, each read whole, loaded from memory and freed.
struct BankFile {
    u32 name, kind, number;
};
constexpr BankFile kBankFiles[] = {
    {kMultibankFile, 0, 0}, {kOneShotFile, kSosb, 0}, {kSfpbFile, kSfpb, 0}, {kSfobFile, kSfob, 0}};
constexpr int kBankFileCount = 4;
}  // namespace

TAVUN_FUNCTION(fn_8c09fd94) { load_in_memory<0x8c09fd94, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09fe0c) { load_in_memory<0x8c09fe0c, false>(ctx, mem, resume_pc); }

// Start-up set. Frame: [r15] the size word, [r15 + 4] the name buffer; r14 the file image. The
// size word is not reset between files: a file that could not be read leaves it as it was.
TAVUN_FUNCTION(fn_8c09fe8c) {
    constexpr u32 kFileRead0 = 0x8c09fea4, kFileLoaded0 = 0x8c09fea8, kFileFreed0 = 0x8c09feac;
    constexpr u32 kFileStride = 16;
    constexpr u32 kPrinted0 = 0x8c09ff00;
    constexpr u32 kSize = 0, kName = 4, kFrame = 4 + kNameBytes;
    Fn f(ctx, mem, resume_pc, 0x8c09fe8c);
    u32* r = f.r;
    int step = 0, phase = 0;
    switch (f.at()) {
    case 0x8c09fe8c: goto entry;
    default:
        if ((step = step_at(f.at(), kFileRead0, kBankFileCount, kFileStride)) >= 0) {
            phase = 1;
            goto files;
        }
        if ((step = step_at(f.at(), kFileLoaded0, kBankFileCount, kFileStride)) >= 0) {
            phase = 2;
            goto files;
        }
        if ((step = step_at(f.at(), kFileFreed0, kBankFileCount, kFileStride)) >= 0) {
            phase = 3;
            goto files;
        }
        if ((step = block_resume<kPrinted0>(f.at(), phase)) >= 0) goto blocks;
        return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
files:
    for (; step < kBankFileCount; ++step, phase = 0) {
        const BankFile& b = kBankFiles[step];
        if (phase == 0) {
            r[4] = b.name;
            r[5] = r[15] + kSize;
            f.call(kWholeStreamFile, fn_8c0a99b4, kFileRead0 + kFileStride * step);
        }
        if (phase <= 1) {
            r[14] = r[0];
            r[4] = r[14];
            r[5] = f.ld32(r[15] + kSize);
            r[6] = b.kind;
            r[7] = b.number;
            if (step == 0) f.call(0x8c09fd94, fn_8c09fd94, kFileLoaded0 + kFileStride * step);
            else f.call(0x8c09fe0c, fn_8c09fe0c, kFileLoaded0 + kFileStride * step);
        }
        if (phase <= 2) {
            r[4] = r[14];
            f.call(0x8c021a08, fn_8c021a08, kFileFreed0 + kFileStride * step);
        }
    }
    step = 0;
    phase = 0;
blocks:
    for (; step < kBlockCount; ++step, phase = 0) load_block<kPrinted0>(f, kName, step, phase);
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The set again through the bank file loaders, without the multi-bank file. Frame: the name
// buffer at [r15].
TAVUN_FUNCTION(fn_8c09fbc8) {
    constexpr u32 kPrinted0 = 0x8c09fc20;
    Fn f(ctx, mem, resume_pc, 0x8c09fbc8);
    u32* r = f.r;
    int step = 0, phase = 0;
    switch (f.at()) {
    case 0x8c09fbc8: goto entry;
    case 0x8c09fbdc: goto sfpb_loaded;
    case 0x8c09fbec: goto sfob_loaded;
    case 0x8c09fbfc: goto printed;
    case 0x8c09fc0c: goto blocks;
    default:
        if ((step = block_resume<kPrinted0>(f.at(), phase)) >= 0) goto blocks;
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kNameBytes;
    r[4] = kSfpbFile;
    r[5] = kSfpb;
    r[6] = 0;
    f.call(0x8c09f448, fn_8c09f448, 0x8c09fbdc);
sfpb_loaded:
    r[4] = kSfobFile;
    r[5] = kSfob;
    r[6] = 0;
    f.call(0x8c09f448, fn_8c09f448, 0x8c09fbec);
sfob_loaded:
    f.push(0x8c1113d8);
    f.push(kFormatA);
    r[4] = r[15] + 8;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c09fbfc);
printed:
    r[15] += 8;
    r[4] = r[15];
    r[5] = kSosb;
    r[6] = 0;
    f.call(0x8c09f448, fn_8c09f448, 0x8c09fc0c);
blocks:
    for (; step < kBlockCount; ++step, phase = 0) load_block<kPrinted0>(f, 0, step, phase);
    r[15] += kNameBytes;
    ctx.pr = f.pop();
    return f.rts();
}

// Releases the six blocks: each word that is not 0 is freed and cleared.
TAVUN_FUNCTION(fn_8c09fd22) {
    constexpr u32 kBlockFreed0 = 0x8c09fd30;
    Fn f(ctx, mem, resume_pc, 0x8c09fd22);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c09fd22: goto entry;
    default:
        if ((step = step_at(f.at(), kBlockFreed0, kBlockCount, 8)) < 0) return f.miss();
        goto freed;
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (; step < kBlockCount; ++step) {
        r[4] = f.ld32(kBlocks[step].word);
        if (r[4] == 0) continue;
        f.call(0x8c021a08, fn_8c021a08, kBlockFreed0 + 8 * step);
    freed:
        f.st32(kBlocks[step].word, 0);
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09fbc8, fn_8c09fbc8, 0x8c09fd22),
    TAVUN_ROW(0x8c09fd22, fn_8c09fd22, 0x8c09fd94),
    TAVUN_ROW(0x8c09fd94, fn_8c09fd94, 0x8c09fe0c),
    TAVUN_ROW(0x8c09fe0c, fn_8c09fe0c, 0x8c09fe8c),
    TAVUN_ROW(0x8c09fe8c, fn_8c09fe8c, 0x8c0a007c),
};

}  // namespace orvex::gen
