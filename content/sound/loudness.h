#pragma once
// How loud a clip sounds: the K-weighted mean square of its loudest 100 ms, in LUFS.
// Clips are mastered to a target on this scale, so a tick and a jingle sit together.

#include <vector>

namespace sound {

double ClipLoudness(const std::vector<float>& x, int rate);

}  // namespace sound
