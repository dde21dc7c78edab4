#include "port/dev/versus.h"

namespace {
std::unique_ptr<tavun::VersusHarness> g_versus;
}

void tavun::set_versus_harness(std::unique_ptr<VersusHarness> harness) { g_versus = std::move(harness); }

void tavun_versus_init() {
    // A harness belongs to one run; no scenario player exists here to start a new one.
    g_versus.reset();
}

bool tavun_versus_active() { return g_versus != nullptr; }

std::uint16_t tavun_versus_p2() { return g_versus ? g_versus->p2() : 0xFFFF; }
