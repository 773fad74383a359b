/*
 * Translates a scene's texts and sprites from the language it was built in to the one the host
 * reports. Awake settles the one manager, the source language and the replacement sprites; the
 * components then have it walk their subtree, or use its language number to show, hide or swap
 * their own object. Language numbers are 1 for Chinese and 2 for English. FileManager works the
 * other way, collecting label texts into a file as rows for the table.
 */
#include "core/language/LanguageManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/data/Files.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;

engine::Handle<LanguageManager> LanguageManager::_instance;
// The table column the scene's own texts are in: 1 Chinese, 2 English. Awake sets 1 when the
// manager is marked isChinese.
int32_t LanguageManager::changeType = 2;
bool guoneishow::hasshow = false;
std::map<std::string, std::string> FileManager::addht;
std::filesystem::path FileManager::outputPath;

namespace {

// Every object under root, root and inactive ones included, parents before their children.
void Walk(engine::Transform* t, std::vector<engine::GameObject*>& out) {
    out.push_back(t->gameObject());
    for (engine::Transform* c : t->children()) Walk(c, out);
}

// A null root gives an empty list, so callers can loop over the result without a check.
std::vector<engine::GameObject*> Under(engine::GameObject* root) {
    std::vector<engine::GameObject*> out;
    if (root) Walk(root->transform(), out);
    return out;
}

// A label text as the inside of a source string literal, so that a row stays one valid row.
std::string Quoted(const std::string& text) {
    // Works byte by byte. UTF-8 text passes unchanged, since the bytes of its multi-byte
    // characters are never one of these four.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>& LanguageManager::SpriteFolders() {
    static const std::vector<std::string> folders = {"chinese/Textures", "chinese/Textures/LevelIcon",
                                                     "chinese/UI 2.0", "chinese/UI 2.0/2.0"};
    return folders;
}

// Turns the host's language code into this code's own number. The two differ: host 0 becomes 2,
// host 2 becomes 3, and an unlisted code becomes 2, English.
int32_t LanguageManager::IndexOf(int32_t hostAnswer) {
    switch (hostAnswer) {
        case 1: return 1;
        case 0: return 2;
        case 2: return 3;
        case 10: return 4;
        case 9: return 5;
        case 3: return 6;
        case 13: return 7;
        case 8: return 8;
        default: return 2;
    }
}

// Without a manager the host code is taken as 1, so callers that run before Awake get Chinese.
int32_t LanguageManager::getLanguageType() {
    LanguageManager* m = _instance.get();
    return IndexOf(m ? m->languagType : 1);
}

// Finds the row whose source column equals the whole text and returns the wanted column; a text
// without a row comes back unchanged. With changeType 1 and language 2, a match in column 1 gives
// column 2. Languages from 3 up keep a Chinese source text, as the row must not be indexed by
// them.
std::string LanguageManager::getLanguageText(const std::string& text) {
    int32_t lang = getLanguageType();
    int32_t key = changeType == 1 ? 1 : 2;
    for (const auto& row : LanguageConfig::languageArray()) {
        if (row[key] != text) continue;
        if (changeType == 2) return lang == 1 ? row[1] : row[2];
        // Only the Chinese and English columns exist.
        return lang == 1 || lang == 2 ? row[lang] : text;
    }
    return text;
}

std::vector<ui::Sprite> LanguageManager::LoadFolderSprites(const std::string& folder) {
    std::vector<ui::Sprite> out;
    std::error_code ec;
    std::filesystem::path dir = engine::files::AssetsDir() / folder;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::string ext = e.path().extension().string();
        // Lower case lets ".PNG" pass as well. The unsigned char matters: tolower is undefined for
        // negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (e.is_regular_file(ec) && (ext == ".png" || ext == ".jpg")) files.push_back(e.path());
    }
    // Directory order is unspecified; sorting gives the same sprite order on every run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        if (auto tex = engine::render::Texture::Load(f.string())) {
            ui::Sprite s = ui::Sprite::Whole(tex);
            // The file name without its extension is what the sprite lookups match on.
            s.name = f.stem().string();
            out.push_back(std::move(s));
        }
    }
    return out;
}

