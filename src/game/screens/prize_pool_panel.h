#pragma once

namespace lumo {

class GameObject;

// The prize pool's place on the level-end screen.
//
// UILevelUp::ShowPrizePool shows `panel` (the object "PrizePoolPanel", a full-screen UI object
// under the level-end screen, inactive until then) once the player continues past the level
// result; every showing is one visit of the pool. BuildPrizePoolPanel fills it when the screen is
// built and is the one place the pool joins in:
//   - "PrizePoolContent": an empty, stretched container for the pool's gauge, prize and buttons;
//   - "poolContinue": a button that raises LevelLoadNext once (it then stops taking presses).
// The pool adds its own component to `panel` (its OnEnable is the visit) and may hide or replace
// "poolContinue" with its own no-thanks button, which must raise LevelLoadNext the same way
// (PrizePoolContinue below).
void BuildPrizePoolPanel(GameObject& panel);

// Leaves for the next level from the pool: raises LevelLoadNext unless this panel already did on
// this visit, so a double tap cannot skip a level.
void PrizePoolContinue(GameObject& panel);

}  // namespace lumo
