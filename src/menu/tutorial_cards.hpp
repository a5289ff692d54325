// How the tutorial panel looks while TutManager and ExitTutorial open and close it: the cards
// that teach the rule, stepped through with NEXT, the dots that say which card shows, and the
// ease of the whole card in and out. It follows the panel image's state and never sets it, so
// the rules' state changes at once while the card eases: every opening starts at the first card,
// NEXT and DONE take presses only once the card has fully shown, and Escape or Back while it is
// open press the close control (its sound and its ExitTutorial). A player who has pressed a key
// also sees which keys play.
#pragma once

#include <vector>

#include "roster/faded_group.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/components.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class TutorialCards : public runtime::Behaviour {
public:
    runtime::ObjectRef panel;  // the tutorial panel: its image shown means open
    runtime::ObjectRef card;   // everything that eases in and out; inactive while closed
    runtime::ObjectRef first;  // the first card's own picture, words and NEXT
    runtime::ObjectRef second;
    runtime::ObjectRef firstDot;
    runtime::ObjectRef secondDot;
    runtime::ComponentRef<runtime::Button> next;   // on the first card
    runtime::ComponentRef<runtime::Button> done;   // on the last card
    runtime::ComponentRef<runtime::Button> close;  // on every card; Escape and Back press it
    runtime::ObjectRef keys;  // the line naming the keys: shown once the player used a keyboard

    void onFirstFrame() override;
    void onFrame() override;

    void Next();

    int page() const { return page_; }
    float shown() const { return shown_; }  // 0 hidden, 1 fully shown

    static void describe(runtime::ClassBuilder<TutorialCards>& c);

private:
    bool panelOpen() const;
    void showPage(int page);
    void apply();
    void setPressable(bool pressable);

    bool open_ = false;
    int page_ = 0;
    float shown_ = 0.0f;
    FadedGroup faded_;  // the looks as scene data gives them (fully shown)
    runtime::Vec2 cardPlace_{0.0f};
};

}  // namespace game
