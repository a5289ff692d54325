// The 3D pass against picking: every tile shows its colour on its top, a tap where the camera
// projects its centre picks that tile (the mirror line drawn over it takes no taps); the guide's
// halo is brightest over the guide's tile.
#include <cmath>

#include "player/tile_table.hpp"
#include "render/render_stage.hpp"
#include "runtime/camera_projection.hpp"
#include "runtime/picking.hpp"

namespace render_tests {
namespace {

using runtime::Vec2;
using runtime::Vec3;

class BoardPixels : public RenderStage, public ::testing::WithParamInterface<const char*> {
protected:
    // Tiles of the board on show, by name.
    std::vector<runtime::GameObject*> tiles() {
        std::vector<runtime::GameObject*> out;
        for (const auto& row : game::kTileTable) {
            if (auto* tile = runtime().scene().find(row.name)) out.push_back(tile);
        }
        return out;
    }
    // `off` moves the point across the tile's top, in tile widths.
    Vec2 projectedTop(const runtime::GameObject& tile, Vec2 off = Vec2(0.0f)) {
        const Vec3 top =
            tile.worldPosition() +
            Vec3(off.x * tile.localScale.x, 0.5f * tile.localScale.y, off.y * tile.localScale.z);
        auto point = runtime::worldToScreen(*runtime::mainCamera(runtime().scene()), top, screen());
        EXPECT_TRUE(point.has_value());
        return point.value_or(Vec2(0.0f));
    }
    void hidePlayers() {
        for (const char* name : {"Sphere", "Character"}) {
            auto& o = object(name);
            o.get<runtime::Renderer>()->visible = false;
            if (auto* light = o.get<runtime::Light>()) light->enabled = false;
            for (auto* child : o.children()) {
                if (auto* effect = child->get<runtime::ParticleEffect>()) effect->stop();
            }
        }
    }
};

// Same hue as the material, lit within a sensible range.
void expectLitColour(const Rgb& seen, const runtime::Colour& material, const std::string& what) {
    const float dot = seen.r * material.r + seen.g * material.g + seen.b * material.b;
    const float seenLength = std::sqrt(seen.r * seen.r + seen.g * seen.g + seen.b * seen.b);
    const float materialLength =
        std::sqrt(material.r * material.r + material.g * material.g + material.b * material.b);
    ASSERT_GT(seenLength, 0.0f) << what;
    EXPECT_GT(dot / (seenLength * materialLength), 0.985f) << what;
    const float brightness = seenLength / materialLength;
    EXPECT_GT(brightness, 0.6f) << what;
    EXPECT_LT(brightness, 1.6f) << what;
}

TEST_P(BoardPixels, EveryTileShowsItsColourWherePickingFindsIt) {
    load(GetParam());
    host().step();
    hidePlayers();
    draw();
    const auto board = tiles();
    ASSERT_FALSE(board.empty());
    const runtime::GameObject& camera = *runtime::mainCamera(runtime().scene());
    for (runtime::GameObject* tile : board) {
        // The colour a quarter tile off the centre both ways: the mirror line, drawn over the
        // tiles, crosses the middle column's centres on the 3x3 board whichever way it lies.
        expectLitColour(pixel(projectedTop(*tile, Vec2(0.25f))),
                        tile->get<runtime::Renderer>()->colour, tile->name());
        const Vec2 point = projectedTop(*tile);
        const auto hit =
            runtime::raycast(runtime().scene(), runtime::screenRay(camera, point, screen()));
        ASSERT_TRUE(hit.has_value()) << tile->name();
        EXPECT_EQ(hit->object, tile) << tile->name();
    }
}

TEST_P(BoardPixels, TheGuidesHaloIsBrightestOverItsTile) {
    load(GetParam());
    host().step(2);
    const auto& guide = object("Sphere");
    ASSERT_TRUE(guide.get<runtime::Renderer>()->visible);
    const Vec3 at = guide.worldPosition();
    draw();
    const runtime::GameObject* brightest = nullptr;
    float best = -1.0f;
    for (runtime::GameObject* tile : tiles()) {
        const float luminance = pixel(projectedTop(*tile)).luminance();
        if (luminance > best) best = luminance, brightest = tile;
    }
    ASSERT_NE(brightest, nullptr);
    EXPECT_FLOAT_EQ(brightest->worldPosition().x, std::round(at.x));
    EXPECT_FLOAT_EQ(brightest->worldPosition().z, std::round(at.z));
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardPixels, ::testing::Values("SampleScene", "HardScene"));

}  // namespace
}  // namespace render_tests
