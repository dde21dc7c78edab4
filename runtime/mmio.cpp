#include "runtime/mmio.h"

namespace orvex::mem {

void MmioHandler::write_burst(u32 address, const u32* words) {
    for (u32 k = 0; k < 8; ++k) write(address + 4 * k, words[k], 4);
}

RegisterFile::RegisterFile(u32 base_address, u32 count) : base(base_address), regs(count, 0) {}

// A narrow read sees the whole register's low bits, whatever the byte offset.
u32 RegisterFile::read(u32 address, u32 /*size*/) {
    const u32 i = (address - base) >> 2;
    return i < regs.size() ? regs[i] : 0;
}

// A narrow write replaces only the byte or halfword lane at the address's offset.
void RegisterFile::write(u32 address, u32 value, u32 size) {
    const u32 i = (address - base) >> 2;
    if (i >= regs.size()) return;
    if (size == 4) {
        regs[i] = value;
        return;
    }
    const u32 mask = size == 1 ? 0xFFu : 0xFFFFu;
    const u32 shift = (address & 3) * 8;
    regs[i] = ((value & mask) << shift) | (regs[i] & ~(mask << shift));
}

u32 NullRegion::read(u32, u32) { return 0; }

void NullRegion::write(u32, u32, u32) {}

}  // namespace orvex::mem
