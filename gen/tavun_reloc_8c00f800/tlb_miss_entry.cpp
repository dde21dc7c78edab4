// TLB-miss entry at VBR+0x400: the general exception entry's code with its own literal words.
#include "gen/tavun_reloc_8c00f800/tlb_miss_entry.h"

#include "gen/records/startup.h"
#include "gen/tavun_reloc_8c00f500/exception_entry.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
const u16 kSigEntry[] = {0x0009, 0x0009, 0x0009, 0x0009, 0x0009, 0x2f16, 0x6103,
                         0xc707, 0x2012, 0xe1ff, 0x4128, 0x4118, 0x7124, 0x6112,
                         0xd002, 0x2012, 0xd104, 0xd002, 0x412b, 0x0009};
}  // namespace

TAVUN_FUNCTION(fn_8c00f800_8c00f800) {
    Fn f(ctx, mem, resume_pc, 0x8c00f800);
    switch (f.at()) {
    case 0x8c00f800: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::run(f, 0x8c00f80a, startup::kExpevt, {0x8c00f828, 0x8c00f82c, 0x8c00f834});
}

TAVUN_ROWS(tavun_reloc_8c00f800) = {
    TAVUN_ROW_SIGNED(0x8c00f800, fn_8c00f800_8c00f800, 0x8c00f828, kSigEntry),
};

}  // namespace orvex::gen
