#include "gameflow/revive_button.hpp"

#include "platform/runtime.hpp"

namespace game {

namespace {

void setOpacity(const platform::ObjectRef& indicator, float alpha) {
    platform::GameObject* o = indicator.get();
    if (platform::Image* shown = o != nullptr ? o->get<platform::Image>() : nullptr) {
        shown->colour.a = alpha;
    }
}

}  // namespace

template <class Traits>
void ReviveButton<Traits>::onFirstFrame() {
    if (platform::Button* button = object().template get<platform::Button>()) {
        adButton = platform::ComponentRef<platform::Button>(&object());
        button->onClick.push_back({object().id(), [this] { ShowAd(); }});
    }
    platform::AdService& ads = runtime().ads();
    if (ads.isSupported()) ads.initialize(gameId, kAdTestMode);
}

// Readiness is asked afresh every frame, so the widgets follow it both ways.
template <class Traits>
void ReviveButton<Traits>::onFrame() {
    platform::Button* button = adButton.get();
    if (button == nullptr) return;
    const bool ready = runtime().ads().isReady(placementId);
    button->interactable = ready;
    if (platform::Button* other = restartImage.get()) other->interactable = !ready;
    setOpacity(image, ready ? 0.0f : 1.0f);
    setOpacity(image2, ready ? 1.0f : 0.0f);
    setOpacity(image3, ready ? 1.0f : 0.0f);
}

template <class Traits>
void ReviveButton<Traits>::ShowAd() {
    // A checked reference, not `this`: the result may come after the scene was replaced.
    platform::BehaviourRef<ReviveButton> self(this);
    runtime().ads().showRewarded(placementId, [self](platform::ShowResult result) {
        if (ReviveButton* button = self.get()) button->HandleShowResult(result);
    });
}

template <class Traits>
void ReviveButton<Traits>::HandleShowResult(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed:
            runtime().log().error("Video failed to show");
            break;
        case platform::ShowResult::Skipped:
            runtime().log().warning("The player skipped the video - DO NOT REWARD!");
            break;
        case platform::ShowResult::Finished:
            runtime().requestSceneLoad(Traits::kReviveScene);
            break;
    }
}

template <class Traits>
void ReviveButton<Traits>::describe(platform::ClassBuilder<ReviveButton>& c) {
    c.field("placementId", &ReviveButton::placementId)
        .field("restartImage", &ReviveButton::restartImage)
        .field("image", &ReviveButton::image)
        .field("image2", &ReviveButton::image2)
        .field("image3", &ReviveButton::image3)
        .operation("ShowAd", &ReviveButton::ShowAd);
}

template class ReviveButton<EasyReviveButtonTraits>;
template class ReviveButton<HardReviveButtonTraits>;
template class ReviveButton<CrazyReviveButtonTraits>;

}  // namespace game
