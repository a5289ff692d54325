// Restart and leave: each restart member starts its own level's play scene afresh after playing
// its sound at the stored volume; leaving loads the menu and says so after asking for it.
#include <gtest/gtest.h>

#include <string>

#include "assembly/registration.hpp"
#include "gameflow/menu_button.hpp"
#include "gameflow/restart_button.hpp"
#include "roster/roster.hpp"
#include "support/headless_fixture.hpp"

namespace {

struct RestartCase {
    const char* restartClass;
    std::string_view playScene;
    bool storedVolumeOff;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.restartClass << " -> " << c.playScene << (c.storedVolumeOff ? ", sound off" : "");
}

class RestartMember : public testing::TestWithParam<RestartCase> {};

template <class T>
T& only(runtime::Runtime& runtime, const char* object) {
    return *runtime.scene().find(object)->behaviour<T>();
}

TEST_P(RestartMember, PlaysItsSoundAtTheStoredVolumeThenLoadsItsPlayScene) {
    const RestartCase& c = GetParam();
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("Lost", R"({"objects": [
        {"name": "Retry", "behaviours": [{"class": ")" +
                             std::string(c.restartClass) +
                             R"(", "fields": {"MusicSource9": {"object": "RetrySound"}}}]},
        {"name": "RetrySound", "components": [{"type": "audio", "clip": "again"}]}]})");
    f.writeScene(std::string(c.playScene), R"({"objects": []})");
    ASSERT_TRUE(f.host().loadScene("Lost"));
    if (c.storedVolumeOff) f.runtime().settings().setFloat(game::keys::kVolume, 0.0f);
    f.runtime().setListenerVolume(0.5f);
    f.host().step();

    // As a bound click calls it: the registered operation.
    const runtime::ClassInfo* info = game::gameRegistry().find(c.restartClass);
    ASSERT_NE(info, nullptr);
    info->operation("RestartGame")->call(*f.runtime().scene().find("Retry")->behaviours().front());
    // Before the scene changes: the sound plays at the stored volume (full when none is stored).
    EXPECT_EQ(f.runtime().scene().find("RetrySound")->get<runtime::AudioSource>()->playCount, 1);
    EXPECT_EQ(f.runtime().listenerVolume(), c.storedVolumeOff ? 0.0f : 1.0f);
    EXPECT_EQ(f.runtime().sceneName(), "Lost");
    f.host().step();
    EXPECT_EQ(f.runtime().sceneName(), c.playScene);
}

INSTANTIATE_TEST_SUITE_P(Members, RestartMember,
                         testing::Values(RestartCase{"Restart", game::scenes::kEasyPlay, false},
                                         RestartCase{"Restart2", game::scenes::kHardPlay, true},
                                         RestartCase{"Restart3", game::scenes::kCrazyPlay, false}),
                         [](const testing::TestParamInfo<RestartCase>& p) {
                             return std::string(p.param.restartClass);
                         });

TEST(Leave, EndGameRequestsTheMenuAndLogsMenuAtInformationLevel) {
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("Lost",
                 R"({"objects": [{"name": "MenuButton", "behaviours": [{"class": "Menu"}]}]})");
    f.writeScene("Menu", R"({"objects": []})");
    ASSERT_TRUE(f.host().loadScene("Lost"));
    f.host().step();
    only<game::Menu>(f.runtime(), "MenuButton").EndGame();
    EXPECT_EQ(f.runtime().log().count(runtime::LogLevel::Info, "menu"), 1u);
    EXPECT_EQ(f.runtime().sceneName(), "Lost");  // the load takes effect after the frame
    f.host().step();
    EXPECT_EQ(f.runtime().sceneName(), "Menu");
}

}  // namespace
