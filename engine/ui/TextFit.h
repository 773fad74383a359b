#pragma once
// The labels whose text does not fit, as the screen shows them: a line left out at the bottom of
// its box, a word broken across lines, a size shrunk to its smallest and still cut, a line
// running past its box, letters running into a button beside them, letters too small to read at
// the default window size, or a text drawn in the world straight over its pieces or hidden by
// them. While a trace is written, each label found so for long enough to be seen
// (kSteadyFrames, so a panel popping in is not caught half-grown) is reported once as a
// `text_unfit` event naming the label's path, the language of the screen, its text and why.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/text/Text.h"

namespace engine::ui {

class Text;

// The window size a player starts with, and the smallest letters (em size, window pixels) the
// check accepts at that size.
inline constexpr int kDefaultWindowWidth = 546, kDefaultWindowHeight = 972;
inline constexpr float kMinReadablePixels = 11;
inline constexpr int kSteadyFrames = 30;

// Why a label's text does not fit (several may hold at once).
enum class Unfit : unsigned {
    DroppedLine = 1,   // a line did not fit the box's height and is not drawn
    BrokenWord = 2,    // a word wider than the box is broken across lines
    Shrunk = 4,        // shrunk to its smallest size, still wider than the box, and cut or past it
    PastBox = 8,       // a line runs past the box's sides or bottom
    UnderButton = 16,  // letters lie under a button drawn over them
    TooSmall = 32,     // letters below kMinReadablePixels at the default window size
    OnIcon = 64,       // letters run into a smaller picture beside them (an icon in the same row)
    OverPieces = 128,  // letters lie straight over pieces of the game world smaller than they are (tiles)
    Covered = 256,     // a text drawn in the world has a picture of the world drawn over its letters
};
// "dropped_line", "broken_word", ... joined by "," for a set of reasons.
std::string UnfitNames(unsigned reasons);

// Window pixels per logical pixel in a window of the default size (turned with the screen).
float DefaultWindowScale();

// The reasons that hold for one label as it is laid out now, leaving out UnderButton and OnIcon
// (which need the screen around it); 0 when it fits.
unsigned CheckLabel(const Text& label);
// The same for any text laid out as `layout` with `style` in a box of `box` logical pixels, drawn
// `shownScale` times its logical size on the logical screen (Shrunk left out).
unsigned CheckLayout(const text::Layout& layout, const text::TextStyle& style, Vec2 box, float shownScale);

// A text drawn outside the UI's labels (the window toolkit's) found not to fit this frame: it joins
// the next look's findings while its drawer notes it again each time it draws.
void NoteUnfit(const std::string& path, const std::string& text, unsigned reasons);
// Its drawer starts drawing again: what it did not note in its last drawing is gone (a text that
// only passed over something).
void StartNotes();

// The language the screen's texts are in, named in the reports; a scene that shows texts of its
// own language sets it (it is cleared when another scene loads). Without it the reports name the
// localisation package's current language.
void SetShownLanguage(const std::string& name);
const std::string& ShownLanguage();

// One label found not to fit on the screen now (every label in the current UI, UnderButton and
// OnIcon included).
struct UnfitLabel {
    std::string path, text;
    unsigned reasons = 0;
};
std::vector<UnfitLabel> FindUnfitLabels();

// The texts the cameras draw in the world found not to fit now: too small, over the world's pieces
// or covered by them (FindUnfitLabels includes them).
std::vector<UnfitLabel> FindUnfitWorldTexts();
// Whether letters drawn over the world at `letters` (screen rectangle, logical pixels) lie on its
// pieces, none of `surfaces` (opaque pictures drawn over the world before the letters) hiding them.
// The pieces are gathered at the first call and kept until ForgetWorldPieces (a drawer calls it
// when it is done, before any of them can go).
bool OverWorldPieces(const render::Rect& letters, const std::vector<render::Rect>& surfaces);
void ForgetWorldPieces();

// The per-frame look and report, while a trace is written; the UI service runs it.
void ReportUnfitLabels();

}  // namespace engine::ui
