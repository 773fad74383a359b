#pragma once
// Short on-screen messages, one at a time: each shows for its own time, then takes a second to
// hide before the next queued one appears.
#include <deque>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class RectTransform;
}

class Toast : public engine::Component {
public:
    struct AToast {
        std::string msg;
        float time = 0;
    };

    // Builds the toast's layout (a "Background" pill holding a "Message" label) under `parent`.
    static engine::GameObject* Build(engine::Transform* parent);
    static Toast* instance() { return instance_.get(); }

    engine::Handle<engine::ui::RectTransform> backgroundTransform;
    engine::Handle<engine::ui::RectTransform> messageTransform;

    void ShowMessage(const std::string& msg, float time);
    bool isShowing() const { return isShowing_; }
    // The animator flag "show" of the fade in and out.
    bool showFlag() const { return show_; }
    size_t queued() const { return queue_.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowOldestToast();
    void Show(const AToast& toast);
    void SetMessage(const std::string& msg);
    void SetEnabled(bool enabled);
    void SetShow(bool show);
    void Hide();
    void CompleteHiding();

    static inline engine::Handle<Toast> instance_;
    bool isShowing_ = false;
    bool show_ = false;
    std::deque<AToast> queue_;
};
