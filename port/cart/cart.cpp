#include "port/cart/cart.h"

#include <algorithm>

namespace tavun {

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using ull = unsigned long long;

// Register offsets inside the window.
constexpr u32 kEprLow = 0x00;
constexpr u32 kEprHigh = 0x04;
constexpr u32 kRecord = 0x0C;
constexpr u32 kFirstFile = 0x10;
constexpr u32 kFileOffsetLow = 0x14;
constexpr u32 kFileOffsetHigh = 0x18;
constexpr u32 kPio = 0x80;

constexpr u32 kBankSelectEpr = 0x007FFFFF;  // the EPR value that opens bank selection
constexpr u32 kRecordSize = 64;
constexpr u64 kPioLogLimit = 20;
constexpr u64 kDmaLogLimit = 400;
constexpr u64 kPastEndLogLimit = 20;
constexpr u32 kMaxDelivery = 32;

const char* mode_name(int mode) {
    switch (mode) {
    case AwCart::EPR: return "EPR";
    case AwCart::MPR_RECORD: return "MPR_RECORD";
    case AwCart::MPR_FILE: return "MPR_FILE";
    default: return "?";
    }
}

}  // namespace

AwCart::AwCart(const RomImage& image, std::FILE* log) : image(image), log(log) {
    state.mpr_offset = word(44) | u32{word(45)} << 16;
    if (log) std::fprintf(log, "AWCART init rom_size=%08x mpr_offset=%08x\n", image.size(), state.mpr_offset);
}

AwCart::~AwCart() {
    if (!log) return;
    std::fprintf(log, "AWCART summary dmas=%llu bytes=%llu past_end=%llu bank3=%llu pio_reads=%llu unhandled_r=%llu unhandled_w=%llu\n",
                 ull(dmas), ull(bytes), ull(past_end), ull(bank3), ull(pio_reads), ull(unhandled_r), ull(unhandled_w));
    for (const auto& [address, count] : unhandled) {
        std::fprintf(log, "AWCART unhandled addr=%08x count=%llu\n", address, ull(count));
    }
    for (const auto& [key, entry] : seen) {
        u32 offset = 0;
        std::string segment = image.locate(key.second, &offset);
        std::fprintf(log, "AWCART seen mode=%s dma=%08x count=%llu bytes=%llu a=%u b=%08x %s+%08x\n",
                     mode_name(key.first), key.second, ull(entry.count), ull(entry.bytes), entry.a, entry.b,
                     segment.c_str(), offset);
    }
}

std::uint16_t AwCart::word(u32 index) const {
    const u32 size = image.size();
    if (size < 2) return 0;
    return image.read16(2 * (index % (size / 2)));
}

void AwCart::recalc(Mode mode) {
    const u32 size = image.size();
    state.mode = mode;
    switch (mode) {
    case EPR:
        state.dma = state.epr * 2;
        state.limit = state.mpr_offset;
        break;
    case MPR_RECORD:
        state.dma = state.rec * kRecordSize + state.mpr_offset;
        state.limit = std::min(size, kBankSize);
        break;
    case MPR_FILE: {
        // The file table at the start of the mask-ROM area: 64-byte entries, start address at +8.
        const u32 entry = (state.bank * kBankSize + state.mpr_offset + state.first * kRecordSize + 8) / 2;
        const u32 file_start = word(entry) | u32{word(entry + 1)} << 16;
        state.dma = (file_start + state.mpr_offset + state.foff * 2) & 0x07FFFFFF;
        state.limit = std::min(size, kBankSize);
        break;
    }
    default:
        break;
    }
    // The program area below the mask ROM is never banked.
    if (state.dma >= state.mpr_offset) {
        state.dma += state.bank * kBankSize;
        state.limit = std::min(size, state.limit + state.bank * kBankSize);
    }
}

