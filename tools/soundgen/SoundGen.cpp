// Synthesises the app's sound effects and writes them as 16-bit mono WAV files, plus a manifest
// (sounds.json) with each sound's length in frames. Usage: gb_soundgen <output folder>
//
// Every sound is built from a few primitives: tones with an exponential pitch glide, band-limited
// noise bursts and bells made of inharmonic partials, each under an attack/decay envelope. The
// random source is seeded per sound, so the output is the same on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Equal-tempered pitch by semitones from A4.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
enum : int { C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, F5 = 8,
             G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, A6 = 24, C7 = 27 };

enum class Wave { Sine, Square, Triangle, Saw };

double Osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
        case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

struct Env {
    double attack = 0.002;  // seconds to full level
    double decay = 0;       // time constant of the exponential fall; 0 holds the level
    double release = 0.01;  // linear fade at the end of the event
};

double EnvAt(const Env& e, double t, double dur) {
    double a = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
    double d = e.decay > 0 ? std::exp(-t / e.decay) : 1.0;
    double r = e.release > 0 ? std::clamp((dur - t) / e.release, 0.0, 1.0) : 1.0;
    return a * d * r;
}

struct Sound {
    std::vector<double> s;
    uint32_t seed;
    explicit Sound(double seconds, uint32_t seed_ = 1) : s(static_cast<size_t>(Frames(seconds)), 0.0), seed(seed_) {}

