// Cartridge bank probe: selects each PIO bank in turn and reads one word at three high
// addresses of it into a 24-byte stack area, which is dropped; bank 0 is selected again at the
// end. r1 counts the banks, r2 the high address halves, r3 walks the stack area.
#include "gen/tavun_part_04/cart_bank_probe.h"

#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kPioAddressLow = 0xa05f7000;
constexpr u32 kPioAddressHigh = 0xa05f7004;
constexpr u32 kPioData = 0xa05f7080;
constexpr u32 kBanks = 4;
constexpr u32 kLastHighHalf = 0x0300;
constexpr u32 kAreaBytes = 24;

// A data-port write while the PIO address is 0x7fffff selects the bank.
void select_bank(Fn& f, u32 bank) {
    f.st16(kPioAddressLow, 0xffff);
    f.st16(kPioAddressHigh, 0x007f);
    f.st16(kPioData, bank);
}
}  // namespace

TAVUN_FUNCTION(fn_8c05a7ac) {
    Fn f(ctx, mem, resume_pc, 0x8c05a7ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a7ac: goto entry;
    case 0x8c05a7c0: goto next_bank;
    case 0x8c05a7d0: goto read_word;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kAreaBytes;
    r[3] = r[15];
    r[1] = 0;
next_bank:
    select_bank(f, r[1]);
    r[2] = 0x0100;
read_word:
    f.st16(kPioAddressLow, 0);
    f.st16(kPioAddressHigh, r[2]);
    r[0] = f.ld16(kPioData);
    f.st16(r[3], r[0]);
    r[3] += 2;
    r[2] += 0x0100;
    if (r[2] <= kLastHighHalf) {
        f.loop_head(0x8c05a7d0);
        goto read_word;
    }
    r[1] += 1;
    if (r[1] < kBanks) {
        f.loop_head(0x8c05a7c0);
        goto next_bank;
    }
    select_bank(f, 0);
    r[15] += kAreaBytes;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05a7ac, fn_8c05a7ac, 0x8c05a8fc),
};

}  // namespace orvex::gen
