// Makes every generated data file under the staged tree given as the only
// argument. The output depends on nothing but the code (fixed seeds).
#include <cstdio>

#include "tools/assetgen/generators.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen STAGE_ROOT\n");
        return 2;
    }
    assetgen::GenContext context{argv[1]};
    int failures = 0;
    for (const assetgen::Generator& generator : assetgen::kGenerators) {
        if (!generator.make(context)) {
            std::fprintf(stderr, "assetgen: %s failed\n", generator.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
