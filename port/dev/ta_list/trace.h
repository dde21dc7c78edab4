#pragma once

namespace orvex {
class System;
}

// TAVUN_TA_LIST_TRACE: an NDJSON trace of how the guest builds textured polygon headers and list
// descriptors, and of the texture path behind them, inside a window of frames. Installs nothing
// without the variable, and prints one line and installs nothing when the window or file is bad.
void tavun_install_ta_list_trace(orvex::System& machine);
