#include "engine/text/Fonts.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/text/FontFiles.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextChars.h"

namespace engine::text {
namespace {

namespace fs = std::filesystem;

struct Face {
    std::string path;
    int index = 0;
    bool operator<(const Face& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
    bool operator==(const Face& o) const = default;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Readable(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The Debian path first, then the same file name anywhere under the system font folders.
std::string FindFontFile(const std::string& debianPath) {
    if (Readable(debianPath)) return debianPath;
    std::string name = fs::path(debianPath).filename().string();
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (it->path().filename() == name && Readable(it->path().string())) return it->path().string();
        }
    }
    return {};
}

// Any TrueType/OpenType file at all: the last resort when the expected packages are missing.
std::string AnyFontFile() {
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr/share/fonts", fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        std::string ext = Lower(it->path().extension().string());
        if ((ext == ".ttf" || ext == ".ttc" || ext == ".otf") && Readable(it->path().string()))
            return it->path().string();
    }
    return {};
}

struct Registry {
    std::map<std::string, Face> families;  // by lower-case name
    std::string defaultFamily = "minijz";
    std::vector<Face> fallbacks;
    // The faces made for each script: Latin (with Cyrillic, Vietnamese and Arabic: DejaVu Sans
    // draws them all) and the CJK face.
    Face latin, han;
    std::set<std::string> warned;
    FontFiles files;  // before `open`: its fonts read through it until they are closed
    // One face a font file, and the size each is set to now.
    std::map<Face, TTF_Font*> open;
    std::map<TTF_Font*, int> sizes;
    // A family's faces at one pixel size, with the frame a text last asked for them: faces no text
    // asked for in a while may close.
    struct Chain {
        std::vector<TTF_Font*> fonts;
        int64_t lastAsked = 0;
    };
    std::map<std::tuple<std::string, int, int>, Chain> chains;
    // The faces of a chain not in it yet: a fallback joins a chain only when a character is
    // missing from the faces before it (and is opened then, if no chain has it yet: each open face
    // costs 100 to 250 KB).
    struct Pending {
        std::vector<TTF_Font*>* chain;
        std::vector<Face> faces;  // in fallback order
        int pixelSize;
    };
    std::map<const std::vector<TTF_Font*>*, Pending> pending;
    uint64_t version = 1;
    bool ttfFailed = false;

