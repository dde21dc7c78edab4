#include "port/state/hash.h"

#include "port/wiring/env.h"
#include "runtime/machine/system.h"

std::FILE* g_state_hash = nullptr;
std::uint64_t g_state_hash_every = 1;
std::uint64_t g_state_hash_from = 0;
std::uint64_t g_state_hash_to = ~std::uint64_t{0};
std::uint64_t g_state_hash_frame = ~std::uint64_t{0};

namespace tavun {

std::uint64_t fnv1a(const void* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

void close_state_hash() {
    if (g_state_hash) std::fclose(g_state_hash);
    g_state_hash = nullptr;
}

void open_state_hash() {
    close_state_hash();
    g_state_hash_every = 1;
    g_state_hash_from = 0;
    g_state_hash_to = ~std::uint64_t{0};
    g_state_hash_frame = ~std::uint64_t{0};
    const auto path = env::value("TAVUN_STATE_HASH");
    if (!path) return;
    g_state_hash = std::fopen(path->c_str(), "w");
    if (!g_state_hash) {
        std::fprintf(stderr, "tavun state hash: no se puede abrir %s\n", path->c_str());
        return;
    }
    if (const std::uint64_t every = env::number_or("TAVUN_STATE_HASH_EVERY", 0); every != 0) {
        g_state_hash_every = every;
    }
    g_state_hash_from = env::number_or("TAVUN_STATE_HASH_FROM", g_state_hash_from);
    g_state_hash_to = env::number_or("TAVUN_STATE_HASH_TO", g_state_hash_to);
    std::fputs("# frame ram vram cpu aram\n", g_state_hash);
    std::fprintf(stderr, "tavun state hash: %s every %llu frames window %llu..%llu\n", path->c_str(),
                 static_cast<unsigned long long>(g_state_hash_every),
                 static_cast<unsigned long long>(g_state_hash_from),
                 static_cast<unsigned long long>(g_state_hash_to));
}

}  // namespace tavun

void tavun_state_hash_vblank(orvex::System& machine) {
    if (!g_state_hash) return;
    const std::uint64_t frame = machine.spg.frames();
    if (frame == g_state_hash_frame) return;
    g_state_hash_frame = frame;
    const std::uint64_t every = g_state_hash_every;
    if (every == 0 || frame < g_state_hash_from || frame > g_state_hash_to || frame % every != 0) return;
    const auto& memory = machine.memory;
    const std::uint64_t ram = tavun::fnv1a(memory.ram.get(), orvex::mem::kRamSize);
    const std::uint64_t vram = tavun::fnv1a(memory.vram.get(), orvex::mem::kVramSize);
    const std::uint64_t cpu = tavun::fnv1a(&machine.ctx, sizeof machine.ctx);
    const std::uint64_t aram = tavun::fnv1a(memory.aram.get(), orvex::mem::kAramSize);
    std::fprintf(g_state_hash, "%llu %016llx %016llx %016llx %016llx\n",
                 static_cast<unsigned long long>(frame), static_cast<unsigned long long>(ram),
                 static_cast<unsigned long long>(vram), static_cast<unsigned long long>(cpu),
                 static_cast<unsigned long long>(aram));
    const std::uint64_t flush_every = every * 60 != 0 ? every * 60 : every;  // a huge interval wraps
    if (frame % flush_every == 0) std::fflush(g_state_hash);
}
