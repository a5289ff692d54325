// What a sighted player sees change, in words, for a screen reader: the page puts each line in a
// polite live region. After every frame the host hands the announcer the scene on show (and the
// advert, which is the host's, not the scene's); it answers with a line when something worth
// saying changed since the last frame:
//   menu        "Menu. Level BASIC. 12 stars."   (again when the level or the stars change;
//                                                 a level that cannot be played says "locked")
//   reset       "Reset all progress? Your stars, ... will be lost. ... CANCEL or RESET."
//               when RESET asks, "Reset cancelled." when the question closes without a reset,
//               "Progress reset. Menu. ..." from the menu a reset loads
//   sound       "Sound off." / "Sound on."       (when the SOUND toggle flips)
//   unlock      "Not enough stars: MEDIUM needs 50, you have 7."  (each refused tap)
//               "Unlocking MEDIUM."  then  "MEDIUM unlocked."     (as the lock opens and goes)
//   help        the words on the open tutorial panel (again as they change), or, for a panel
//               that is only a picture, "How to play: ..." and how to close it
//   round start "Round 3"
//   score       "Score 3"
//   line turn   "The mirror line turned: now horizontal."
//   game over   "Game over: wrong tile. Score 3."  or  "Game over: time ran out. Score 3."
//   revive      "Watch a video to continue."      (when the revive button can be pressed)
//   advert      "Test advert, 5 seconds. Closing it early gives no reward." as it comes up;
//               "Advert closed early: no reward." or "Advert watched: you play on." as it goes
// It reads only what the screen shows (texts, buttons, the play state, the advert's state),
// never changes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads.hpp"
#include "runtime/components.hpp"
#include "runtime/scene.hpp"

namespace announce {

class Announcer {
public:
    // `sceneLoads` moves on with every scene load (Runtime::sceneLoads), so a reload of the same
    // scene starts afresh. `advert` is the host's test advert, when it has one on screen; it
    // outlives scene loads, and so does what was said of it.
    std::optional<std::string> afterFrame(const runtime::Scene& scene, std::string_view sceneName,
                                          std::uint64_t sceneLoads,
                                          const runtime::TestAds* advert = nullptr);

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

    // What the menu's toggles and unlock buttons showed last frame.
    struct UnlockHeard {
        int refusals = 0;
        bool underWay = false;
    };

    std::string menu(const runtime::Scene& scene);
    std::string resetQuestion(const runtime::Scene& scene);
    std::string menuChanges(const runtime::Scene& scene);
    std::string tutorial(const runtime::Scene& scene);
    std::string play(const runtime::Scene& scene);
    std::string advertLine(const runtime::TestAds& advert);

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
    std::optional<bool> soundOn_;
    bool unlocksRead_ = false;
    std::vector<UnlockHeard> unlocks_;
    std::string tutorialLine_;  // what the open panel was last said to say; empty: closed
    std::optional<bool> lineVertical_;
    // The advert's: kept across scene loads (a watched video loads the revive scene).
    bool advertShowing_ = false;
    std::optional<int> advertEnds_;
};

}  // namespace announce
