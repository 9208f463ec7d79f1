#include <gtest/gtest.h>

#include <string>

#include "game/run/level_content.h"
#include "platform/path/level_collection.h"

namespace lumo {
namespace {

bool HoldsGroup(const SegmentDesc& s) {
    for (const LevelItem& i : s.items)
        if (i.type == "gateGroup") return true;
    return false;
}

// The choices of a run depend on where the groups lie: the companion is picked at the first one,
// right after the start, and every choice after it needs some path of its own before the next.
TEST(LevelLayout, EveryLevelOpensWithAGroupAndSpacesTheRest) {
    LevelCollection c = LevelContent::LoadLevels(24.0f, 3.0f);
    ASSERT_FALSE(c.empty());
    for (const LevelDesc& l : c.levels) {
        SCOPED_TRACE(l.name);
        ASSERT_GE(l.segments.size(), 3u);
        EXPECT_EQ(l.segments.front().kind, "start");
        // The finish, then at most the bare straight run-out its blocks lie on.
        size_t finish = 0;
        while (finish < l.segments.size() && l.segments[finish].kind != "finish") ++finish;
        ASSERT_LT(finish, l.segments.size()) << "no finish";
        for (size_t i = finish + 1; i < l.segments.size(); ++i) {
            EXPECT_EQ(l.segments[i].kind, "straight") << "segment " << i;
            EXPECT_TRUE(l.segments[i].items.empty()) << "segment " << i << " past the finish holds things";
        }
        EXPECT_TRUE(HoldsGroup(l.segments[1])) << "the first segment after the start holds no group";
        int groups = 0;
        for (size_t i = 0; i < l.segments.size(); ++i) {
            const SegmentDesc& s = l.segments[i];
            if (!HoldsGroup(s)) continue;
            ++groups;
            // A group on a bend would be crossed at a slant, and one beside another leaves no
            // time to see what the last choice did.
            EXPECT_EQ(s.kind, "straight") << "segment " << i;
            EXPECT_EQ(s.items.size(), 1u) << "segment " << i << " shares its group with other things";
            EXPECT_TRUE(i + 1 < l.segments.size() && !HoldsGroup(l.segments[i + 1])) << "segment " << i;
        }
        // A companion, a category, a gift and the next category at the least.
        EXPECT_GE(groups, 4);
        EXPECT_GE(groups * 3 + 3, static_cast<int>(finish + 1)) << "groups too sparse";
    }
}

}  // namespace
}  // namespace lumo
