#pragma once
// Inside the text module: the open SDL_ttf faces and the fallback chain used to find a font for
// each character. A font file is open once, whatever the sizes asked of it (a face holds its
// character map and metrics tables, 100 to 250 KB, which do not depend on the size): a face is
// set to a size with AtSize before anything that measures or draws with it.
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

// The faces for `script` in one family at `pixelSize`: the face made for that script
// first (a Latin face for Latin letters even in a family whose face is the CJK one, the CJK face
// for Han in any family), then the family's own face, then the fallbacks (DejaVu Sans,
// WenQuanYi Micro Hei); empty when no font file can be found at all (logged once). It holds the
// faces opened so far: a fallback joins it when PickFont first looks for a character the faces
// before it lack, so indices already handed out stay valid.
const std::vector<TTF_Font*>& FontChain(std::string_view family, int pixelSize, Script script = Script::Common);

// Index into `chain` of the first font that has a glyph for `codepoint` (0 when none has),
// opening the chain's further fallbacks as needed.
size_t PickFont(const std::vector<TTF_Font*>& chain, char32_t codepoint);

// Sets `font` to `pixelSize` when it is at another size (that empties its glyph cache, so a text
// is measured and drawn with a run of calls at one size), and returns it.
TTF_Font* AtSize(TTF_Font* font, int pixelSize);

// Identifies the registry's current contents; it changes whenever a family is (re)registered,
// so cached layouts made with the old fonts are not reused.
uint64_t RegistryVersion();

// Forgets the chains not asked for since frame `since`, and closes the faces that no chain left
// holds and `held` does not name (the fonts of layouts still cached); those chains are made again
// when asked for.
// Returns how many faces were closed. Never call it while a layout is being built.
size_t CloseFontsUnused(int64_t since, const std::vector<TTF_Font*>& held);
size_t OpenFontCount();

}  // namespace engine::text::detail
