// General exception entry at VBR+0x100: five no-ops, then the event code from EXPEVT into the
// kernel's event-code word and a jump to the kernel's handler.
#include "gen/tavun_reloc_8c00f500/exception_entry.h"

#include "gen/records/startup.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
const u16 kSigEntry[] = {0x0009, 0x0009, 0x0009, 0x0009, 0x0009, 0x2f16, 0x6103,
                         0xc707, 0x2012, 0xe1ff, 0x4128, 0x4118, 0x7124, 0x6112,
                         0xd002, 0x2012, 0xd104, 0xd002, 0x412b, 0x0009};
}  // namespace

TAVUN_FUNCTION(fn_8c00f500_8c00f500) {
    Fn f(ctx, mem, resume_pc, 0x8c00f500);
    switch (f.at()) {
    case 0x8c00f500: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::run(f, 0x8c00f50a, startup::kExpevt, {0x8c00f528, 0x8c00f52c, 0x8c00f534});
}

TAVUN_ROWS(tavun_reloc_8c00f500) = {
    TAVUN_ROW_SIGNED(0x8c00f500, fn_8c00f500_8c00f500, 0x8c00f528, kSigEntry),
};

}  // namespace orvex::gen
