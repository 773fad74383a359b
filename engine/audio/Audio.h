#pragma once
// The audio output. Sources keep their own clock (unscaled frame time), so what is playing and
// for how long is the same with a sound card, with SDL's dummy driver and with no output at all;
// the mixer only makes it audible.
namespace engine::audio {

enum class Output {
    Device,  // the system's audio device (SDL_AUDIODRIVER picks the driver); the dummy driver when none opens
    Dummy,   // SDL's dummy driver: sounds are mixed and discarded (headless runs, tests)
    None,    // no mixer at all; clip lengths are read from WAV headers
};

// Opens the output (again, when called a second time). Called once at start-up by the app; the
// first clip load or source opens the default output if nobody did.
void Start(Output output);
// What opened: Dummy when Device fell back to it.
Output CurrentOutput();

}  // namespace engine::audio