u32 AwCart::pio_read() {
    ++pio_reads;
    u32 w = state.epr & 0x03FFFFFF;
    if (w >= state.mpr_offset / 2) w |= state.bank << 26;
    const u32 address = 2 * w;
    const u32 result = address < image.size() ? image.read16(address) : 0;
    if (log && pio_reads <= kPioLogLimit) {
        std::fprintf(log, "AWCART pio_read epr=%08x bank=%u -> %04x\n", state.epr, state.bank, result);
    }
    return result;
}

u32 AwCart::read(u32 address, u32 size) {
    if ((address & 0xFF) == kPio) return pio_read();
    log_unhandled(false, address, size, 0);
    return 0xFFFF;
}

void AwCart::write(u32 address, u32 value, u32 size) {
    switch (address & 0xFF) {
    case kEprLow:
        state.epr = (state.epr & 0xFFFF0000) | (value & 0xFFFF);
        recalc(EPR);
        break;
    case kEprHigh:
        state.epr = (value << 16) | (state.epr & 0xFFFF);
        recalc(EPR);
        break;
    case kRecord:
        state.rec = static_cast<std::uint16_t>(value);
        recalc(MPR_RECORD);
        break;
    case kFirstFile:
        state.first = static_cast<std::uint16_t>(value);
        recalc(MPR_FILE);
        break;
    case kFileOffsetLow:
        state.foff = (state.foff & 0xFFFF0000) | (value & 0xFFFF);
        recalc(MPR_FILE);
        break;
    case kFileOffsetHigh:
        state.foff = (state.foff & 0xFFFF) | (value & 0xFFFF) << 16;
        recalc(MPR_FILE);
        break;
    case kPio:
        if (state.epr == kBankSelectEpr) {
            state.bank = value & 3;
            if (log) std::fprintf(log, "AWCART bank=%u\n", state.bank);
        }
        break;
    default:
        log_unhandled(true, address, size, value);
        break;
    }
}

void AwCart::dma_begin(u32 dest, u32 len) {
    ++dmas;
    state.start = state.dma;
    if (state.bank == 3) ++bank3;
    Seen& entry = seen[{static_cast<int>(state.mode), state.dma}];
    ++entry.count;
    entry.bytes += len;
    if (state.mode == MPR_FILE) {
        entry.a = state.first;
        entry.b = state.foff;
    } else if (state.mode == MPR_RECORD) {
        entry.a = state.rec;
    } else {
        entry.b = state.epr;
    }
    if (log && dmas <= kDmaLogLimit) {
        std::fprintf(log,
                     "AWCART dma #%llu mode=%d dma=%08x limit=%08x bank=%u dest=%08x len=%x rec=%u first=%u foff=%08x epr=%08x\n",
                     ull(dmas), static_cast<int>(state.mode), state.dma, state.limit, state.bank, dest, len,
                     unsigned{state.rec}, unsigned{state.first}, state.foff, state.epr);
    }
}

u32 AwCart::dma_read(std::uint8_t* buffer, u32 max) {
    const u32 available = state.limit >= state.dma ? state.limit - state.dma : 0;
    const u32 n = std::min({max, kMaxDelivery, available}) & ~1u;
    if (n == 0) {
        ++past_end;
        if (log && past_end <= kPastEndLogLimit) {
            std::fprintf(log, "AWCART dma past end dma=%08x limit=%08x bank=%u\n", state.dma, state.limit, state.bank);
        }
        return 0;
    }
    for (u32 i = 0; i < n / 2; ++i) {
        const std::uint16_t w = word(state.dma / 2 + i);
        buffer[2 * i] = static_cast<std::uint8_t>(w);
        buffer[2 * i + 1] = static_cast<std::uint8_t>(w >> 8);
    }
    state.dma += n;
    bytes += n;
    return n;
}

void AwCart::log_unhandled(bool write, u32 address, u32 size, u32 data) {
    if (write) ++unhandled_w;
    else ++unhandled_r;
    const u64 count = ++unhandled[address];
    if (log && count == 1) {
        std::fprintf(log, "AWCART unhandled %s addr=%08x size=%u data=%x\n", write ? "write" : "read", address, size, data);
    }
}

}  // namespace tavun
