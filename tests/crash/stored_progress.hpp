// What a data folder holds after a kill, read the way the program reads it: whether
// settings.json loads, the bests, stars and open levels in it, and what else lies in the folder
// (temporary files of a save under way, copies kept aside as damaged).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace crash_tests {

struct StoredProgress {
    bool present = false;
    std::string damage;         // why settings.json would not load; empty when it loads
    std::array<int, 3> best{};  // easy, hard, crazy
    int stars = 0;
    bool hardOpen = false;
    bool crazyOpen = false;
    int temporaryFiles = 0;
    std::vector<std::string> keptAside;  // settings.json.damaged, -2, ...

    bool loads() const { return present && damage.empty(); }
    // Stars held plus the price of every level they opened: every star ever earned.
    int earned() const;
};

inline constexpr std::array<const char*, 3> kLevelNames{"easy", "hard", "crazy"};

StoredProgress readStoredProgress(const std::filesystem::path& dataDir);

// What a stored state may become over one run of the program: bests and open levels never go
// back, the stars earned never fall and rise by at most `mostEarned`, no best is above
// `highestScore` (the most one game could score so far) or above the stars earned (each point of
// a game's score is a cleared round, and each cleared round earns a star). Returns one line per
// problem.
std::vector<std::string> progressProblems(const StoredProgress& before, const StoredProgress& after,
                                          int mostEarned, int highestScore);

}  // namespace crash_tests
