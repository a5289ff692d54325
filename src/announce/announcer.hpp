// What a sighted player sees change, in words, for a screen reader: the page puts each line in a
// polite live region. After every frame the host hands the announcer the scene on show; it
// answers with a line when something worth saying changed since the last frame:
//   menu        "Menu. Level BASIC. 12 stars."   (again when the level or the stars change;
//                                                 a level that cannot be played says "locked")
//   reset       "Reset all progress? Your stars, ... will be lost. ... CANCEL or RESET."
//               when RESET asks, "Reset cancelled." when the question closes without a reset,
//               "Progress reset. Menu. ..." from the menu a reset loads
//   round start "Round 3"
//   score       "Score 3"
//   game over   "Game over: wrong tile. Score 3."  or  "Game over: time ran out. Score 3."
//   revive      "Watch a video to continue."      (when the revive button can be pressed)
// It reads only what the screen shows (texts, buttons, the play state), never changes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/components.hpp"
#include "runtime/scene.hpp"

namespace announce {

class Announcer {
public:
    // `sceneLoads` moves on with every scene load (Runtime::sceneLoads), so a reload of the same
    // scene starts afresh.
    std::optional<std::string> afterFrame(const runtime::Scene& scene, std::string_view sceneName,
                                          std::uint64_t sceneLoads);

private:
    // What the menu line is made of, as last read: the line is made again only when it changes.
    struct MenuReading {
        bool levelShown = false;
        std::string level;
        bool locked = false;
        bool starsShown = false;
        std::string stars;
        bool sameAs(const runtime::Text* shownLevel, bool shownLocked, bool shownStars,
                    const std::string& starsNow) const;
    };

    std::optional<std::string> menu(const runtime::Scene& scene);
    std::string resetQuestion(const runtime::Scene& scene);
    std::optional<std::string> play(const runtime::Scene& scene);

    std::uint64_t sceneLoads_ = ~std::uint64_t{0};
    bool menuRead_ = false;
    MenuReading menuReading_;
    std::string menuLine_;
    bool questionSaid_ = false;
    bool noticeSaid_ = false;
    int announcedRound_ = 0;
    std::optional<int> shownScore_;
    bool gameOverSaid_ = false;
    bool reviveSaid_ = false;
};

}  // namespace announce
