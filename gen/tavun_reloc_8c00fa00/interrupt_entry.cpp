// Interrupt entry at VBR+0x600: four no-ops and a branch over the hook sequence at +0x60c to
// the common steps at +0x626 (the interrupt code from INTEVT into the kernel's word, then the
// jump to the kernel's handler). The hook sequence keeps pr, r0, r4 and r5 on the stack around a
// call of the hook routine and falls into the same steps; the two rows share that body.
#include "gen/tavun_reloc_8c00fa00/interrupt_entry.h"

#include "gen/records/startup.h"
#include "gen/tavun_reloc_8c00f500/exception_entry.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

const u16 kSigEntry[] = {0x0009, 0x0009, 0x0009, 0x0009, 0xa00d, 0x0009, 0x4f22, 0x2f06,
                         0x2f46, 0x2f56, 0xd40b, 0xd00f, 0xd50b, 0x400b, 0x0009, 0x65f6,
                         0x64f6, 0x60f6, 0x4f26, 0x2f16, 0x6103, 0xc709, 0x2012, 0xe1ff,
                         0x4128, 0x4118, 0x7128, 0x6112, 0xd004, 0x2012, 0xd106, 0xd004};
const u16 kSigHooked[] = {0x4f22, 0x2f06, 0x2f46, 0x2f56, 0xd40b, 0xd00f, 0xd50b,
                          0x400b, 0x0009, 0x65f6, 0x64f6, 0x60f6, 0x4f26, 0x2f16,
                          0x6103, 0xc709, 0x2012, 0xe1ff, 0x4128, 0x4118, 0x7128,
                          0x6112, 0xd004, 0x2012, 0xd106, 0xd004, 0x412b, 0x0009};

// The steps at +0x626.
void interrupt_steps(Fn& f) {
    vector_entry::run(f, 0x8c00fa26, startup::kIntevt, {0x8c00fa4c, 0x8c00fa50, 0x8c00fa58});
}

}  // namespace

TAVUN_FUNCTION(fn_8c00fa00_8c00fa00) {
    Fn f(ctx, mem, resume_pc, 0x8c00fa00);
    switch (f.at()) {
    case 0x8c00fa00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    interrupt_steps(f);
}

TAVUN_FUNCTION(fn_8c00fa0c_8c00fa00) {
    Fn f(ctx, mem, resume_pc, 0x8c00fa0c);
    switch (f.at()) {
    case 0x8c00fa0c: goto entry;
    case vector_entry::hook_return(0x8c00fa0c): goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::call_hook(f, 0x8c00fa0c, {0x8c00fa44, 0x8c00fa48, 0x8c00fa54});
returned:
    vector_entry::pop_hook(f);
    interrupt_steps(f);
}

TAVUN_ROWS(tavun_reloc_8c00fa00) = {
    TAVUN_ROW_SIGNED(0x8c00fa00, fn_8c00fa00_8c00fa00, 0x8c00fa44, kSigEntry),
    TAVUN_ROW_SIGNED(0x8c00fa0c, fn_8c00fa0c_8c00fa00, 0x8c00fa44, kSigHooked),
};

}  // namespace orvex::gen
