#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "devices/maple_device_info.h"
#include "devices/maple_devices.h"
#include "platform/replace_file.h"

namespace orvex::maple {
namespace {

constexpr DeviceInfo kCardInfo = {
    kFnClock | kFnScreen | kFnStorage,
    {0x7E, 0x7E, 0x3F, 0x40, 0x00, 0x05, 0x10, 0x00, 0x00, 0x0F, 0x41, 0x00},
    "Visual Memory",
    124,
    130,
    "Version 1.005,1999/04/15,315-6208-03,SEGA Visual Memory System BIOS Produced by ",
};

// Layout of a formatted card.
constexpr u32 kRootBlock = 0x1FE00;   // block 255
constexpr u32 kBlockTable = 0x1FC00;  // block 254
constexpr u32 kMediaInfo = 0x1FE40;   // 24 bytes answered to a media-information request
constexpr u32 kMediaInfoSize = 24;
constexpr u16 kFreeBlock = 0xFFFC;
constexpr u16 kLastInChain = 0xFFFA;

void put_u16(u8* at, u16 v) {
    at[0] = static_cast<u8>(v);
    at[1] = static_cast<u8>(v >> 8);
}

// The location word's bytes in frame order: partition, phase, block high byte, block low byte.
u32 location_block(u32 location) { return ((location >> 8) & 0xFF00) | (location >> 24); }
u32 location_phase(u32 location) { return (location >> 8) & 0xFF; }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

u8 MemoryCard::handle(u8 command, const u32* data, u64 words, Payload& reply) {
    switch (command) {
    case kDeviceRequest:
    case kAllStatusRequest:
        put_device_info(kCardInfo, command == kAllStatusRequest, reply);
        return command == kDeviceRequest ? kDeviceStatus : kDeviceAllStatus;
    case kGetMediaInfo:
        return media_info(data, words, reply);
    case kBlockRead:
        return block_read(data, words, reply);
    case kBlockWrite:
        return block_write(data, words);
    case kGetLastError:
    case kSetCondition:
        return kAcknowledge;
    default:
        return kUnknownCommand;
    }
}

u8 MemoryCard::media_info(const u32* data, u64 words, Payload& reply) {
    if (words == 0) return kFileError;
    if (data[0] != kFnStorage) return kFunctionNotSupported;
    ++media_info_reads;
    reply.u32(kFnStorage);
    if (formatted()) {
        reply.append(image.data() + kMediaInfo, kMediaInfoSize);
        return kDataTransfer;
    }
    for (u16 v : {255, 0, 255, 254, 1, 253, 13}) reply.u16(v);
    reply.u8(0);
    reply.u8(0);
    for (u16 v : {200, 31, 0, 0}) reply.u16(v);
    return kDataTransfer;
}

u8 MemoryCard::block_read(const u32* data, u64 words, Payload& reply) {
    if (words < 2) return kFileError;
    if (data[0] != kFnStorage) return kFunctionNotSupported;
    const u32 block = location_block(data[1]);
    if (block > 255) return kFileError;
    ++block_reads;
    reply.u32(kFnStorage);
    reply.u32(data[1]);
    reply.append(image.data() + kBlockSize * block, kBlockSize);
    return kDataTransfer;
}

u8 MemoryCard::block_write(const u32* data, u64 words) {
    if (words < 2) return kFileError;
    if (data[0] == kFnScreen) {
        ++screen_writes;
        return kAcknowledge;
    }
    if (data[0] != kFnStorage) return kFunctionNotSupported;
    const u64 offset = u64(kBlockSize) * location_block(data[1]) + 128 * location_phase(data[1]);
    const u64 length = 4 * words - 8;
    if (offset + length > kImageSize) return kFileError;
    std::memcpy(image.data() + offset, data + 2, length);
    ++block_writes;
    return save() ? kAcknowledge : kFileError;
}

u8 MemoryCard::load(const std::string& file) {
    path.clear();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return kNoFile;
    if (st.st_size != kImageSize) return kWrongSize;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) return kReadFailed;
    std::vector<u8> bytes(kImageSize);
    if (std::fread(bytes.data(), 1, kImageSize, f.get()) != kImageSize) return kReadFailed;
    image = std::move(bytes);
    path = file;
    return kLoaded;
}

bool MemoryCard::save() const {
    if (path.empty()) return false;
    return platform::replace_file_contents(
        path, path + ".tmp",
        std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

bool MemoryCard::save_as(const std::string& file) {
    path = file;
    return save();
}

void MemoryCard::format() {
    std::fill(image.begin(), image.end(), 0);
    u8* root = image.data() + kRootBlock;
    std::fill(root, root + 16, 0x55);
    const u8 head[] = {0x01, 0xFF, 0xFF, 0xFF, 0x64};
    std::memcpy(root + 0x10, head, sizeof head);
    const u8 stamp[] = {0x19, 0x98, 0x11, 0x27, 0x00, 0x00, 0x59, 0x04};
    std::memcpy(root + 0x30, stamp, sizeof stamp);
    const u16 layout[] = {255, 0, 255, 254, 1, 253, 13};
    for (size_t i = 0; i < std::size(layout); ++i) put_u16(root + 0x40 + 2 * i, layout[i]);
    root[0x4E] = 0x05;
    put_u16(root + 0x50, 200);
    put_u16(root + 0x52, 31);
    root[0x56] = 0x80;
    // Blocks 0-240 free, 241 ends the directory chain 253 -> 241, 254 and 255 single blocks.
    for (u32 k = 0; k < 256; ++k) {
        u16 entry = kFreeBlock;
        if (k == 241 || k >= 254) entry = kLastInChain;
        else if (k > 241) entry = static_cast<u16>(k - 1);
        put_u16(image.data() + kBlockTable + 2 * k, entry);
    }
}

bool MemoryCard::formatted() const {
    return std::all_of(image.begin() + kRootBlock, image.begin() + kRootBlock + 16,
                       [](u8 b) { return b == 0x55; });
}

}  // namespace orvex::maple
