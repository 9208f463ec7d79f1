#pragma once

namespace lumo {

class LevelGenerator;
class Scene;
struct LevelItem;
class GameObject;
class PathSegment;

// What the finish items of the level file become: the finish line, the gun, the balloon and the
// row of multiplier blocks, each with its look (made in code) and its component.
namespace FinishBuilders {
void FinishLine(GameObject& item, const LevelItem& data, PathSegment& segment, float width);
void Gun(GameObject& item, const LevelItem& data, PathSegment& segment);
void Balloon(GameObject& item, const LevelItem& data, PathSegment& segment);
void Blocks(GameObject& item, const LevelItem& data, PathSegment& segment, float width);
// Registers the four builders with the generator (replacing the run's stand-ins).
void Install(LevelGenerator& gen, float width);
}  // namespace FinishBuilders

}  // namespace lumo
