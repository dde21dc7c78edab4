// Weak stand-ins for the services of neighbour_services.h whose own parts are not in this build.
// Each does the least a headless run needs; a part's strong definition takes its place.

#include <cstdlib>
#include <memory>

#include "app/neighbour_services.h"

#define WEAK [[gnu::weak]]

WEAK std::string orvex::render::vk::default_bindings_path() {
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    return base + "/orvex-recomp/bindings.txt";
}

WEAK bool tavun_net_audio_muted() { return false; }
WEAK void tavun_runahead_set(int) {}
WEAK const std::vector<std::uint8_t>& tavun_replay_flash_backup() {
    static const std::vector<std::uint8_t> none;
    return none;
}
WEAK bool tavun_replay_quiet() { return false; }
WEAK bool tavun_rollback_resimulating() { return false; }

WEAK std::string tavun_versus_error() { return {}; }
WEAK void tavun_host_sample_start() {}
WEAK void tavun_host_sample_stop() {}
WEAK void tavun_host_sample_frame(std::uint64_t) {}
WEAK void tavun_host_frame_time(std::uint64_t, std::uint64_t) {}
WEAK void tavun_direct_entry_vblank(orvex::System&) {}