void LanguageManager::Awake() {
    // The later manager leaves before touching the shared state, so changeType and the kept
    // instance stay as the first one set them.
    if (_instance && _instance.get() != this) {
        // A second manager (a scene loaded again): it goes, the first one stays in charge.
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::World::Get().DontDestroyOnLoad(gameObject());
    engine::LogInfo("====Awake===000=");
    if (isChinese) changeType = 1;
    ht.clear();
    engine::Host& host = engine::host::Current();
    // Without a host the code is 1, which IndexOf maps to Chinese.
    languagType = host.available() ? host.Call(engine::host::kGetLanguageType).AsInt(1) : 1;
    for (const std::string& folder : SpriteFolders()) {
        spriteArr = LoadFolderSprites(folder);
        for (auto& s : spriteArr) ht.emplace(s.name, s);  // the first folder keeps a name
    }
}

void LanguageManager::changeText() { changeTextPart(engine::GameObject::Find("Canvas")); }

void LanguageManager::changeTextPart(engine::GameObject* root) {
    int32_t own = changeType == 2 ? 2 : 1;
    int32_t lang = getLanguageType();
    engine::LogInfo(fmt::format("{}+{}", lang, own));
    // Nothing to do when the scene is already in the wanted language, or when changeText found no
    // "Canvas".
    if (lang == own || !root) return;
    for (engine::GameObject* go : Under(root)) {
        if (auto* label = go->GetComponent<ui::Text>()) {
            if (!font.empty()) label->font = font;
            // A second pass does no harm as long as the translated text is not itself an entry of
            // the source column: it finds no row and stays.
            label->setText(getLanguageText(label->text()));
        } else if (auto* image = go->GetComponent<ui::Image>()) {
            changeEnglishImage(*image);
        } else if (auto* button = go->GetComponent<ui::Button>()) {
            if (button->transition != ui::Transition::SpriteSwap) continue;
            ui::SpriteState state = button->spriteState;
            for (ui::Sprite* s : {&state.highlightedSprite, &state.pressedSprite, &state.disabledSprite}) {
                if (!*s) continue;
                // Replacement files for button states carry the size in their name: a sprite
                // "play" of 120 by 60 is looked up as "play_120_60". States without a replacement
                // keep their sprite.
                std::string key = fmt::format("{}_{}_{}", s->name, s->w, s->h);
                if (auto it = ht.find(key); it != ht.end()) *s = it->second;
            }
            button->spriteState = state;
        }
    }
}

void LanguageManager::changeEnglishImage(ui::Image& image) {
    if (!image.sprite) return;
    for (auto& s : spriteArr)
        if (s && s.name == image.sprite.name) {
            image.sprite = s;
            return;
        }
}

void TranslateObject::Start() {
    if (LanguageManager* m = LanguageManager::_instance.get()) m->changeTextPart(gameObject());
}

// Runs at each enabling, where TranslateObject does its pass once in Start, so texts set while the
// object was hidden are translated when it shows again.
void TranslateObject_enable::OnEnable() { changetext(); }

void TranslateObject_enable::changetext() {
    if (auto* label = GetComponent<ui::Text>()) engine::LogInfo(label->text());
    if (LanguageManager* m = LanguageManager::_instance.get()) m->changeTextPart(gameObject());
}

void Chinese_show::showorhide() {
    bool chinese = LanguageManager::getLanguageType() == 1;
    gameObject()->SetActive(chinaShow == showType::chinese_show ? chinese : !chinese);
}

void guoneishow::Start() {
    bool chinese = LanguageManager::getLanguageType() == 1;
    gameObject()->SetActive(chinese);
    if (engine::GameObject* l = loading.get()) {
        if (!chinese)
            l->SetActive(false);
        else if (!hasshow) {
            // The flag is static, so the loading object is switched on only by the first Chinese
            // Start of the run; later ones leave it as it is.
            hasshow = true;
            l->SetActive(true);
        }
    }
}

void ItemTransalte::Start() {
    LanguageManager* m = LanguageManager::_instance.get();
    if (!m) return;
    bool chinesePhone = LanguageManager::getLanguageType() == 1;
    if (chinesePhone == m->isChinese) return;  // the scene is already in the phone's language
    if (auto* label = GetComponent<ui::Text>()) {
        if (!m->font.empty() && label->font != m->font) label->font = m->font;
        // The text is set even if transstr is empty, whereas an image keeps its sprite when
        // trancsprite is unset.
        label->setText(transstr);
    }
    if (auto* image = GetComponent<ui::Image>(); image && trancsprite) image->sprite = trancsprite;
}

// Deletes the output file, so that the rows WriteFile appends start from an empty one.
void FileManager::addRootText() {
    if (outputPath.empty()) return;
    std::error_code ec;
    std::filesystem::remove(outputPath, ec);
}

void FileManager::partText(engine::GameObject* root) {
    for (engine::GameObject* go : Under(root)) {
        auto* label = go->GetComponent<ui::Text>();
        if (!label) continue;
        const std::string& text = label->text();
        // addht remembers the texts already seen, across calls too, so each is written at most
        // once.
        if (addht.count(text) || IsNumeric(text)) continue;
        addht[text] = text;
        // The label "Play" gives the row {"1.0","","Play"}, with the text in column 2, the English
        // one, and column 1 left empty.
        WriteFile(outputPath, fmt::format("{{\"1.0\",\"\",\"{}\"}},", Quoted(text)));
    }
}

// Accepts an optional sign, digits, one optional dot and more digits, and asks whether that used
// up the text. "-3.5" does; "1.2.3" stops at the second dot and does not. An empty text counts as
// numeric, so partText skips blank labels.
bool FileManager::IsNumeric(const std::string& text) {
    size_t i = 0, n = text.size();
    auto digits = [&] {
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    };
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    digits();
    if (i < n && text[i] == '.') ++i;
    digits();
    return i == n;
}

void FileManager::WriteFile(const std::filesystem::path& path, const std::string& line) {
    LanguageManager* m = LanguageManager::_instance.get();
    if (path.empty() || !m || !m->printTextArrr) return;
    // A missing file reads as empty, so the first line creates it. The whole content is written
    // back for each line.
    std::string content = engine::files::ReadFile(path).value_or("");
    content += line + "\n";
    engine::files::WriteAtomic(path, content);
}
