#pragma once
// Inside the text module: open SDL_ttf faces per family and pixel size, and the fallback chain
// used to find a font for each character.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::text::detail {

// The writing systems a face is chosen for. Common stands for text with no letters of its own
// (digits, punctuation, spaces): it takes the family's own face.
enum class Script { Common, Latin, Han, Arabic };
// The script of one character: Latin for Latin, Greek, Cyrillic and Hebrew letters (Vietnamese
// included), Han for CJK ideographs, kana, hangul and full-width forms, Arabic for Arabic
// letters, Common for the rest.
Script ScriptOf(char32_t c);

// The faces for `script` in one family, each at `pixelSize`: the face made for that script
// first (a Latin face for Latin letters even in a family whose face is the CJK one, the CJK face
// for Han in any family), then the family's own face, then the fallbacks (DejaVu Sans,
// WenQuanYi Micro Hei); empty when no font file can be found at all (logged once). It holds the
// faces opened so far: a fallback joins it when PickFont first looks for a character the faces
// before it lack, so indices already handed out stay valid.
const std::vector<TTF_Font*>& FontChain(std::string_view family, int pixelSize, Script script = Script::Common);

// Index into `chain` of the first font that has a glyph for `codepoint` (0 when none has),
// opening the chain's further fallbacks as needed.
size_t PickFont(const std::vector<TTF_Font*>& chain, char32_t codepoint);

// Identifies the registry's current contents; it changes whenever a family is (re)registered,
// so cached layouts made with the old fonts are not reused.
uint64_t RegistryVersion();

// Closes the faces that no chain asked for since frame `since` holds and `held` does not name
// (the fonts of layouts still cached); those chains are forgotten and open again when asked for.
// Returns how many faces were closed. Never call it while a layout is being built.
size_t CloseFontsUnused(int64_t since, const std::vector<TTF_Font*>& held);
size_t OpenFontCount();

}  // namespace engine::text::detail
