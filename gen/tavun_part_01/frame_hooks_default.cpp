// Do-nothing frame-service hooks, linked until the frame services define their own (weak, so a
// strong definition replaces them).
#include "port/frame/idle.h"

[[gnu::weak]] void tavun_idle_tick_time(orvex::sh4::Ctx&) {}
[[gnu::weak]] void tavun_idle_tick(orvex::sh4::Ctx&) {}
[[gnu::weak]] void tavun_idle_unmask(orvex::sh4::Ctx&) {}
[[gnu::weak]] bool tavun_idle_head(orvex::sh4::Ctx&, orvex::Memory&) { return false; }
[[gnu::weak]] void tavun_frame_point(orvex::sh4::Ctx&, orvex::Memory&) {}
