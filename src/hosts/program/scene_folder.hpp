// Where the program finds its scene files, so that nothing in the binary names the source tree:
//   1. --scene-dir DIR, when given;
//   2. in a build tree, the folder named in "mirrorstep-scenes.txt", which the build writes
//      beside the executable (a path relative to that file's folder, or absolute);
//   3. once installed, ../share/mirrorstep/scenes relative to the executable (the install
//      rules put the scenes there).
// The page has none: its scenes are built into the program (scripts/embed_scenes.py).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hosts {

struct SceneFolderLookup {
    std::optional<std::filesystem::path> folder;  // empty when none was found
    std::string problem;                          // then: a one-line reason
};

SceneFolderLookup findSceneFolder(const std::optional<std::string>& fromCommandLine);

// The folder of the running executable (from /proc/self/exe), or empty when unknown.
std::filesystem::path executableFolder();

}  // namespace hosts
