/*
 * Reads a data folder straight from disk and compares two such readings. The reader counts
 * leftover files by name, then decodes the settings file with the runtime's own decoder, returning
 * early with the progress fields at their defaults if the file is missing or damaged. The
 * comparison never asks whether either reading loaded, so callers must check loads() first, or
 * those defaults would look like lost progress.
 */
#include "crash/stored_progress.hpp"

#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>

#include "menu/unlock_level.hpp"
#include "roster/roster.hpp"
#include "runtime/settings.hpp"
#include "runtime/settings_file.hpp"
#include "runtime/settings_text.hpp"

namespace crash_tests {

namespace keys = game::keys;
using runtime::SettingsFile;

// An unlock moves its price from the held stars into the sum's other terms, so spending leaves the
// total unchanged.
int StoredProgress::earned() const {
    return stars + (hardOpen ? game::UnlockLevel::kPrice : 0) +
           (crazyOpen ? game::UnlockLevel2::kPrice : 0);
}

StoredProgress readStoredProgress(const std::filesystem::path& dataDir) {
    StoredProgress p;
    std::error_code ec;
    // With the error code overloads a folder that can't be read ends the loop instead of throwing,
    // and the counts made so far stand.
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(SettingsFile::kTempPrefix)) ++p.temporaryFiles;
        // Matching by prefix also catches the numbered copies.
        if (name.starts_with(SettingsFile::kDamagedName)) p.keptAside.push_back(name);
    }
    const std::filesystem::path file = dataDir / SettingsFile::kFileName;
    p.present = std::filesystem::is_regular_file(file, ec);
    if (!p.present) return p;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file of exactly the limit still goes on to the decoder.
    if (text.size() > runtime::kMaxSettingsBytes) {
        p.damage = "larger than the program reads";
        return p;
    }
    runtime::DecodedSettings decoded = runtime::decodeSettings(text, keys::storedTypes());
    if (!decoded.ok()) {
        p.damage = decoded.damage;
        return p;
    }
    runtime::Settings settings;
    settings.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
    // The order must match kLevelNames, since both are indexed by level; a key that was never
    // stored reads as 0.
    p.best = {settings.getInt(keys::kHighscoreEasy, 0), settings.getInt(keys::kHighscoreHard, 0),
              settings.getInt(keys::kHighscoreCrazy, 0)};
    p.stars = settings.getInt(keys::kStarsScore, 0);
    // A level is locked until its stored flag says 0, as the menu reads it.
    p.hardOpen = settings.getInt(keys::kUnlocked, 1) == 0;
    p.crazyOpen = settings.getInt(keys::kUnlocked2, 1) == 0;
    return p;
}

std::vector<std::string> progressProblems(const StoredProgress& before, const StoredProgress& after,
                                          int mostEarned, int highestScore) {
    std::vector<std::string> problems;
    auto say = [&problems](const std::string& what, int from, int to) {
        std::ostringstream line;
        line << what << " (from " << from << " to " << to << ")";
        problems.push_back(line.str());
    };
    for (std::size_t level = 0; level < after.best.size(); ++level) {
        // The kill test tallies problems by finding "best" in their text, so rewording a message
        // can move it to another count.
        const std::string name = std::string(kLevelNames[level]) + " best";
        if (after.best[level] < before.best[level])
            say(name + " went back", before.best[level], after.best[level]);
        if (after.best[level] > highestScore)
            say(name + " is above any game's score of at most " + std::to_string(highestScore),
                before.best[level], after.best[level]);
    }
    if ((before.hardOpen && !after.hardOpen) || (before.crazyOpen && !after.crazyOpen))
        problems.push_back("an open level is locked again");
    if (after.stars < 0) say("stars are below zero", before.stars, after.stars);
    if (after.earned() < before.earned())
        say("stars earned (held plus spent) fell", before.earned(), after.earned());
    // With 150 earned before and mostEarned 5, 155 passes and 156 is reported.
    if (after.earned() - before.earned() > mostEarned)
        say("stars earned rose by more than the run's " + std::to_string(mostEarned) +
                " rounds can earn",
            before.earned(), after.earned());
    // Bests of different levels come from different games, so their stars add up: bests of 5, 3
    // and 2 need at least 10 earned.
    const int bests = std::accumulate(after.best.begin(), after.best.end(), 0);
    if (bests > after.earned())
        say("the bests together (" + std::to_string(bests) + ") pass the stars earned",
            before.earned(), after.earned());
    return problems;
}

}  // namespace crash_tests
