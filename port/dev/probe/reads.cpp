#include "port/dev/probe/reads.h"

#include "runtime/machine/system.h"

namespace tavun::probe {

ReadObserver short_read_observer(std::shared_ptr<Probe> probe, orvex::System& machine) {
    return [probe = std::move(probe), &machine](std::uint32_t address, std::uint64_t value, std::uint32_t size) {
        const std::uint32_t offset = address & 0xffffff;
        if (offset < probe->read_range_begin || offset >= probe->read_range_end) return;
        std::fprintf(probe->file, "{\"kind\":\"read_range\",\"frame\":%llu,\"pc\":%u,\"address\":%u,\"size\":%u,\"value\":%llu}\n",
                     static_cast<unsigned long long>(machine.spg.frames()), machine.memory.load_pc, address, size,
                     static_cast<unsigned long long>(value));
    };
}

}  // namespace tavun::probe