    double Random() {  // uniform in [-1, 1)
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

    // A tone gliding exponentially from f0 to f1 Hz; vibrato depth in semitones at 5.5 Hz.
    void Tone(double at, double dur, double f0, double f1, Wave w, double gain, Env env = {}, double vibrato = 0) {
        int start = Frames(at), n = Frames(dur);
        double phase = 0;
        for (int i = 0; i < n && start + i < static_cast<int>(s.size()); ++i) {
            double t = static_cast<double>(i) / kRate;
            double f = f0 * std::pow(f1 / f0, t / dur);
            if (vibrato > 0) f *= std::pow(2.0, vibrato * std::sin(2 * kPi * 5.5 * t) / 12.0);
            phase += f / kRate;
            s[static_cast<size_t>(start + i)] += gain * EnvAt(env, t, dur) * Osc(w, phase);
        }
    }

    // Noise between lowHz and highHz (two one-pole filters), the band sliding to lowHz2/highHz2.
    void Noise(double at, double dur, double gain, Env env, double lowHz, double highHz, double lowHz2 = -1,
               double highHz2 = -1) {
        if (lowHz2 < 0) lowHz2 = lowHz;
        if (highHz2 < 0) highHz2 = highHz;
        int start = Frames(at), n = Frames(dur);
        double lpHigh = 0, lpLow = 0;
        for (int i = 0; i < n && start + i < static_cast<int>(s.size()); ++i) {
            double t = static_cast<double>(i) / kRate, k = t / dur;
            double hi = highHz + (highHz2 - highHz) * k, lo = lowHz + (lowHz2 - lowHz) * k;
            double x = Random();
            lpHigh += (1 - std::exp(-2 * kPi * hi / kRate)) * (x - lpHigh);
            lpLow += (1 - std::exp(-2 * kPi * lo / kRate)) * (x - lpLow);
            s[static_cast<size_t>(start + i)] += gain * EnvAt(env, t, dur) * (lpHigh - lpLow) * 3.0;
        }
    }

    // A struck bell: partials at inharmonic ratios, the higher ones dying sooner.
    void Bell(double at, double freq, double gain, double decay) {
        const double ratios[] = {1.0, 2.0, 2.76, 5.4, 8.93};
        const double levels[] = {1.0, 0.5, 0.35, 0.2, 0.1};
        double dur = std::min(decay * 5, static_cast<double>(s.size()) / kRate - at);
        for (int p = 0; p < 5; ++p)
            Tone(at, dur, freq * ratios[p], freq * ratios[p], Wave::Sine, gain * levels[p], {0.001, decay / (1 + p), 0.02});
    }

    // Scales to a peak of -1 dBFS and fades the last few milliseconds so the end never clicks.
    void Finish(double fadeSeconds = 0.004) {
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        double k = peak > 0 ? 0.89 / peak : 0;
        int fade = std::min(static_cast<int>(s.size()), Frames(fadeSeconds));
        for (size_t i = 0; i < s.size(); ++i) {
            s[i] *= k;
            size_t left = s.size() - i;
            if (static_cast<int>(left) <= fade) s[i] *= static_cast<double>(left - 1) / fade;
        }
    }
};

Env Hit(double decay) { return {0.001, decay, 0.01}; }

// ---- the effects

Sound Applause() {  // many hands: short filtered noise claps, swelling then fading
    Sound s(2.4, 11);
    for (int i = 0; i < 260; ++i) {
        double u = (s.Random() + 1) / 2;
        double t = 2.2 * std::pow(u, 1.3);
        double g = 0.25 + 0.2 * (s.Random() + 1) * std::sin(kPi * std::min(1.0, t / 2.2));
        double centre = 900 + 700 * (s.Random() + 1);
        s.Noise(t, 0.03, g, Hit(0.008), centre * 0.5, centre * 2.5);
    }
    s.Finish(0.15);
    return s;
}

Sound GameOver() {  // three falling notes and a low held one
    Sound s(1.6, 12);
    const int notes[] = {G4, E4, C4};
    for (int i = 0; i < 3; ++i) s.Tone(0.22 * i, 0.3, Note(notes[i]), Note(notes[i]), Wave::Triangle, 0.6, {0.01, 0.25, 0.05});
    s.Tone(0.66, 0.94, Note(C4 - 12 + 7), Note(C4 - 12), Wave::Triangle, 0.7, {0.02, 0.6, 0.3}, 0.3);
    s.Tone(0.66, 0.94, Note(C4 - 5), Note(C4 - 5), Wave::Sine, 0.25, {0.02, 0.5, 0.3});
    s.Finish();
    return s;
}

Sound ButtonStart() {  // click with a bright rising blip
    Sound s(0.12, 13);
    s.Noise(0, 0.01, 0.6, Hit(0.002), 2000, 9000);
    s.Tone(0.005, 0.1, 900, 1500, Wave::Square, 0.35, {0.002, 0.03, 0.02});
    s.Finish();
    return s;
}

Sound Pop() {  // bubble pop: fast downward sweep
    Sound s(0.15, 14);
    s.Tone(0, 0.14, 650, 140, Wave::Sine, 0.9, {0.001, 0.04, 0.02});
    s.Noise(0, 0.008, 0.3, Hit(0.002), 1500, 6000);
    s.Finish();
    return s;
}

Sound Select() {  // two quick square notes
    Sound s(0.2, 15);
    s.Tone(0, 0.08, Note(E6), Note(E6), Wave::Square, 0.3, {0.002, 0.05, 0.01});
    s.Tone(0.07, 0.12, Note(B5 + 12), Note(B5 + 12), Wave::Square, 0.3, {0.002, 0.05, 0.03});
    s.Finish();
    return s;
}

Sound JumpStart() {  // rising arpeggio
    Sound s(0.9, 16);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) s.Tone(0.12 * i, 0.45, Note(notes[i]), Note(notes[i]), Wave::Triangle, 0.5, {0.005, 0.18, 0.05});
    s.Finish();
    return s;
}

Sound JumpArrive() {  // centre landing: bright bell
    Sound s(0.6, 17);
    s.Bell(0, Note(A5), 0.8, 0.25);
    s.Bell(0.05, Note(E6), 0.4, 0.2);
    s.Finish();
    return s;
}

Sound Thud(double seconds, double f0, double f1, double noiseTop, uint32_t seed) {  // landing thump
    Sound s(seconds, seed);
    s.Tone(0, seconds, f0, f1, Wave::Sine, 1.0, {0.001, seconds / 4, 0.02});
    s.Noise(0, seconds * 0.4, 0.5, Hit(seconds / 10), 40, noiseTop);
    s.Finish();
    return s;
}

