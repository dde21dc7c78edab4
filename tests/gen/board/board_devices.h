#pragma once

// Stand-ins for the board's devices as the translated board code sees them: the board I/O
// registers 0xa0600280-0xa060028f, SB_SFRES with a soft-reset callback that refuses the
// restart, the 128 KB board flash with the AMD command set and counted status reads, and the
// cartridge's 128 KB backup block.

#include <vector>

#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

class BoardRegisters : public DeviceModel {
public:
    static constexpr u32 kLo = 0xa0600280, kHi = 0xa0600290;
    u8 coins = 0x0f;         // 0xa0600280 bits 0-3: 0 = coin switch closed
    u8 kind_latch = 0;       // 0xa0600284: the high nibble of the last write
    u8 output_latch = 0;     // 0xa060028c
    std::vector<u8> output_bytes;  // every byte written to 0xa0600288

    u64 read(u32 address, u32 size) override;
    void write(u32 address, u32 size, u64 value) override;
};

class SoftResetRegister : public DeviceModel {
public:
    static constexpr u32 kLo = 0xa05f6890, kHi = 0xa05f6894;
    std::vector<u32> refused;  // each 32-bit write of the reset code, refused by the callback

    u64 read(u32, u32) override { return 0; }
    void write(u32 address, u32 size, u64 value) override;
};

class BoardFlash : public DeviceModel {
public:
    static constexpr u32 kLo = 0xa0000000, kHi = 0xa0020000;
    static constexpr u32 kSize = 0x20000;
    std::vector<u8> image = std::vector<u8>(kSize, 0xff);
    u32 busy_reads = 0;    // status reads each program or erase answers before it completes
    u32 status_reads = 0;  // status reads answered so far
    std::vector<u32> programmed;  // chip offsets of program operations, in order
    std::vector<u32> erased;      // first offsets of erased sectors, in order

    u64 read(u32 address, u32 size) override;
    void write(u32 address, u32 size, u64 value) override;

private:
    int state_ = 0;
    u32 pending_ = 0;
    u8 status_ = 0;
};

// The backup block: plain bytes, little-endian, at 0x00200000-0x003fffff of the 29-bit space,
// the 128 KB mirrored throughout.
class BackupBlock : public DeviceModel {
public:
    static constexpr u32 kLo = 0xa0200000, kHi = 0xa0400000;
    static constexpr u32 kSize = 0x20000;
    std::vector<u8> bytes = std::vector<u8>(kSize, 0);

    u64 read(u32 address, u32 size) override;
    void write(u32 address, u32 size, u64 value) override;
};

}  // namespace orvex::gen::test
