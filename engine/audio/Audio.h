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

// Opens the output (again, when called a second time). The first clip load or source opens the
// preferred output if nobody did.
void Start(Output output);
// The output to open when sound is first needed (Device unless said otherwise). The app says it
// at start-up and opens it after the first frame is shown, so that opening the sound library
// and the device does not hold up the first picture.
void Prefer(Output output);
// Opens the preferred output unless an output was opened already.
void EnsureStarted();
// What opened: Dummy when Device fell back to it.
Output CurrentOutput();

}  // namespace engine::audio
