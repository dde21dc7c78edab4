// Texture-set entry resolution: the resolver picks the entry's source handler from the game's
// handler table by the control word's source kind and jumps to it; the handlers (a PVR file read
// in loader-buffer units, an in-memory PVR image or texture description, a description with no
// pixel transfer, a texture known by its global index) make the entry's texture resident. The
// file handler is a block of the resolver. Every handler starts by resetting render_status and
// asking the framework whether the entry is served without loading. A failure after a header
// was made releases it (file and image handlers) and unbinds the entry.
//
// The image, description and global-index handlers have continuation rows, entered at their
// blocks with the handler's registers and frame as they are there; each handler is one body.
// Stores carry the address of the row their block lies in; inner rows cost no entry cycle.
#include "gen/tavun_part_14/set_resolution.h"

#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/set_keys.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/texture_transfer.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/texture_files.h"
#include "gen/tavun_part_01/texture_memory.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/tavun_part_14/shared_row.h"
#include "gen/units.h"

namespace orvex::gen {

namespace ts = texture_set;

namespace {
constexpr u32 kHandlers = 0x8c13234c;   // four handler addresses by source kind, game data
constexpr u32 kExtension = 0x8c1137bc;  // game data
constexpr u32 kFileHandler = 0x8c0f2f4c;
constexpr u32 kResolve = 0x8c012fa2, kLookUp = 0x8c012d12, kBind = 0x8c012ebe, kWritePiece = 0x8c012eec,
              kWriteWhole = 0x8c012f32;
constexpr u32 kKindBits = 0x5c000000;
constexpr u32 kNone = 0xffffffff;
constexpr u32 kUnit = 2048;
constexpr u32 kNotFound = 2, kReadFailed = 5;

u32 entry_of(Fn& f, u32 set, u32 index) { return f.ld32(set + ts::kTable) + ts::kRecordSize * index; }
// The source kind of a masked control word.
u32 source_kind(u32 masked) {
    switch (masked) {
    case 0: return 0;
    case 0x40000000: return 1;
    case 0x04000000: return 3;
    default: return 2;
    }
}
// A failure after the header was made: the entry's resident bit and header word cleared.
void unbind(Fn& f, u32 pc, u32 entry) {
    f.st32_at(pc, entry + ts::kRecordTcw, f.ld32(entry + ts::kRecordTcw) & ~ts::kResident);
    f.st32_at(pc, entry + ts::kRecordLink, 0);
}
// A TextureInfo's type word, width and height into the PvrtHeader at h.
void header_from_info(Fn& f, u32 pc, u32 h, u32 info) {
    f.st32_at(pc, h, f.ld32(info + 4));
    f.st16_at(pc, h + 4, f.ld32(info + 16));
    f.st16_at(pc, h + 6, f.ld32(info + 20));
}

// The file handler's frame.
constexpr u32 kFileFrame = 96;
constexpr u32 fG = 0, fV = 4, fH = 8, fG2 = 16, fX = 20, fSize = 24, fBuffer = 28, fOffset = 32,
              fPiece = 36, fLength = 40, fResult = 44, fUnits = 48, fName = 56;
}  // namespace

// The resolver: r4 TextureSet, r5 entry index; r0 the handler's result. r14 (saved while the
// kind is worked out) is back when the handler runs. The file handler, a block of its own here,
// keeps r14 the set, r13 the index, r12 the file, r11 the units to read (N), r10 the units left
// (R), r9 the buffer's units (C), r8 the buffer.
TAVUN_FUNCTION(fn_8c0f2f00) {
    Fn f(ctx, mem, resume_pc, 0x8c0f2f00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f2f00: goto entry;
    case kFileHandler: goto file_handler;
    case 0x8c0f2f70: goto reset;
    case 0x8c0f2f80: goto prepared;
    case 0x8c0f2f90: goto named;
    case 0x8c0f2fa0: goto opened;
    case 0x8c0f2fb0: goto sized;
    case 0x8c0f2fc0: goto buffer_known;
    case 0x8c0f2fd0: goto first_read;
    case 0x8c0f2fe0: goto parsed;
    case 0x8c0f2ff0: goto resolved;
    case 0x8c0f3000: goto write_piece;
    case 0x8c0f3010: goto piece_written;
    case 0x8c0f3020: goto write_released;
    case 0x8c0f3030: goto next_read;
    case 0x8c0f3040: goto read_released;
    case 0x8c0f3050: goto read_polled;
    case 0x8c0f3060: goto read_detailed;
    case 0x8c0f3070: goto wait;
    case 0x8c0f3080: goto waited;
    case 0x8c0f3090: goto first_polled;
    case 0x8c0f30a0: goto first_detailed;
    case 0x8c0f30b0: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    r[14] = f.ld32(entry_of(f, r[4], r[5]) + ts::kRecordTcw) & kKindBits;
    r[0] = source_kind(r[14]);
    r[14] = f.pop();
    r[1] = f.ld32(kHandlers + 4 * r[0]);
    if (f.table_jump(0x8c0f2f48, r[1], {kFileHandler}) < 0) return;
file_handler:
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFileFrame;
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c013144, fn_8c013144, 0x8c0f2f70);
reset:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[15] + fG;
    r[7] = r[15] + fV;
    f.call(0x8c0119c0, fn_8c0119c0, 0x8c0f2f80);
prepared:
    if (r[0] != 0) goto out;
    r[4] = r[15] + fName;
    r[5] = f.ld32(entry_of(f, r[14], r[13]));
    r[6] = kExtension;
    f.call(0x8c02449c, fn_8c02449c, 0x8c0f2f90);
named:
    r[4] = r[15] + fName;
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c0f2fa0);
opened:
    r[12] = r[0];
    if (r[12] == 0) {
        f.st32(texture::kStatusError, kNotFound);
        r[0] = kNone;
        goto out;
    }
    r[4] = r[12];
    r[5] = r[15] + fUnits;
    f.call(0x8c020b00, fn_8c020b00, 0x8c0f2fb0);
sized:
    r[10] = f.ld32(r[15] + fUnits);
    r[4] = r[15] + fBuffer;
    r[5] = r[15] + fSize;
    f.call(0x8c0f2ea4, fn_8c0f2ea4, 0x8c0f2fc0);
buffer_known:
    r[8] = f.ld32(r[15] + fBuffer);
    r[9] = u32(s32(f.ld32(r[15] + fSize)) / s32(kUnit));
    r[11] = s32(r[9]) < s32(r[10]) ? r[9] : r[10];
    r[4] = r[12];
    r[5] = r[11];
    r[6] = r[8];
    f.call(0x8c02071a, fn_8c02071a, 0x8c0f2fd0);
first_read:
    if (r[0] != 0) {
        r[4] = r[12];
        f.call(0x8c02084c, fn_8c02084c, 0x8c0f3090);
    first_polled:
        f.st32(texture::kStatusSpare0, r[0]);
        r[4] = r[12];
        f.call(0x8c020474, fn_8c020474, 0x8c0f30a0);
    first_detailed:
        f.st32(texture::kStatusSpare1, r[0]);
        f.st32(texture::kStatusError, kReadFailed);
        f.st32(r[15] + fResult, kNone);
        goto close;
    }
    r[4] = r[15] + fH;
    r[5] = r[15] + fG2;
    r[6] = r[8];
    f.call(0x8c024964, fn_8c024964, 0x8c0f2fe0);
parsed:
    f.st32(r[15] + fPiece, r[0]);
    if (r[0] == 0) {
        f.st32(r[15] + fResult, kNone);
        goto close;
    }
    if (f.ld32(r[15] + fG) != kNone) f.st32(r[15] + fG2, f.ld32(r[15] + fG));
    f.push(r[15] + fX);
    f.push(r[15] + 4 + fH);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[15] + 8 + fG2);
    r[7] = f.ld32(r[15] + 8 + fV);
    f.call(kResolve, fn_8c012fa2, 0x8c0f2ff0);
