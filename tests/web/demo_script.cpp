// Writes the built-in demo's script to a file, so the browser tests play the very same walk.
#include <cstdio>

#include "runner/demo.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_demo_script FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    const std::string_view script = runner::demoScript();
    bool ok = out && std::fwrite(script.data(), 1, script.size(), out) == script.size();
    ok = (out && std::fclose(out) == 0) && ok;
    if (!ok) std::fprintf(stderr, "web_demo_script: cannot write %s\n", argv[1]);
    return ok ? 0 : 1;
}
