/*
 * Parses the arguments and carries out one action, whose result becomes the exit code. When
 * several are requested, the order of the tests decides: help, version, lint, field docs, then the
 * game.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FieldDocs.h"
#include "app/GameTypes.h"
#include "platform/Reflect.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = ly::parseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "liftyard: %s\n%s", error.c_str(), ly::usageText());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", ly::usageText());
        return 0;
    }
    if (cl->version) {
        std::printf("liftyard %s\n", LIFTYARD_VERSION);
        return 0;
    }
    // The root is resolved here because runLint uses its path as given, whereas runGame resolves
    // its own.
    if (cl->lint) return ly::runLint(ly::resolveDataRoot(cl->dataRoot));
    if (cl->fieldDocs) {
        ly::registerAllTypes();
        std::printf("%s", ly::fieldDocs(ly::TypeRegistry::global()).c_str());
        return 0;
    }
    return ly::runGame(*cl);
}
