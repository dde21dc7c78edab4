#include "port/dev/probes.h"

void tavun_install_uni_probe(orvex::System&) {}
void tavun_install_launch_trace(orvex::System&) {}
void tavun_install_text_probe(orvex::System&) {}
