#include "announce/announcer.hpp"

#include <cmath>
#include <vector>

#include "bot/menu_view.hpp"
#include "bot/play_view.hpp"
#include "roster/roster.hpp"
#include "runtime/components.hpp"
#include "runtime/ui_layout.hpp"

namespace announce {

namespace {

namespace objects = game::objects;

const runtime::Text* shownText(const runtime::Scene& scene, std::string_view name) {
    runtime::GameObject* object = scene.find(name);
    if (object == nullptr || !runtime::shownOnScreen(*object)) return nullptr;
    return object->firstTextInTree();
}

bool pressable(const runtime::Scene& scene, std::string_view name) {
    runtime::GameObject* object = scene.find(name);
    if (object == nullptr || !runtime::shownOnScreen(*object)) return false;
    const runtime::Button* button = object->get<runtime::Button>();
    return button != nullptr && button->interactable;
}

void joinSentence(std::string& line, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!line.empty()) line += ' ';
    line += sentence;
}

// A text as one spoken line: its line breaks are spaces.
std::string spoken(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r') continue;
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

// The shown texts of a panel in draw order: what it says, and the labels of its buttons.
void readPanel(const runtime::GameObject& object, bool inButton, std::vector<std::string>& says,
               std::vector<std::string>& answers) {
    if (!object.activeSelf()) return;
    inButton = inButton || object.get<runtime::Button>() != nullptr;
    if (const runtime::Text* text = object.get<runtime::Text>(); text && !text->text.empty())
        (inButton ? answers : says).push_back(spoken(text->text));
    for (const runtime::GameObject* child : object.children())
        readPanel(*child, inButton, says, answers);
}

// A text said as a sentence of its own: a full stop after it unless it ends in its own mark.
std::string asSentence(const std::string& text) {
    if (text.empty()) return text;
    const char last = text.back();
    if (last == '.' || last == '!' || last == '?' || last == ':') return text;
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "\u2026") == 0) return text;
    return text + ".";
}

std::string orList(const std::vector<std::string>& answers) {
    std::string choices;
    for (const std::string& answer : answers) {
        if (!choices.empty()) choices += " or ";
        choices += answer;
    }
    return choices;
}

// The tutorial as its picture shows it, for a panel without words of its own.
constexpr std::string_view kHowToPlay =
    "How to play: watch the sphere's path, then tap its mirror image across the line before the "
    "bar runs out.";
// The cards told for the ear: their words sit around pictures (WATCH and TAP over two boards), so
// read in drawing order they would not make a sentence.
constexpr std::string_view kRuleCard =
    "How to play, card 1 of 2: watch the guide's path, then tap its mirror image across the line, "
    "before the bar runs out.";
constexpr std::string_view kTurnCard =
    "Card 2 of 2: on MEDIUM and HARD the line can turn. Mirror across the line as it stands.";

}  // namespace

std::optional<std::string> Announcer::afterFrame(const runtime::Scene& scene,
                                                 std::string_view sceneName,
                                                 std::uint64_t sceneLoads,
                                                 const runtime::TestAds* advert) {
    if (sceneLoads != sceneLoads_) {
        sceneLoads_ = sceneLoads;
        menuRead_ = false;
        menuLine_.clear();
        questionSaid_ = false;
        noticeSaid_ = false;
        announcedRound_ = 0;
        shownScore_.reset();
        gameOverSaid_ = false;
        reviveSaid_ = false;
        soundOn_.reset();
        unlocksRead_ = false;
        unlocks_.clear();
        tutorialLine_.clear();
        lineVertical_.reset();
    }
    // The advert first: it came up over the scene, or it ended before the scene that follows.
    std::string line = advert != nullptr ? advertLine(*advert) : std::string();
    joinSentence(line, sceneName == game::scenes::kMenu ? menu(scene) : play(scene));
    if (line.empty()) return std::nullopt;
    return line;
}