Sound JumpDead() {  // falling slide with air
    Sound s(0.9, 19);
    s.Tone(0, 0.85, 800, 90, Wave::Saw, 0.35, {0.005, 0.5, 0.1});
    s.Tone(0, 0.85, 805, 92, Wave::Triangle, 0.35, {0.005, 0.5, 0.1});
    s.Noise(0, 0.8, 0.25, {0.05, 0.4, 0.2}, 200, 3000, 100, 800);
    s.Finish();
    return s;
}

Sound Charge() {  // a tone that rises as the jump charges
    Sound s(1.5, 20);
    s.Tone(0, 1.5, 180, 900, Wave::Triangle, 0.6, {0.05, 0, 0.1}, 0.4);
    s.Tone(0, 1.5, 360, 1800, Wave::Sine, 0.2, {0.05, 0, 0.1});
    s.Finish();
    return s;
}

Sound Click() {  // soft UI tick
    Sound s(0.06, 21);
    s.Noise(0, 0.02, 0.7, Hit(0.003), 1500, 6000);
    s.Tone(0, 0.05, 2200, 1800, Wave::Sine, 0.3, Hit(0.01));
    s.Finish();
    return s;
}

Sound Tock(double seconds, double freq, uint32_t seed) {  // small wooden knock
    Sound s(seconds, seed);
    s.Tone(0, seconds, freq, freq * 0.9, Wave::Sine, 0.9, Hit(seconds / 5));
    s.Tone(0, seconds, freq * 2.3, freq * 2.2, Wave::Sine, 0.3, Hit(seconds / 10));
    s.Noise(0, 0.006, 0.4, Hit(0.0015), 1000, 8000);
    s.Finish();
    return s;
}

Sound Blip(double seconds, double freq, Wave w, uint32_t seed) {
    Sound s(seconds, seed);
    s.Tone(0, seconds, freq, freq * 1.02, w, 0.6, {0.001, seconds / 3, 0.01});
    s.Finish();
    return s;
}

Sound Whoosh(double seconds, double lo0, double hi0, double lo1, double hi1, uint32_t seed) {
    Sound s(seconds, seed);
    s.Noise(0, seconds, 1.0, {seconds * 0.35, 0, seconds * 0.55}, lo0, hi0, lo1, hi1);
    s.Finish();
    return s;
}

Sound Chop() {  // a block cut: crack and body
    Sound s(0.2, 26);
    s.Noise(0, 0.05, 0.9, Hit(0.012), 500, 7000);
    s.Tone(0, 0.18, 320, 200, Wave::Triangle, 0.6, Hit(0.04));
    s.Finish();
    return s;
}

Sound Chime(std::vector<int> notes, double step, double decay, double seconds, uint32_t seed) {
    Sound s(seconds, seed);
    for (size_t i = 0; i < notes.size(); ++i) s.Bell(step * static_cast<double>(i), Note(notes[i]), 0.6, decay);
    s.Finish();
    return s;
}

Sound WoodHit(bool last) {  // knife into wood; the last knife adds a ring
    Sound s(last ? 0.6 : 0.18, last ? 29 : 28);
    s.Noise(0, 0.04, 0.8, Hit(0.01), 300, 4000);
    s.Tone(0, 0.16, 210, 150, Wave::Sine, 0.9, Hit(0.035));
    if (last) {
        s.Bell(0.04, Note(E6), 0.35, 0.15);
        s.Bell(0.1, Note(A6), 0.3, 0.15);
    }
    s.Finish();
    return s;
}

Sound Clink() {  // metal on metal
    Sound s(0.3, 30);
    const double partials[] = {2130, 3710, 5290, 7420};
    for (int i = 0; i < 4; ++i) s.Tone(0, 0.3, partials[i], partials[i], Wave::Sine, 0.5 / (1 + i), Hit(0.08 / (1 + 0.5 * i)));
    s.Noise(0, 0.005, 0.5, Hit(0.001), 3000, 12000);
    s.Finish();
    return s;
}

