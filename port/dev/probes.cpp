#include "port/dev/probes.h"

void tavun_install_uni_probe(orvex::System&) {}
