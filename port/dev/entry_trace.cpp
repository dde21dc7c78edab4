#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "port/dev/guest_image.h"
#include "port/dev/hooks.h"
#include "port/dev/traces.h"
#include "runtime/machine/system.h"

namespace tavun {

std::string g_entry_dump_dir;

namespace {

using ull = unsigned long long;
using orvex::u32;
using orvex::u64;

// Logged on every frame; inside the window every call is.
constexpr u32 kFixedTargets[] = {kTextureUpload, 0x8c079b32, 0x8c081ce0, 0x8c0ca038};
constexpr u32 kScene = 0x8c27cb64;
constexpr u32 kSceneSelector = 0x8c369956;

// A dump that cannot be written is skipped: the trace never stops a run.
void write_quietly(const std::string& path, const void* block, std::size_t length) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(block, 1, length, f);
    std::fclose(f);
}

struct EntryTrace {
    orvex::System* machine;
    devtrace::File file;
    u64 first, last;
    devtrace::File uploads;
    bool uploads_tried = false;

    void operator()(orvex::sh4::Ctx& ctx, orvex::Memory&, u32 target) {
        const u64 frame = machine->spg.frames();
        const bool every_call = first < last && frame >= first && frame <= last;
        if (!every_call && std::find(std::begin(kFixedTargets), std::end(kFixedTargets), target) ==
                               std::end(kFixedTargets)) {
            return;
        }
        const orvex::u8* ram = machine->memory.ram.get();
        std::fprintf(file.get(),
                     "{\"kind\":\"entry\",\"frame\":%llu,\"target\":%u,\"r4\":%u,\"r5\":%u,\"r6\":%u,\"pr\":%u,"
                     "\"scene\":%u,\"selector\":%u}\n",
                     ull(frame), target, ctx.r[4], ctx.r[5], ctx.r[6], ctx.pr, guest::read32(ram, kScene),
                     u32(guest::read8(ram, kSceneSelector)));
        std::fflush(file.get());
        if (target == kTextureUpload) record_upload(ctx, frame);
        if (!g_entry_dump_dir.empty()) dump(ctx, target);
    }

    void record_upload(const orvex::sh4::Ctx& ctx, u64 frame) {
        if (!uploads_tried) {
            uploads_tried = true;
            if (const char* path = std::getenv("TAVUN_UPLOAD_DUMP")) uploads = devtrace::open_file(path);
        }
        if (!uploads) return;
        const UploadRecord head{frame, ctx.r[4], ctx.r[5], ctx.r[6]};
        std::vector<orvex::u8> data(std::min(ctx.r[6], kUploadDataBytes));
        for (u32 i = 0; i < data.size(); ++i) data[i] = machine->memory.read8(ctx.r[5] + i);
        std::fwrite(&head, sizeof head, 1, uploads.get());
        std::fwrite(data.data(), 1, data.size(), uploads.get());
    }

    void dump(const orvex::sh4::Ctx& ctx, u32 target) const {
        char name[16];
        std::snprintf(name, sizeof name, "/entry-%08x", target);
        const std::string base = g_entry_dump_dir + name;
        write_quietly(base + ".ram", machine->memory.ram.get(), guest::kRamBytes);
        write_quietly(base + ".cpu.bin", &ctx, guest::kCtxBytes);
    }
};

// "first:last", each in base 0; anything else leaves the window closed.
void read_window(u64& first, u64& last) {
    const char* text = std::getenv("TAVUN_ENTRY_TRACE_ALL_FRAMES");
    if (!text || !*text) return;
    const char* colon = std::strchr(text, ':');
    if (!colon) return;
    first = std::strtoull(text, nullptr, 0);
    last = std::strtoull(colon + 1, nullptr, 0);
}

}  // namespace

}  // namespace tavun

void tavun_install_entry_trace(orvex::System& machine) {
    using namespace tavun;
    g_entry_dump_dir.clear();  // an earlier run's folder is not this run's
    const char* path = std::getenv("TAVUN_ENTRY_TRACE");
    if (!path || !*path) return;
    devtrace::File file = devtrace::open_file(path);
    if (!file) {
        std::fprintf(stderr, "tavun entry: cannot open %s\n", path);
        return;
    }
    const char* dump_dir = std::getenv("TAVUN_ENTRY_DUMP_DIR");
    g_entry_dump_dir = dump_dir ? dump_dir : "";
    u64 first = 0, last = 0;
    read_window(first, last);
    hooks::chain_call(EntryTrace{&machine, std::move(file), first, last, nullptr});
}
