#pragma once

#include <memory>

namespace orvex {
class System;
namespace maple {
class Bus;
class Controller;
}  // namespace maple
}  // namespace orvex

// Wires a run's inputs: the two board pads on Maple ports A and B (pad A owns the plain
// controller), the board's register block with its coin flags and clock, and the developer probes
// that hang off the same point.
void tavun_attach_input(orvex::System& machine, orvex::maple::Bus& bus,
                        std::unique_ptr<orvex::maple::Controller> controller);
