#include <algorithm>
#include <unordered_set>

#include "port/dev/ta_list/callables.h"
#include "runtime/machine/system.h"

namespace tavun::ta_list {

namespace {

using ull = unsigned long long;
using orvex::Memory;
using orvex::u8;
using orvex::sh4::Ctx;

constexpr u32 kMaxArenaNodes = 256;

template <std::size_t N>
bool one_of(u32 target, const u32 (&list)[N]) {
    return std::find(std::begin(list), std::end(list), target) != std::end(list);
}

struct CallHookBody {
    orvex::System* machine;
    std::shared_ptr<Shared> shared;
    Settings settings;
    Counter alloc_entry, lifecycle, resolve, bind;

    void operator()(Ctx& ctx, Memory&, u32 target) {
        if (!in_window(*machine, settings)) return;
        std::FILE* file = shared->file.get();
        const u8* ram = machine->memory.ram.get();
        const ull frame = machine->spg.frames();
        if (settings.resolve && target == kArenaAlloc && alloc_entry.allow(file, "ram_alloc_entry")) {
            arena_entry(ctx, file, ram, frame);
        } else if (settings.resolve && one_of(target, kLifecycle) && lifecycle.allow(file, "lifecycle")) {
            std::fprintf(file,
                         "{\"kind\":\"lifecycle_entry\",\"frame\":%llu,\"target\":%u,\"pr\":%u,\"r4\":%u,"
                         "\"r5\":%u,\"r6\":%u,\"r7\":%u}\n",
                         frame, target, ctx.pr, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]);
        } else if (settings.resolve && target == kResolve && resolve.allow(file, "resolve")) {
            resolve_entry(ctx, file, ram, frame);
        } else if (target == kBindTexture && bind.allow(file, "bind")) {
            bind_texture(ctx, file, ram, frame);
        }
    }

    static void arena_entry(Ctx& ctx, std::FILE* file, const u8* ram, ull frame) {
        const u32 arena = ctx.r[4];
        const u32 vtable = word(ram, arena + 44);
        const u32 cursor = word(ram, arena + 32);
        std::fprintf(file,
                     "{\"kind\":\"ram_alloc_entry\",\"frame\":%llu,\"caller\":%u,\"arena\":%u,\"bytes\":%u,"
                     "\"vtable\":%u,\"cursor\":%u,\"nodes\":[",
                     frame, ctx.pc, arena, ctx.r[5], vtable, cursor);
        const bool supported = guest_pointer(arena) && readable(arena + 44) && readable(vtable) &&
                               word(ram, vtable) == kArenaAllocator;
        u32 node = cursor;
        if (supported) {
            std::unordered_set<u32> visited;
            while (guest_pointer(node) && visited.size() < kMaxArenaNodes && visited.insert(node).second) {
                std::fprintf(file, "%s[%u,%u,%u]", visited.size() > 1 ? "," : "", node, word(ram, node),
                             word(ram, node + 4));
                node = word(ram, node);
            }
        }
        std::fprintf(file, "],\"stop\":%u,\"supported\":%s}\n", node, supported ? "true" : "false");
    }

    void resolve_entry(Ctx& ctx, std::FILE* file, const u8* ram, ull frame) {
        shared->pending[{ctx.pr, ctx.r[15]}] = {ctx.r[4], ctx.r[5]};
        const u32 metadata_ptr = word(ram, ctx.r[15]);
        u32 metadata[8];
        for (u32 i = 0; i < 8; ++i) metadata[i] = word(ram, metadata_ptr + 4 * i);
        std::fprintf(file,
                     "{\"kind\":\"resolve_entry\",\"frame\":%llu,\"caller\":%u,\"pr\":%u,\"resource\":%u,"
                     "\"index\":%u,\"source\":%u,\"flags\":%u,\"metadata_ptr\":%u,\"metadata\":[",
                     frame, ctx.pc, ctx.pr, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], metadata_ptr);
        print_values(file, metadata, 8);
        std::fputs("]}\n", file);
    }

    static void bind_texture(Ctx& ctx, std::FILE* file, const u8* ram, ull frame) {
        const u32 material = word(ram, kRenderState);
        const u32 resource = word(ram, material + 40);
        const u32 table = word(ram, resource);
        const u32 record = table + 12 * ctx.r[4];
        std::fprintf(file,
                     "{\"kind\":\"bind_texture\",\"frame\":%llu,\"pr\":%u,\"index\":%u,\"material\":%u,"
                     "\"resource\":%u,\"table\":%u,\"record\":%u,\"header\":%u,\"count\":%u,"
                     "\"loaded_stage\":%u,\"requested_stage\":%u}\n",
                     frame, ctx.pr, ctx.r[4], material, resource, table, record, word(ram, record + 8),
                     word(ram, resource + 4), u32(ram[kLoadedStage & 0xffffff]),
                     u32(ram[kRequestedStage & 0xffffff]));
    }
};

struct ReturnHookBody {
    orvex::System* machine;
    std::shared_ptr<Shared> shared;
    Settings settings;
    Counter alloc, steps;

    void operator()(Ctx& ctx, Memory&, u32 target, u32 call_pc, u32 return_address) {
        std::FILE* file = shared->file.get();
        const ull frame = machine->spg.frames();
        const bool window = in_window(*machine, settings);
        if (window && target == kArenaAlloc && alloc.allow(file, "ram_alloc")) {
            std::fprintf(file, "{\"kind\":\"ram_alloc_return\",\"frame\":%llu,\"caller\":%u,\"result\":%u}\n",
                         frame, call_pc, ctx.r[0]);
        }
        if (!shared->pending.empty() && window && one_of(target, kResolveSteps) &&
            steps.allow(file, "resolve_steps")) {
            std::fprintf(file,
                         "{\"kind\":\"resolve_step_return\",\"frame\":%llu,\"target\":%u,\"caller\":%u,"
                         "\"result\":%u}\n",
                         frame, target, call_pc, ctx.r[0]);
        }
        if (target != kResolve) return;
        // Outside the window too: a resolve that began inside it gets its ending.
        const auto entry = shared->pending.find({return_address, ctx.r[15]});
        if (entry == shared->pending.end()) return;
        const auto [resource, index] = entry->second;
        shared->pending.erase(entry);
        std::fprintf(file,
                     "{\"kind\":\"resolve_return\",\"frame\":%llu,\"caller\":%u,\"resource\":%u,\"index\":%u,"
                     "\"result\":%u}\n",
                     frame, call_pc, resource, index, ctx.r[0]);
    }
};

}  // namespace

hooks::CallHook call_hook(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings) {
    return CallHookBody{&machine, std::move(shared), settings, {}, {}, {}, {}};
}

hooks::ReturnHook return_hook(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings) {
    return ReturnHookBody{&machine, std::move(shared), settings, {}, {}};
}

}  // namespace tavun::ta_list
