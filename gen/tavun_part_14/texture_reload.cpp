// Texture data reload. A file source gets the extension, is loaded whole into the loader buffer
// and written from its texel data on (past a PVR container when there is one). With a size
// argument k and bit 31 of the texture source record's word +28 set, the data of a (k/2) x (k/2)
// texture of the record's type is skipped first.
#include "gen/tavun_part_14/texture_reload.h"

#include "gen/records/loader.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_01/texture_files.h"
#include "gen/tavun_part_01/texture_upload.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/tavun_part_15/board_stream.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kExtension = 0x8c1137cc;
constexpr u32 kCurrentTextureSet = 0x8c013074;
constexpr u32 kFindResident = 0x8c012d12;
constexpr u32 kTextureBytes = 0x8c011ea0;
constexpr u32 kFound = 1;

// Frame: the buffer's address at +0 and size at +4, the PvrtHeader at +8, the name at +16; the
// header index at +48 for the lookup by global index.
constexpr u32 kBufferWord = 0, kSizeWord = 4, kPvrtHeader = 8, kNameBuffer = 16, kHeaderIndex = 48;

// One body for both: r8 the entry index or global index, r9 the source and then the data, r10
// the flags, r11 the size argument.
template <u32 Self, bool ByGlobalIndex>
void reload(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kFrame = ByGlobalIndex ? 52 : 48;
    constexpr u32 kNamed = Self + 0x20;
    constexpr u32 kReported = Self + 0x28;
    constexpr u32 kFileLoaded = Self + 0x30;
    constexpr u32 kParsed = Self + 0x38;
    constexpr u32 kTextureFound = Self + 0x40;
    constexpr u32 kSkipSized = Self + 0x48;
    constexpr u32 kDataWritten = Self + 0x50;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kNamed: goto named;
    case kReported: goto reported;
    case kFileLoaded: goto file_loaded;
    case kParsed: goto parsed;
    case kTextureFound: goto texture_found;
    case kSkipSized: goto skip_sized;
    case kDataWritten: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    if (r[10] & loader::kPixelsInMemory) goto write;
    r[4] = r[15] + kNameBuffer;
    r[5] = r[9];
    r[6] = kExtension;
    f.call(0x8c02449c, fn_8c02449c, kNamed);
named:
    r[4] = r[15] + kBufferWord;
    r[5] = r[15] + kSizeWord;
    f.call(0x8c0f2ea4, fn_8c0f2ea4, kReported);
reported:
    r[4] = r[15] + kNameBuffer;
    r[5] = f.ld32(r[15] + kBufferWord);
    r[6] = f.ld32(r[15] + kSizeWord);
    f.call(0x8c0fcfbc, fn_8c0fcfbc, kFileLoaded);
file_loaded:
    if (s32(r[0]) < 0) {
        r[0] = u32(-1);
        goto out;
    }
    r[4] = r[15] + kPvrtHeader;
    r[5] = 0;
    r[6] = f.ld32(r[15] + kBufferWord);
    f.call(0x8c024964, fn_8c024964, kParsed);
parsed:
    r[9] = r[0] != 0 ? r[0] : f.ld32(r[15] + kBufferWord);
    if (ByGlobalIndex) {
        r[4] = r[8];
        r[5] = 0;
        r[6] = 0;
        r[7] = r[15] + kHeaderIndex;
    }
    if (ByGlobalIndex) f.call(kFindResident, fn_8c012d12, kTextureFound);
    else f.call(kCurrentTextureSet, fn_8c013074, kTextureFound);
texture_found:
    if (ByGlobalIndex) {
        if (r[0] != kFound) {
            r[0] = u32(-1);
            goto out;
        }
        r[1] = f.ld32(texture::kHeaderPoolBase) + texture::kHeaderSize * f.ld32(r[15] + kHeaderIndex);
    } else {
        r[1] = f.ld32(f.ld32(r[0] + loader::kSetEntries) + loader::kSetEntrySize * r[8] + 8);
    }
    r[1] = f.ld32(r[1] + texture::kHeaderRecord);  // the texture source record
    if (r[11] == 0 || (f.ld32(r[1] + 28) & 0x80000000u) == 0) goto write;
    r[4] = r[11] >> 1;
    r[5] = r[11] >> 1;
    r[6] = f.ld32(r[1] + 4) >> 16;
    f.call(kTextureBytes, fn_8c011ea0, kSkipSized);
skip_sized:
    r[9] += r[0];
write:
    r[4] = r[8];
    r[5] = r[9];
    r[6] = r[11];
    if (ByGlobalIndex) f.call(0x8c024198, fn_8c024198, kDataWritten);
    else f.call(0x8c024264, fn_8c024264, kDataWritten);
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f3cac) { reload<0x8c0f3cac, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f3d5e) { reload<0x8c0f3d5e, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f3cac, fn_8c0f3cac, 0x8c0f3d5e),
    TAVUN_ROW(0x8c0f3d5e, fn_8c0f3d5e, 0x8c0f3e4c),
};

}  // namespace orvex::gen
