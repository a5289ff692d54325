/*
 * Binds the button's click at the first frame, and from then on polls the advertising service to
 * set the widgets. A click leads through ShowAd to a callback that hands the outcome to
 * HandleShowResult, the one place that asks for the revive scene.
 */
#include "gameflow/revive_button.hpp"

#include "runtime/runtime.hpp"

namespace game {

namespace {

// Changes alpha alone, so the image keeps its tint; an unset object or one without an Image is
// passed over.
void setOpacity(const runtime::ObjectRef& indicator, float alpha) {
    runtime::GameObject* o = indicator.get();
    if (runtime::Image* shown = o != nullptr ? o->get<runtime::Image>() : nullptr) {
        shown->colour.a = alpha;
    }
}

}  // namespace

template <class Traits>
void ReviveButton<Traits>::onFirstFrame() {
    // Without a Button on this object adButton stays empty, and onFrame then returns before it
    // touches any of the other widgets.
    if (runtime::Button* button = object().template get<runtime::Button>()) {
        adButton = runtime::ComponentRef<runtime::Button>(&object());
        button->onClick.push_back({object().id(), [this] { ShowAd(); }});
    }
    runtime::AdService& ads = runtime().ads();
    if (ads.isSupported()) ads.initialize(gameId, kAdTestMode);
}

// Readiness is asked afresh every frame, so the widgets follow it both ways.
template <class Traits>
void ReviveButton<Traits>::onFrame() {
    runtime::Button* button = adButton.get();
    if (button == nullptr) return;
    const bool ready = runtime().ads().isReady(placementId);
    button->interactable = ready;
    if (runtime::Button* other = restartImage.get()) other->interactable = !ready;
    setOpacity(image, ready ? 0.0f : 1.0f);
    setOpacity(image2, ready ? 1.0f : 0.0f);
    setOpacity(image3, ready ? 1.0f : 0.0f);
}

template <class Traits>
void ReviveButton<Traits>::ShowAd() {
    // A checked reference, not `this`: the result may come after the scene was replaced.
    runtime::BehaviourRef<ReviveButton> self(this);
    runtime().ads().showRewarded(placementId, [self](runtime::ShowResult result) {
        if (ReviveButton* button = self.get()) button->HandleShowResult(result);
    });
}

template <class Traits>
void ReviveButton<Traits>::HandleShowResult(runtime::ShowResult result) {
    // Only Finished leaves the scene. After Failed or Skipped the player stays here, and onFrame
    // lets the button be pressed again once a video is ready.
    switch (result) {
        case runtime::ShowResult::Failed:
            runtime().log().error("Video failed to show");
            break;
        case runtime::ShowResult::Skipped:
            runtime().log().warning("The player skipped the video - DO NOT REWARD!");
            break;
        case runtime::ShowResult::Finished:
            runtime().requestSceneLoad(Traits::kReviveScene);
            break;
    }
}

template <class Traits>
void ReviveButton<Traits>::describe(runtime::ClassBuilder<ReviveButton>& c) {
    // adButton and gameId are not registered as fields: the first is found at the first frame, the
    // second starts from kAdGameId.
    c.field("placementId", &ReviveButton::placementId)
        .field("restartImage", &ReviveButton::restartImage)
        .field("image", &ReviveButton::image)
        .field("image2", &ReviveButton::image2)
        .field("image3", &ReviveButton::image3)
        .operation("ShowAd", &ReviveButton::ShowAd);
}

// One instantiation for each alias in the header; a new level needs its own line here as well as
// its traits.
template class ReviveButton<EasyReviveButtonTraits>;
template class ReviveButton<HardReviveButtonTraits>;
template class ReviveButton<CrazyReviveButtonTraits>;

}  // namespace game