std::string Announcer::advertLine(const runtime::TestAds& advert) {
    std::string line;
    const int ends = advert.videosEnded();
    if (advertEnds_ && ends != *advertEnds_) {
        switch (advert.lastVideoResult()) {
            case runtime::ShowResult::Skipped:
                line = "Advert closed early: no reward.";
                break;
            case runtime::ShowResult::Finished:
                line = "Advert watched: you play on.";
                break;
            case runtime::ShowResult::Failed:
                break;
        }
    }
    advertEnds_ = ends;
    if (advert.videoShowing() != advertShowing_) {
        advertShowing_ = advert.videoShowing();
        if (advertShowing_) {
            const long seconds = std::lround(advert.videoSeconds());
            joinSentence(line, "Test advert, " + std::to_string(seconds) +
                                   (seconds == 1 ? " second." : " seconds.") +
                                   " Closing it early gives no reward.");
        }
    }
    return line;
}

bool Announcer::MenuReading::sameAs(const runtime::Text* shownLevel, bool shownLocked,
                                    bool shownStars, const std::string& starsNow) const {
    return (shownLevel != nullptr) == levelShown &&
           (shownLevel == nullptr || shownLevel->text == level) && shownLocked == locked &&
           shownStars == starsShown && starsNow == stars;
}

std::string Announcer::resetQuestion(const runtime::Scene& scene) {
    runtime::GameObject* panel = scene.find(objects::kResetPanel);
    const bool asking = panel != nullptr && runtime::shownOnScreen(*panel);
    if (asking == questionSaid_) return {};
    questionSaid_ = asking;
    if (!asking) return "Reset cancelled.";
    std::vector<std::string> says, answers;
    readPanel(*panel, false, says, answers);
    std::string line;
    for (const std::string& sentence : says) joinSentence(line, sentence);
    if (!answers.empty()) joinSentence(line, orList(answers) + ".");
    return line;
}

// The toggles and the unlock buttons: each change a tap made, in the order of the buttons.
std::string Announcer::menuChanges(const runtime::Scene& scene) {
    const game::bot::MenuView view = game::bot::readMenuView(scene);
    std::string line;
    if (soundOn_ && view.soundOn && *view.soundOn != *soundOn_)
        joinSentence(line, *view.soundOn ? "Sound on." : "Sound off.");
    soundOn_ = view.soundOn;

    if (!unlocksRead_ || unlocks_.size() != view.unlocks.size()) {
        unlocksRead_ = true;
        unlocks_.assign(view.unlocks.size(), {});
        for (std::size_t i = 0; i < view.unlocks.size(); ++i)
            unlocks_[i] = {view.unlocks[i].refusals, view.unlocks[i].underWay};
        return line;
    }
    for (std::size_t i = 0; i < view.unlocks.size(); ++i) {
        const game::bot::UnlockView& now = view.unlocks[i];
        UnlockHeard& heard = unlocks_[i];
        const std::string level(now.level);
        if (now.refusals != heard.refusals) {
            joinSentence(line, "Not enough stars: " + level + " needs " +
                                   std::to_string(now.price) + ", you have " +
                                   std::to_string(game::bot::starCount()) + ".");
        }
        if (now.underWay && !heard.underWay) joinSentence(line, "Unlocking " + level + ".");
        if (!now.underWay && heard.underWay) joinSentence(line, level + " unlocked.");
        heard = {now.refusals, now.underWay};
    }
    return line;
}

