#pragma once

#include <cstdint>
#include <vector>

namespace orvex::mem {

using u32 = std::uint32_t;

// A memory-mapped device as the address map sees it. Addresses are physical (segment bits removed)
// for areas 0 to 7 and full 32-bit addresses in the P4 area. The map never owns handlers.
class MmioHandler {
public:
    virtual ~MmioHandler() = default;
    // A load of size 1, 2 or 4 bytes; the caller keeps the low bits for narrow loads.
    virtual u32 read(u32 address, u32 size) = 0;
    // A store of size 1, 2 or 4 bytes; the value is in the low bits.
    virtual void write(u32 address, u32 value, u32 size) = 0;
    // A 32-byte store-queue transfer; by default eight 32-bit writes in address order.
    virtual void write_burst(u32 address, const u32* words);
};

// Plain 32-bit registers that remember what the guest writes, covering [base, base + 4 * count).
class RegisterFile : public MmioHandler {
public:
    RegisterFile(u32 base, u32 count);

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

    u32 base;
    std::vector<u32> regs;
};

// Reads as zero and ignores writes.
class NullRegion : public MmioHandler {
public:
    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;
};

}  // namespace orvex::mem
