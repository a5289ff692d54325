// The tutorial panel: closed at every menu start, opened and closed by its two buttons.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "menu_stage.hpp"

namespace {

using menu_testing::MenuStage;

// The taps run in order from a freshly started menu, and open is the state expected after the last
// of them.
struct TutorialCase {
    const char* name;
    std::vector<const char*> taps;
    bool open;
};

void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialPanel : public testing::TestWithParam<TutorialCase> {};

// A tap counts only if its button can be pressed at that moment: the exit button is off while the
// panel is closed, so tapping it first changes nothing.
TEST_P(TutorialPanel, EndsInTheStateOfTheLastButtonThatCouldBePressed) {
    MenuStage stage;
    stage.loadMenu();
    for (const char* button : GetParam().taps) stage.tap(button);
    const bool open = GetParam().open;
    EXPECT_EQ(stage.object("TutorialPanel").get<runtime::Image>()->enabled, open);
    EXPECT_EQ(stage.interactable("ExitTutorialButton"), open);
    // The sphere is shown exactly when the panel is closed, so opening and closing must switch
    // both together.
    EXPECT_EQ(stage.object("MenuSphere").get<runtime::Renderer>()->visible, !open);
    // Only the panel's image is switched: the object and its children stay as they were.
    EXPECT_TRUE(stage.active("TutorialPanel"));
    EXPECT_EQ(stage.text("TutorialText").text, "Tap the mirror");
}

// Opening sets a state and does not count: after two opening taps a single exit tap closes the
// panel. Reopening checks that closing leaves the opening button working.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialPanel,
    testing::Values(TutorialCase{"ClosedAtMenuStart", {}, false},
                    TutorialCase{"ExitCannotBePressedBeforeOpening", {"ExitTutorialButton"}, false},
                    TutorialCase{"Open", {"TutorialButton"}, true},
                    TutorialCase{"OpenTwiceCloseOnce",
                                 {"TutorialButton", "TutorialButton", "ExitTutorialButton"},
                                 false},
                    TutorialCase{"ReopenAfterClosing",
                                 {"TutorialButton", "ExitTutorialButton", "TutorialButton"},
                                 true}),
    [](const auto& row) { return std::string(row.param.name); });

// The panel is left open on purpose, so the closed state at the end can only come from the new
// menu start and not from an exit tap.
TEST(TutorialPanelVisits, LeavingAndReturningClosesThePanel) {
    MenuStage stage;
    stage.loadMenu();
    stage.tap("TutorialButton");
    ASSERT_TRUE(stage.host().loadScene("SampleScene"));
    stage.loadMenu();
    EXPECT_FALSE(stage.object("TutorialPanel").get<runtime::Image>()->enabled);
    EXPECT_FALSE(stage.interactable("ExitTutorialButton"));
}

}  // namespace
