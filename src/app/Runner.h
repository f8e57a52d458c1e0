#pragma once
/// Runs the game (windowed or headless) and the data linter.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace ly {

/// The game-data root: --data, else $LIFTYARD_DATA, else the installed or source data/.
std::string resolveDataRoot(const std::string& requested);
/// Returns the process exit code: 0 fine, 1 a run-time failure, 2 bad input.
int runGame(const CommandLine& cl);
/// Checks every scene, prefab and config under the data root; prints one line per problem.
int runLint(const std::string& dataRoot, std::vector<std::string>* problems = nullptr);

} // namespace ly
