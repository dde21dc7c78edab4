#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "port/net/request.h"
#include "port/net/saves.h"
#include "port/net/socket.h"

// The state of one lobby run, shared by its host and guest halves.
namespace tavun::net {

double now_s();  // monotonic seconds

struct LobbyRun {
    Config cfg;
    double start = 0;
    std::string saves_dir, net_saves_dir;
    std::string* error = nullptr;
    std::uint64_t exe = 0, data = 0;
    Socket sock;
    std::string base, version_tag, my_name, peer_text, their_name, state_path;
    std::uint32_t delay = 0, window = 0;
    bool test = false;
    std::uint64_t state_key = 0, my_state = 0;
    bool use_state = false;
    SaveBundle saves;

    double elapsed() const { return now_s() - start; }
    // Stores the texts, closes the sockets, returns false.
    bool fail(const std::string& es, const std::string& en);
    // The boot-state key of the save bytes and this side's fingerprint from the file.
    void compute_boot_state();
    // Writes the save bytes into net_saves_dir after emptying it.
    bool write_net_saves();
    // Builds and publishes the session string.
    bool finish();
};

// Reject reasons: Spanish and English texts.
std::string reject_es(std::uint8_t reason);
std::string reject_en(std::uint8_t reason);

bool run_host(LobbyRun& run);
bool run_guest(LobbyRun& run);

}  // namespace tavun::net