    Registry() {
        Face sans{FindFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")};
        Face bold{FindFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")};
        Face hei{FindFontFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")};
        if (bold.path.empty()) bold = sans;
        Face any{sans.path.empty() && hei.path.empty() ? AnyFontFile() : std::string()};
        auto add = [&](std::string_view name, const Face& face, const Face& alt) {
            const Face& f = !face.path.empty() ? face : !alt.path.empty() ? alt : any;
            if (!f.path.empty()) families[Lower(name)] = f;
        };
        add("minijz", hei, sans);
        add("Arial", sans, hei);
        add("agencyb", bold, hei);
        add("Agency FB Bold", bold, hei);
        for (const Face* f : {&sans, &hei, &any})
            if (!f->path.empty()) fallbacks.push_back(*f);
        latin = sans, han = hei;
    }

    // The face made for `script` in a family whose own face is `own`: the CJK face's Latin
    // letters and punctuation are not made for Latin text (its apostrophe and quotes are full
    // width), so Latin text takes the Latin face; Han always takes the CJK face. Any other face of
    // a family is kept for the scripts it draws.
    Face ScriptFace(const Face& own, detail::Script script) const {
        using detail::Script;
        if (script == Script::Han && !han.path.empty()) return han;
        if ((script == Script::Latin || script == Script::Arabic) && own == han && !latin.path.empty()) return latin;
        return own;
    }
    ~Registry() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }

    void Changed() {
        chains.clear();
        pending.clear();
        ++version;
    }

    TTF_Font* Open(const Face& face, int size) {
        if (auto it = open.find(face); it != open.end()) return it->second;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            if (!ttfFailed) LogError(fmt::format("text: font library failed to start: {}", TTF_GetError()));
            ttfFailed = true;
            return nullptr;
        }
        SDL_RWops* rw = files.Open(face.path);
        TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, size, face.index) : TTF_OpenFontIndex(face.path.c_str(), size, face.index);
        if (!font) {
            LogError(fmt::format("text: cannot open font {}: {}", face.path, TTF_GetError()));
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        open[face] = font;
        sizes[font] = size;
        return font;
    }

    const Face* Resolve(std::string_view family) {
        std::string key = Lower(family);
        if (auto it = families.find(key); it != families.end()) return &it->second;
        if (!family.empty() && warned.insert(key).second)
            LogWarning(fmt::format("text: unknown font family '{}', using '{}'", family, defaultFamily));
        if (auto it = families.find(Lower(defaultFamily)); it != families.end()) return &it->second;
        return families.empty() ? nullptr : &families.begin()->second;
    }
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RegisterFont(std::string_view family, const std::string& path, int index) {
    Face face{path, index};
    if (!Readable(path)) {
        LogWarning(fmt::format("text: font file '{}' for family '{}' not found", path, family));
        return false;
    }
    R().families[Lower(family)] = face;
    R().Changed();
    return true;
}

bool RegisterAlias(std::string_view family, std::string_view existing) {
    auto it = R().families.find(Lower(existing));
    if (it == R().families.end()) return false;
    Face face = it->second;
    R().families[Lower(family)] = face;
    R().Changed();
    return true;
}

bool HasFamily(std::string_view family) { return R().families.count(Lower(family)) != 0; }

void SetDefaultFamily(std::string_view family) {
    if (R().defaultFamily == family) return;
    R().defaultFamily = std::string(family);
    R().Changed();
}

std::string DefaultFamily() { return R().defaultFamily; }

namespace detail {

Script ScriptOf(char32_t c) {
    if (IsCjk(c) || (c >= 0x1100 && c <= 0x11FF)) return Script::Han;
    if (IsArabic(c)) return c == 0x60C || c == 0x61B || c == 0x61F || c == 0x640 ? Script::Common : Script::Arabic;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xAA || c == 0xB5 || c == 0xBA ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF) ||
        (c >= 0x400 && c <= 0x52F) || (c >= 0x5D0 && c <= 0x5EA) || (c >= 0x1E00 && c <= 0x1FFF) ||
        (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0xA720 && c <= 0xA7FF) || (c >= 0xFB00 && c <= 0xFB4F))
        return Script::Latin;
    return Script::Common;
}

const std::vector<TTF_Font*>& FontChain(std::string_view family, int pixelSize, Script script) {
    Registry& r = R();
    auto key = std::make_tuple(Lower(family), pixelSize, static_cast<int>(script));
    if (auto it = r.chains.find(key); it != r.chains.end()) {
        it->second.lastAsked = Time::frameCount();
        return it->second.fonts;
    }
    std::vector<Face> faces;
    if (const Face* primary = r.Resolve(family)) {
        if (script != Script::Common) faces.push_back(r.ScriptFace(*primary, script));
        if (faces.empty() || !(faces.front() == *primary)) faces.push_back(*primary);
    }
    for (const Face& f : r.fallbacks)
        if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
    std::vector<TTF_Font*>& chain = r.chains.emplace(key, Registry::Chain{{}, Time::frameCount()}).first->second.fonts;
    // The first face that opens now, the rest when PickFont needs them.
    size_t next = 0;
    while (next < faces.size() && chain.empty())
        if (TTF_Font* font = r.Open(faces[next++], pixelSize)) chain.push_back(font);
    if (next < faces.size())
        r.pending[&chain] = {&chain, std::vector<Face>(faces.begin() + static_cast<std::ptrdiff_t>(next), faces.end()), pixelSize};
    static bool reported = false;
    if (chain.empty() && !reported) {
        LogError("text: no usable font found under /usr/share/fonts; texts stay empty");
        reported = true;
    }
    return chain;
}

size_t PickFont(const std::vector<TTF_Font*>& chain, char32_t cp) {
    for (size_t i = 0; i < chain.size(); ++i)
        if (TTF_GlyphIsProvided32(chain[i], cp)) return i;
    Registry& r = R();
    auto it = r.pending.find(&chain);
    while (it != r.pending.end() && !it->second.faces.empty()) {
        Face face = it->second.faces.front();
        it->second.faces.erase(it->second.faces.begin());
        TTF_Font* font = r.Open(face, it->second.pixelSize);
        if (!font) continue;
        it->second.chain->push_back(font);
        if (TTF_GlyphIsProvided32(font, cp)) return it->second.chain->size() - 1;
    }
    return 0;
}

TTF_Font* AtSize(TTF_Font* font, int pixelSize) {
    Registry& r = R();
    auto it = r.sizes.find(font);
    if (it != r.sizes.end() && it->second != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) it->second = pixelSize;
    return font;
}

uint64_t RegistryVersion() { return R().version; }

size_t CloseFontsUnused(int64_t since, const std::vector<TTF_Font*>& held) {
    Registry& r = R();
    for (auto it = r.chains.begin(); it != r.chains.end();) {
        if (it->second.lastAsked >= since) {
            ++it;
            continue;
        }
        r.pending.erase(&it->second.fonts);
        it = r.chains.erase(it);
    }
    std::set<TTF_Font*> keep(held.begin(), held.end());
    for (const auto& [key, chain] : r.chains) keep.insert(chain.fonts.begin(), chain.fonts.end());
    size_t closed = 0;
    for (auto it = r.open.begin(); it != r.open.end();) {
        if (keep.count(it->second)) {
            ++it;
            continue;
        }
        r.sizes.erase(it->second);
        TTF_CloseFont(it->second);
        it = r.open.erase(it);
        ++closed;
    }
    return closed;
}

size_t OpenFontCount() { return R().open.size(); }

}  // namespace detail
}  // namespace engine::text
