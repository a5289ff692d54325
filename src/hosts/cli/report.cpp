#include "hosts/cli/report.hpp"

#include "menu/starscount.hpp"
#include "scene/roster.hpp"

namespace hosts {

namespace {

nlohmann::json settingsJson(const platform::Settings& settings) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : settings.ints()) out[key] = value;
    for (const auto& [key, value] : settings.floats()) out[key] = value;
    return out;
}

}  // namespace

nlohmann::json gameReport(HeadlessHost& host, const game::bot::Autoplayer* bot) {
    platform::Runtime& runtime = host.runtime();
    const platform::Settings& settings = runtime.settings();
    nlohmann::json out;
    out["scene"] = runtime.sceneName();
    out["frames"] = host.framesRun();
    out["rounds"] = bot != nullptr ? bot->roundsCleared() : 0;
    out["score"] = bot != nullptr ? bot->lastScore() : 0;
    out["best"] = {{"easy", settings.getInt(game::keys::kHighscoreEasy, 0)},
                   {"hard", settings.getInt(game::keys::kHighscoreHard, 0)},
                   {"crazy", settings.getInt(game::keys::kHighscoreCrazy, 0)}};
    out["stars"] = game::starscount::score;
    out["gameOver"] = bot != nullptr && bot->lastGameOver() ? nlohmann::json(*bot->lastGameOver())
                                                            : nlohmann::json();
    out["settings"] = settingsJson(settings);
    return out;
}

}  // namespace hosts
