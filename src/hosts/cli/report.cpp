/*
 * Gathers the state at the end of a run into a JSON object and writes it as one line. Scores and
 * stars come from the stored settings, play results from the autoplayer.
 */
#include "hosts/cli/report.hpp"

#include "menu/starscount.hpp"
#include "roster/roster.hpp"
#include "runtime/settings_text.hpp"

namespace hosts {

nlohmann::json gameReport(HeadlessHost& host, const game::bot::Autoplayer* bot,
                          const std::optional<std::filesystem::path>& dataDir) {
    runtime::Runtime& runtime = host.runtime();
    const runtime::Settings& settings = runtime.settings();
    nlohmann::json out;
    out["scene"] = runtime.sceneName();
    out["frames"] = host.framesRun();
    // Without an autoplayer, rounds and score are reported as 0 even if a person played.
    out["rounds"] = bot != nullptr ? bot->roundsCleared() : 0;
    out["score"] = bot != nullptr ? bot->lastScore() : 0;
    out["best"] = {{"easy", settings.getInt(game::keys::kHighscoreEasy, 0)},
                   {"hard", settings.getInt(game::keys::kHighscoreHard, 0)},
                   {"crazy", settings.getInt(game::keys::kHighscoreCrazy, 0)}};
    // The stored count, as the menu shows it at its next start.
    out["stars"] = settings.getInt(game::keys::kStarsScore, game::starscount::score);
    // Null when there is no autoplayer or it saw no game over, so the member is present either
    // way.
    out["gameOver"] = bot != nullptr && bot->lastGameOver() ? nlohmann::json(*bot->lastGameOver())
                                                            : nlohmann::json();
    out["dataDir"] = dataDir ? nlohmann::json(dataDir->string()) : nlohmann::json();
    return out;
}

// Splices the settings in as text. `out` must be an object: {"a":1} loses its brace and gains a
// comma before "settings", while an empty {} leaves one character and gets no comma.
std::string reportLine(const nlohmann::json& out, const runtime::Settings& settings) {
    std::string text = out.dump();
    text.pop_back();  // the closing brace
    if (text.size() > 1) text += ",";
    text += "\"settings\":";
    text += runtime::settingsValuesJson(settings.ints(), settings.floats());
    text += "}";
    return text;
}

}  // namespace hosts
