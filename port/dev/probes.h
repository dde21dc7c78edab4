#pragma once

namespace orvex {
class System;
}

// Developer probes that attach to the machine when their variables are set. None of them exists
// in this build, so each call leaves the machine as it is.
void tavun_install_uni_probe(orvex::System& machine);
void tavun_install_launch_trace(orvex::System& machine);
void tavun_install_text_probe(orvex::System& machine);
