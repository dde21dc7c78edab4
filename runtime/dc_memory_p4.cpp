// The SH-4's own P4 state held by the address map: UTLB arrays, CCN registers and store queues.
#include <cstring>
#include <stdexcept>

#include "runtime/dc_memory.h"

namespace orvex::mem {

namespace {
constexpr u32 kMmucrAt = 1u << 0;   // address translation on
constexpr u32 kMmucrTi = 1u << 2;   // invalidate every UTLB entry
constexpr u32 kMmucrSv = 1u << 8;   // single virtual mode
constexpr u32 kUtlbValid = 1u << 8;
constexpr u32 kUtlbShared = 1u << 1;
constexpr u32 kPageMasks[4] = {0x3FF, 0xFFF, 0xFFFF, 0xFFFFF};  // 1 KiB, 4 KiB, 64 KiB, 1 MiB
}  // namespace

void DcMemory::write32_slow(u32 a, u32 v) {
    if ((a & 0xFF000000u) == 0xF6000000u) {  // UTLB address array
        if (a & 0x80) throw std::runtime_error("UTLB associative write is not implemented");
        const u32 i = (a >> 8) & 0x3F;
        sq_cache_valid = false;
        utlb_addr[i] = v & ~0x300u;
        utlb_data[i] = (utlb_data[i] & ~0x104u) | (v & 0x100) | ((v >> 7) & 4);
        return;
    }
    if ((a & 0xFF800000u) == 0xF7000000u) {  // UTLB data array 1
        sq_cache_valid = false;
        utlb_data[(a >> 8) & 0x3F] = v;
        return;
    }
    if ((a & 0xFFFFFFC0u) == 0xFF000000u) {
        const u32 offset = a & 0x3C;
        if (offset == 0x00 || offset == 0x10) sq_cache_valid = false;  // PTEH, MMUCR
        switch (offset) {
        case 0x10:
            if (v & kMmucrTi)
                for (u32& d : utlb_data) d &= ~kUtlbValid;
            ccn[4] = v & ~kMmucrTi;
            break;
        case 0x20: tra = v & 0x3FC; break;
        case 0x24: expevt = v & 0xFFF; break;
        case 0x28: intevt = v & 0xFFF; break;
        case 0x38: qacr[0] = v & 0x1C; break;
        case 0x3C: qacr[1] = v & 0x1C; break;
        default: ccn[offset >> 2] = v; break;
        }
        return;
    }
    store<u32>(a, v);
}

void DcMemory::sq_write32(u32 a, u32 v) { std::memcpy(sq + (a & 0x20) + (a & 0x1C), &v, 4); }

void DcMemory::sq_flush(u32 a) {
    const u32 q = (a >> 5) & 1;
    u32 words[8];
    std::memcpy(words, sq + 32 * q, sizeof words);

    u32 target = (qacr[q] << 24) | (a & 0x03FFFFE0u);
    if (ccn[4] & kMmucrAt) {
        const u32 key = a & 0xFFFFFC00u;
        if (sq_cache_valid && sq_cache_vpn == key) {
            target = (a & 0x3E0) | sq_cache_ppn;
        } else {
            int match = -1;
            u32 match_mask = 0;
            for (int i = 0; i < 64; ++i) {
                const u32 data = utlb_data[i];
                if (!(data & kUtlbValid)) continue;
                const u32 mask = kPageMasks[(((data >> 7) & 1) << 1) | ((data >> 4) & 1)];
                if (((utlb_addr[i] ^ a) & ~mask & 0xFFFFFC00u) != 0) continue;
                const bool any_asid = (data & kUtlbShared) || (ccn[4] & kMmucrSv);
                if (!any_asid && (utlb_addr[i] & 0xFF) != (ccn[0] & 0xFF)) continue;
                if (match >= 0) throw std::runtime_error("multiple UTLB matches for store queue");
                match = i;
                match_mask = mask;
            }
            if (match < 0) throw std::runtime_error("UTLB miss for store queue");
            const u32 ppn = utlb_data[match] & 0x1FFFFC00u;
            target = (ppn & ~match_mask) | (a & ~0x1Fu & match_mask);
            sq_cache_vpn = key;
            sq_cache_ppn = target & 0xFFFFFC00u;
            sq_cache_valid = true;
        }
    }

    if (on_sq_flush) on_sq_flush(a, target, words);
    const Target t = resolve(target, 4, true);
    if (t.kind == Target::Device) {
        if (journal_on) device_touched = true;
        t.handler->write_burst(t.device_address, words);
        return;
    }
    if (t.kind != Target::Buffer) return;

    // Word k goes where a 32-bit store to target + 4k would go; only the 32-bit video-memory path
    // spreads consecutive words apart.
    const bool vram32 = ((target & 0x1FFFFFFFu) >> 26) == 1 && (target & 0x01000000u);
    auto word_pointer = [&](u32 k) {
        return vram32 ? vram.get() + vram_map32(target + 4 * k) : t.pointer + 4 * k;
    };
    if (journal_on) {
        for (u32 k = 0; k < 8; ++k) {
            u32 old;
            std::memcpy(&old, word_pointer(k), 4);
            journal.push_back({target + 4 * k, old, words[k], 4});
        }
    }
    for (u32 k = 0; k < 8; ++k) std::memcpy(word_pointer(k), &words[k], 4);
    if (hash_writes || watch_active())
        for (u32 k = 0; k < 8; ++k) note_ram_write(target + 4 * k, words[k], 4);
}

}  // namespace orvex::mem