resolved:
    r[15] += 8;
    if (r[0] != 0) {
        f.st32(r[15] + fResult, r[0]);
        goto close;
    }
    f.st32(r[15] + fOffset, 0);
    f.st32(r[15] + fLength, r[8] + r[11] * kUnit - f.ld32(r[15] + fPiece));
write_piece:
    r[4] = f.ld32(r[15] + fX);
    r[5] = f.ld32(r[15] + fPiece);
    r[6] = f.ld32(r[15] + fOffset);
    r[7] = f.ld32(r[15] + fLength);
    f.call(kWritePiece, fn_8c012eec, 0x8c0f3010);
piece_written:
    if (r[0] == kNone) {
        r[4] = f.ld32(r[15] + fX);
        f.call(0x8c012f88, fn_8c012f88, 0x8c0f3020);
    write_released:
        unbind(f, 0x8c0f2f00, entry_of(f, r[14], r[13]));
        f.st32(texture::kStatusError, texture::kErrTransfer);
        f.st32(r[15] + fResult, kNone);
        goto close;
    }
    f.st32(r[15] + fOffset, f.ld32(r[15] + fOffset) + f.ld32(r[15] + fLength));
    r[10] -= r[11];
    r[11] = s32(r[9]) < s32(r[10]) ? r[9] : r[10];
    r[4] = r[12];
    r[5] = r[11];
    r[6] = r[8];
    f.call(0x8c02071a, fn_8c02071a, 0x8c0f3030);
