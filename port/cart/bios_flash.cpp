#include "port/cart/bios_flash.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "port/cart/flash_save_gate.h"

namespace tavun {

namespace {

enum CmdState : u8 {
    kIdleState = 0,
    kFirstUnlock = 1,
    kUnlocked = 2,
    kProgramSetup = 3,
    kEraseSetup = 4,
    kEraseFirstUnlock = 5,
    kEraseUnlocked = 6,
    kAutoselect = 7,
};

// Word-mode and byte-mode forms of the two unlock addresses are both accepted.
bool first_unlock(u32 address) { return (address & 0x7FF) == 0x555 || (address & 0xFFF) == 0xAAA; }
bool second_unlock(u32 address) { return (address & 0x7FF) == 0x2AA || (address & 0xFFF) == 0x555; }

constexpr u32 kWideTraceLimit = 16;

}  // namespace

AmdFlash::AmdFlash() {
    std::memset(&state, 0, sizeof(state));
    std::memset(state.data, 0xFF, sizeof(state.data));
}

AmdFlash::~AmdFlash() { flush(); }

AmdFlash::Sector AmdFlash::sector_of(u32 address) {
    if (!(address & 0x10000)) return {0x00000, 0x10000};
    const u32 offset = address % kSize;
    if (offset < 0x18000) return {0x10000, 0x8000};
    if (offset < 0x1A000) return {0x18000, 0x2000};
    if (offset < 0x1C000) return {0x1A000, 0x2000};
    return {0x1C000, 0x4000};
}

u8 AmdFlash::status_byte(u8 toggle) const {
    const u8 toggle_bit = toggle == 0 ? 0x40 : 0x00;
    if (state.busy == kProgram) return static_cast<u8>((~state.op_value & 0x80) | toggle_bit);
    return static_cast<u8>(toggle_bit | 0x08);
}

u8 AmdFlash::read8(u32 address) {
    if (state.busy != kIdle) {
        ++status_reads;
        if (state.countdown > 0) {
            --state.countdown;
            const u8 before = state.toggle;
            state.toggle ^= 1;
            return status_byte(before);
        }
        complete_op();
    }
    if (state.cmd_state == kAutoselect) {
        switch (address & 3) {
        case 0: return 0x04;  // manufacturer
        case 1: return 0xB0;  // device
        case 2: return is_protected(address) ? 0x01 : 0x00;
        default: return 0x00;
        }
    }
    return state.data[address & kMask];
}

void AmdFlash::write8(u32 address, u8 value) {
    if (state.busy != kIdle) complete_op();
    if (value == 0xF0) {
        if (state.cmd_state != kIdleState) ++resets;
        state.cmd_state = kIdleState;
        flush();
        return;
    }
    const u32 offset = address & kMask;
    auto broken = [&](const char* event) {
        state.cmd_state = kIdleState;
        ++bad_seq;
        log(event, offset, value);
    };
    switch (state.cmd_state) {
    case kIdleState:
        if (value == 0xAA && first_unlock(address)) state.cmd_state = kFirstUnlock;
        else log("ignored", offset, value);
        break;
    case kFirstUnlock:
        if (value == 0x55 && second_unlock(address)) state.cmd_state = kUnlocked;
        else broken("bad-unlock2");
        break;
    case kUnlocked:
        if (!first_unlock(address)) broken("bad-cmd-addr");
        else if (value == 0x80) state.cmd_state = kEraseSetup;
        else if (value == 0x90) {
            state.cmd_state = kAutoselect;
            ++autoselect;
        } else if (value == 0xA0) state.cmd_state = kProgramSetup;
        else broken("bad-cmd");
        break;
    case kProgramSetup:
        if (is_protected(address)) {
            state.cmd_state = kIdleState;
            ++protected_hits;
            log("program-protected", offset, value);
        } else {
            ++programs;
            start_op(kProgram, address, value);
        }
        break;
    case kEraseSetup:
        if (value == 0xAA && first_unlock(address)) state.cmd_state = kEraseFirstUnlock;
        else broken("bad-erase1");
        break;
    case kEraseFirstUnlock:
        if (value == 0x55 && second_unlock(address)) state.cmd_state = kEraseUnlocked;
        else broken("bad-erase2");
        break;
    case kEraseUnlocked:
        if (value == 0x10 && first_unlock(address)) {
            ++chip_erases;
            log("chip-erase", offset, value);
            start_op(kChipErase, address, value);
        } else if (value == 0x30 && is_protected(address)) {
            state.cmd_state = kIdleState;
            ++protected_hits;
            log("erase-protected", offset, value);
        } else if (value == 0x30) {
            ++sector_erases;
            log("sector-erase", offset, value);
            start_op(kSectorErase, address, value);
        } else {
            broken("bad-erase-cmd");
        }
        break;
    case kAutoselect:
        if (value == 0xAA && first_unlock(address)) state.cmd_state = kFirstUnlock;
        break;
    default:
        state.cmd_state = kIdleState;
        break;
    }
}

void AmdFlash::start_op(Busy kind, u32 address, u8 value) {
    state.busy = kind;
    state.op_addr = address & kMask;
    state.op_value = value;
    state.countdown = state.busy_reads;
    state.toggle = 0;
    state.cmd_state = kIdleState;
    if (state.busy_reads == 0) complete_op();
}

void AmdFlash::complete_op() {
    const u8 kind = state.busy;
    state.busy = kIdle;
    switch (kind) {
    case kProgram:
        state.data[state.op_addr & kMask] &= state.op_value;  // programming only clears bits
        state.dirty = 1;
        if (++state.pending_programs >= kProgramsPerSave) flush();
        break;
    case kSectorErase: {
        const Sector sector = sector_of(state.op_addr);
        std::memset(state.data + sector.start, 0xFF, sector.size);
        state.dirty = 1;
        flush();
        break;
    }
    case kChipErase:
        std::memset(state.data, 0xFF, 0x1A000);  // the protected sector keeps its contents
        std::memset(state.data + 0x1C000, 0xFF, kSize - 0x1C000);
        state.dirty = 1;
        flush();
        break;
    default:
        break;
    }
}

bool AmdFlash::load() {
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<u8> buffer(kSize + 1);  // one byte more shows a file that is too long
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    if (got != kSize) return false;
    std::memcpy(state.data, buffer.data(), kSize);
    state.dirty = 0;
    return true;
}

bool AmdFlash::flush() {
    if (!state.dirty || path.empty()) return true;
    if (tavun_replay_flash_suspended()) return true;
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(state.data, 1, kSize, file) == kSize;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) return false;
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) return false;
    state.dirty = 0;
    state.pending_programs = 0;
    ++flushes;
    return true;
}

void AmdFlash::log(const char* event, u32 address, u32 value) {
    if (!trace) return;
    std::fprintf(trace, "flash %s addr=%05x val=%x pc=%08x\n", event, address, value,
                 pc_source ? pc_source() : 0u);
}

u32 AwFlashDevice::read(u32 address, u32 size) {
    if (size == 0) return 0;
    u32 value = 0;
    if (flash->state.busy == AmdFlash::kIdle && flash->state.cmd_state != kAutoselect) {
        for (u32 i = 0; i < size; ++i) value |= u32{flash->state.data[(address + i) & AmdFlash::kMask]} << (8 * i);
        return value;
    }
    for (u32 i = 0; i < size; ++i) value |= u32{flash->read8(address + i)} << (8 * i);
    return value;
}

void AwFlashDevice::write(u32 address, u32 value, u32 size) {
    if (size == 1) {
        flash->write8(address, static_cast<u8>(value));
        return;
    }
    if (++flash->wide_writes <= kWideTraceLimit) flash->log(size == 2 ? "wide16" : "wide32", address, value);
}

}  // namespace tavun
