#include "port/dev/ta_list/trace.h"

#include <cstdlib>
#include <string>

#include "port/dev/ta_list/callables.h"
#include "runtime/machine/system.h"

using namespace tavun::ta_list;

void tavun_install_ta_list_trace(orvex::System& machine) {
    const char* path = std::getenv("TAVUN_TA_LIST_TRACE");
    if (!path || !*path) return;
    Settings settings;
    const char* frames = std::getenv("TAVUN_TA_LIST_FRAMES");
    if (!frames || !tavun::devtrace::parse_frame_window(frames, settings.first, settings.last)) {
        std::fprintf(stderr, "ta list trace: requires TAVUN_TA_LIST_FRAMES=first:last\n");
        return;
    }
    auto shared = std::make_shared<Shared>();
    shared->file = tavun::devtrace::open_file(path);
    if (!shared->file) {
        std::fprintf(stderr, "ta list trace: cannot open %s\n", path);
        return;
    }
    if (const char* watch = std::getenv("TAVUN_TA_LIST_WATCH")) settings.watch = u32(std::strtoull(watch, nullptr, 0));
    settings.resolve = std::getenv("TAVUN_TA_LIST_RESOLVE") != nullptr;

    // Each callable calls its hook's previous occupant first; the call and return hooks are
    // layered for this run only, so a later run never reaches this machine through them.
    if (settings.resolve) tavun::hooks::chain_return(return_hook(machine, shared, settings));
    tavun::hooks::chain_call(call_hook(machine, shared, settings));
    auto& memory = machine.memory;
    memory.on_sq_flush = sq_observer(machine, shared, settings, memory.on_sq_flush);
    memory.on_ram_write = write_observer(machine, shared, settings, memory.on_ram_write);
}
