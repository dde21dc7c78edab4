#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "runtime/mmio.h"

namespace tavun {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

// The whole machine state of the chip, saved verbatim in snapshots: fields at their own widths,
// one after the other.
#pragma pack(push, 1)
struct AmdFlashState {
    static constexpr u32 kSize = 0x20000;
    u8 data[kSize];        // erased bytes read 0xFF
    u32 busy_reads;        // status reads an operation stays busy; 0 completes at once
    u8 cmd_state;          // 0 idle .. 7 autoselect
    u8 busy;               // AmdFlash::Busy of the pending operation
    u32 op_addr;           // chip offset of the pending operation
    u8 op_value;           // value of the pending program
    u32 countdown;         // status reads left before the pending operation completes
    u8 toggle;             // toggle phase, 0 or 1
    u8 dirty;              // contents differ from the save file
    u32 pending_programs;  // programs completed since the last save
};
#pragma pack(pop)
static_assert(sizeof(AmdFlashState) == 131093);
static_assert(std::has_unique_object_representations_v<AmdFlashState>);

// The board's 128 KiB BIOS flash chip with the AMD command set: unlock cycles, byte program,
// sector and chip erase, autoselect, a busy phase polled through status reads, one write-protected
// 8 KiB sector, and a save file written under a temporary name and moved into place.
class AmdFlash {
public:
    enum Busy : u8 { kIdle = 0, kProgram = 1, kSectorErase = 2, kChipErase = 3 };

    struct Sector {
        u32 start;
        u32 size;
    };

    static constexpr u32 kSize = AmdFlashState::kSize;
    static constexpr u32 kMask = kSize - 1;
    static constexpr u32 kProgramsPerSave = 4096;

    AmdFlash();
    ~AmdFlash();  // saves (the result is not looked at)
    AmdFlash(const AmdFlash&) = delete;
    AmdFlash& operator=(const AmdFlash&) = delete;

    // End-of-run counters.
    u64 programs = 0;
    u64 sector_erases = 0;
    u64 chip_erases = 0;
    u64 autoselect = 0;
    u64 resets = 0;          // reset commands that found the state machine away from idle
    u64 bad_seq = 0;
    u64 protected_hits = 0;  // reported as "protected"
    u64 status_reads = 0;
    u64 flushes = 0;
    u64 wide_writes = 0;

    AmdFlashState state;
    std::string path;                  // save file; empty = never saved
    std::FILE* trace = nullptr;        // not owned
    std::function<u32()> pc_source;    // guest pc for trace lines

    static Sector sector_of(u32 address);
    static bool is_protected(u32 address) { return (address & 0x1E000) == 0x1A000; }

    u8 read8(u32 address);
    void write8(u32 address, u8 value);
    void start_op(Busy kind, u32 address, u8 value);
    void complete_op();
    // Fills the chip from `path`, which must hold exactly 131,072 bytes.
    bool load();
    // Saves to `path` when the contents changed; false leaves the chip dirty for the next try.
    bool flush();
    void log(const char* event, u32 address, u32 value);

private:
    u8 status_byte(u8 toggle) const;
};

// Puts the flash chip on the guest's bus. Byte writes are commands; wider writes are counted and
// otherwise ignored.
class AwFlashDevice : public orvex::mem::MmioHandler {
public:
    explicit AwFlashDevice(AmdFlash* flash) : flash(flash) {}

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

    AmdFlash* flash;  // not owned
};

}  // namespace tavun
