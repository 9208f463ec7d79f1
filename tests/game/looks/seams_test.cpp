#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// The two outer corners of a segment's walking surface at its start (first) or its end, in the
// world. The surface is the segment's first renderer, laid out as left/right pairs along the path.
std::vector<Vec3> SurfaceEdge(PathSegment& seg, bool start) {
    auto* top = seg.gameObject()->GetComponent<MeshRenderer>();
    if (!top || !top->shape.custom || top->shape.custom->positions.size() < 4) return {};
    const std::vector<Vec3>& p = top->shape.custom->positions;
    size_t i = start ? 0 : p.size() - 2;
    Mat4 m = top->WorldMatrix();
    return {Vec3(m * Vec4(p[i], 1)), Vec3(m * Vec4(p[i + 1], 1))};
}

// Where one segment ends the next begins on the same edge, straights and turns alike: no crack
// shows the dark underside between them.
TEST(Seams, EverySegmentMeetsTheNextOnTheSameEdge) {
    int turns = 0;
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameFixture game([level](Scene& s) { s.System<Storage>().values().SetInt("Level", level); });
        LevelGenerator* gen = LevelGenerator::Instance;
        ASSERT_NE(gen, nullptr);
        ASSERT_GT(gen->segments.size(), 3u);
        EXPECT_EQ(GameManager::Level, level);
        for (size_t i = 0; i + 1 < gen->segments.size(); ++i) {
            PathSegment* a = gen->segments[i].segment.Get();
            PathSegment* b = gen->segments[i + 1].segment.Get();
            ASSERT_TRUE(a && b);
            turns += gen->segments[i + 1].kind == "turn";
            std::vector<Vec3> end = SurfaceEdge(*a, false), begin = SurfaceEdge(*b, true);
            ASSERT_EQ(end.size(), 2u);
            ASSERT_EQ(begin.size(), 2u);
            for (int side = 0; side < 2; ++side)
                EXPECT_LT(glm::distance(end[side], begin[side]), 2e-3f)
                    << gen->segments[i].kind << " " << i << " to " << gen->segments[i + 1].kind << ", side "
                    << side;
        }
    }
    EXPECT_GT(turns, 0) << "turns show the joins that matter";
}

}  // namespace
}  // namespace lumo
