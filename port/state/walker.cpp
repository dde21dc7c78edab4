// The snapshot walker: one template over the stream direction that visits the machine's items in
// stream order, and the device registry it walks.

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>

#include "port/state/after_load.h"
#include "port/state/ring.h"
#include "port/state/snapshot.h"
#include "port/state/devices.h"
#include "runtime/machine/system.h"

namespace tavun::state {

std::vector<Mark> g_marks;
bool g_portable = false;
std::vector<std::pair<u64, u64>> g_raw_spans;

namespace {

using orvex::System;

struct Cached {
    System* machine = nullptr;
    std::vector<orvex::mem::MmioHandler*> handlers;  // the map the registry was built from
    Registry registry;
};
Cached g_cached;

std::string type_name(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(t.name());
}

template <class T>
void add(std::vector<T*>& list, T* p) {
    if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

template <class T>
bool exact(orvex::mem::MmioHandler* h) {
    return typeid(*h) == typeid(T);
}

void classify(Registry& r, orvex::mem::MmioHandler* h) {
    using namespace orvex;
    if (auto* f = dynamic_cast<mem::RegisterFile*>(h)) return add(r.regfile, f);
    if (dynamic_cast<mem::NullRegion*>(h)) return;
    if (exact<pvr::Core>(h)) return add(r.pvr, static_cast<pvr::Core*>(h));
    if (exact<aica::Aica>(h)) return add(r.aica, static_cast<aica::Aica*>(h));
    if (auto* c = dynamic_cast<aica::Rtc*>(h)) return add(r.rtc, c);
    if (exact<holly::G2Dma>(h)) return add(r.g2, static_cast<holly::G2Dma*>(h));
    if (exact<holly::SysBlock>(h)) {
        auto* sb = static_cast<holly::SysBlock*>(h);
        add(r.sysblock, sb);
        return add(r.dmac, &sb->dmac());
    }
    if (exact<sh4::Dmac>(h)) return add(r.dmac, static_cast<sh4::Dmac*>(h));
    if (exact<maple::Bus>(h)) return add(r.maple, static_cast<maple::Bus*>(h));
    if (exact<tavun::AwCart>(h)) return add(r.cart, static_cast<tavun::AwCart*>(h));
    if (exact<tavun::G1Dma>(h)) return add(r.g1, static_cast<tavun::G1Dma*>(h));
    if (auto* fd = dynamic_cast<tavun::AwFlashDevice*>(h)) {
        if (fd->flash) add(r.flash, fd->flash);
        return;
    }
    if (exact<tavun::AwBoard>(h)) return add(r.board, static_cast<tavun::AwBoard*>(h));
    if (dynamic_cast<pvr::Spg*>(h) || dynamic_cast<holly::Intc*>(h) || dynamic_cast<sh4::Intc*>(h) ||
        dynamic_cast<sh4::Tmu*>(h))
        return;
    std::string name = type_name(typeid(*h));
    if (name.find("SerialCapture") == std::string::npos) r.unknown.push_back(name);
}

std::vector<orvex::mem::MmioHandler*> handlers_of(System& m) {
    std::vector<orvex::mem::MmioHandler*> hs;
    for (const auto* list : {&m.memory.mmio, &m.memory.p4})
        for (const auto& range : *list) hs.push_back(range.handler);
    return hs;
}

// ---- the walk ----

struct P4Fields {
    u32 tra, expevt, intevt;
    u8 sq[orvex::mem::kSqSize];
    u32 qacr[2], utlb_addr[64], utlb_data[64], ccn[16];
    u32 sq_vpn, sq_ppn;
    bool sq_valid;
};

P4Fields p4_of(const orvex::mem::DcMemory& m) {
    P4Fields p{};
    p.tra = m.tra, p.expevt = m.expevt, p.intevt = m.intevt;
    std::memcpy(p.sq, m.sq, sizeof p.sq);
    std::memcpy(p.qacr, m.qacr, sizeof p.qacr);
    std::memcpy(p.utlb_addr, m.utlb_addr, sizeof p.utlb_addr);
    std::memcpy(p.utlb_data, m.utlb_data, sizeof p.utlb_data);
    std::memcpy(p.ccn, m.ccn, sizeof p.ccn);
    p.sq_vpn = m.sq_cache_vpn, p.sq_ppn = m.sq_cache_ppn, p.sq_valid = m.sq_cache_valid;
    return p;
}

void set_p4(orvex::mem::DcMemory& m, const P4Fields& p) {
    m.tra = p.tra, m.expevt = p.expevt, m.intevt = p.intevt;
    std::memcpy(m.sq, p.sq, sizeof p.sq);
    std::memcpy(m.qacr, p.qacr, sizeof p.qacr);
    std::memcpy(m.utlb_addr, p.utlb_addr, sizeof p.utlb_addr);
    std::memcpy(m.utlb_data, p.utlb_data, sizeof p.utlb_data);
    std::memcpy(m.ccn, p.ccn, sizeof p.ccn);
    m.sq_cache_vpn = p.sq_vpn, m.sq_cache_ppn = p.sq_ppn, m.sq_cache_valid = p.sq_valid;
}

template <class S>
void fields(S& s, P4Fields& p) {
    s.num(p.tra), s.num(p.expevt), s.num(p.intevt);
    s.bytes(p.sq, sizeof p.sq);
    nums(s, p.qacr);
    nums(s, p.utlb_addr);
    nums(s, p.utlb_data);
    nums(s, p.ccn);
    s.num(p.sq_vpn), s.num(p.sq_ppn);
    s.flag(p.sq_valid);
}

// Fields that are not one record of the live object: serialised from a copy, stored back when a
// reading pass applies them.
template <class S, class T, class Get, class Set>
void via_copy(S& s, Get&& get, Set&& set) {
    T copy = get();
    fields(s, copy);
    if constexpr (S::kReading) {
        if (s.apply) set(copy);
    }
}

template <class S>
void walk_all(S& s, System& m, bool memory, Registry& reg) {
    u32 magic = kMagic;
    s.num(magic);
    if (magic != kMagic) throw std::runtime_error(kOtherFormat);

    s.mark("cpu sh4 ctx");
    staged(s, m.ctx, [&](orvex::sh4::Ctx& c) { fields(s, c); });

    s.mark("planificador");
    {
        auto& sc = m.scheduler;
        u64 now = sc.now, next = sc.next;
        bool stale = sc.stale;
        s.num(now), s.num(next), s.flag(stale);
        u64 n = sc.events.size();
        s.num(n);
        if (n != sc.events.size()) throw std::runtime_error(kEventCount);
        std::vector<u64> deadlines(n);
        for (u64 i = 0; i < n; ++i) deadlines[i] = sc.events[i].deadline;
        for (auto& d : deadlines) s.num(d);
        // The cached minimum is exact unless marked stale, and never later than an armed event.
        const u64 lo = deadlines.empty() ? orvex::sched::Scheduler::kNever
                                         : *std::min_element(deadlines.begin(), deadlines.end());
        s.check(stale ? next <= lo : next == lo, "scheduler next");
        if constexpr (S::kReading) {
            if (s.apply) {
                sc.now = now, sc.next = next, sc.stale = stale;
                for (u64 i = 0; i < n; ++i) sc.events[i].deadline = deadlines[i];
            }
        }
    }

    s.mark("sh4 intc");
    staged(s, m.intc.state, [&](auto& st) { fields(s, st); });
    s.mark("sh4 tmu");
    staged(s, m.tmu.state, [&](auto& st) { fields(s, st); });
    s.mark("holly intc");
    staged(s, m.holly_intc.state, [&](auto& st) { fields(s, st); });
    s.mark("spg");
    staged(s, m.spg.state, [&](auto& st) { fields(s, st); });

    s.mark("system contadores");
    {
        u64 ints = m.interrupts_delivered, traps = m.traps, switches = m.task_switch_rtes;
        u32 depth = m.exception_depth;
        bool syncing = m.syncing;
        s.num(ints), s.num(traps), s.num(switches), s.num(depth), s.flag(syncing);
        // Snapshots are only taken outside exception handlers; a nested handler cannot be restored.
        s.check(depth == 0, "exception depth");
        if constexpr (S::kReading) {
            if (s.apply) {
                m.interrupts_delivered = ints, m.traps = traps, m.task_switch_rtes = switches;
                m.exception_depth = depth, m.syncing = syncing;
            }
        }
    }

    auto& mem = m.memory;
    if (memory) {
        s.mark("ram");
        s.bulk(mem.ram.get(), orvex::mem::kRamSize);
        s.mark("vram");
        s.bulk(mem.vram.get(), orvex::mem::kVramSize);
        s.mark("aram");
        s.bulk(mem.aram.get(), orvex::mem::kAramSize);
    }
    s.mark("ocram");
    s.bulk(mem.ocram.get(), orvex::mem::kOcramSize);
    if (memory) {  // the state ring keeps the console flash page by page
        s.mark("flash dc");
        s.bulk(mem.flash.get(), orvex::mem::kFlashSize);
    }

    s.mark("memoria registros p4/sq");
    via_copy<S, P4Fields>(s, [&] { return p4_of(mem); }, [&](const P4Fields& p) { set_p4(mem, p); });

    s.mark("register files");
    for (auto* rf : reg.regfile) {
        staged(s, rf->regs, [&](std::vector<u32>& v) {
            const size_t live = v.size();
            words(s, v);
            // The size is the window the wiring mapped; another size is another machine.
            s.check(v.size() == live, "register file size");
        });
    }

    for (auto* core : reg.pvr) {
        s.mark("pvr ta");
        auto& ta = core->ta;
        via_copy<S, TaFields>(
            s,
            [&] {
                TaFields t{};
                std::copy(std::begin(ta.lists), std::end(ta.lists), t.lists);
                t.blocks = ta.blocks, t.unclassified = ta.unclassified, t.list = ta.list;
                t.stream = ta.stream, t.state = ta.state, t.reserved = ta.reserved;
                return t;
            },
            [&](TaFields& t) {
                std::copy(std::begin(t.lists), std::end(t.lists), ta.lists);
                ta.blocks = t.blocks, ta.unclassified = t.unclassified, ta.list = t.list;
                ta.stream = std::move(t.stream), ta.state = t.state, ta.reserved = t.reserved;
            });
        s.mark("pvr core");
        staged(s, core->state, [&](auto& st) { fields(s, st); });
    }

    for (auto* a : reg.aica) {
        s.mark("aica regs");
        s.bulk(a->regs.bytes, sizeof a->regs.bytes);
        s.mark("arm7");
        staged(s, a->arm7.state(), [&](orvex::aica::Arm7State& st) { fields(s, st); });
        s.mark("aica contadores/timers");
        staged(s, a->counters, [&](auto& c) {
            s.num(c.sample_ticks), s.num(c.timer_overflows), s.num(c.sh4_raises);
            s.num(c.channel_writes), s.num(c.dsp_writes);
        });
        staged(s, a->timers, [&](auto& t) {
            nums(s, t.prescale);
            nums(s, t.countdown);
            for (u32 i = 0; i < 3; ++i) {
                const u32 p = t.prescale[i];
                s.check(p >= 1 && p <= 128 && (p & (p - 1)) == 0, "aica timer prescale");
                s.check(t.countdown[i] >= 1 && t.countdown[i] <= p, "aica timer countdown");
            }
        });
        s.mark("aica dsp");
        staged(s, a->mixer.dsp, [&](auto& d) { fields(s, d); });
        s.mark("aica canales");
        // 64 records of 248 bytes: one 15,872-byte block.
        for (u32 i = 0; i < orvex::aica::Mixer::kChannels; ++i)
            staged(s, a->mixer.channels[i], [&](auto& c) {
                block(s, sizeof(orvex::aica::Mixer::Channel), [&] { fields(s, c, i); });
            });
        s.mark("aica mixer contadores");
        staged(s, a->mixer.counters, [&](auto& c) {
            s.num(c.key_ons), s.num(c.key_offs), s.num(c.samples), s.num(c.nonzero_samples);
        });
    }

    s.mark("rtc");
    for (auto* r : reg.rtc) staged(s, r->state, [&](auto& st) { fields(s, st); });
    s.mark("g2 dma");
    for (auto* g : reg.g2) staged(s, g->state, [&](auto& st) { fields(s, st); });
    s.mark("sysblock");
    for (auto* b : reg.sysblock) staged(s, b->state, [&](auto& st) { fields(s, st); });
    s.mark("sh4 dmac");
    for (auto* d : reg.dmac) staged(s, d->state, [&](auto& st) { fields(s, st); });

    for (auto* bus : reg.maple) {
        s.mark("maple");
        staged(s, bus->state, [&](auto& st) { fields(s, st); });
        staged(s, bus->pending, [&](auto& p) { fields(s, p); });
    }
    for (auto* cart : reg.cart) {
        s.mark("cartucho");
        staged(s, cart->state, [&](auto& st) { fields(s, st); });
    }
    s.mark("g1 dma");
    for (auto* g : reg.g1) {
        staged(s, g->state, [&](tavun::G1Dma::State& st) {
            const auto event = st.event;
            fields(s, st);
            st.event = event;  // the scheduler index belongs to this process
        });
    }
    for (auto* f : reg.flash) {
        s.mark("flash aw");
        staged(s, f->state, [&](auto& st) { fields(s, st); });
    }
    for (auto* b : reg.board) {
        s.mark("placa aw");
        staged(s, b->state, [&](auto& st) { fields(s, st); });
    }
}

}  // namespace

Registry& registry(System& m) {
    auto hs = handlers_of(m);
    if (g_cached.machine == &m && g_cached.handlers == hs) return g_cached.registry;
    g_cached.machine = &m;
    g_cached.handlers = hs;
    Registry& r = g_cached.registry = Registry{};
    std::set<orvex::mem::MmioHandler*> seen;
    for (auto* h : hs)
        if (h && seen.insert(h).second) classify(r, h);
    std::fprintf(stderr,
                 "tavun state: dispositivos regfile=%zu pvr=%zu aica=%zu rtc=%zu g2=%zu sysblock=%zu "
                 "dmac=%zu maple=%zu cart=%zu g1=%zu flash=%zu board=%zu desconocidos=%zu\n",
                 r.regfile.size(), r.pvr.size(), r.aica.size(), r.rtc.size(), r.g2.size(),
                 r.sysblock.size(), r.dmac.size(), r.maple.size(), r.cart.size(), r.g1.size(),
                 r.flash.size(), r.board.size(), r.unknown.size());
    for (const auto& name : r.unknown) std::fprintf(stderr, "tavun state: SIN GUARDAR: %s\n", name.c_str());
    return r;
}

void forget(System& m) {
    if (g_cached.machine == &m) g_cached = Cached{};
    ring_forget(m);
}

void save_stream(System& m, std::vector<u8>& out, bool memory) {
    Writer w(out);
    walk_all(w, m, memory, registry(m));
}

void check_stream(System& m, const u8* data, std::size_t size, bool memory) {
    Reader check(data, size, false);
    walk_all(check, m, memory, registry(m));
}

void apply_stream(System& m, const u8* data, std::size_t size, bool memory) {
    Reader apply(data, size, true);
    walk_all(apply, m, memory, registry(m));
}

void load_stream(System& m, const u8* data, std::size_t size, bool memory) {
    check_stream(m, data, size, memory);
    apply_stream(m, data, size, memory);
}

void after_load(System& m) {
    for (auto* a : registry(m).aica) {
        a->after_load();
        a->mixer.dsp_program_written();
    }
    tavun_idle_state_reset();
}

}  // namespace tavun::state
