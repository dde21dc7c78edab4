#include "port/dev/watch/watchpoint.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/hw_write_watch.h"
#include "platform/stack_walk.h"

namespace tavun::watch {

namespace {

using u64 = std::uint64_t;
using ull = unsigned long long;

struct Hit {
    u64 rip;
    u64 value;
    u64 thread;
    u64 returns[kReturnAddresses];
    std::uint16_t count;
};

constexpr int kMaxHandles = 1024;
constexpr u64 kImageSpan = 0x10000000;

const void* g_addr = nullptr;
const char* g_name = "";
u64 g_base = 0;
pid_t g_only = 0;
unsigned g_threads = 0;
bool g_armed = false;
std::atomic<long> g_total{0};
std::atomic<long> g_hit_count{0};
Hit g_hits[kSlots];
int g_handles[kMaxHandles];
int g_handle_count = 0;
Backend g_backend;

Backend system_backend() {
    return {orvex::platform::arm_write_breakpoint, orvex::platform::disarm_write_breakpoint,
            orvex::platform::process_threads};
}

// Arms the word on every thread that passes the filter (0: all of them).
void arm_all(const void* word, pid_t only) {
    for (pid_t tid : g_backend.threads()) {
        if (only != 0 && tid != only) continue;
        if (g_handle_count == kMaxHandles) break;
        const int handle = g_backend.arm(word, tid);
        if (handle < 0) continue;
        g_handles[g_handle_count++] = handle;
        ++g_threads;
    }
}

void disarm_all() {
    for (int i = 0; i < g_handle_count; ++i) g_backend.disarm(g_handles[i]);
    g_handle_count = 0;
}

u64 word_now() {
    u64 value = 0;
    if (g_addr) std::memcpy(&value, g_addr, sizeof value);
    return value;
}

void print_address(u64 address) {
    if (address >= g_base && address < g_base + kImageSpan) std::fprintf(stderr, " exe+0x%llx", ull(address - g_base));
    else std::fprintf(stderr, " %p", reinterpret_cast<void*>(address));
}

}  // namespace

Backend use_backend(Backend backend) {
    Backend previous = std::move(g_backend);
    g_backend = backend.arm ? std::move(backend) : system_backend();
    return previous;
}

void clear() {
    g_total.store(0);
    g_hit_count.store(0);
}

void record_write(u64 rip) {
    g_total.fetch_add(1);
    const long i = g_hit_count.fetch_add(1);
    if (i + 1 > kSlots) return;
    Hit& hit = g_hits[i];
    hit.rip = rip;
    hit.value = word_now();
    hit.thread = u64(orvex::platform::current_thread_id());
    std::uintptr_t frames[kReturnAddresses];
    const int n = orvex::platform::capture_stack(frames, kReturnAddresses, std::uintptr_t(rip));
    for (int k = 0; k < n; ++k) hit.returns[k] = frames[k];
    hit.count = std::uint16_t(n);
}

}  // namespace tavun::watch

void tavun_watch_start(const void* word, const char* name) {
    namespace w = tavun::watch;
    const char* mode = std::getenv("TAVUN_WATCH_SINK");
    if (!mode || (mode[0] != '1' && mode[0] != '2') || !word) return;
    // An 8-byte breakpoint needs an 8-byte aligned word: anything else would watch the wrong bytes.
    if (reinterpret_cast<std::uintptr_t>(word) % 8 != 0) {
        std::fprintf(stderr, "watch: %s en %p no esta alineada a 8 bytes; no se vigila\n", name, word);
        return;
    }
    if (!w::g_backend.arm) w::g_backend = w::system_backend();
    orvex::platform::prepare_stack_walk();
    w::g_addr = word;
    w::g_name = name;
    w::g_base = orvex::platform::executable_base();
    orvex::platform::set_write_trap_recorder(w::record_write);
    w::g_only = mode[0] == '2' ? 0 : orvex::platform::current_thread_id();
    w::g_threads = 0;
    w::arm_all(word, w::g_only);
    w::g_armed = w::g_threads != 0;
    std::fprintf(stderr, "watch: %s en %p, %u hilos vigilados (%s)\n", name, word, w::g_threads,
                 mode[0] == '2' ? "todos" : "principal");
}

void tavun_watch_report() {
    namespace w = tavun::watch;
    if (!w::g_addr) return;
    std::fprintf(stderr, "watch: %s recibio %ld escrituras (valor final 0x%016llx)\n", w::g_name, w::g_total.load(),
                 w::ull(w::word_now()));
    const long slots = std::min<long>(w::g_hit_count.load(), w::kSlots);
    for (long i = 0; i < slots; ++i) {
        const w::Hit& hit = w::g_hits[i];
        std::fprintf(stderr, "watch #%ld: hilo %llu rip exe+0x%llx valor 0x%016llx pila:", i, w::ull(hit.thread),
                     w::ull(hit.rip - w::g_base), w::ull(hit.value));
        for (int k = 0; k < hit.count; ++k) w::print_address(hit.returns[k]);
        std::fputc('\n', stderr);
    }
    if (w::g_armed) w::disarm_all();
    w::g_addr = nullptr;
}
