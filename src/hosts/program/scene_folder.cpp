/*
 * Tries the command line, then the pointer file, then the installed path, and stops at the first
 * source that names a folder. A folder named by one of the first two but missing ends the search
 * with a problem, so a mistyped path is not hidden by a later source. Each result holds either a
 * folder or a problem.
 */
#include "hosts/program/scene_folder.hpp"

#include <fstream>
#include <system_error>

namespace hosts {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBuildTreePointer = "mirrorstep-scenes.txt";

// A path that cannot be examined counts as no folder; the error_code overload keeps it from
// throwing.
bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// The first line of the pointer file beside the executable, resolved against that folder.
std::optional<fs::path> buildTreeFolder(const fs::path& exeFolder) {
    std::ifstream pointer(exeFolder / kBuildTreePointer);
    std::string line;
    if (!pointer || !std::getline(pointer, line) || line.empty()) return std::nullopt;
    // An absolute line replaces exeFolder in the join; a relative "../scenes" beside /opt/b/bin
    // gives /opt/b/scenes.
    return (exeFolder / fs::path(line)).lexically_normal();
}

}  // namespace

fs::path executableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

SceneFolderLookup findSceneFolder(const std::optional<std::string>& fromCommandLine) {
    if (fromCommandLine) {
        if (isFolder(*fromCommandLine)) return {fs::path(*fromCommandLine), {}};
        return {std::nullopt, "the scene folder " + *fromCommandLine + " is missing"};
    }
    const fs::path exeFolder = executableFolder();
    if (exeFolder.empty()) {
        return {std::nullopt, "cannot tell where the program is; pass --scene-dir DIR"};
    }
    if (auto fromBuild = buildTreeFolder(exeFolder)) {
        if (isFolder(*fromBuild)) return {*fromBuild, {}};
        return {std::nullopt, "the scene folder " + fromBuild->string() + " named in " +
                                  (exeFolder / kBuildTreePointer).string() +
                                  " is missing; pass --scene-dir DIR"};
    }
    const fs::path installed = (exeFolder / MIRRORSTEP_INSTALLED_SCENES).lexically_normal();
    if (isFolder(installed)) return {installed, {}};
    return {std::nullopt, "no scene folder at " + installed.string() + "; pass --scene-dir DIR"};
}

}  // namespace hosts