Sound Splat() {  // soft fruit: wet noise and a bent low tone
    Sound s(0.25, 31);
    s.Noise(0, 0.2, 0.9, {0.002, 0.05, 0.05}, 150, 2500, 100, 900);
    s.Tone(0, 0.15, 300, 90, Wave::Sine, 0.5, Hit(0.04));
    s.Finish();
    return s;
}

Sound Horn(bool rising) {  // a low brass-like chord that swells
    Sound s(1.2, rising ? 32 : 33);
    const int chord[] = {C4 - 12, G4 - 12, C4, E4};
    for (int i = 0; i < 4; ++i) {
        double f = Note(chord[i] + (rising ? 0 : 5));
        s.Tone(0, 1.2, rising ? f * 0.94 : f, f, Wave::Saw, 0.22, {0.25, 0, 0.35}, 0.15);
    }
    s.Finish();
    return s;
}

Sound Fanfare(std::vector<int> notes, double step, double seconds, uint32_t seed) {
    Sound s(seconds, seed);
    for (size_t i = 0; i < notes.size(); ++i) {
        double at = step * static_cast<double>(i);
        bool last = i + 1 == notes.size();
        double dur = last ? seconds - at : step * 1.2;
        s.Tone(at, dur, Note(notes[i]), Note(notes[i]), Wave::Square, 0.25, {0.005, last ? 0.5 : 0.15, 0.08}, last ? 0.2 : 0);
        s.Tone(at, dur, Note(notes[i] - 12), Note(notes[i] - 12), Wave::Triangle, 0.3, {0.005, last ? 0.5 : 0.15, 0.08});
    }
    s.Finish();
    return s;
}

Sound Coin(int count, uint32_t seed) {  // the two-note coin, repeated as a shower
    Sound s(0.35 + 0.09 * (count - 1), seed);
    for (int i = 0; i < count; ++i) {
        double at = 0.09 * i;
        int lift = (i % 3) * 2;
        s.Tone(at, 0.06, Note(B5 + lift), Note(B5 + lift), Wave::Square, 0.3, {0.001, 0, 0.005});
        s.Tone(at + 0.06, 0.28, Note(E6 + lift), Note(E6 + lift), Wave::Square, 0.3, {0.001, 0.09, 0.03});
    }
    s.Finish();
    return s;
}

Sound Sparkle(double seconds, int from, int to, uint32_t seed) {  // glissando of small bells
    Sound s(seconds, seed);
    int steps = std::abs(to - from) / 2 + 1;
    for (int i = 0; i < steps; ++i) {
        int n = from + (to > from ? 2 : -2) * i;
        s.Bell(0.045 * i, Note(n), 0.35, 0.08);
    }
    s.Finish();
    return s;
}

Sound Buzz(double seconds, int pulses, uint32_t seed) {  // refused: low double buzz
    Sound s(seconds, seed);
    double each = seconds / pulses;
    for (int i = 0; i < pulses; ++i) s.Tone(each * i, each * 0.8, 160, 140, Wave::Square, 0.45, {0.003, 0, 0.02});
    s.Finish();
    return s;
}

Sound Confirm() {  // two-tone yes
    Sound s(0.3, 37);
    s.Tone(0, 0.1, Note(C6), Note(C6), Wave::Triangle, 0.6, {0.002, 0.08, 0.01});
    s.Tone(0.09, 0.2, Note(G6), Note(G6), Wave::Triangle, 0.6, {0.002, 0.1, 0.05});
    s.Finish();
    return s;
}

Sound Ticking() {  // one second of a countdown clock: tick and tock; loops
    Sound s(1.0, 38);
    s.Tone(0, 0.05, 2600, 2500, Wave::Sine, 0.7, Hit(0.01));
    s.Noise(0, 0.01, 0.4, Hit(0.002), 2000, 9000);
    s.Tone(0.5, 0.05, 1900, 1850, Wave::Sine, 0.6, Hit(0.01));
    s.Noise(0.5, 0.01, 0.3, Hit(0.002), 1500, 7000);
    s.Finish();
    return s;
}

