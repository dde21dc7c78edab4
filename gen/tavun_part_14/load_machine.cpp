// The asynchronous texture-set load machine. Each handler returns 1 (entry loaded), 0 (going on)
// or -1 (failed, cause in render_status) and leaves the next state and the loop flag: the
// continue word to run the next handler in the same call, the stop word to wait for the next
// call. A file source stays open from state 2 until the entry ends; a reset outside state 9
// leaves it open, as in the guest. State 8 goes on to state 9 whatever the write start answers.
#include "gen/tavun_part_14/load_machine.h"

#include "gen/records/loader.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/set_keys.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/texture_files.h"
#include "gen/tavun_part_01/texture_memory.h"
#include "gen/tavun_part_01/texture_update.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace loader;

namespace {
constexpr u32 kOpen = 0x8c020168, kFileSectorCount = 0x8c020b00, kReadStart = 0x8c0209a0,
              kFilePoll = 0x8c02084c, kFileDetail = 0x8c020474, kClose = 0x8c020450,
              kEndTransfer = 0x8c020a20, kPrepare = 0x8c0119c0, kTextureSize = 0x8c012038,
              kResolve = 0x8c012fa2, kReleaseHeader = 0x8c012f88, kResetStatus = 0x8c013144;
constexpr u32 kStatusIndex = texture::kLoadStatus + 0;
constexpr u32 kStatusCode = texture::kLoadStatus + 8;
constexpr u32 kStatusFileState = texture::kLoadStatus + 12;
constexpr u32 kStatusFileDetail = texture::kLoadStatus + 16;
constexpr u32 kPollLimit = 1000;
constexpr u32 kWaitLimit = 10;
constexpr u32 kNone = u32(-1);

// The next state runs in the same call.
void pass_on(Fn& f, u32 next) {
    f.st32(kMachineState, next);
    f.st32(kMachineLoopFlag, f.ld32(kMachineContinue));
    f.r[0] = 0;
}
// The entry ends failed with `code`.
void fail(Fn& f, u32 code) {
    f.st32(kMachineLoopFlag, f.ld32(kMachineStopWord));
    f.st32(kMachineState, 0);
    f.st32(kStatusIndex, f.ld32(kMachineIndex));
    f.st32(kStatusCode, code);
    f.r[0] = kNone;
}
bool in_memory(Fn& f) { return f.ld32(kMachineInMemory) != 0; }
// A texture without a global index takes g, else the counter's value (the counter counting down).
void take_global_index(Fn& f, u32 g) {
    if (f.ld32(kMachineGlobalIndex) != kNone) return;
    if (g != kNone) {
        f.st32(kMachineGlobalIndex, g);
        return;
    }
    const u32 counter = f.ld32(kGlobalIndexCounter);
    f.st32(kMachineGlobalIndex, counter);
    f.st32(kGlobalIndexCounter, counter - 1);
}
}  // namespace

// State 1: the preparation step links a shared texture at once, fails, or chooses the source.
TAVUN_FUNCTION(fn_8c0f3512) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3512);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3512: goto entry;
    case 0x8c0f3530: goto prepared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kMachineSet);
    r[5] = f.ld32(kMachineIndex);
    r[6] = kMachineGlobalIndex;
    r[7] = kMachineVariant;
    f.call(kPrepare, fn_8c0119c0, 0x8c0f3530);
prepared:
    if (r[0] == 1) {
        f.st32(kMachineLoopFlag, 0);
        f.st32(kMachineState, 0);
        r[0] = 1;
    } else if (r[0] == kNone) {
        fail(f, 7);
    } else {
        const bool ram = f.ld32(f.ld32(kMachineEntry) + 4) & kEntryInMemory;
        f.st32(kMachineInMemory, ram ? 1 : 0);
        f.st32(kMachineState, ram ? 6 : 2);
        f.st32(kMachineLoopFlag, 1);
        r[0] = 0;
    }
    ctx.pr = f.pop();
    return f.rts();
}

