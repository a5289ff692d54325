/*
 * Runs the program through a shell, reading standard output from a pipe and standard error from a
 * temp file, because popen in "r" mode hands back only standard output.
 */
#include "support/program_run.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "support/temp_dir.hpp"

namespace testing_support {

ProgramRun runProgram(const std::string& args, const std::string& prefix) {
    const char* binary = std::getenv("MIRRORSTEP_BINARY");
    if (binary == nullptr) {
        ADD_FAILURE() << "MIRRORSTEP_BINARY is not set (ctest sets it)";
        return {};
    }
    TempDir dir;
    const std::string errFile = (dir.path() / "stderr").string();
    // The prefix is joined as it stands, so it must bring its own trailing space: "A=1 " works,
    // while "A=1" would run into the binary's path.
    const std::string command = prefix + std::string(binary) + " " + args + " 2>" + errFile;
    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.out += buffer.data();
    const int raw = pclose(pipe);
    // An exit code of 3 gives 3; an end by signal has no exit code and gives -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        while (std::fgets(buffer.data(), buffer.size(), err) != nullptr) {
            result.err += buffer.data();
        }
        std::fclose(err);
    }
    return result;
}

}  // namespace testing_support
