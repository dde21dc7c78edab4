#include <cstdio>
#include <cstring>

#include "app/usage.h"

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "tavun_boot";
    bool have_config = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(program, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--config") == 0) have_config = true;
    }
    if (!have_config) {
        std::fputs("--config is required\n", stderr);
        return 2;
    }
    std::fputs("tavun: this build cannot run a title yet\n", stderr);
    return 2;
}
