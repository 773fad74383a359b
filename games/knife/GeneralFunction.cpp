/*
 * Keeps a corner label in step with the apple count: Awake shows the current value, and each
 * Knife_SetAppleCnt event after that writes its new value until OnDestroy stops the listening.
 */
#include "games/knife/GeneralFunction.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Text.h"
#include "games/knife/GameManager.h"

namespace Knife {

using TolvaneFrameWork::EventDefine;
using TolvaneFrameWork::EventMgr;

void GeneralFunction::Awake() {
    intance_ = this;
    if (engine::Transform* t = transform()->Find("TopRightCorner/Text")) appleLbl = t->gameObject()->GetComponent<engine::ui::Text>();
    SetAppleCnt(GameManager::Apple());
    if (EventMgr* hub = EventMgr::Instance.get()) listening_ = hub->AddEventListener(EventDefine::Knife_SetAppleCnt, this);
    if (tipUI) tipUI->SetActive(false);
}

void GeneralFunction::OnDestroy() {
    if (listening_)
        if (EventMgr* hub = EventMgr::Instance.get()) hub->RemoveEventListener(EventDefine::Knife_SetAppleCnt, this);
    // Clears the shared handle only while it still points here, so an instance that a newer one
    // has replaced leaves the newer one reachable.
    if (intance_.get() == this) intance_.reset();
}

bool GeneralFunction::HandlerEvent(EventDefine id, const std::any& param1, const std::any&) {
    // A payload of another type makes any_cast give null, and the label keeps its text.
    if (id == EventDefine::Knife_SetAppleCnt)
        if (const int32_t* n = std::any_cast<int32_t>(&param1)) SetAppleCnt(*n);
    return true;
}

void GeneralFunction::SetAppleCnt(int count) {
    if (appleLbl) appleLbl->setText(std::to_string(count));
}

}  // namespace Knife
