// Sound-RAM word and byte writes. An offset with its top bit set passes the game's signed range
// tests; here it writes nothing and answers 0, so nothing outside sound RAM is ever touched.
#include "gen/tavun_part_04/sound_ram_writes.h"

#include "gen/records/sound.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_03/sound_ram_word_write.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

// Byte write: reads the aligned word into a local word, patches the byte and writes the word
// back; the read's and the write's codes are not looked at. Frame r14 (offset), r13 (value),
// pr, the local word.
TAVUN_FUNCTION(fn_8c058d0c) {
    Fn f(ctx, mem, resume_pc, 0x8c058d0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058d0c: goto entry;
    case 0x8c058d30: goto read;
    case 0x8c058d44: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] >= kSoundRamSize) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[14] & ~3u;
    r[5] = r[15];
    f.call(0x8c03293c, fn_8c03293c, 0x8c058d30);
read:
    f.st8(r[15] + (r[14] & 3), r[13]);
    r[4] = r[14] & ~3u;
    r[5] = f.ld32(r[15]);
    f.call(0x8c05a754, fn_8c05a754, 0x8c058d44);
written:
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05a754) { word_write<0x8c05a754, 0x8c05a794>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058d0c, fn_8c058d0c, 0x8c058d5c),
    TAVUN_ROW(0x8c05a754, fn_8c05a754, 0x8c05a7ac),
};

}  // namespace orvex::gen