next_read:
    if (r[0] != 0) {
        r[4] = f.ld32(r[15] + fX);
        f.call(0x8c012f88, fn_8c012f88, 0x8c0f3040);
    read_released:
        unbind(f, 0x8c0f2f00, entry_of(f, r[14], r[13]));
        r[4] = r[12];
        f.call(0x8c02084c, fn_8c02084c, 0x8c0f3050);
    read_polled:
        f.st32(texture::kStatusSpare0, r[0]);
        r[4] = r[12];
        f.call(0x8c020474, fn_8c020474, 0x8c0f3060);
    read_detailed:
        f.st32(texture::kStatusSpare1, r[0]);
        f.st32(texture::kStatusError, kReadFailed);
        f.st32(r[15] + fResult, kNone);
        goto close;
    }
    f.st32(r[15] + fPiece, r[8]);
    f.st32(r[15] + fLength, r[11] * kUnit);
wait:
    f.call(0x8c024b50, fn_8c024b50, 0x8c0f3080);
waited:
    if (r[0] != 1) {
        f.loop_head(0x8c0f3070);
        goto wait;
    }
    if (s32(r[10]) > 0) {
        f.loop_head(0x8c0f3000);
        goto write_piece;
    }
    f.st32(r[15] + fResult, 1);
close:
    r[4] = r[12];
    f.call(0x8c020450, fn_8c020450, 0x8c0f30b0);
closed:
    r[0] = f.ld32(r[15] + fResult);
out:
    r[15] += kFileFrame;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

