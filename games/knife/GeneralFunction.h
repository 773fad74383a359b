#pragma once
// The apple count in the corner of a knife scene: it follows every change of the count through
// the event tree (7006). It also holds the scene's message box, which the knife shop uses.
#include "core/messages/EventNode.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
}

namespace Knife {

class GeneralFunction : public engine::Component, public TolvaneFrameWork::IEventListener {
public:
    static GeneralFunction* intance() { return intance_.get(); }

    engine::Handle<engine::ui::Text> appleLbl;  // "TopRightCorner/Text" below this object
    engine::Handle<engine::GameObject> tipUI;   // the scene's message box

    int EventPriority() const override { return 101; }
    bool HandlerEvent(TolvaneFrameWork::EventDefine id, const std::any& param1, const std::any& param2) override;
    void SetAppleCnt(int count);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<GeneralFunction> intance_;
    bool listening_ = false;
};

}  // namespace Knife
