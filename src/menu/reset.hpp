// The reset button and the question it asks. A tap on RESET wipes nothing: it opens a drawn
// confirmation ("Reset all progress?", what is lost, CANCEL and RESET) that eases in; its buttons
// and the dim around it take presses only once it has fully shown. CANCEL, a tap outside the
// panel, Escape and Back close it and keep everything: the question is over at once (nothing in
// it answers again) and the panel eases out after. RESET in it forgets all progress: every
// stored key is deleted, the run's own copy of it (the star count, the lock flags) is cleared,
// and "Menu" is loaded again, which shows for a while that the progress was reset.
#pragma once

#include <vector>

#include "roster/faded_group.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/components.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class reset : public runtime::Behaviour {
public:
    // Set by a reset, for the menu it loads: that menu shows `notice`. For the whole run.
    static inline bool justReset = false;

    runtime::ObjectRef confirmation;  // the confirmation's canvas: enabled while it asks
    runtime::ObjectRef panel;         // the panel in it: slides up a little as it shows
    runtime::ComponentRef<runtime::Button> outside;  // the dim around the panel: a tap cancels
    runtime::ComponentRef<runtime::Button> cancelButton;
    runtime::ComponentRef<runtime::Button> confirmButton;
    runtime::ObjectRef notice;  // "progress reset", shown by the menu a reset loaded
    runtime::ComponentRef<runtime::AudioSource> askSound;      // the tap on RESET
    runtime::ComponentRef<runtime::AudioSource> cancelSound;   // CANCEL, outside, Escape, Back
    runtime::ComponentRef<runtime::AudioSource> confirmSound;  // RESET in the panel

    void onFirstFrame() override;
    void onFrame() override;

    void AskReset();
    void CancelReset();
    void Reset();

    bool asking() const { return asking_; }
    // Drawn on its way out: asked no more, taking no presses.
    bool leaving() const { return leftFor_ >= 0.0f; }

    static void describe(runtime::ClassBuilder<reset>& c);

private:
    void showAt(float shown);  // 0 nothing shows, 1 fully shown (the eased amount)
    void setAnswerable(bool answerable);
    void close();  // at once: no longer asked, nothing drawn

    bool asking_ = false;
    float shownFor_ = 0.0f;
    float leftFor_ = -1.0f;    // seconds of the ease-out so far; below 0 when not leaving
    float noticeFor_ = -1.0f;  // seconds the notice has still to show; below 0 when hidden
    FadedGroup faded_;         // the looks as scene data gives them (fully shown)
    runtime::Vec2 panelPlace_{0.0f};
};

}  // namespace game