Sound Friction() {  // a tile sliding one cell
    Sound s(0.12, 39);
    s.Noise(0, 0.12, 1.0, {0.01, 0.05, 0.03}, 300, 1800, 500, 3000);
    s.Tone(0, 0.1, 180, 240, Wave::Triangle, 0.2, Hit(0.04));
    s.Finish();
    return s;
}

Sound BallEnd() {  // ball reaches the goal: pop then chime
    Sound s(0.5, 40);
    s.Tone(0, 0.1, 500, 200, Wave::Sine, 0.8, Hit(0.03));
    s.Bell(0.06, Note(C6), 0.5, 0.15);
    s.Bell(0.12, Note(G6), 0.4, 0.15);
    s.Finish();
    return s;
}

Sound Eat() {  // quick upward chirp
    Sound s(0.1, 41);
    s.Tone(0, 0.09, 500, 1300, Wave::Triangle, 0.7, {0.002, 0.04, 0.02});
    s.Finish();
    return s;
}

Sound Fail() {  // falling buzzer
    Sound s(0.7, 42);
    s.Tone(0, 0.7, 330, 110, Wave::Square, 0.35, {0.005, 0.4, 0.1}, 0.5);
    s.Tone(0, 0.7, 333, 111, Wave::Saw, 0.25, {0.005, 0.4, 0.1});
    s.Finish();
    return s;
}

// Eight beats at 120 a minute (4 s). Every note ends inside the loop, so the last frame joins
// the first without a click.
Sound LoopTune() {
    Sound s(4.0, 43);
    const double beat = 0.5;
    const int melody[] = {E5, G5, A5, G5, E5, D5, C5, D5, E5, G5, A5, C6, A5, G5, E5, D5};
    for (int i = 0; i < 16; ++i)
        s.Tone(i * beat / 2, beat / 2, Note(melody[i]), Note(melody[i]), Wave::Triangle, 0.4, {0.005, 0.18, 0.04});
    const int bass[] = {C4 - 12, C4 - 12, A4 - 24, A4 - 24, F4 - 12, F4 - 12, G4 - 12, G4 - 12};
    for (int i = 0; i < 8; ++i) s.Tone(i * beat, beat, Note(bass[i]), Note(bass[i]), Wave::Sine, 0.5, {0.01, 0.3, 0.05});
    for (int i = 0; i < 8; ++i) s.Noise(i * beat + beat / 2, 0.04, 0.15, Hit(0.01), 4000, 12000);  // off-beat hat
    s.Finish(0.002);
    return s;
}

// A calmer loop for the pipe puzzle: sixteen beats at 96 a minute (10 s), a sine melody over
// soft chords; every note ends inside the loop, so the last frame joins the first.
Sound PipeTune() {
    const double beat = 60.0 / 96;
    Sound s(16 * beat, 53);
    const int melody[] = {C5, E5, G5, E5, F5, A5, G5, E5, D5, F5, E5, C5, D5, B4, C5, G4};
    for (int i = 0; i < 16; ++i)
        s.Tone(i * beat, beat * 0.9, Note(melody[i]), Note(melody[i]), Wave::Sine, 0.35, {0.02, 0.4, 0.1}, 0.004);
    const int roots[] = {C4, A4 - 12, F4, G4};
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 3; ++k)
            s.Tone(bar * 4 * beat, 4 * beat * 0.96, Note(roots[bar] + k * 4 - (k == 2 ? 1 : 0)),
                   Note(roots[bar] + k * 4 - (k == 2 ? 1 : 0)), Wave::Triangle, 0.12, {0.2, 1.2, 0.4});
    s.Finish(0.002);
    return s;
}

struct Entry {
    const char* name;
    std::function<Sound()> make;
    bool loop = false;
};

