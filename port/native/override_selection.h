#pragma once

// Selection of the native replacements of guest functions. This build carries no native
// replacements yet: the selection installs an empty override table.

// Builds the list of (guest address, native function) pairs selected by TAVUN_C_FUNCS and the
// opt-in variables, prints the selection and installs it as the runtime's override table.
void tavun_configure_manual_functions();
