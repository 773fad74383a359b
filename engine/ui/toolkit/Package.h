#pragma once
// The window toolkit's named packages of components and pictures, its settings, the tweens of
// its objects' properties, and its frame service.
#include <functional>
#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/toolkit/Node.h"
#include "engine/ui/toolkit/Pane.h"

namespace engine::toolkit {

struct ToolkitConfig {
    static std::string defaultFont;
    static std::string buttonSound;      // packed audio asset path of the click sound
    static float buttonSoundVolumeScale;
};

// Named packages: each registered under its path ("Star/UI/UI_Tip") with its components
// (builders by name, "ComMain" among them) and pictures.
class Package {
public:
    using ComponentBuilder = std::function<PanePtr()>;
    using PictureBuilder = std::function<render::ImagePtr()>;
    struct Definition {
        std::map<std::string, ComponentBuilder> components;
        std::map<std::string, PictureBuilder> pictures;
    };
    // Code that owns a package's look registers it once at start-up.
    static void Register(const std::string& path, Definition def);
    static bool IsRegistered(const std::string& path);

    // Adds a registered package by path; its name is the last part of the path. False (and an
    // error logged) for an unknown path.
    static bool AddPackage(const std::string& path);
    static void RemovePackage(const std::string& name);
    static bool HasPackage(const std::string& name);
    static void RemoveAllPackages();
    // A new copy of a component of an added package; null (and an error logged) when missing.
    static PanePtr CreateObject(const std::string& package, const std::string& component);
    static std::string GetItemURL(const std::string& package, const std::string& item);
    // The picture at "ui://package/item", made once and kept while the package is added.
    static render::ImagePtr GetPicture(const std::string& url);

    // Texts by key for the toolkit's windows (read from the XML string tables).
    static void SetStrings(std::map<std::string, std::string> strings);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
};

// Tweens of a toolkit object's properties, on the tween library (eases, sequences, kills by
// target: tween::Kill(object)). Each holds the object weakly and stops silently once it is gone.
tween::Tween TweenXY(Node* o, Vec2 to, float duration);
tween::Tween TweenScale(Node* o, Vec2 to, float duration);
tween::Tween TweenSize(Node* o, Vec2 to, float duration);
tween::Tween TweenAlpha(Node* o, float to, float duration);
tween::Tween TweenRotation(Node* o, float to, float duration);

// Installs the toolkit's frame service (transitions, input, drawing). Idempotent.
void Init();

}  // namespace engine::toolkit
