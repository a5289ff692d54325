#include "bot/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "bot/play_view.hpp"
#include "menu/starscount.hpp"
#include "roster/roster.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"

namespace game::bot {

namespace {

// Menu and game-over objects the autoplayer presses (scenes/*.json).
constexpr std::string_view kUnlockHardButton = "UnlockHardButton";
constexpr std::string_view kUnlockCrazyButton = "UnlockCrazyButton";
constexpr std::string_view kRetryButton = "RetryButton";
constexpr std::string_view kMenuButton = "MenuButton";

constexpr int kSettleFrames = 3;  // let a new scene's first frames run before acting
// Patience is counted in seconds of frame time, so that it is the same at every frame rate.
constexpr double kGameOverPauseSeconds = 0.5;   // look at the game-over screen for a moment
constexpr double kVideoPatienceSeconds = 10.0;  // a video that does not bring the revive scene
// Three minutes of play with nothing happening. A demonstration that goes on (each hop adds a
// point to the path) and a countdown bar that runs are something happening: both end by
// themselves, and a late round's demonstration alone outlasts any fixed patience.
constexpr double kStuckSeconds = 180.0;

bool isPlayOrRevive(std::string_view scene) {
    return scene != scenes::kMenu;
}

bool buttonReady(runtime::Runtime& runtime, std::string_view name) {
    runtime::GameObject* object = runtime.scene().find(name);
    if (object == nullptr || !runtime::shownOnScreen(*object)) return false;
    const runtime::Button* button = object->get<runtime::Button>();
    return button != nullptr && button->interactable;
}

}  // namespace

std::string_view levelLabel(Level level) {
    switch (level) {
        case Level::Easy:
            return "BASIC";
        case Level::Hard:
            return "MEDIUM";
        case Level::Crazy:
            return "HARD";
    }
    return "BASIC";
}

bool Autoplayer::tapButton(runtime::Runtime& runtime, std::string_view name, const Tap& tap) {
    if (!buttonReady(runtime, name)) return false;
    auto rect = runtime::screenRect(*runtime.scene().find(name), runtime.screenSize());
    if (!rect) return false;
    // A press is no progress by itself: what it starts (a scene, a round) is.
    tap(rect->centre());
    tapped();
    return true;
}

Autoplayer::Status Autoplayer::think(runtime::Runtime& runtime, const Tap& tap) {
    if (runtime.sceneLoads() != sceneLoads_) {
        sceneLoads_ = runtime.sceneLoads();
        scene_ = runtime.sceneName();
        framesInScene_ = 0;
        secondsSinceProgress_ = 0.0;
        playSeen_ = false;
        roundsInScene_ = 0;
        lastTimerstop_ = false;
        gameOverSeen_ = false;
        revivePressed_ = false;
        unlockPressed_ = false;
        lastTile_.reset();
        if (isPlayOrRevive(scene_) && scene_.find("Revive") == std::string::npos &&
            gamesStarted_ == 0) {
            gamesStarted_ = 1;
        }
    }
    // A scene a tap asked for was refused: the runtime has logged its problems, and pressing the
    // button again would only repeat them.
    if (!runtime.lastLoadErrors().empty()) {
        const std::size_t problems = runtime.lastLoadErrors().size();
        message_ = "the autoplayer is stuck in scene \"" + scene_ +
                   "\": the scene its tap asked for cannot be loaded (" + std::to_string(problems) +
                   (problems == 1 ? " problem" : " problems") + " listed above)";
        return Status::Stuck;
    }
    ++framesInScene_;
    const double frameSeconds = static_cast<double>(runtime.clock().deltaTime());
    secondsSinceProgress_ += frameSeconds;
    secondsSinceGameOver_ += frameSeconds;
    secondsSinceRevive_ += frameSeconds;
    if (secondsSinceProgress_ > kStuckSeconds) {
        message_ = "the autoplayer made no progress in scene \"" + scene_ + "\" for three minutes";
        return Status::Stuck;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return Status::Running;
    }
    if (framesInScene_ <= kSettleFrames) return Status::Running;
    return scene_ == scenes::kMenu ? thinkMenu(runtime, tap) : thinkPlay(runtime, tap);
}

Autoplayer::Status Autoplayer::thinkMenu(runtime::Runtime& runtime, const Tap& tap) {
    runtime::GameObject* selector = runtime.scene().find(objects::kDifficultyButton);
    runtime::Text* label = selector != nullptr ? selector->firstTextInTree() : nullptr;
    if (label == nullptr) {
        message_ = "the menu has no difficulty button with a label";
        return Status::Stuck;
    }
    if (label->text != levelLabel(options_.level)) {
        tapButton(runtime, objects::kDifficultyButton, tap);
        return Status::Running;
    }
    if (tapButton(runtime, objects::kPlayButton, tap)) return Status::Running;
    if (unlockPressed_) return Status::Running;  // waiting for the unlock to go through

    // The level on show is locked: unlock it with stars if there are enough.
    const bool hard = options_.level == Level::Hard;
    const int price = hard ? 50 : 100;
    const int stars = runtime.settings().getInt(keys::kStarsScore, starscount::score);
    if (options_.level == Level::Easy || stars < price) {
        message_ = std::string("the ") + (hard ? "hard" : "crazy") +
                   " level is locked: " + std::to_string(stars) + " stars, " +
                   std::to_string(price) + " needed";
        return Status::NotEnoughStars;
    }
    if (tapButton(runtime, hard ? kUnlockHardButton : kUnlockCrazyButton, tap))
        unlockPressed_ = true;
    return Status::Running;
}

Autoplayer::Status Autoplayer::thinkPlay(runtime::Runtime& runtime, const Tap& tap) {
    const auto view = readPlayView(runtime.scene());
    if (!view) {
        message_ = "scene \"" + scene_ + "\" has no guide and player piece to play with";
        return Status::Stuck;
    }
    lastScore_ = view->score;
    // Against what this scene showed before; the first look has nothing to compare with.
    const std::size_t pathPoints = view->expected != nullptr ? view->expected->size() : 0;
    if (playSeen_ && (pathPoints > pathPoints_ || view->barElapsed > barElapsed_)) {
        secondsSinceProgress_ = 0.0;
    }
    playSeen_ = true;
    pathPoints_ = pathPoints;
    barElapsed_ = view->barElapsed;
    if (view->timerstop && !lastTimerstop_) {
        ++roundsInScene_;
        ++roundsTotal_;
        secondsSinceProgress_ = 0.0;
    }
    lastTimerstop_ = view->timerstop;
    if (view->gameOver) return afterGameOver(runtime, tap);

    const bool myTurn = view->canMove && view->touchytouchy && !view->timerstop;
    if (!myTurn || view->expected == nullptr) return Status::Running;
    const auto& expected = *view->expected;
    if (view->moves < 0 || static_cast<std::size_t>(view->moves) >= expected.size())
        return Status::Running;
    const runtime::Vec3 right = expected[static_cast<std::size_t>(view->moves)];

    const int pathLength = static_cast<int>(std::floor(view->moves123));
    const int rightInMissRound = std::min(options_.rightStepsBeforeMiss, pathLength - 1);
    std::optional<runtime::Vec3> target;
    if (roundsInScene_ < options_.rounds || view->clearMeter < rightInMissRound) {
        target = right;
    } else if (options_.miss == Miss::WrongTile) {
        // Any other tile of the board; the tile taken last would not count as a step.
        for (int x = 0; x < view->boardSize && !target; ++x) {
            for (int z = 0; z < view->boardSize && !target; ++z) {
                const runtime::Vec3 tile(static_cast<float>(x), 0.0f, static_cast<float>(z));
                if (tile != right && (!lastTile_ || tile != *lastTile_)) target = tile;
            }
        }
    }
    if (!target) return Status::Running;  // waiting for the bar to run out
    runtime::GameObject* camera = runtime::mainCamera(runtime.scene());
    if (camera == nullptr) return Status::Running;
    if (auto point = runtime::worldToScreen(*camera, *target, runtime.screenSize())) {
        tap(*point);
        tapped();
        lastTile_ = target;
        secondsSinceProgress_ = 0.0;
    }
    return Status::Running;
}

Autoplayer::Status Autoplayer::afterGameOver(runtime::Runtime& runtime, const Tap& tap) {
    if (!gameOverSeen_) {
        gameOverSeen_ = true;
        secondsSinceGameOver_ = 0.0;
        const auto view = readPlayView(runtime.scene());
        lastGameOver_ = view && view->wrongStep ? "wrong-tile" : "time";
    }
    if (secondsSinceGameOver_ < kGameOverPauseSeconds) return Status::Running;
    secondsSinceProgress_ = 0.0;

    switch (options_.after) {
        case After::Quit:
            return Status::Quit;
        case After::Revive:
            if (revivePressed_) {
                // Still here: the video was skipped or failed, or never came.
                return secondsSinceRevive_ > kVideoPatienceSeconds ? Status::Quit : Status::Running;
            }
            if (runtime.scene().find(objects::kReviveButton) == nullptr)
                return Status::Quit;  // no revive offered
            if (tapButton(runtime, objects::kReviveButton, tap)) {
                revivePressed_ = true;
                secondsSinceRevive_ = 0.0;
                return Status::Running;
            }
            return secondsSinceGameOver_ > kVideoPatienceSeconds ? Status::Quit : Status::Running;
        case After::Restart:
        case After::Menu:
            if (gamesStarted_ >= options_.games) return Status::Quit;
            if (tapButton(runtime, options_.after == After::Restart ? kRetryButton : kMenuButton,
                          tap)) {
                ++gamesStarted_;
            }
            return Status::Running;
    }
    return Status::Quit;
}

}  // namespace game::bot
