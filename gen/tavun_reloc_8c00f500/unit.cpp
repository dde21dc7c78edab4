// The translated unit tavun_reloc_8c00f500: one table of the rows every file of this folder contributes.
#include "gen/units.h"

TAVUN_UNIT(tavun_reloc_8c00f500)
