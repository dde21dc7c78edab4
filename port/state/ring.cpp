#include "port/state/ring.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "devices/aica.h"
#include "platform/write_watch.h"
#include "port/state/snapshot.h"
#include "port/state/stream.h"
#include "runtime/machine/system.h"

namespace tavun::state {
namespace {

namespace ww = orvex::platform;
using u8 = std::uint8_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;

constexpr u32 kSlotPages = kRingPages + kFlashPages;
static_assert(kFlashPages * kRingPage == orvex::mem::kFlashSize);

struct Region {
    u8* base;
    u32 size;
    u32 first_page;
};

struct Slot {
    i64 saved_at = -1;
    bool valid = false;
    std::unique_ptr<u8[]> pages;  // page i at i * kRingPage
    std::vector<u8> sections;
};

struct Ring {
    bool set_up = false;
    bool watching = false;
    orvex::System* machine = nullptr;
    Region regions[4] = {};
    std::vector<i64> stamps;
    std::vector<std::size_t> written;
    std::vector<Slot> slots;
    u64 op = 0;
    RingStats stats;
};
Ring R;

struct DspKeep {
    bool kept = false;
    u32 start = 0, length = 0;
    orvex::aica::DspState dsp{};
    u8 mixer_inputs[64] = {};
    std::vector<u8> ring;
};
DspKeep g_dsp_keep;

double now_us() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

void set_up(orvex::System& m) {
    auto& mem = m.memory;
    R = Ring{};
    R.machine = &m;
    R.regions[0] = {mem.ram.get(), orvex::mem::kRamSize, 0};
    R.regions[1] = {mem.vram.get(), orvex::mem::kVramSize, orvex::mem::kRamSize / kRingPage};
    R.regions[2] = {mem.aram.get(), orvex::mem::kAramSize,
                    (orvex::mem::kRamSize + orvex::mem::kVramSize) / kRingPage};
    // The console flash rarely changes: kept as pages, it costs a save nothing until it does.
    R.regions[3] = {mem.flash.get(), orvex::mem::kFlashSize, kRingPages};
    R.stamps.assign(kSlotPages, 0);
    R.written.reserve(4096);
    R.watching = true;
    for (const auto& r : R.regions)
        if (ww::write_watch_method_of(r.base) == ww::WriteWatchMethod::None) R.watching = false;
    if (R.watching)
        for (const auto& r : R.regions) ww::write_watch_reset(r.base);
    R.set_up = true;
    std::fprintf(stderr, "tavun state ring: seguimiento de escritura %s\n",
                 R.watching ? "ACTIVO" : "no disponible (copia completa)");
}

bool same_machine(orvex::System& m) {
    return R.set_up && R.machine == &m && R.regions[0].base == m.memory.ram.get() &&
           R.regions[1].base == m.memory.vram.get() && R.regions[2].base == m.memory.aram.get() &&
           R.regions[3].base == m.memory.flash.get();
}

// Stamps the pages written since the last reset; `reset` starts watching them again.
void ring_scan(i64 stamp, bool reset) {
    for (const auto& r : R.regions) {
        const u32 count = r.size / kRingPage;
        R.written.clear();
        if (R.watching && ww::write_watch_get(r.base, R.written, reset)) {
            for (std::size_t p : R.written) {
                if (p < count) {
                    R.stamps[r.first_page + p] = stamp;
                    ++R.stats.pages_seen;
                }
            }
        } else {
            for (u32 p = 0; p < count; ++p) R.stamps[r.first_page + p] = stamp;
            R.stats.pages_seen += count;
        }
    }
}

// Watches every page again after a load: those the first scan found and those restored, all
// stamped already.
void ring_rewatch() {
    if (!R.watching) return;
    for (const auto& r : R.regions) {
        R.written.clear();
        ww::write_watch_get(r.base, R.written, true);
    }
}

// A save writes pages into a slot that was last touched frames ago: streaming stores skip reading
// the old slot contents into the cache first, which is most of the cost of a plain copy.
void copy_page_to_slot(u8* to, const u8* from) {
#if defined(__SSE2__)
    static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "slot pages take aligned streaming stores");
    auto* d = reinterpret_cast<__m128i*>(to);
    auto* s = reinterpret_cast<const __m128i*>(from);
    for (u32 i = 0; i < kRingPage / 16; i += 4) {
        // A page the game wrote one line of is cold: ask for the lines ahead before the host's
        // prefetcher has seen enough misses in this page to do it.
        _mm_prefetch(reinterpret_cast<const char*>(s + i) + 512, _MM_HINT_T0);
        const __m128i a = _mm_loadu_si128(s + i), b = _mm_loadu_si128(s + i + 1);
        const __m128i c = _mm_loadu_si128(s + i + 2), e = _mm_loadu_si128(s + i + 3);
        _mm_stream_si128(d + i, a);
        _mm_stream_si128(d + i + 1, b);
        _mm_stream_si128(d + i + 2, c);
        _mm_stream_si128(d + i + 3, e);
    }
#else
    std::memcpy(to, from, kRingPage);
#endif
}

u8* page_address(u32 page) {
    for (const auto& r : R.regions)
        if (page < r.first_page + r.size / kRingPage)
            return r.base + u64(page - r.first_page) * kRingPage;
    return nullptr;
}

bool has_program(const u8* regs) {
    for (u32 i = 0x3400; i < 0x3c00; i += 4) {
        u32 w;
        std::memcpy(&w, regs + i, 4);
        if (w) return true;
    }
    return false;
}

bool ring_of(const u8* regs, u32& start, u32& length) {
    u32 value;
    std::memcpy(&value, regs + orvex::aica::kRegRing, 4);
    start = (value << 11) & 0x1ff800;
    length = 0x4000u << ((value >> 13) & 3);
    if (start > 0x1fffff) return false;
    length = std::min(length, 0x200000u - start);
    return true;
}

}  // namespace