// State 2: the name with the extension in a 32-byte frame buffer; open, size, take the buffer.
TAVUN_FUNCTION(fn_8c0f35cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f35cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f35cc: goto entry;
    case 0x8c0f35e0: goto named;
    case 0x8c0f35ec: goto opened;
    case 0x8c0f3600: goto sized;
    case 0x8c0f360c: goto buffered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    r[4] = r[15];
    r[5] = f.ld32(f.ld32(kMachineEntry));
    r[6] = kMachineExtension;
    f.call(0x8c02449c, fn_8c02449c, 0x8c0f35e0);
named:
    r[4] = r[15];
    r[5] = 0;
    f.call(kOpen, fn_8c020168, 0x8c0f35ec);
opened:
    f.st32(kMachineFile, r[0]);
    if (r[0] == 0) {
        fail(f, 2);
        goto out;
    }
    r[4] = r[0];
    r[5] = kMachineFileSectors;
    f.call(kFileSectorCount, fn_8c020b00, 0x8c0f3600);
sized:
    r[4] = kMachineBuffer;
    r[5] = kMachineBufferSize;
    f.call(0x8c0f2ea4, fn_8c0f2ea4, 0x8c0f360c);
buffered:
    r[1] = f.ld32(kMachineBufferSize);
    if (s32(r[1]) < 0) r[1] += 2047;
    f.st32(kMachineBufferSectors, u32(s32(r[1]) >> 11));
    f.st32(kMachineSectorsLeft, f.ld32(kMachineFileSectors));
    f.st32(kMachineUploadOffset, 0);
    pass_on(f, 3);
out:
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

// State 3: the read of the next piece (r8 its sectors) into the buffer.
TAVUN_FUNCTION(fn_8c0f365e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f365e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f365e: goto entry;
    case 0x8c0f3680: goto started;
    case 0x8c0f36a0: goto polled;
    case 0x8c0f36b0: goto detailed;
    case 0x8c0f36c0: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = f.ld32(kMachineBufferSectors);
    r[1] = f.ld32(kMachineSectorsLeft);
    if (s32(r[1]) < s32(r[8])) r[8] = r[1];
    f.st32(kMachineChunkData, f.ld32(kMachineBuffer));
    r[4] = f.ld32(kMachineFile);
    r[5] = r[8];
    r[6] = f.ld32(kMachineBuffer);
    f.call(kReadStart, fn_8c0209a0, 0x8c0f3680);
started:
    if (s32(r[0]) >= 0) {
        f.st32(kMachineSectorsLeft, f.ld32(kMachineSectorsLeft) - r[8]);
        f.st32(kMachineChunkBytes, r[8] * kUnit);
        pass_on(f, 4);
        f.st32(kMachinePollCount, 0);
        goto out;
    }
    r[4] = f.ld32(kMachineFile);
    f.call(kFilePoll, fn_8c02084c, 0x8c0f36a0);
polled:
    f.st32(kStatusFileState, r[0]);
    r[4] = f.ld32(kMachineFile);
    f.call(kFileDetail, fn_8c020474, 0x8c0f36b0);
detailed:
    f.st32(kStatusFileDetail, r[0]);
    r[4] = f.ld32(kMachineFile);
    f.call(kClose, fn_8c020450, 0x8c0f36c0);
closed:
    fail(f, 5);
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// State 4: one poll of the read; more than 1000 unfinished polls of a piece fail it.
TAVUN_FUNCTION(fn_8c0f3758) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3758);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3758: goto entry;
    case 0x8c0f3768: goto polled;
    case 0x8c0f37a0: goto failure_polled;
    case 0x8c0f37b0: goto failure_detailed;
    case 0x8c0f37c0: goto failure_closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kMachineFile);
    f.call(kFilePoll, fn_8c02084c, 0x8c0f3768);
polled:
    if (r[0] == 1) {
        pass_on(f, f.ld32(kMachineUploadOffset) == 0 ? 5 : 8);
        goto out;
    }
    if (r[0] <= 4) {
        r[1] = f.ld32(kMachinePollCount) + 1;
        f.st32(kMachinePollCount, r[1]);
        if (s32(r[1]) <= s32(kPollLimit)) {
            f.st32(kMachineState, 4);
            f.st32(kMachineLoopFlag, f.ld32(kMachineStopWord));
            r[0] = 0;
            goto out;
        }
    } else if (r[0] != 5) {
        r[0] = 0;
        goto out;
    }
    r[4] = f.ld32(kMachineFile);
    f.call(kFilePoll, fn_8c02084c, 0x8c0f37a0);
failure_polled:
    f.st32(kStatusFileState, r[0]);
    r[4] = f.ld32(kMachineFile);
    f.call(kFileDetail, fn_8c020474, 0x8c0f37b0);
failure_detailed:
    f.st32(kStatusFileDetail, r[0]);
    r[4] = f.ld32(kMachineFile);
    f.call(kClose, fn_8c020450, 0x8c0f37c0);
failure_closed:
    fail(f, 5);
out:
    ctx.pr = f.pop();
    return f.rts();
}

