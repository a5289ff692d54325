/*
 * Builds the end-of-run report in two stages. gameReport reads the session, its progress store
 * and, if there is one, the autoplayer into a JSON object that the caller may still add to;
 * printReport then has reportLine turn it into text with the settings spliced in, and writes it
 * out.
 */
#include "hosts/session/report.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "menu/starscount.hpp"
#include "roster/roster.hpp"
#include "runtime/settings_text.hpp"

namespace hosts {

nlohmann::json gameReport(HostSession& session, const game::bot::Autoplayer* bot) {
    runtime::Runtime& runtime = session.runtime();
    const runtime::Settings& settings = runtime.settings();
    nlohmann::json out;
    out["scene"] = runtime.sceneName();
    out["frames"] = session.framesRun();
    // Without an autoplayer the counts are 0, while gameOver below is null.
    out["rounds"] = bot != nullptr ? bot->roundsCleared() : 0;
    out["score"] = bot != nullptr ? bot->lastScore() : 0;
    out["best"] = {{"easy", settings.getInt(game::keys::kHighscoreEasy, 0)},
                   {"hard", settings.getInt(game::keys::kHighscoreHard, 0)},
                   {"crazy", settings.getInt(game::keys::kHighscoreCrazy, 0)}};
    // The stored count, as the menu shows it at its next start.
    out["stars"] = settings.getInt(game::keys::kStarsScore, game::starscount::score);
    out["gameOver"] = bot != nullptr && bot->lastGameOver() ? nlohmann::json(*bot->lastGameOver())
                                                            : nlohmann::json();
    out["seed"] = session.seed();
    const ProgressStore* progress = session.progress();
    // No store and a store without a folder both end as a null dataDir.
    const auto folder = progress != nullptr ? progress->folder() : std::nullopt;
    out["dataDir"] = folder ? nlohmann::json(folder->string()) : nlohmann::json();
    out["saved"] = progress != nullptr && progress->saved();
    return out;
}

std::string reportLine(const nlohmann::json& out, const runtime::Settings& settings) {
    // Compact output keeps the report on one line, and the replace handler puts a substitute
    // character for invalid UTF-8 where the default would throw.
    std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.pop_back();  // the closing brace
    // `out` must be an object, since its last character is cut off as the brace. {"seed":7}
    // becomes {"seed":7,"settings":...}; an empty {} leaves just "{", which takes no comma.
    if (text.size() > 1) text += ",";
    text += "\"settings\":";
    text += runtime::settingsValuesJson(settings.ints(), settings.floats());
    text += "}";
    return text;
}

bool printReport(const nlohmann::json& out, const runtime::Settings& settings) {
    const std::string line = reportLine(out, settings) + "\n";
    errno = 0;
    // The flush belongs to the test: fwrite may only fill the buffer, so a full disk can first
    // show when it is emptied.
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
                         std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (!written) {
        // Kept before fprintf, which may change errno itself.
        const int error = errno;
        std::fprintf(stderr, "mirrorstep: cannot write the report: %s\n",
                     error != 0 ? std::strerror(error) : "output error");
    }
    return written;
}

}  // namespace hosts
