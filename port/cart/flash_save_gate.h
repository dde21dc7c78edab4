#pragma once

namespace tavun {

// True while a replay started from the running game is being played back: the cartridge flash
// then keeps its changes in memory and writes no save file. Replay playback sets it.
bool tavun_replay_flash_suspended();
void tavun_replay_flash_set_suspended(bool suspended);

}  // namespace tavun
