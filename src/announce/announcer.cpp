#include "announce/announcer.hpp"

#include <vector>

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

}  // namespace

std::optional<std::string> Announcer::afterFrame(const runtime::Scene& scene,
                                                 std::string_view sceneName,
                                                 std::uint64_t sceneLoads) {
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
    }
    if (sceneName == game::scenes::kMenu) return menu(scene);
    return play(scene);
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
    std::string choices;
    for (const std::string& answer : answers) {
        if (!choices.empty()) choices += " or ";
        choices += answer;
    }
    if (!choices.empty()) joinSentence(line, choices + ".");
    return line;
}

// The question and the notice come first: they are what changed; the menu line follows when its
// reading changed too (the first frame of a menu a reset loaded).
std::optional<std::string> Announcer::menu(const runtime::Scene& scene) {
    std::string line = resetQuestion(scene);
    const runtime::Text* notice = shownText(scene, objects::kResetNotice);
    if (notice != nullptr && !noticeSaid_) joinSentence(line, spoken(notice->text) + ".");
    noticeSaid_ = notice != nullptr;

    const runtime::Text* level = shownText(scene, objects::kDifficultyButton);
    const bool locked = level != nullptr && !pressable(scene, objects::kPlayButton);
    // The count itself, not the numbers its text runs through after an unlock.
    const bool starsShown = shownText(scene, objects::kStarCount) != nullptr;
    const std::string stars = starsShown ? std::to_string(game::bot::starCount()) : std::string();
    if (menuRead_ && menuReading_.sameAs(level, locked, starsShown, stars)) {
        if (line.empty()) return std::nullopt;
        return line;
    }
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
    if (line.empty()) return std::nullopt;
    return line;
}

std::optional<std::string> Announcer::play(const runtime::Scene& scene) {
    const auto view = game::bot::readPlayView(scene);
    if (!view) return std::nullopt;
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
        // A round starts when the guide takes the board again: the score counts the rounds
        // cleared before it, the carried ones of a revive included.
        const int round = view->score + 1;
        if (!view->canMove && round != announcedRound_) {
            announcedRound_ = round;
            joinSentence(line, "Round " + std::to_string(round));
        }
    }
    if (line.empty()) return std::nullopt;
    return line;
}

}  // namespace announce
