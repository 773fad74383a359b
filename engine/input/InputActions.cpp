// Script actions that drive the input queue: tap, down, move, up, wheel, key, click.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Script.h"

namespace engine::input {
namespace {

// While this is null, the click action warns and taps nothing.
ClickLocator g_locator = nullptr;

// [x, y] or {"x":..,"y":..}, numbers finite as floats only.
bool ReadPoint(const nlohmann::json& v, Vec2& out) {
    double x = 0, y = 0;
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        x = v[0].get<double>();
        y = v[1].get<double>();
    } else if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number()) {
        // The object form may carry further keys, while an array must have exactly two elements.
        x = v["x"].get<double>();
        y = v["y"].get<double>();
    } else {
        return false;
    }
    // A value such as 1e39 is a finite double but beyond the float range (about 3.4e38), so the
    // check looks at the narrowed values and not at x and y.
    out = {static_cast<float>(x), static_cast<float>(y)};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Pointer for an action, from the optional "id" beside it. A missing id, a non-integer or one out
// of range such as 16 falls back to the primary pointer, without a warning.
int PointerId(const nlohmann::json& line) {
    auto it = line.find("id");
    if (it != line.end() && it->is_number_integer()) {
        int id = it->get<int>();
        if (id >= 0 && id < 16) return id;
    }
    return 0;
}

// Wraps fn as an action: v is the action's own value, line the whole script object with its
// sibling keys. name is kept as a bare pointer, so it has to outlive the action (the callers pass
// literals). fn is a plain function pointer, so a lambda given here cannot capture.
script::Action PointAction(const char* name, void (*fn)(int, Vec2)) {
    return [name, fn](const nlohmann::json& v, const nlohmann::json& line) {
        Vec2 p;
        if (!ReadPoint(v, p)) {
            LogWarning(std::string("script: ") + name + " expects [x, y]");
            return;
        }
        fn(PointerId(line), p);
    };
}

}  // namespace

void SetClickLocator(ClickLocator locator) { g_locator = locator; }

// The braces after some actions name the sibling keys that action reads from its line; keep them
// in step with the lookups in the handlers.
void RegisterScriptActions() {
    script::RegisterAction("tap", PointAction("tap", [](int, Vec2 p) { Tap(p); }));
    script::RegisterAction("down", PointAction("down", [](int id, Vec2 p) {
        // Pointer 0 is also the mouse, so it is brought to the point before the press is queued.
        if (id == 0) InjectPointerMove(0, p);
        InjectPointerDown(id, p);
    }), {"id"});
    script::RegisterAction("move", PointAction("move", [](int id, Vec2 p) { InjectPointerMove(id, p); }), {"id"});
    script::RegisterAction("up", PointAction("up", [](int id, Vec2 p) { InjectPointerUp(id, p); }), {"id"});
    // {"wheel":[x,y],"steps":-2}: the mouse over that point, then the wheel turned that many steps
    // (above 0 away from the user; 1 when not given).
    script::RegisterAction("wheel", [](const nlohmann::json& v, const nlohmann::json& line) {
        Vec2 p;
        if (!ReadPoint(v, p)) {
            LogWarning("script: wheel expects [x, y]");
            return;
        }
        double steps = 1;
        if (auto it = line.find("steps"); it != line.end()) {
            // Tested before anything is injected, so a line with bad steps does not move the mouse
            // either.
            if (!it->is_number() || !std::isfinite(static_cast<float>(it->get<double>()))) {
                LogWarning("script: wheel's steps must be a number, got " + it->dump());
                return;
            }
            steps = it->get<double>();
        }
        InjectMouseMove(p);
        InjectWheel({0, static_cast<float>(steps)});
    }, {"steps"});
    script::RegisterAction("key", [](const nlohmann::json& v, const nlohmann::json&) {
        // A value that is not a string becomes None and so shares the warning for unknown names.
        KeyCode k = v.is_string() ? KeyFromName(v.get<std::string>()) : KeyCode::None;
        if (k == KeyCode::None) {
            LogWarning("script: key expects a key name such as \"Escape\", got " + v.dump());
            return;
        }
        // Press and release are queued in one call, so this action cannot hold a key down.
        InjectKey(k, true);
        InjectKey(k, false);
    });
    script::RegisterAction("click", [](const nlohmann::json& v, const nlohmann::json&) {
        if (!v.is_string() || v.get<std::string>().empty()) {
            LogWarning("script: click expects an object path");
            return;
        }
        const std::string path = v.get<std::string>();
        GameObject* go = GameObject::Find(path);
        Vec2 p;
        if (!go) {
            LogWarning("script: click: no active object '" + path + "'");
            return;
        }
        // p has a meaning only once the locator has returned true, so a failure leaves before the
        // tap.
        if (!g_locator || !g_locator(go, p)) {
            LogWarning("script: click: '" + path + "' has no place on the screen");
            return;
        }
        // An ordinary tap at that point, not a call on the object, so it goes the same way as a
        // tap action.
        Tap(p);
    });
}

}  // namespace engine::input
