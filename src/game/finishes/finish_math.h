#pragma once
#include <string>

namespace lumo {

// The numbers both finishes take from the run's hearts. Every one reads the hearts the way the
// finishes size them: divided by the hearts upgrade, so buying the upgrade does not by itself push
// the pair further.
namespace FinishMath {

// h = hearts / (heartsMultiplier x 10): the heart's (and the balloon's) size before clamping.
float HeartUnits(float hearts, float heartsMultiplier);
// The size the gun's heart and the balloon grow to: h within [1, 6].
float HeartSize(float hearts, float heartsMultiplier);
// The block the gun aims at: h within [1, 9], truncated.
int GunBlockIndex(float hearts, float heartsMultiplier);
// Seconds of the gun's flight to that block: block / 3 (whole division) within [2, 4].
float GunJourneyTime(int blockIndex);
// Seconds the balloon carries the pair: hearts / (heartsMultiplier x 15) within [2, 9.5].
float BalloonFlightTime(float hearts, float heartsMultiplier);
// What a block's name says it multiplies by: a whole positive decimal number and nothing else
// ("7", "20"); false for "x5", "5x", " 5", "+5", "-3", "0" or a number past the int range, so
// such a block leaves the multiplier as it was.
bool ParseBlockMultiplier(const std::string& name, int& out);
// The label and name of the n-th block of a row (0-based): 1..9, then 10, 20, 30...
int BlockNumber(int index);

}  // namespace FinishMath

}  // namespace lumo