const RingStats& ring_stats() { return R.stats; }
bool ring_watching() { return R.set_up && R.watching; }

void ring_forget(orvex::System& m) {
    if (R.machine == &m) R = Ring{};
    g_dsp_keep = DspKeep{};
}

}  // namespace tavun::state

using namespace tavun::state;

bool tavun_ring_save(orvex::System& m, std::uint32_t slot, std::uint32_t count) {
    if (!tavun_state_safe_point(m)) return false;
    if (!same_machine(m)) set_up(m);
    if (R.slots.size() < count) R.slots.resize(count);
    if (R.slots.empty()) return false;
    slot %= R.slots.size();
    const double start = now_us();
    const i64 s = static_cast<i64>(++R.op);
    ring_scan(s, true);
    Slot& sl = R.slots[slot];
    if (!sl.pages) sl.pages = std::make_unique_for_overwrite<u8[]>(u64(kSlotPages) * kRingPage);
    u64 copied = 0, flash_copied = 0;
    for (u32 i = 0; i < kSlotPages; ++i) {
        if (sl.saved_at < R.stamps[i]) {
            copy_page_to_slot(sl.pages.get() + u64(i) * kRingPage, page_address(i));
            ++(i < kRingPages ? copied : flash_copied);
        }
    }
#if defined(__SSE2__)
    _mm_sfence();  // the streamed pages are complete before the slot is marked saved
#endif
    g_marks.clear();
    save_stream(m, sl.sections, false);  // over the slot's previous sections, in place
    sl.saved_at = s;
    sl.valid = true;
    const double took = now_us() - start;
    auto& st = R.stats;
    ++st.saves;
    st.pages_copied += copied;
    st.last_copied = copied;
    st.last_flash_copied = flash_copied;
    st.save_us += took;
    st.save_max_us = std::max(st.save_max_us, took);
    return true;
}

