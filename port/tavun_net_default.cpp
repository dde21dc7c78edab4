// Weak stand-ins for the netplay session: none runs.

#include "port/tavun_net.h"

[[gnu::weak]] bool tavun_net_status(TavunNetStatus& status) {
    status = TavunNetStatus{};
    return false;
}
[[gnu::weak]] void tavun_net_set_local_delay(std::uint32_t) {}
[[gnu::weak]] void tavun_net_goodbye(std::int32_t) {}
