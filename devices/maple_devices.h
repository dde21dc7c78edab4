#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/memory.h"

namespace orvex::maple {

// Maple command codes.
enum Command : u8 {
    kDeviceRequest = 1,
    kAllStatusRequest = 2,
    kDeviceReset = 3,
    kDeviceKill = 4,
    kGetCondition = 9,
    kGetMediaInfo = 10,
    kBlockRead = 11,
    kBlockWrite = 12,
    kGetLastError = 13,
    kSetCondition = 14,
};

// Maple reply codes.
enum Reply : u8 {
    kDeviceStatus = 5,
    kDeviceAllStatus = 6,
    kAcknowledge = 7,
    kDataTransfer = 8,
    kFileError = 0xFB,
    kUnknownCommand = 0xFD,
    kFunctionNotSupported = 0xFE,
};

// Function codes, compared as they stand in the frame.
inline constexpr u32 kFnController = 0x01000000;
inline constexpr u32 kFnStorage = 0x02000000;
inline constexpr u32 kFnScreen = 0x04000000;
inline constexpr u32 kFnClock = 0x08000000;

// The reply payload a device fills; multi-byte values go low byte first.
class Payload {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // Exactly `width` bytes: the text, cut or padded with spaces.
    void str(std::string_view text, std::size_t width);
    // Raw bytes as they are.
    void append(const std::uint8_t* data, std::size_t count) {
        bytes.insert(bytes.end(), data, data + count);
    }
};

// A device on the Maple bus. handle answers one command frame of `words` data words: it appends
// the reply payload and returns the reply code.
class Device {
public:
    virtual ~Device() = default;
    virtual u32 functions() const = 0;
    virtual u8 handle(u8 command, const u32* data, u64 words, Payload& reply) = 0;
};

// One pad: active-low button word, two trigger bytes, four stick-axis bytes (0x80 centred).
struct ControllerState {
    u16 buttons = 0xFFFF;
    u8 triggers[2] = {0, 0};
    u8 axes[4] = {0x80, 0x80, 0x80, 0x80};
};
static_assert(sizeof(ControllerState) == 8);
static_assert(std::has_unique_object_representations_v<ControllerState>);

// The neutral state as a little-endian u64.
inline constexpr u64 kNeutralControllerBits = 0x808080800000FFFFull;

// The standard controller, answering from `state`, which the window front end fills.
class Controller : public Device {
public:
    ControllerState state{};
    u64 polls = 0;  // get-condition answers given

    u32 functions() const override { return kFnController; }
    u8 handle(u8 command, const u32* data, u64 words, Payload& reply) override;
};

// The memory card: 256 blocks of 512 bytes, served block by block and saved to `path` after
// every accepted storage write.
class MemoryCard : public Device {
public:
    static constexpr u32 kImageSize = 0x20000;
    static constexpr u32 kBlockSize = 512;

    // load results
    static constexpr u8 kLoaded = 0;
    static constexpr u8 kNoFile = 1;
    static constexpr u8 kWrongSize = 2;
    static constexpr u8 kReadFailed = 3;

    u64 block_reads = 0;
    u64 block_writes = 0;
    u64 media_info_reads = 0;
    u64 screen_writes = 0;
    std::vector<u8> image = std::vector<u8>(kImageSize, 0);
    std::string path;  // where the image is saved; empty = nowhere

    u32 functions() const override { return kFnClock | kFnScreen | kFnStorage; }
    u8 handle(u8 command, const u32* data, u64 words, Payload& reply) override;

    // Reads a 128 KB image; the image changes only when the whole file was read.
    u8 load(const std::string& file);
    // Replaces the file at `path` with the image (written aside, then moved into place).
    bool save() const;
    bool save_as(const std::string& file);
    void format();
    bool formatted() const;

private:
    u8 media_info(const u32* data, u64 words, Payload& reply);
    u8 block_read(const u32* data, u64 words, Payload& reply);
    u8 block_write(const u32* data, u64 words);
};

// Stick axis from two half-axis amounts: clamp(positive - negative, -1, 1) mapped to 0..255.
u8 axis_byte(float negative, float positive);
// Trigger from 0..1 mapped to 0..255.
u8 trigger_byte(float x);

}  // namespace orvex::maple
