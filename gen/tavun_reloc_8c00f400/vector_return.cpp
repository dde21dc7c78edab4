// Return from exception at VBR+0x000, and the hooked return at VBR+0x004: pr, r0, r4 and r5
// are kept on the stack around a call of the hook routine whose address and two arguments are
// literal words of the block.
#include "gen/tavun_reloc_8c00f400/vector_return.h"

#include "gen/tavun_reloc_8c00f500/exception_entry.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
const u16 kSigReturn[] = {0x002b, 0x0009};
const u16 kSigHookReturn[] = {0x4f22, 0x2f06, 0x2f46, 0x2f56, 0xd405, 0xd007, 0xd505, 0x400b,
                              0x0009, 0x65f6, 0x64f6, 0x60f6, 0x4f26, 0x002b, 0x0009};
}  // namespace

TAVUN_FUNCTION(fn_8c00f400_8c00f400) {
    Fn f(ctx, mem, resume_pc, 0x8c00f400);
    switch (f.at()) {
    case 0x8c00f400: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.rte(0x8c00f400);
}

TAVUN_FUNCTION(fn_8c00f404_8c00f400) {
    Fn f(ctx, mem, resume_pc, 0x8c00f404);
    switch (f.at()) {
    case 0x8c00f404: goto entry;
    case vector_entry::hook_return(0x8c00f404): goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::call_hook(f, 0x8c00f404, {0x8c00f424, 0x8c00f428, 0x8c00f42c});
returned:
    vector_entry::pop_hook(f);
    f.rte(0x8c00f41e);
}

TAVUN_ROWS(tavun_reloc_8c00f400) = {
    TAVUN_ROW_SIGNED(0x8c00f400, fn_8c00f400_8c00f400, 0x8c00f404, kSigReturn),
    TAVUN_ROW_SIGNED(0x8c00f404, fn_8c00f404_8c00f400, 0x8c00f422, kSigHookReturn),
};

}  // namespace orvex::gen
