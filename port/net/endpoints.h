#pragma once

#include <cstdint>
#include <string>

#include "port/net/socket.h"

namespace tavun::net {

// The form fields "lan=...&pub=...&v6=...&nat=..." telling the match server where this
// computer's lobby socket can be reached. v6_out receives the v6 value (empty when none).
std::string own_endpoints_form(const Socket& socket, std::uint16_t port, std::string& v6_out);

// The NAT verdict word of the last STUN probe: open, cone, symmetric or unknown.
std::string nat_word();

}  // namespace tavun::net
