// Weak stand-ins of the netplay and replay services the frame point calls: no session, no replay.
#include "port/tavun_frame_links.h"

[[gnu::weak]] bool tavun_net_on() { return false; }
[[gnu::weak]] void tavun_net_frame_point(orvex::sh4::Ctx&, orvex::System&) {}
[[gnu::weak]] bool tavun_net_resim() { return false; }
[[gnu::weak]] std::uint32_t tavun_net_unconfirmed_tail() { return 0; }
[[gnu::weak]] void tavun_net_finish() {}
[[gnu::weak]] void tavun_replay_frame_point(orvex::System&) {}
[[gnu::weak]] bool tavun_replay_playing() { return false; }
