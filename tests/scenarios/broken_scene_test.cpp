// The program over a scene folder with a broken scene: every problem reaches the author once, on
// its own line, and the autoplayer stops with "stuck" instead of pressing Play for ever.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hosts/cli/command_line.hpp"
#include "hosts/program/run_headless.hpp"
#include "scenarios/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using nlohmann::json;

json gameScene(const std::string& name) {
    std::ifstream in(std::string(MIRRORSTEP_SCENE_DIR) + "/" + name + ".json");
    return json::parse(in);
}

// Removes every object named `name`, at any depth.
void removeObject(json& objects, const std::string& name) {
    for (auto it = objects.begin(); it != objects.end();) {
        if ((*it)["name"] == name) {
            it = objects.erase(it);
            continue;
        }
        if (it->contains("children")) removeObject((*it)["children"], name);
        ++it;
    }
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct ProgramRun {
    int status;
    std::vector<std::string> err;
};

// Runs the program in this process over `scenes`, with a fresh data folder.
ProgramRun runOver(const testing_support::TempDir& scenes, hosts::CommandLine options) {
    testing_support::TempDir data;
    options.headless = true;
    options.sceneDir = scenes.path().string();
    options.dataDir = data.path().string();
    // A safety net for this test only: a hang ends here with status 0.
    if (!options.frames) options.frames = 200'000;
    scenarios::GameFixture::resetClassWideValues();
    testing::internal::CaptureStderr();
    const int status = hosts::runHeadless(options);
    const std::string err = testing::internal::GetCapturedStderr();
    scenarios::GameFixture::resetClassWideValues();
    return {status, lines(err)};
}

TEST(BrokenScenes, EveryProblemOfTheFirstSceneHasItsOwnLine) {
    testing_support::TempDir scenes;
    scenes.write("Start.json", R"({"objects": [
        {"name": "A", "position": [1, 2]},
        {"name": "B", "components": [{"type": "canvas", "sortOrder": -9223372036854775808}]},
        {"name": "C", "lookAt": [0, 0, -1], "up": [0, 0, 0]}]})");
    hosts::CommandLine options;
    options.scene = "Start";
    const ProgramRun run = runOver(scenes, options);
    EXPECT_EQ(run.status, 1);
    using testing::HasSubstr;
    EXPECT_THAT(run.err,
                testing::ElementsAre(HasSubstr(R"(Start.json: object "A": field "position")"),
                                     HasSubstr(R"(Start.json: object "B": component "canvas": )"
                                               R"(field "sortOrder")"),
                                     HasSubstr(R"(Start.json: object "C": field "up")")));
    for (const std::string& line : run.err)
        EXPECT_THAT(line, testing::StartsWith(R"(mirrorstep: cannot start scene "Start": )"));
}

struct Breakage {
    const char* what;
    std::function<void(json& objects)> apply;
    const char* problem;  // in one of the loader's lines
};

const Breakage kBreakages[] = {
    {"DuplicatedSphere",
     [](json& objects) {
         for (const json& object : json(objects)) {
             if (object["name"] == "Sphere") objects.push_back(object);
         }
     },
     // Its children come twice too, so its own references to them are ambiguous.
     R"(object "Sphere": behaviour "NewBehaviourScript": field "ParticleSystem": ambiguous)"},
    {"MissingGameOverScreen", [](json& objects) { removeObject(objects, "GameOverScreen"); },
     R"(dangling reference: no object named "GameOverScreen")"},
};

void PrintTo(const Breakage& breakage, std::ostream* os) {
    *os << breakage.what;
}

class RefusedPlayScene : public testing::TestWithParam<Breakage> {};

TEST_P(RefusedPlayScene, StopsTheAutoplayerAsStuckWithOneLine) {
    testing_support::TempDir scenes;
    scenes.write("Menu.json", gameScene("Menu").dump());
    json play = gameScene("SampleScene");
    GetParam().apply(play["objects"]);
    scenes.write("SampleScene.json", play.dump());

    hosts::CommandLine options;
    options.bot = true;
    const ProgramRun run = runOver(scenes, options);
    EXPECT_EQ(run.status, 4);
    std::vector<std::string> own;
    for (const std::string& line : run.err) {
        if (line.rfind("mirrorstep: ", 0) == 0) own.push_back(line);
    }
    EXPECT_THAT(own, testing::ElementsAre(testing::HasSubstr(
                         R"(the autoplayer is stuck in scene "Menu": the scene its tap asked for )"
                         R"(cannot be loaded)")));
    // The loader's problems, each once: the Play button was not pressed again and again.
    EXPECT_THAT(run.err, testing::Contains(testing::HasSubstr(GetParam().problem)));
    EXPECT_EQ(std::set<std::string>(run.err.begin(), run.err.end()).size(), run.err.size());
}

INSTANTIATE_TEST_SUITE_P(SampleScene, RefusedPlayScene, testing::ValuesIn(kBreakages),
                         [](const auto& row) { return std::string(row.param.what); });

}  // namespace
