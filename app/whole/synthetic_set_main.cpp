// Writes the synthetic set into the folder given on the command line.
#include <cstdio>
#include <string>

#include "app/whole/synthetic_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!tavun::whole::write_synthetic_set(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