// State 5: the PVR header of the first piece (the GBIX global index in the frame word).
TAVUN_FUNCTION(fn_8c0f385c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f385c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f385c: goto entry;
    case 0x8c0f3870: goto parsed;
    case 0x8c0f3880: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[4] = kMachinePvrt;
    r[5] = r[15];
    r[6] = f.ld32(kMachineChunkData);
    f.call(0x8c024964, fn_8c024964, 0x8c0f3870);
parsed:
    if (r[0] == 0) {
        r[4] = f.ld32(kMachineFile);
        f.call(kClose, fn_8c020450, 0x8c0f3880);
        goto closed;
    }
    f.st32(kMachineChunkBytes, f.ld32(kMachineChunkBytes) - (r[0] - f.ld32(kMachineChunkData)));
    f.st32(kMachineChunkData, r[0]);
    take_global_index(f, f.ld32(r[15]));
    pass_on(f, 7);
    goto out;
closed:
    fail(f, 4);
out:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// State 6: the in-memory image, r8 the entry's source: a PVR container, a word pointing to one,
// or else a TextureInfo; written whole in one piece.
TAVUN_FUNCTION(fn_8c0f38ea) {
    Fn f(ctx, mem, resume_pc, 0x8c0f38ea);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f38ea: goto entry;
    case 0x8c0f3900: goto parsed;
    case 0x8c0f3910: goto parsed_indirect;
    case 0x8c0f3950: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[8] = f.ld32(f.ld32(kMachineEntry));
    r[4] = kMachinePvrt;
    r[5] = r[15];
    r[6] = r[8];
    f.call(0x8c024964, fn_8c024964, 0x8c0f3900);
parsed:
    if (r[0] != 0) goto found;
    r[4] = kMachinePvrt;
    r[5] = r[15];
    r[6] = f.ld32(r[8]);
    f.call(0x8c024964, fn_8c024964, 0x8c0f3910);
parsed_indirect:
    if (r[0] != 0) goto found;
    f.st32(kMachinePvrt + 0, f.ld32(r[8] + 4));
    f.st16(kMachinePvrt + 4, f.ld32(r[8] + 16));
    f.st16(kMachinePvrt + 6, f.ld32(r[8] + 20));
    r[0] = f.ld32(r[8] + 0);
found:
    f.st32(kMachineChunkData, r[0]);
    take_global_index(f, f.ld32(r[15]));
    f.st32(kMachineUploadOffset, 0);
    f.st32(kMachineSectorsLeft, 0);
    r[4] = kMachinePvrt;
    f.call(kTextureSize, fn_8c012038, 0x8c0f3950);
sized:
    f.st32(kMachineChunkBytes, r[0]);
    pass_on(f, 7);
    r[15] += 4;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// State 7: the resolve finds or creates the texture header and links the entry; r8 its answer.
TAVUN_FUNCTION(fn_8c0f3988) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3988);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3988: goto entry;
    case 0x8c0f39b0: goto resolved;
    case 0x8c0f39d0: goto resident_closed;
    case 0x8c0f39f0: goto failed_closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], kMachinePvrt);
    f.st32(r[15] + 4, kMachineHeader);
    r[4] = f.ld32(kMachineSet);
    r[5] = f.ld32(kMachineIndex);
    r[6] = f.ld32(kMachineGlobalIndex);
    r[7] = f.ld32(kMachineVariant);
    f.call(kResolve, fn_8c012fa2, 0x8c0f39b0);
resolved:
    r[15] += 8;
    r[8] = r[0];
    if (r[8] == 0) {
        pass_on(f, 8);
        goto out;
    }
    if (r[8] == 1) {
        if (!in_memory(f)) {
            r[4] = f.ld32(kMachineFile);
            f.call(kClose, fn_8c020450, 0x8c0f39d0);
        }
        goto resident_closed;
    }
    if (!in_memory(f)) {
        r[4] = f.ld32(kMachineFile);
        f.call(kClose, fn_8c020450, 0x8c0f39f0);
    }
    goto failed_closed;
resident_closed:
    f.st32(kMachineState, 0);
    f.st32(kMachineLoopFlag, f.ld32(kMachineStopWord));
    r[0] = 1;
    goto out;
failed_closed:
    fail(f, 4);
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// State 8: the piece written at the upload offset of the header's texture memory.
TAVUN_FUNCTION(fn_8c0f3a78) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3a78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3a78: goto entry;
    case 0x8c0f3aa0: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(texture::kHeaderPoolBase) + texture::kHeaderSize * f.ld32(kMachineHeader);
    r[4] = f.ld32(r[1] + texture::kHeaderRecord) + 4;
    r[5] = f.ld32(kMachineChunkData);
    r[6] = f.ld32(kMachineUploadOffset);
    r[7] = f.ld32(kMachineChunkBytes);
    f.call(0x8c02486e, fn_8c02486e, 0x8c0f3aa0);
