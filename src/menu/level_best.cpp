/*
 * Keeps the menu's best score display in step with the selector by polling it every frame. onFrame
 * turns the selector's mode into an index, reads that level's stored best and calls show only when
 * the level or the best differs from the last pair shown. medalFor decides both whether there is a
 * best to show and which sprite goes with it, so text and medal agree.
 */
#include "menu/level_best.hpp"

#include <array>
#include <string_view>

#include "menu/difficulty.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

// The stored best of each level, in selector order (the game over writes them).
constexpr std::array<std::string_view, 3> kBestKeys{keys::kHighscoreEasy, keys::kHighscoreHard,
                                                    keys::kHighscoreCrazy};

// Skips the call when the object is already in the wanted state; a missing object is ignored.
void setActive(const runtime::ObjectRef& ref, bool active) {
    if (runtime::GameObject* o = ref.get(); o != nullptr && o->activeSelf() != active)
        o->setActive(active);
}

}  // namespace

std::string levelBestText(std::int32_t best) {
    if (medalFor(best) == Medal::None) return {};
    return "BEST " + std::to_string(best);
}

void LevelBest::onFrame() {
    const runtime::GameObject* shownBy = selector.get();
    const Difficulty* levels = shownBy != nullptr ? shownBy->behaviour<Difficulty>() : nullptr;
    if (levels == nullptr) return;
    int level = -1;
    for (std::size_t i = 0; i < kBestKeys.size(); ++i) {
        // A mode of 1 matches i = 1 and reads the hard level's key; a mode that matches no index
        // leaves level at -1 and the display as it was.
        if (levels->mode == static_cast<float>(i)) level = static_cast<int>(i);
    }
    if (level < 0) return;
    const std::int32_t best =
        runtime().settings().getInt(kBestKeys[static_cast<std::size_t>(level)], 0);
    if (level == shownLevel_ && best == shownBest_) return;
    // Remembered before showing, so an object missing now is not tried again until the level or
    // the best changes.
    shownLevel_ = level;
    shownBest_ = best;
    show(best);
}

void LevelBest::show(std::int32_t best) {
    const Medal earned = medalFor(best);
    setActive(none, earned == Medal::None);
    setActive(score, earned != Medal::None);
    setActive(medal, earned != Medal::None);
    // The old text and sprite may stay as they are, since both objects were just switched off.
    if (earned == Medal::None) return;
    if (runtime::GameObject* o = score.get()) {
        if (auto* text = o->get<runtime::Text>()) text->text = levelBestText(best);
    }
    runtime::GameObject* o = medal.get();
    auto* image = o != nullptr ? o->get<runtime::Image>() : nullptr;
    if (image == nullptr) return;
    switch (earned) {
        case Medal::None:
            break;
        case Medal::Bronze:
            image->sprite = bronze;
            break;
        case Medal::Silver:
            image->sprite = silver;
            break;
        case Medal::Gold:
            image->sprite = gold;
            break;
        case Medal::Platinum:
            image->sprite = platinum;
            break;
    }
}

void LevelBest::describe(runtime::ClassBuilder<LevelBest>& c) {
    c.field("selector", &LevelBest::selector)
        .field("score", &LevelBest::score)
        .field("medal", &LevelBest::medal)
        .field("none", &LevelBest::none)
        .field("bronze", &LevelBest::bronze)
        .field("silver", &LevelBest::silver)
        .field("gold", &LevelBest::gold)
        .field("platinum", &LevelBest::platinum);
}

}  // namespace game
