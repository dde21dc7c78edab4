#pragma once

// What a snapshot load asks of the frame services above this folder. They define it; the game
// port's libraries are linked as one group, so the definition is found wherever it is linked.

// Forgets the previous loop pass, the pending timer prediction and the armed tick; called after
// every snapshot load so that no pass is compared across a load.
void tavun_idle_state_reset();