namespace {
// The image handler's frame and body: r14 the set, r13 the index, r12 the entry, r11 the pixels.
constexpr u32 kImageFrame = 24;
constexpr u32 iG = 0, iV = 4, iH = 8, iG2 = 16, iX = 20;

void image_handler(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0f3166: goto entry;
    case 0x8c0f3180: goto reset;
    case 0x8c0f3190: goto prepared;
    case 0x8c0f31a0: goto parsed;
    case 0x8c0f31b0: goto parsed_again;
    case 0x8c0f31e2: goto index_choice;
    case 0x8c0f31ec: goto make_header;
    case 0x8c0f3200: goto header_made;
    case 0x8c0f320c: goto nonzero;
    case 0x8c0f3210: goto write;
    case 0x8c0f3220: goto written;
    case 0x8c0f3230: goto released;
    case 0x8c0f323a: goto wait;
    case 0x8c0f323c: goto wait;
    case 0x8c0f3240: goto waited;
    case 0x8c0f3246: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kImageFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = entry_of(f, r[14], r[13]);
    f.call(0x8c013144, fn_8c013144, 0x8c0f3180);
reset:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[15] + iG;
    r[7] = r[15] + iV;
    f.call(0x8c0119c0, fn_8c0119c0, 0x8c0f3190);
prepared:
    if (r[0] != 0) goto out;
    r[4] = r[15] + iH;
    r[5] = r[15] + iG2;
    r[6] = f.ld32(r[12]);
    f.call(0x8c024964, fn_8c024964, 0x8c0f31a0);
parsed:
    if (r[0] == 0) {
        r[4] = r[15] + iH;
        r[5] = r[15] + iG2;
        r[6] = f.ld32(f.ld32(r[12]));
        f.call(0x8c024964, fn_8c024964, 0x8c0f31b0);
    parsed_again:
        if (r[0] == 0) {
            // A TextureInfo: its header words, its pixels.
            header_from_info(f, 0x8c0f3166, r[15] + iH, f.ld32(r[12]));
            r[0] = f.ld32(f.ld32(r[12]));
        }
    }
    r[11] = r[0];
index_choice:
    if (f.ld32(r[15] + iG) != kNone) f.st32_at(0x8c0f31e2, r[15] + iG2, f.ld32(r[15] + iG));
make_header:
    f.push_at(0x8c0f31ec, r[15] + iX);
    f.push_at(0x8c0f31ec, r[15] + 4 + iH);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[15] + 8 + iG2);
    r[7] = f.ld32(r[15] + 8 + iV);
    f.call(kResolve, fn_8c012fa2, 0x8c0f3200);
header_made:
    r[15] += 8;
    r[4] = r[0];
    if (r[4] != 0) goto nonzero;
write:
    r[4] = f.ld32(r[15] + iX);
    r[5] = r[11];
    f.call(kWriteWhole, fn_8c012f32, 0x8c0f3220);
written:
    if (s32(r[0]) < 0) {
        r[4] = f.ld32(r[15] + iX);
        f.call(0x8c012f88, fn_8c012f88, 0x8c0f3230);
    released:
        unbind(f, 0x8c0f3210, r[12]);
        r[0] = kNone;
        goto out;
    }
wait:
    f.call(0x8c024b50, fn_8c024b50, 0x8c0f3240);
waited:
    if (r[0] != 1) {
        f.loop_head(0x8c0f323c);
        goto wait;
    }
    r[0] = 1;
    goto out;
nonzero:
    r[0] = r[4];
out:
    r[15] += kImageFrame;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// The description handler's frame and body: r14 the set, r13 the index.
constexpr u32 kDescriptionFrame = 24;
constexpr u32 dG = 0, dV = 4, dH = 8, dX = 16;

void description_handler(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0f3254: goto entry;
    case 0x8c0f3270: goto reset;
    case 0x8c0f3280: goto prepared;
    case 0x8c0f32b0: goto describe;
    case 0x8c0f32de: goto make_header;
    case 0x8c0f32f0: goto header_made;
    case 0x8c0f3300: goto failed;
    case 0x8c0f331a: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kDescriptionFrame;
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c013144, fn_8c013144, 0x8c0f3270);
reset:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[15] + dG;
    r[7] = r[15] + dV;
    f.call(0x8c0119c0, fn_8c0119c0, 0x8c0f3280);
prepared:
    if (r[0] != 0) goto out;
describe:
    header_from_info(f, 0x8c0f32b0, r[15] + dH, f.ld32(entry_of(f, r[14], r[13])));
    r[6] = f.ld32(r[15] + dG);
    if (r[6] == kNone) r[6] = f.ld32(entry_of(f, r[14], r[13]) + ts::kRecordLink);
make_header:
    f.push_at(0x8c0f32de, r[15] + dX);
    f.push_at(0x8c0f32de, r[15] + 4 + dH);
    r[4] = r[14];
    r[5] = r[13];
    r[7] = f.ld32(r[15] + 8 + dV);
    f.call(kResolve, fn_8c012fa2, 0x8c0f32f0);
header_made:
    r[15] += 8;
    if (s32(r[0]) >= 0) {
        r[0] = 1;
        goto out;
    }
failed:
    unbind(f, 0x8c0f3300, entry_of(f, r[14], r[13]));
    r[0] = kNone;
out:
    r[15] += kDescriptionFrame;
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// The global-index handler's frame and body: r14 the global index I, r13 the set, r12 the index.
constexpr u32 kIndexFrame = 24;
constexpr u32 gG = 0, gV = 4, gFound = 8, gHeader = 12, gRecord = 16, gX = 20;

void index_handler(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0f3324: goto entry;
    case 0x8c0f3330: goto reset;
    case 0x8c0f3340: goto prepared;
    case 0x8c0f3350: goto choose;
    case 0x8c0f3368: goto look_up;
    case 0x8c0f3378: goto looked_up;
    case 0x8c0f3388: goto reserved;
    case 0x8c0f3390: goto failed;
    case 0x8c0f3394: goto record;
    case 0x8c0f33b0: goto bound;
    case 0x8c0f33b8: goto done;
    case 0x8c0f33ba: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kIndexFrame;
    r[13] = r[4];
    r[12] = r[5];
    f.call(0x8c013144, fn_8c013144, 0x8c0f3330);
reset:
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[15] + gG;
    r[7] = r[15] + gV;
    f.call(0x8c0119c0, fn_8c0119c0, 0x8c0f3340);
prepared:
    if (r[0] != 0) goto out;
choose:
    r[14] = f.ld32(r[15] + gG);
    if (r[14] == kNone) r[14] = f.ld32(entry_of(f, r[13], r[12]) + ts::kRecordLink);
look_up:
    r[4] = r[14];
    r[5] = f.ld32(r[15] + gV);
    r[6] = 0;
    r[7] = r[15] + gFound;
    f.call(kLookUp, fn_8c012d12, 0x8c0f3378);
looked_up:
    if (r[0] == kNone) goto failed;
    if (r[0] != 0) goto done;
    r[4] = r[15] + gHeader;
    r[5] = r[15] + gRecord;
    f.call(0x8c024600, fn_8c024600, 0x8c0f3388);
reserved:
    if (s32(r[0]) < 0) goto failed;
    f.st32_at(0x8c0f3368, r[15] + gX, r[0]);
    goto record;
failed:
    r[0] = kNone;
    goto out;
record:
    f.st32_at(0x8c0f3394, f.ld32(r[15] + gHeader) + texture::kHeaderRecord, f.ld32(r[15] + gRecord));
    if (r[14] != kNone) f.st32_at(0x8c0f3394, f.ld32(r[15] + gRecord) + texture::kRecordKey, r[14]);
    f.st32_at(0x8c0f3394, texture::kRecordsInUse, f.ld32(texture::kRecordsInUse) + 1);
    r[4] = r[13];
    r[5] = r[12];
    r[6] = f.ld32(r[15] + gX);
    f.call(kBind, fn_8c012ebe, 0x8c0f33b0);
bound:
done:
    r[0] = 1;
out:
    r[15] += kIndexFrame;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0f3166) { shared_row<0x8c0f3166, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f31e2) { shared_row<0x8c0f31e2, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f31ec) { shared_row<0x8c0f31ec, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f320c) { shared_row<0x8c0f320c, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3210) { shared_row<0x8c0f3210, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f323a) { shared_row<0x8c0f323a, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3246) { shared_row<0x8c0f3246, image_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3254) { shared_row<0x8c0f3254, description_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f32b0) { shared_row<0x8c0f32b0, description_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f32de) { shared_row<0x8c0f32de, description_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3300) { shared_row<0x8c0f3300, description_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f331a) { shared_row<0x8c0f331a, description_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3324) { shared_row<0x8c0f3324, index_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3350) { shared_row<0x8c0f3350, index_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3368) { shared_row<0x8c0f3368, index_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3390) { shared_row<0x8c0f3390, index_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3394) { shared_row<0x8c0f3394, index_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f33b8) { shared_row<0x8c0f33b8, index_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f33ba) { shared_row<0x8c0f33ba, index_handler>(ctx, mem, resume_pc); }

// Every entry of the set r4 in order; r0 1, or -1 at the first failure (its index in
// render_status +0). r14 the set, r13 the count, r12 the entry.
TAVUN_FUNCTION(fn_8c0f33c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0f33c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f33c6: goto entry;
    case 0x8c0f33d8: goto next;
    case 0x8c0f33e0: goto resolved;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + ts::kCount);
    if (r[13] == 0) {
        f.st32(texture::kStatusError, texture::kErrNoHeader);
        r[0] = kNone;
        goto out;
    }
    r[12] = 0;
next:
    if (r[12] >= r[13]) {
        r[0] = 1;
        goto out;
    }
    r[4] = r[14];
    r[5] = r[12];
    f.call(0x8c0f2f00, fn_8c0f2f00, 0x8c0f33e0);
resolved:
    if (s32(r[0]) < 0) {
        f.st32(texture::kStatusIndex, r[12]);
        r[0] = kNone;
        goto out;
    }
    r[12] += 1;
    f.loop_head(0x8c0f33d8);
    goto next;
out:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Entry r4 of the current render state's set. r14 the index.
TAVUN_FUNCTION(fn_8c0f3408) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3408);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3408: goto entry;
    case 0x8c0f3414: goto current;
    case 0x8c0f3420: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c013074, fn_8c013074, 0x8c0f3414);
