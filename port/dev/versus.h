#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {
class System;
namespace maple {
struct ControllerState;
}
}  // namespace orvex

// The scripted versus harness: started by the device wiring from TAVUN_VERSUS_SPEC (or the arcade
// variables), stepped once per frame, owning the board pads while it runs.

// Builds the harness when its variables are set; throws std::runtime_error on a bad scenario.
void tavun_versus_init();
bool tavun_versus_active();
// The per-frame step; true asks the caller to end the run. p1 is player 1's board pad state.
bool tavun_versus_tick(orvex::System& machine, orvex::maple::ControllerState& p1);
bool tavun_versus_ready();
// The frame at which the requested match became ready (0 without a harness).
std::uint64_t tavun_versus_origin();
bool tavun_versus_interactive();
bool tavun_versus_arcade_capture();
// The scripted player-2 button word, active low; 0xffff when the harness is off.
std::uint16_t tavun_versus_p2();
void tavun_versus_manual(std::uint16_t p1, std::uint16_t p2);
void tavun_versus_arcade_controls(const orvex::maple::ControllerState& p1, std::uint16_t p2);
// The first failure, empty while there is none.
std::string tavun_versus_error();
// A render's display-list words and the PVR register file, for the scenario's captures.
void tavun_versus_capture(orvex::System& machine, const std::vector<std::uint32_t>& words,
                          const std::uint32_t* pvr_regs);
// The two contact boxes the native contact-pair routine paired, for the event log.
void tavun_versus_record_manual_contact(const std::uint8_t* ram, std::uint32_t box1, std::uint32_t box2);
