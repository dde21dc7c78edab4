#pragma once

#include <cstdio>

// Writes the program's help text, naming the program as given.
void usage(const char* program_name, std::FILE* out);
