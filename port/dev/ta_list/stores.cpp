#include "port/dev/ta_list/callables.h"
#include "runtime/machine/system.h"

namespace tavun::ta_list {

namespace {

using ull = unsigned long long;

// A polygon or modifier-volume parameter word with the texture bit.
bool textured_header(u32 w0) { return (w0 & 0xe0000008u) == 0x80000008u; }

struct SqBody {
    orvex::System* machine;
    std::shared_ptr<Shared> shared;
    Settings settings;
    SqObserver previous;
    Counter sq;

    void operator()(u32 pref_address, u32 target, const u32* words) {
        if (previous) previous(pref_address, target, words);
        if (settings.watch != 0 || !in_window(*machine, settings) || !textured_header(words[0])) return;
        std::FILE* file = shared->file.get();
        if (!sq.allow(file, "sq")) return;
        const orvex::sh4::Ctx& ctx = machine->ctx;
        const orvex::u8* ram = machine->memory.ram.get();
        std::fprintf(file,
                     "{\"kind\":\"sq_header\",\"frame\":%llu,\"pc_context\":%u,\"pr\":%u,\"address\":%u,"
                     "\"dest\":%u,\"words\":[",
                     ull(machine->spg.frames()), ctx.pc, ctx.pr, pref_address, target);
        print_values(file, words, 8);
        std::fputs("],\"regs\":[", file);
        print_values(file, ctx.r, 16);
        std::fputs("],\"sources\":[", file);
        bool first = true;
        for (u32 reg = 0; reg < 16; ++reg) {
            const u32 v = ctx.r[reg];
            if (!block_readable(v)) continue;
            std::fprintf(file, "%s{\"reg\":%u,\"address\":%u,\"words\":[", first ? "" : ",", reg, v);
            print_block(file, ram, v);
            std::fputs("]}", file);
            first = false;
        }
        std::fputs("]}\n", file);
    }
};

struct WriteBody {
    orvex::System* machine;
    std::shared_ptr<Shared> shared;
    Settings settings;
    WriteObserver previous;
    Counter writes;

    const char* kind_of(u32 address, u64 value, u32 size) const {
        if (settings.watch != 0) {
            const u32 a = address & 0xffffff;
            const u32 w = settings.watch & 0xffffff;
            return a < w + 4 && a + size > w ? "material" : nullptr;
        }
        if (size != 4) return nullptr;
        if (machine->memory.store_pc == kListStorePc) return "list";
        return value == 0xffffffffu ? "sentinel" : nullptr;
    }

    void operator()(u32 address, u64 value, u32 size) {
        if (previous) previous(address, value, size);
        if (!in_window(*machine, settings)) return;
        const char* kind = kind_of(address, value, size);
        if (!kind) return;
        std::FILE* file = shared->file.get();
        if (!writes.allow(file, "limit")) return;
        const orvex::sh4::Ctx& ctx = machine->ctx;
        std::fprintf(file,
                     "{\"kind\":\"%s\",\"frame\":%llu,\"pc\":%u,\"pr\":%u,\"address\":%u,\"value\":%llu,"
                     "\"regs\":[",
                     kind, ull(machine->spg.frames()), machine->memory.store_pc, ctx.pr, address, ull(value));
        print_values(file, ctx.r, 16);
        std::fputc(']', file);
        if (kind[0] == 'l') {
            const u32 list = u32(value);
            std::fprintf(file, ",\"descriptor\":%u,\"list\":%u,\"words\":[", address - 44, list);
            if (block_readable(list)) print_block(file, machine->memory.ram.get(), list);
            std::fputc(']', file);
        }
        std::fputs("}\n", file);
    }
};

}  // namespace

SqObserver sq_observer(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings,
                       SqObserver previous) {
    return SqBody{&machine, std::move(shared), settings, std::move(previous), {}};
}

WriteObserver write_observer(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings,
                             WriteObserver previous) {
    return WriteBody{&machine, std::move(shared), settings, std::move(previous), {}};
}

}  // namespace tavun::ta_list
