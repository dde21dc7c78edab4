// libFuzzer target: any bytes read as a replay file must give a clean result or a clean error
// within bounded memory, and a start state (the decoded one, or the input itself) must pass or
// fail the snapshot check without touching the machine.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "port/replay/format.h"
#include "port/state/snapshot.h"
#include "runtime/machine/system.h"

namespace {

orvex::System& machine() {
    static orvex::System* m = [] {
        auto* s = new orvex::System();
        s->reset();
        s->install();
        return s;
    }();
    return *m;
}

void check_start_state(const std::uint8_t* data, std::size_t size) {
    try {
        tavun::state::check_stream(machine(), data, size, true);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TavunReplayFile file;
    std::string error;
    if (!tavun_replay_parse(data, size, file, true, error) && error.empty()) __builtin_trap();
    error.clear();
    if (tavun_replay_parse(data, size, file, false, error)) {
        if (file.state.size() > kTavunReplayMaxState) __builtin_trap();
        std::vector<std::uint8_t> again;
        if (!file.state.empty() && !tavun_replay_serialise(file, again, error)) __builtin_trap();
        if (!file.state.empty()) check_start_state(file.state.data(), file.state.size());
    } else if (error.empty()) {
        __builtin_trap();
    }
    check_start_state(data, size);

    // The same bytes as the start state of a well-formed replay: the inflate path with real data.
    TavunReplayFile wrapped;
    wrapped.state.assign(data, data + size);
    wrapped.hashes = {1};
    std::vector<std::uint8_t> image;
    if (!wrapped.state.empty()) {
        if (!tavun_replay_serialise(wrapped, image, error)) __builtin_trap();
        TavunReplayFile back;
        if (!tavun_replay_parse(image.data(), image.size(), back, false, error) || back.state != wrapped.state)
            __builtin_trap();
    }
    return 0;
}
