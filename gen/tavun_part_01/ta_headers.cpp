// TA header writers. The header goes into the store queue at the list's write position, word by
// word from the highest offset written down to the parameter control word, and PREF sends the
// block; words not written keep what the store queue last held. The write positions themselves
// are never advanced here: the commit pointer names the one the primitive's strip commit moves.
#include "gen/tavun_part_01/ta_headers.h"

#include "gen/records/ta_header.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace ta_header;

namespace {

enum class Tsp { opaque, kept, use_alpha };

struct Header {
    u32 position;  // kOpaquePosition or kTranslucentPosition
    bool texture;
    Tsp tsp;
    u32 sprite_pcw;  // 0 for polygon headers
};

// r1 = write-position record, r2 = write position, r3 = render state, r5/r6 = words in transit;
// r4 (the sprite colour) is read, not changed.
void write_header(Fn& f, const Header& h) {
    u32* r = f.r;
    f.enter();
    r[1] = f.ld32(kWritePositionPtr);
    r[2] = f.ld32(r[1] + h.position);
    r[3] = f.ld32(kRenderStatePtr);
    if (h.sprite_pcw) f.st32(r[2] + 16, r[4]);
    if (h.texture) {
        r[5] = f.ld32(r[3] + kTcw);
        f.st32(r[2] + 12, r[5]);
    }
    r[5] = f.ld32(r[3] + kTsp);
    if (h.tsp == Tsp::opaque) r[5] = (r[5] & 0x03efffff) | 0x20000000;
    if (h.tsp == Tsp::use_alpha) r[5] = (r[5] & 0xfff7ffff) | 0x00100000;
    f.st32(r[2] + 8, r[5]);
    r[6] = f.ld32(r[3] + kIspTsp);
    f.st32(r[2] + 4, r[6]);
    r[5] = f.ld32(r[3] + kPcw);
    if (h.sprite_pcw) {
        r[6] = h.sprite_pcw;
        if (f.ld32(kRenderFlags) & 0x400) r[6] |= 0x80;
        r[5] = r[6] | (r[5] & 0x30000);
    }
    f.st32(r[2] + 0, r[5]);
    f.m.pref(r[2]);
    f.st32(kCommitPointer, r[1] + h.position);
    r[0] = r[2] + 32;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0239d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0239d8);
    switch (f.at()) {
    case 0x8c0239d8: goto entry;
    default: return f.miss();
    }
entry:
    write_header(f, Header{kOpaquePosition, false, Tsp::opaque, 0});
    return f.rts();
}

TAVUN_FUNCTION(fn_8c023a0a) {
    Fn f(ctx, mem, resume_pc, 0x8c023a0a);
    switch (f.at()) {
    case 0x8c023a0a: goto entry;
    default: return f.miss();
    }
entry:
    write_header(f, Header{kTranslucentPosition, false, Tsp::kept, 0});
    return f.rts();
}

TAVUN_FUNCTION(fn_8c023a36) {
    Fn f(ctx, mem, resume_pc, 0x8c023a36);
    switch (f.at()) {
    case 0x8c023a36: goto entry;
    default: return f.miss();
    }
entry:
    write_header(f, Header{kOpaquePosition, true, Tsp::opaque, 0});
    return f.rts();
}

TAVUN_FUNCTION(fn_8c023a6e) {
    Fn f(ctx, mem, resume_pc, 0x8c023a6e);
    switch (f.at()) {
    case 0x8c023a6e: goto entry;
    default: return f.miss();
    }
entry:
    write_header(f, Header{kTranslucentPosition, true, Tsp::kept, 0});
    return f.rts();
}

TAVUN_FUNCTION(fn_8c023dd8) {
    Fn f(ctx, mem, resume_pc, 0x8c023dd8);
    switch (f.at()) {
    case 0x8c023dd8: goto entry;
    default: return f.miss();
    }
entry:
    write_header(f, Header{kOpaquePosition, false, Tsp::opaque, kOpaqueSpritePcw});
    return f.rts();
}

TAVUN_FUNCTION(fn_8c023e48) {
    Fn f(ctx, mem, resume_pc, 0x8c023e48);
    switch (f.at()) {
    case 0x8c023e48: goto entry;
    default: return f.miss();
    }
entry:
    write_header(f, Header{kTranslucentPosition, false, Tsp::use_alpha, kTranslucentSpritePcw});
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c0239d8, fn_8c0239d8, 0x8c023a0a),
    TAVUN_ROW(0x8c023a0a, fn_8c023a0a, 0x8c023a36),
    TAVUN_ROW(0x8c023a36, fn_8c023a36, 0x8c023a6e),
    TAVUN_ROW(0x8c023a6e, fn_8c023a6e, 0x8c023aa6),
    TAVUN_ROW(0x8c023dd8, fn_8c023dd8, 0x8c023e48),
    TAVUN_ROW(0x8c023e48, fn_8c023e48, 0x8c023e98),
};

}  // namespace orvex::gen
