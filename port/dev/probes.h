#pragma once

namespace orvex {
class System;
}

// Developer probes that attach to the machine's guest calls when their variables are set.
// TAVUN_UNI_PROBE_DIR / TAVUN_UNI_ACTION_SELECTOR_TRACE: the guest execution probe; throws
// std::runtime_error on a configuration fault.
void tavun_install_uni_probe(orvex::System& machine);
// TAVUN_LAUNCH_TRACE: RAM and CPU snapshots at the first call of watched guest functions.
void tavun_install_launch_trace(orvex::System& machine);
// TAVUN_TEXT_PROBE: prints the first 16 calls of the guest's text handler.
void tavun_install_text_probe(orvex::System& machine);
