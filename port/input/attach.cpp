#include "port/input/attach.h"

#include <cstdio>

#include "devices/maple_bus.h"
#include "port/input/pad.h"
#include "port/cheats/cheats.h"
#include "port/input/sources.h"
#include "port/state/hash.h"
#include "port/wiring/env.h"
#include "port/wiring/probes.h"
#include "port/wiring/state.h"
#include "runtime/machine/system.h"

void tavun_attach_input(orvex::System& machine, orvex::maple::Bus& bus,
                        std::unique_ptr<orvex::maple::Controller> controller) {
    using namespace tavun;
    register_state_teardown();
    if (env::enabled("TAVUN_NO_INPUT")) {
        bus.attach(0, std::move(controller));
        return;
    }
    g_p1_state = &controller->state;
    State& st = state();
    if (const auto script = env::value("TAVUN_PRESS_P2")) st.p2_script.parse(*script);
    if (env::given("TAVUN_NET")) g_tavun_net_inputs_on = true;

    if (env::enabled("TAVUN_NO_PAD")) {
        bus.attach(0, std::make_unique<PlainPad>(std::move(controller)));
    } else {
        bus.attach(0, std::make_unique<AwPad>(port_a_buttons, std::move(controller)));
        bus.attach(1, std::make_unique<AwPad>([&machine] { return port_b_buttons(machine.spg.frames()); },
                                              nullptr));
    }

    st.board = std::make_unique<AwBoard>();
    st.board->flags = [&machine] { return board_coin_flags(machine.spg.frames()); };
    st.board->clock = [&machine] { return machine.scheduler.now; };
    machine.memory.map_mmio(AwBoard::kBase, AwBoard::kEnd, st.board.get());
    machine.memory.map_mmio(0x01000000, 0x02000000, &st.null_region);

    parse_cheats_env();
    start_arcade_health(machine);
    start_ram_probes(machine);
    open_state_hash();
    start_flow_trace(machine);
    std::printf("tavun input: AW pads on maple ports A/B, board regs at 0x600000\n");
}
