#pragma once
// Scene text and picture switching between the scenes' own wording and the phone's language: a
// kept-alive manager that asks the host for the phone's language once, collects replacement
// sprites from the packed "chinese/..." folders, and on request walks part of a scene replacing
// label texts through LanguageConfig, pictures by same-named sprites and the state sprites of
// sprite-swap buttons. Small components placed on scene objects trigger it or show and hide
// objects by language.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

struct LanguageConfig {
    // Rows of {"1.0", Chinese wording, English wording}.
    static const std::vector<std::array<std::string, 3>>& languageArray();
    // The wording of language index 3: none.
    static const std::vector<std::string>& arlarr();
};

class LanguageManager : public engine::Component {
public:
    static engine::Handle<LanguageManager> _instance;
    // The table column holding the scenes' own wording: 2 (English) unless a manager with
    // isChinese was created, then 1 for the rest of the run.
    static int32_t changeType;
    // Folders of replacement sprites, read in this order; the first folder wins a name.
    static const std::vector<std::string>& SpriteFolders();

    int32_t languagType = 1;    // the host's answer; 1 when the host cannot answer
    bool isChinese = false;     // the scenes' labels are written in Chinese
    std::string font;           // given to every replaced label when set
    bool printTextArrr = false; // lets FileManager write its file
    std::vector<engine::ui::Sprite> spriteArr;                   // the last folder's sprites
    std::unordered_map<std::string, engine::ui::Sprite> ht;      // all folders' sprites by name

    // The language index of the host's answer: 1 gives 1 (Chinese), 0 gives 2 (English), 2 gives
    // 3, 10 gives 4, 9 gives 5, 3 gives 6, 13 gives 7, 8 gives 8, anything else 2.
    static int32_t IndexOf(int32_t hostAnswer);
    // The index of the live manager's answer (1 without a manager).
    static int32_t getLanguageType();
    // The replacement for a label text; the text itself when the table has no row or no column
    // for it.
    static std::string getLanguageText(const std::string& text);

    void Awake() override;
    // changeTextPart on the scene object named "Canvas".
    void changeText();
    void changeTextPart(engine::GameObject* root);
    void changeEnglishImage(engine::ui::Image& image);

    // Sprites of the pictures directly in a packed-assets folder, sorted by file name, each
    // named after its file's stem.
    static std::vector<engine::ui::Sprite> LoadFolderSprites(const std::string& folder);
};

// Runs the switch over its own object when it starts.
class TranslateObject : public engine::Component {
public:
    void Start() override;
};

// Runs the switch over its own object each time it is enabled.
class TranslateObject_enable : public engine::Component {
public:
    void OnEnable() override;
    void changetext();
};

// Shows its object only for Chinese, or only for any other language.
class Chinese_show : public engine::Component {
public:
    enum class showType : int32_t { chinese_show = 0, english_show = 1 };
    showType chinaShow = showType::chinese_show;
    void Start() override { showorhide(); }
    void OnEnable() override { showorhide(); }
    void showorhide();
};

// Shown only for Chinese; also shows a loading object, once a run.
class guoneishow : public engine::Component {
public:
    engine::Handle<engine::GameObject> loading;
    static bool hasshow;
    void Start() override;
};

// A fixed replacement text and sprite for its own label and picture, used when the scenes'
// wording is not the phone's language.
class ItemTransalte : public engine::Component {
public:
    std::string transstr;
    engine::ui::Sprite trancsprite;
    void Start() override;
};

// Developer tool: collects a scene's label texts as table rows into a file. It writes only to
// outputPath, and only when that is set and the manager's printTextArrr is on.
class FileManager : public engine::Component {
public:
    static std::map<std::string, std::string> addht;
    static std::filesystem::path outputPath;

    void addRootText();
    void partText(engine::GameObject* root);
    // Matches ^[+-]?\d*[.]?\d*$ (the empty text too).
    static bool IsNumeric(const std::string& text);
    static void WriteFile(const std::filesystem::path& path, const std::string& line);
};
