#include "platform/heartbeat.h"

std::atomic<std::uint64_t> g_tavun_heartbeat{0};
