#include "port/cart/flash_save_gate.h"

namespace tavun {

namespace {
bool g_flash_suspended = false;  // main thread only
}

bool tavun_replay_flash_suspended() { return g_flash_suspended; }
void tavun_replay_flash_set_suspended(bool suspended) { g_flash_suspended = suspended; }

}  // namespace tavun
