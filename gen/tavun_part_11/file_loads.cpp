// Whole-file loads over the guest file API: into a new heap block, into the caller's buffer,
// or only the test whether the file would fit the largest free heap block. Each call opens the
// file, reads it in whole 2048-byte sectors and closes it.
#include "gen/records/char_data.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kFileQuery = 0x8c0204a8;
constexpr u32 kFileLookUp = 0x8c02059e;  // r4 name, r5 area for the directory words
constexpr u32 kFileOpen = 0x8c020168;    // r4 name, r5 directory (0)
constexpr u32 kFileSize = 0x8c0204fe;    // r4 handle, r5 word for the size
constexpr u32 kFileSeek = 0x8c0208b8;    // r4 handle, r5 sector, r6 0
constexpr u32 kFileRead = 0x8c02071a;    // r4 handle, r5 sectors, r6 buffer
constexpr u32 kFileClose = 0x8c020450;

enum class Use { new_block, buffer, fit_test };

// The frame below the saved pr and r8-r11: the directory words (+0), the size (+8), the free
// total (+12) and the largest free block (+16). r8 = name, r9 = handle, r10 = block, buffer or
// answer, r11 = sectors.
constexpr u32 kArea = 0;
constexpr u32 kSize = 8;
constexpr u32 kFreeTotal = 12;
constexpr u32 kLargest = 16;
constexpr u32 kFrame = 20;

template <u32 Self, Use U>
void whole_file(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto queried;
    case Self + 0x1a: goto looked_up;
    case Self + 0x24: goto opened;
    case Self + 0x2e: goto sized;
    case Self + 0x40: goto allotted;
    case Self + 0x4c: goto sought;
    case Self + 0x58: goto read;
    case Self + 0x64: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[15] -= kFrame;
    r[8] = r[4];
    r[10] = U == Use::buffer ? r[5] : 0;
    f.call(kFileQuery, fn_8c0204a8, Self + 0x10);
queried:
    r[4] = r[8];
    r[5] = r[15] + kArea;
    f.call(kFileLookUp, fn_8c02059e, Self + 0x1a);
looked_up:
    if (r[0] != 0) goto out;
    r[4] = r[8];
    r[5] = 0;
    f.call(kFileOpen, fn_8c020168, Self + 0x24);
opened:
    r[9] = r[0];
    if (r[9] == 0) goto out;
    r[4] = r[9];
    r[5] = r[15] + kSize;
    f.call(kFileSize, fn_8c0204fe, Self + 0x2e);
sized:
    r[11] = (f.ld32(r[15] + kSize) + 2047) >> 11;
    if (U == Use::new_block) {
        r[4] = r[11] << 11;
        f.call(0x8c02193a, fn_8c02193a, Self + 0x40);
    } else if (U == Use::fit_test) {
        r[4] = r[15] + kFreeTotal;
        r[5] = r[15] + kLargest;
        f.call(0x8c0218ca, fn_8c0218ca, Self + 0x40);
    }
allotted:
    if (U == Use::new_block) r[10] = r[0];
    if (U == Use::fit_test) {
        r[10] = f.ld32(r[15] + kLargest) >= (r[11] << 11) ? 1 : 0;
        goto close;
    }
    if (r[10] == 0) goto close;
    r[4] = r[9];
    r[5] = 0;
    r[6] = 0;
    f.call(kFileSeek, fn_8c0208b8, Self + 0x4c);
sought:
    r[4] = r[9];
    r[5] = r[11];
    r[6] = r[10];
    f.call(kFileRead, fn_8c02071a, Self + 0x58);
read:
close:
    r[4] = r[9];
    f.call(kFileClose, fn_8c020450, Self + 0x64);
closed:
out:
    r[0] = r[10];
    r[15] += kFrame;
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0bd75e) { whole_file<0x8c0bd75e, Use::new_block>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0bd81c) { whole_file<0x8c0bd81c, Use::buffer>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0becd0) { whole_file<0x8c0becd0, Use::fit_test>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bd75e, fn_8c0bd75e, 0x8c0bd81c),
    TAVUN_ROW(0x8c0bd81c, fn_8c0bd81c, 0x8c0bd900),
    TAVUN_ROW(0x8c0becd0, fn_8c0becd0, 0x8c0bed72),
};

}  // namespace orvex::gen
