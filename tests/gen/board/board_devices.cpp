#include "tests/gen/board/board_devices.h"

namespace orvex::gen::test {

namespace {
constexpr u32 kProtectedLo = 0x1a000, kProtectedHi = 0x1c000;
// The sector holding a chip offset: [first, end).
std::pair<u32, u32> sector_of(u32 off) {
    if (off < 0x10000) return {0, 0x10000};
    if (off < 0x18000) return {0x10000, 0x18000};
    if (off < 0x1a000) return {0x18000, 0x1a000};
    if (off < 0x1c000) return {0x1a000, 0x1c000};
    return {0x1c000, 0x20000};
}
}  // namespace

u64 BoardRegisters::read(u32 address, u32) {
    switch (address & 0xf) {
    case 0x0: return coins & 0x0f;
    case 0x4: return kind_latch & 0xf0;
    case 0xc: return output_latch;
    default: return 0;
    }
}

void BoardRegisters::write(u32 address, u32, u64 value) {
    switch (address & 0xf) {
    case 0x4: kind_latch = u8(value) & 0xf0; break;
    case 0x8: output_bytes.push_back(u8(value)); break;
    case 0xc: output_latch = u8(value); break;
    default: break;
    }
}

void SoftResetRegister::write(u32, u32 size, u64 value) {
    if (size == 4 && value == 0x7611) refused.push_back(u32(value));
}

u64 BoardFlash::read(u32 address, u32) {
    const u32 off = address & (kSize - 1);
    if (pending_ > 0) {
        --pending_;
        ++status_reads;
        status_ ^= 0x40;
        return status_;
    }
    return image[off];
}

void BoardFlash::write(u32 address, u32, u64 value) {
    const u32 off = address & (kSize - 1);
    const u8 v = u8(value);
    const bool first = off == 0x555 || off == 0xaaa;
    const bool second = off == 0x2aa || off == 0x555;
    // 0xf0 returns to array reads, except as the data byte of a program.
    if (v == 0xf0 && state_ != 3) {
        state_ = 0;
        return;
    }
    switch (state_) {
    case 0: state_ = first && v == 0xaa ? 1 : 0; return;
    case 1: state_ = second && v == 0x55 ? 2 : 0; return;
    case 2: state_ = !first ? 0 : v == 0xa0 ? 3 : v == 0x80 ? 4 : 0; return;
    case 3:
        // Programming only turns bits from 1 to 0.
        image[off] &= v;
        programmed.push_back(off);
        pending_ = busy_reads;
        status_ = u8(~v & 0x80);
        state_ = 0;
        return;
    case 4: state_ = first && v == 0xaa ? 5 : 0; return;
    case 5: state_ = second && v == 0x55 ? 6 : 0; return;
    case 6: {
        state_ = 0;
        if (v == 0x30) {
            const auto [lo, hi] = sector_of(off);
            if (lo == kProtectedLo) return;
            for (u32 i = lo; i < hi; ++i) image[i] = 0xff;
            erased.push_back(lo);
        } else if (v == 0x10 && first) {
            for (u32 i = 0; i < kSize; ++i)
                if (i < kProtectedLo || i >= kProtectedHi) image[i] = 0xff;
            erased.push_back(kSize);
        } else {
            return;
        }
        pending_ = busy_reads;
        status_ = 0x08;
        return;
    }
    default: state_ = 0; return;
    }
}

u64 BackupBlock::read(u32 address, u32 size) {
    u64 v = 0;
    for (u32 i = 0; i < size; ++i) v |= u64(bytes[(address + i) & (kSize - 1)]) << (8 * i);
    return v;
}

void BackupBlock::write(u32 address, u32 size, u64 value) {
    for (u32 i = 0; i < size; ++i) bytes[(address + i) & (kSize - 1)] = u8(value >> (8 * i));
}

}  // namespace orvex::gen::test