current:
    r[4] = r[0];
    r[5] = r[14];
    f.call(0x8c0f2f00, fn_8c0f2f00, 0x8c0f3420);
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f2f00, fn_8c0f2f00, 0x8c0f3166),
    TAVUN_ROW(0x8c0f3166, fn_8c0f3166, 0x8c0f31e2),
    TAVUN_ROW(0x8c0f31e2, fn_8c0f31e2, 0x8c0f31ec),
    TAVUN_ROW(0x8c0f31ec, fn_8c0f31ec, 0x8c0f320c),
    TAVUN_ROW(0x8c0f320c, fn_8c0f320c, 0x8c0f3210),
    TAVUN_ROW(0x8c0f3210, fn_8c0f3210, 0x8c0f323a),
    TAVUN_ROW(0x8c0f323a, fn_8c0f323a, 0x8c0f3246),
    TAVUN_ROW(0x8c0f3246, fn_8c0f3246, 0x8c0f3254),
    TAVUN_ROW(0x8c0f3254, fn_8c0f3254, 0x8c0f32b0),
    TAVUN_ROW(0x8c0f32b0, fn_8c0f32b0, 0x8c0f32de),
    TAVUN_ROW(0x8c0f32de, fn_8c0f32de, 0x8c0f3300),
    TAVUN_ROW(0x8c0f3300, fn_8c0f3300, 0x8c0f331a),
    TAVUN_ROW(0x8c0f331a, fn_8c0f331a, 0x8c0f3324),
    TAVUN_ROW(0x8c0f3324, fn_8c0f3324, 0x8c0f3350),
    TAVUN_ROW(0x8c0f3350, fn_8c0f3350, 0x8c0f3368),
    TAVUN_ROW(0x8c0f3368, fn_8c0f3368, 0x8c0f3390),
    TAVUN_ROW(0x8c0f3390, fn_8c0f3390, 0x8c0f3394),
    TAVUN_ROW(0x8c0f3394, fn_8c0f3394, 0x8c0f33b8),
    TAVUN_ROW(0x8c0f33b8, fn_8c0f33b8, 0x8c0f33ba),
    TAVUN_ROW(0x8c0f33ba, fn_8c0f33ba, 0x8c0f33c6),
    TAVUN_ROW(0x8c0f33c6, fn_8c0f33c6, 0x8c0f3408),
    TAVUN_ROW(0x8c0f3408, fn_8c0f3408, 0x8c0f3448),
};

}  // namespace orvex::gen