// File names: the sound table's asset names where the system has them, otherwise what the sound is.
std::vector<Entry> Catalogue() {
    return {
        {"applause", Applause},
        {"gameover", GameOver},
        {"button_start", ButtonStart},
        {"tavrin", Pop},
        {"select", Select},
        {"JumpStart", JumpStart},
        {"JumpArrive", JumpArrive},
        {"JumpArriveNormal", [] { return Thud(0.25, 140, 55, 600, 18); }},
        {"JumpDead", JumpDead},
        {"JumpDunXia", Charge},
        {"click", Click},
        {"star_fall", [] { return Tock(0.1, 720, 22); }},
        {"stage_down", [] { return Thud(0.35, 95, 38, 350, 23); }},
        {"ball_hit", [] { return Blip(0.12, 1250, Wave::Square, 24); }},
        {"ball_launch", [] { return Whoosh(0.25, 400, 1500, 1500, 7000, 25); }},
        {"block_cut", Chop},
        {"perfect", [] { return Chime({C6, G6}, 0.08, 0.2, 0.6, 27); }},
        {"knife_throw", [] { return Whoosh(0.22, 1200, 6000, 300, 1500, 34); }},
        {"knife_hit_wood", [] { return WoodHit(false); }},
        {"knife_hit_last", [] { return WoodHit(true); }},
        {"knife_hit_knife", Clink},
        {"apple_hit", Splat},
        {"boss_start", [] { return Horn(true); }},
        {"boss_end", [] { return Horn(false); }},
        {"gift", [] { return Coin(5, 35); }},
        {"unlock", [] { return Sparkle(0.7, C6, C7, 36); }},
        {"unlock_flash", [] { return Blip(0.08, 1760, Wave::Triangle, 44); }},
        {"locked", [] { return Buzz(0.25, 2, 45); }},
        {"confirm", Confirm},
        {"timer_tick", Ticking, true},
        {"swipe", [] { return Whoosh(0.2, 300, 2500, 800, 5000, 46); }},
        {"coin", [] { return Coin(1, 47); }},
        {"slide", Friction},
        {"win", [] { return Fanfare({C5, E5, G5, C6}, 0.14, 1.4, 48); }},
        {"get_star", [] { return Sparkle(0.45, E6, C7, 49); }},
        {"ball_end", BallEnd},
        {"star1", [] { return Chime({C6}, 0, 0.18, 0.4, 50); }},
        {"star2", [] { return Chime({C6, E6}, 0.07, 0.18, 0.4, 51); }},
        {"star3", [] { return Chime({C6, E6, G6}, 0.07, 0.18, 0.45, 52); }},
        {"eat", Eat},
        {"fail", Fail},
        {"loop_tune", LoopTune, true},
        {"pipe_tune", PipeTune, true},
    };
}

void Put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v & 0xffff));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

std::string Wav(const Sound& s) {
    const uint32_t data = static_cast<uint32_t>(s.s.size() * 2);
    std::string b = "RIFF";
    Put32(b, 36 + data);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, kRate);
    Put32(b, kRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b += "data";
    Put32(b, data);
    for (double v : s.s) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return b;
}

// Written beside the target and renamed, so an interrupted build never leaves a cut file.
bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string manifest = "{\n  \"rate\": 44100,\n  \"sounds\": {\n";
    auto all = Catalogue();
    for (size_t i = 0; i < all.size(); ++i) {
        Sound s = all[i].make();
        if (!Write(dir / (std::string(all[i].name) + ".wav"), Wav(s))) {
            std::fprintf(stderr, "cannot write %s\n", (dir / all[i].name).string().c_str());
            return 1;
        }
        manifest += "    \"" + std::string(all[i].name) + "\": {\"file\": \"" + all[i].name + ".wav\", \"frames\": " +
                    std::to_string(s.s.size()) + ", \"loop\": " + (all[i].loop ? "true" : "false") + "}" +
                    (i + 1 < all.size() ? ",\n" : "\n");
    }
    manifest += "  }\n}\n";
    if (!Write(dir / "sounds.json", manifest)) {
        std::fprintf(stderr, "cannot write the manifest in %s\n", dir.string().c_str());
        return 1;
    }
    return 0;
}