bool tavun_ring_load(orvex::System& m, std::uint32_t slot) {
    if (!same_machine(m) || R.slots.empty()) return false;
    slot %= R.slots.size();
    Slot& sl = R.slots[slot];
    if (sl.saved_at <= 0 || !sl.valid) return false;
    // The sections are checked before any page or device changes.
    check_stream(m, sl.sections.data(), sl.sections.size(), false);
    const double start = now_us();
    const i64 s = static_cast<i64>(++R.op);
    // Pages written since the last save are still writable: restoring them before watching
    // starts again costs no write fault. Every restored page is stamped as changed now.
    ring_scan(s, false);
    u64 restored = 0;
    for (u32 i = 0; i < kSlotPages; ++i) {
        if (R.stamps[i] > sl.saved_at) {
            std::memcpy(page_address(i), sl.pages.get() + u64(i) * kRingPage, kRingPage);
            R.stamps[i] = s;
            restored += i < kRingPages;
        }
    }
    ring_rewatch();
    apply_stream(m, sl.sections.data(), sl.sections.size(), false);
    // Slots saved after this one describe a future that did not happen.
    for (auto& other : R.slots) {
        if (&other != &sl && other.saved_at > sl.saved_at) {
            other.saved_at = sl.saved_at;
            other.valid = false;
        }
    }
    after_load(m);
    const double took = now_us() - start;
    auto& st = R.stats;
    ++st.loads;
    st.pages_restored += restored;
    st.last_restored = restored;
    st.load_us += took;
    st.load_max_us = std::max(st.load_max_us, took);
    return true;
}

void tavun_ring_report() {
    if (!R.set_up) return;
    const auto& st = R.stats;
    const double saves = double(st.saves), loads = double(st.loads);
    const double ops = saves + loads;
    std::fprintf(stderr,
                 "tavun state ring: %llu guardados (promedio %.0f us, max %.0f us, %.1f paginas copiadas, "
                 "%.1f paginas escritas por cuadro, parte fija %zu bytes), %llu cargas (promedio %.0f us, "
                 "max %.0f us, %.1f paginas)\n",
                 (unsigned long long)st.saves, saves ? st.save_us / saves : 0.0, st.save_max_us,
                 saves ? st.pages_copied / saves : 0.0, ops ? st.pages_seen / ops : 0.0,
                 R.slots.empty() ? std::size_t{0} : R.slots[0].sections.size(), (unsigned long long)st.loads,
                 loads ? st.load_us / loads : 0.0, st.load_max_us, loads ? st.pages_restored / loads : 0.0);
}

bool tavun_dsp_ring_range(orvex::System& m, std::uint32_t& start, std::uint32_t& length) {
    auto& reg = registry(m);
    if (reg.aica.empty()) return false;
    const u8* regs = reg.aica.front()->regs.bytes;
    if (!has_program(regs)) return false;
    return ring_of(regs, start, length);
}

void tavun_dsp_keep_capture(orvex::System& m) {
    auto& k = g_dsp_keep;
    k.kept = false;
    auto& reg = registry(m);
    if (reg.aica.empty()) return;
    auto& a = *reg.aica.front();
    const u8* regs = a.mixer.regs;
    if (!has_program(regs) || !ring_of(regs, k.start, k.length)) return;
    k.dsp = a.mixer.dsp;
    std::memcpy(k.mixer_inputs, a.regs.bytes + 0x4580, sizeof k.mixer_inputs);
    const u8* aram = m.memory.aram.get();
    k.ring.assign(aram + k.start, aram + k.start + k.length);
    k.kept = true;
}

void tavun_dsp_keep_restore(orvex::System& m) {
    auto& k = g_dsp_keep;
    if (!k.kept) return;
    auto& reg = registry(m);
    u32 start = 0, length = 0;
    auto* a = reg.aica.empty() ? nullptr : reg.aica.front();
    const bool same = a && has_program(a->mixer.regs) && ring_of(a->mixer.regs, start, length) &&
                      start == k.start && length == k.length &&
                      a->mixer.dsp.ring_base == k.dsp.ring_base && a->mixer.dsp.ring_mask == k.dsp.ring_mask;
    if (!same) {
        ++R.stats.keep_skips;
        return;
    }
    const u8 stopped = a->mixer.dsp.stopped;
    a->mixer.dsp = k.dsp;
    a->mixer.dsp.stopped = stopped;
    a->mixer.dsp_program_written();
    std::memcpy(a->regs.bytes + 0x4580, k.mixer_inputs, sizeof k.mixer_inputs);
    std::memcpy(m.memory.aram.get() + k.start, k.ring.data(), k.length);
    ++R.stats.keep_restores;
}