written:
    f.st32(kMachineUploadOffset, f.ld32(kMachineUploadOffset) + f.ld32(kMachineChunkBytes));
    f.st32(kMachineWaitCount, 0);
    pass_on(f, 9);
    ctx.pr = f.pop();
    return f.rts();
}

// State 9: one check of the write per call; more than 10 unfinished checks unlink the entry.
TAVUN_FUNCTION(fn_8c0f3b32) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3b32);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3b32: goto entry;
    case 0x8c0f3b40: goto checked;
    case 0x8c0f3b60: goto done_closed;
    case 0x8c0f3b80: goto released;
    case 0x8c0f3ba0: goto unlinked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(kMachineLoopFlag, f.ld32(kMachineStopWord));
    f.call(0x8c024b50, fn_8c024b50, 0x8c0f3b40);
checked:
    if (r[0] == 1) {
        f.st32(kMachineWaitCount, 0);
        if (s32(f.ld32(kMachineSectorsLeft)) > 0) {
            f.st32(kMachineState, 3);
            r[0] = 0;
            goto out;
        }
        if (!in_memory(f)) {
            r[4] = f.ld32(kMachineFile);
            f.call(kClose, fn_8c020450, 0x8c0f3b60);
        }
        goto done_closed;
    }
    r[1] = f.ld32(kMachineWaitCount) + 1;
    f.st32(kMachineWaitCount, r[1]);
    if (s32(r[1]) <= s32(kWaitLimit)) {
        r[0] = 0;
        goto out;
    }
    r[4] = f.ld32(kMachineHeader);
    f.call(kReleaseHeader, fn_8c012f88, 0x8c0f3b80);
released:
    r[1] = f.ld32(kMachineEntry);
    f.st32(r[1] + 4, f.ld32(r[1] + 4) & ~kEntryResident);
    f.st32(r[1] + 8, 0);
    if (!in_memory(f)) {
        r[4] = f.ld32(kMachineFile);
        f.call(kClose, fn_8c020450, 0x8c0f3ba0);
    }
unlinked:
    f.st32(kMachineLoopFlag, f.ld32(kMachineStopWord));
    f.st32(kStatusIndex, f.ld32(kMachineIndex));
    f.st32(kStatusCode, 1);
    f.st32(kMachineState, 0);
    r[0] = kNone;
    goto out;
done_closed:
    f.st32(kMachineState, 0);
    r[0] = 1;
out:
    ctx.pr = f.pop();
    return f.rts();
}

// Reset: idle again; a file source in state 9 gets its transfer ended (r8 the answer) and closed.
TAVUN_FUNCTION(fn_8c0f3bf4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3bf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3bf4: goto entry;
    case 0x8c0f3c04: goto status_reset;
    case 0x8c0f3c20: goto ended;
    case 0x8c0f3c30: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    f.call(kResetStatus, fn_8c013144, 0x8c0f3c04);
status_reset:
    f.st32(kMachineStep, 0);
    if (f.ld32(kMachineState) != 9 || in_memory(f)) goto idle;
    f.st32(kMachineState, 0);
    r[4] = f.ld32(kMachineFile);
    f.call(kEndTransfer, fn_8c020a20, 0x8c0f3c20);
ended:
    r[8] = r[0];
    r[4] = f.ld32(kMachineFile);
    f.call(kClose, fn_8c020450, 0x8c0f3c30);
closed:
    if (r[8] != 0) {
        f.st32(kStatusIndex, f.ld32(kMachineIndex));
        f.st32(kStatusFileDetail, r[8]);
        f.st32(kStatusCode, 1);
        r[0] = kNone;
        goto out;
    }
idle:
    f.st32(kMachineState, 0);
    r[0] = 1;
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f3512, fn_8c0f3512, 0x8c0f35cc),
    TAVUN_ROW(0x8c0f35cc, fn_8c0f35cc, 0x8c0f365e),
    TAVUN_ROW(0x8c0f365e, fn_8c0f365e, 0x8c0f3758),
    TAVUN_ROW(0x8c0f3758, fn_8c0f3758, 0x8c0f385c),
    TAVUN_ROW(0x8c0f385c, fn_8c0f385c, 0x8c0f38ea),
    TAVUN_ROW(0x8c0f38ea, fn_8c0f38ea, 0x8c0f3988),
    TAVUN_ROW(0x8c0f3988, fn_8c0f3988, 0x8c0f3a78),
    TAVUN_ROW(0x8c0f3a78, fn_8c0f3a78, 0x8c0f3b32),
    TAVUN_ROW(0x8c0f3b32, fn_8c0f3b32, 0x8c0f3bf4),
    TAVUN_ROW(0x8c0f3bf4, fn_8c0f3bf4, 0x8c0f3cac),
};

}  // namespace orvex::gen