// Open while the panel is on screen with its picture showing (closing it may only hide the
// picture). Its words are read as the panel shows them, so a panel of several cards is read
// card by card; a panel that is only a picture is told in one fixed line.
std::string Announcer::tutorial(const runtime::Scene& scene) {
    runtime::GameObject* panel = scene.find(objects::kTutorialPanel);
    bool open = panel != nullptr && runtime::shownOnScreen(*panel);
    if (open) {
        if (const runtime::Image* image = panel->get<runtime::Image>()) open = image->enabled;
    }
    if (!open) {
        tutorialLine_.clear();
        return {};
    }
    std::vector<std::string> says, answers;
    readPanel(*panel, false, says, answers);
    std::string line;
    const auto cardShown = [&](std::string_view name) {
        const runtime::GameObject* card = scene.find(name);
        return card != nullptr && runtime::shownOnScreen(*card);
    };
    if (cardShown(objects::kTutorialRule)) {
        line = std::string(kRuleCard);
    } else if (cardShown(objects::kTutorialTurn)) {
        line = std::string(kTurnCard);
    } else {
        for (const std::string& sentence : says) joinSentence(line, asSentence(sentence));
    }
    if (line.empty()) {
        line = std::string(kHowToPlay);
        if (answers.empty()) joinSentence(line, "Tap anywhere to close.");
    }
    if (!answers.empty()) joinSentence(line, orList(answers) + ".");
    if (line == tutorialLine_) return {};
    tutorialLine_ = line;
    return line;
}

// The question and the notice come first: they are what changed; the menu line follows when its
// reading changed too (the first frame of a menu a reset loaded).
std::string Announcer::menu(const runtime::Scene& scene) {
    std::string line = resetQuestion(scene);
    joinSentence(line, tutorial(scene));
    joinSentence(line, menuChanges(scene));
    const runtime::Text* notice = shownText(scene, objects::kResetNotice);
    if (notice != nullptr && !noticeSaid_) joinSentence(line, spoken(notice->text) + ".");
    noticeSaid_ = notice != nullptr;

    const runtime::Text* level = shownText(scene, objects::kDifficultyButton);
    const bool locked = level != nullptr && !pressable(scene, objects::kPlayButton);
    // The count itself, not the numbers its text runs through after an unlock.
    const bool starsShown = shownText(scene, objects::kStarCount) != nullptr;
    const std::string stars = starsShown ? std::to_string(game::bot::starCount()) : std::string();
    if (menuRead_ && menuReading_.sameAs(level, locked, starsShown, stars)) return line;
    menuRead_ = true;
    menuReading_.levelShown = level != nullptr;
    menuReading_.level = level != nullptr ? level->text : std::string();
    menuReading_.locked = locked;
    menuReading_.starsShown = starsShown;
    menuReading_.stars = stars;

    std::string menuLine = "Menu.";
    if (level != nullptr) {
        menuLine += " Level " + level->text;
        menuLine += locked ? ", locked." : ".";
    }
    if (starsShown) menuLine += " " + stars + (stars == "1" ? " star." : " stars.");
    if (menuLine != menuLine_) {
        menuLine_ = menuLine;
        joinSentence(line, menuLine);
    }
    return line;
}

std::string Announcer::play(const runtime::Scene& scene) {
    const auto view = game::bot::readPlayView(scene);
    if (!view) return {};
    std::string line;
    if (view->gameOver) {
        if (!gameOverSaid_) {
            gameOverSaid_ = true;
            const char* cause = view->wrongStep ? "wrong tile" : "time ran out";
            joinSentence(line, std::string("Game over: ") + cause + ". Score " +
                                   std::to_string(view->score) + ".");
        }
        if (!reviveSaid_ && pressable(scene, objects::kReviveButton)) {
            reviveSaid_ = true;
            joinSentence(line, "Watch a video to continue.");
        }
    } else {
        // The score shown at the scene's start is the carried one: only its rises are news.
        if (shownScore_ && *shownScore_ != view->score) {
            joinSentence(line, "Score " + std::to_string(view->score));
        }
        shownScore_ = view->score;
        // The rule's line turns at once, at a round's start; the drawn one follows it.
        if (lineVertical_ && *lineVertical_ != view->lineVertical) {
            joinSentence(line, view->lineVertical ? "The mirror line turned: now vertical."
                                                  : "The mirror line turned: now horizontal.");
        }
        lineVertical_ = view->lineVertical;
        // A round starts when the guide takes the board again: the score counts the rounds
        // cleared before it, the carried ones of a revive included.
        const int round = view->score + 1;
        if (!view->canMove && round != announcedRound_) {
            announcedRound_ = round;
            joinSentence(line, "Round " + std::to_string(round));
        }
    }
    return line;
}

}  // namespace announce
