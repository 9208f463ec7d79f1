#pragma once
#include <string>

#include "platform/audio/sound_clip.h"

namespace lumo {

// 16-bit mono PCM WAV files, for listening to what the synthesisers make.
bool WriteWav(const std::string& path, const SoundClip& clip);
// False (and a log line) for anything that is not 16-bit mono or stereo PCM; stereo is averaged.
bool ReadWav(const std::string& path, SoundClip& clip);

}  // namespace lumo
