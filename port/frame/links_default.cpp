// Weak stand-ins of the replay services the frame point calls: no replay.
#include "port/frame/links.h"

[[gnu::weak]] void tavun_replay_frame_point(orvex::System&) {}
[[gnu::weak]] bool tavun_replay_playing() { return false; }
