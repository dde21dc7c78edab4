#include "runtime/guest_calls.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

namespace orvex::sh4 {

thread_local GuestCallFrame* guest_call_frame = nullptr;
std::function<void(Ctx&, Memory&, u32)> guest_call_hook;
std::function<void(Ctx&, Memory&, u32, u32, u32)> guest_call_return_hook;

u64 g_nonlocal_count = 0;
u64 g_nonlocal_ns = 0;
u64 g_nonlocal_t0 = 0;

namespace {

struct CacheSlot {
    u32 key;
    GuestFn entry;
};
CacheSlot g_fn_cache[4096];

u32 g_interp_lo = 0;
u32 g_interp_hi = 0;
std::vector<std::pair<u32, u32>> g_interp_set;
Hooks* g_hooks = nullptr;
CallCheck* g_call_check = nullptr;

// Function-local statics so that translation units can register from their static initialisers.
std::vector<FunctionEntry>& table() {
    static std::vector<FunctionEntry> rows;
    return rows;
}
std::vector<std::pair<u32, GuestFn>>& overrides() {
    static std::vector<std::pair<u32, GuestFn>> list;
    return list;
}

bool trace_nonlocal() {
    static const bool on = std::getenv("ORVEX_TRACE_NONLOCAL") != nullptr;
    return on;
}

u32 slot_of(u32 address) { return (address >> 1) & 0xFFF; }

void clear_cache() {
    for (CacheSlot& s : g_fn_cache) s = {0, nullptr};
}

GuestFn override_for(u32 target) {
    const u32 m = target & kAddrMask;
    auto& list = overrides();
    auto it = std::lower_bound(list.begin(), list.end(), m,
                               [](const auto& p, u32 a) { return p.first < a; });
    if (it != list.end() && it->first == m) return it->second;
    return nullptr;
}

// `m` is a 29-bit address.
bool interpreted(u32 m) {
    if (g_interp_lo != g_interp_hi && g_interp_lo <= m && m < g_interp_hi) return true;
    auto it = std::upper_bound(g_interp_set.begin(), g_interp_set.end(), m,
                               [](u32 a, const auto& p) { return a < p.first; });
    if (it == g_interp_set.begin()) return false;
    --it;
    return m < it->second;
}

bool signature_matches(const FunctionEntry& row, u32 address, Memory& mem) {
    for (u32 i = 0; i < row.signature_length; ++i) {
        if (mem.read16(address + 2 * i) != row.signature[i]) return false;
    }
    return true;
}

// The row whose [address, end) covers the pc, looking back at most 1024 rows.
const FunctionEntry* containing_function(u32 pc, Memory& mem) {
    const u32 m = pc & kAddrMask;
    auto& rows = table();
    auto it = std::upper_bound(rows.begin(), rows.end(), m,
                               [](u32 a, const FunctionEntry& r) { return a < r.address; });
    for (int examined = 0; it != rows.begin() && examined < 1024; ++examined) {
        --it;
        const FunctionEntry& row = *it;
        if (row.end_address == 0 || !(row.address <= m && m < row.end_address)) continue;
        if (row.signature && !signature_matches(row, row.address, mem)) continue;
        return &row;
    }
    return nullptr;
}

std::string hex32(u32 v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

u64 steady_ns() {
    return u64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
                   .count());
}

void note_nonlocal_caught() {
    if (g_nonlocal_t0 != 0) {
        g_nonlocal_ns += steady_ns() - g_nonlocal_t0;
        g_nonlocal_t0 = 0;
    }
}

// Pushes a guarded call's frame; pops it (with the rte_returned propagation) when left.
class FrameScope {
public:
    explicit FrameScope(Ctx& ctx) {
        frame_.prev = guest_call_frame;
        frame_.ctx = &ctx;
        frame_.pr = ctx.pr;
        frame_.r15 = ctx.r[15];
        frame_.gbr = ctx.gbr;
        guest_call_frame = &frame_;
    }
    ~FrameScope() {
        guest_call_frame = frame_.prev;
        if (frame_.prev && frame_.rte_returned && frame_.prev->ctx == frame_.ctx)
            frame_.prev->rte_returned = true;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    // After a normal return: an RTE came back through this call, so the guest is at its return
    // address and may owe a poll.
    void returned(Ctx& ctx, Memory& mem) {
        if (!frame_.rte_returned) return;
        ctx.pc = frame_.pr;
        if (ctx.cycles >= ctx.deadline) {
            if (g_hooks)
                g_hooks->on_poll(ctx, mem);
            else
                ctx.deadline = kNoDeadline;
        }
    }

private:
    GuestCallFrame frame_;
};

template <class Call>
void guarded_call(Ctx& ctx, Memory& mem, u32 target, Call&& call) {
    if (guest_call_hook) guest_call_hook(ctx, mem, target);
    const u32 call_pc = ctx.pc;
    const u32 return_address = ctx.pr;
    FrameScope frame(ctx);
    call();
    frame.returned(ctx, mem);
    if (guest_call_return_hook) guest_call_return_hook(ctx, mem, target, call_pc, return_address);
}

}  // namespace

void register_functions(const FunctionEntry* rows, u64 count) {
    clear_cache();
    auto& t = table();
    t.reserve(t.size() + count);
    for (u64 i = 0; i < count; ++i) {
        FunctionEntry row = rows[i];
        row.address &= kAddrMask;
        row.end_address &= kAddrMask;
        t.push_back(row);
    }
    std::stable_sort(t.begin(), t.end(), [](const FunctionEntry& a, const FunctionEntry& b) {
        if (a.address != b.address) return a.address < b.address;
        return a.signature != nullptr && b.signature == nullptr;
    });
}

void set_function_overrides(const std::vector<std::pair<u32, GuestFn>>& list) {
    auto& o = overrides();
    o.clear();
    o.reserve(list.size());
    for (const auto& [address, fn] : list) {
        if (fn) o.emplace_back(address & kAddrMask, fn);
    }
    std::stable_sort(o.begin(), o.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < o.size(); ++i) {
        if (o[i].first == o[i - 1].first)
            throw std::invalid_argument("duplicate guest address in function overrides");
    }
}

u32 function_end(u32 address) {
    const u32 m = address & kAddrMask;
    const auto& rows = table();
    auto it = std::lower_bound(rows.begin(), rows.end(), m,
                               [](const FunctionEntry& r, u32 a) { return r.address < a; });
    for (; it != rows.end() && it->address == m; ++it) {
        if (it->end_address != 0) return (address & ~kAddrMask) | it->end_address;
    }
    return 0;
}

GuestFn find_function(u32 address, Memory* mem) {
    const u32 m = address & kAddrMask;
    CacheSlot& slot = g_fn_cache[slot_of(address)];
    if (slot.entry && slot.key == m) return slot.entry;
    if (interpreted(m)) return nullptr;

    auto& rows = table();
    auto it = std::lower_bound(rows.begin(), rows.end(), m,
                               [](const FunctionEntry& r, u32 a) { return r.address < a; });
    for (; it != rows.end() && it->address == m; ++it) {
        if (!it->signature) {
            slot = {m, it->entry};
            return it->entry;
        }
        // Code the guest copies at run time: valid only while memory holds it; never cached.
        if (mem && signature_matches(*it, address, *mem)) return it->entry;
    }
    return nullptr;
}

void call_direct(Ctx& ctx, Memory& mem, u32 target, GuestFn entry) {
    if (GuestFn o = override_for(target)) return o(ctx, mem);
    entry(ctx, mem);
}

void call_indirect(Ctx& ctx, Memory& mem, u32 target) {
    if (GuestFn o = override_for(target)) return o(ctx, mem);
    if (GuestFn fn = find_function(target, &mem)) return fn(ctx, mem);
    if (!interpreted(target & kAddrMask)) {
        const FunctionEntry* row = containing_function(target, mem);
        if (row && row->resume) {
            ctx.pc = target;
            return row->resume(ctx, mem, target);
        }
    }
    if (g_hooks) return g_hooks->on_untranslated(ctx, mem, target);
    throw std::runtime_error("untranslated call target " + hex32(target) + " from pc " +
                             hex32(ctx.pc));
}

void call_guest_direct(Ctx& ctx, Memory& mem, u32 target, GuestFn entry) {
    guarded_call(ctx, mem, target, [&] {
        if (GuestFn o = override_for(target))
            o(ctx, mem);
        else
            entry(ctx, mem);
    });
}

void call_guest_indirect(Ctx& ctx, Memory& mem, u32 target) {
    guarded_call(ctx, mem, target, [&] { call_indirect(ctx, mem, target); });
}

namespace {

template <class Start>
void run_guest_from(Ctx& ctx, Memory& mem, Start&& start) {
    const u32 base_pr = ctx.pr;
    u32 target;
    try {
        start();
        return;
    } catch (const NonLocalReturn& e) {
        note_nonlocal_caught();
        target = e.target();
    }
    if (target == base_pr) return;
    for (;;) {
        try {
            resume_at(ctx, mem, target);
        } catch (const NonLocalReturn& e) {
            note_nonlocal_caught();
            if (e.target() == base_pr) return;
            target = e.target();
            continue;
        }
        if (ctx.pr == base_pr) return;
        // The resumed function returned to a caller whose native frame is gone: resume that
        // caller at its return address in turn.
        if (trace_nonlocal())
            std::fprintf(stderr,
                         "run_guest: resumed code returned (pc 0x%08x), continuing at pr 0x%08x\n",
                         ctx.pc, ctx.pr);
        target = ctx.pr;
    }
}

}  // namespace

void run_guest(Ctx& ctx, Memory& mem, u32 entry_address) {
    run_guest_from(ctx, mem, [&] { call_indirect(ctx, mem, entry_address); });
}

void run_guest(Ctx& ctx, Memory& mem, GuestFn entry) {
    run_guest_from(ctx, mem, [&] { entry(ctx, mem); });
}

void resume_at(Ctx& ctx, Memory& mem, u32 pc) {
    const u32 m = pc & kAddrMask;
    const FunctionEntry* row = nullptr;
    bool row_known = false;
    if (trace_nonlocal()) {
        row = containing_function(pc, mem);
        row_known = true;
        const char* where = !row ? "untranslated" : row->address == m ? "entry" : "inside";
        std::fprintf(stderr, "resume: 0x%08x -> %s 0x%08x (pr 0x%08x r15 0x%08x)\n", pc, where,
                     row ? row->address : 0u, ctx.pr, ctx.r[15]);
    }
    ctx.pc = pc;
    if (GuestFn o = override_for(pc)) return o(ctx, mem);
    if (interpreted(m)) return resume_miss(ctx, mem, pc);
    if (!row_known) row = containing_function(pc, mem);
    if (!row) return resume_miss(ctx, mem, pc);
    if (row->address == m) return row->entry(ctx, mem);
    if (row->resume) return row->resume(ctx, mem, pc);
    resume_miss(ctx, mem, pc);
}

void resume_miss(Ctx& ctx, Memory& mem, u32 pc) {
    if (g_hooks) return g_hooks->on_resume(ctx, mem, pc);
    throw std::runtime_error("cannot resume translated code at " + hex32(pc));
}

void nonlocal_return(Ctx& ctx, Memory&, u32 target) {
    ++g_nonlocal_count;
    g_nonlocal_t0 = std::max<u64>(steady_ns(), 1);
    if (trace_nonlocal())
        std::fprintf(stderr, "nonlocal: rts from pc 0x%08x to 0x%08x (r15 0x%08x)\n", ctx.pc,
                     target, ctx.r[15]);
    ctx.pc = target;
    throw NonLocalReturn(target);
}

void set_interpret_range(u32 lo, u32 hi) {
    g_interp_lo = lo & kAddrMask;
    g_interp_hi = hi & kAddrMask;
    clear_cache();
}

void set_interpret_functions(const std::vector<std::pair<u32, u32>>& ranges) {
    g_interp_set.clear();
    for (const auto& [lo, hi] : ranges) {
        if (hi > lo) g_interp_set.emplace_back(lo & kAddrMask, hi & kAddrMask);
    }
    std::sort(g_interp_set.begin(), g_interp_set.end());
    clear_cache();
}

std::vector<std::pair<u32, GuestFn>> function_overrides() { return overrides(); }

void set_hooks(Hooks* h) { g_hooks = h; }
Hooks* hooks() { return g_hooks; }

void trace_return(Ctx& ctx, Memory&, u32 pc) {
    static std::FILE* file = [] {
        const char* path = std::getenv("ORVEX_TRACE_RETURNS");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    if (!file) return;
    std::fprintf(file, "%08x", pc);
    for (u32 r : ctx.r) std::fprintf(file, " %08x", r);
    std::fprintf(file, " %08x %08x\n", ctx.pr, ctx.architectural_sr());
}

void set_call_check(CallCheck* check) { g_call_check = check; }
CallCheck* call_check() { return g_call_check; }

ReplayScope::ReplayScope(u32 address, u32 mode)
    : address_(address), exceptions_(std::uncaught_exceptions()) {
    if (g_call_check) g_call_check->enter(address, mode);
}

ReplayScope::~ReplayScope() {
    if (std::uncaught_exceptions() == exceptions_ && g_call_check) g_call_check->exit(address_);
}

}  // namespace orvex::sh4
