/*
 * Hides the panel's own game object on a return click, rechecking its handle first.
 */
#include "core/windows/VideoHintUI.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"

void VideoHintUI::Awake() {
    if (!btnReturn) return;
    engine::Handle<VideoHintUI> self(this);
    btnReturn->onClick.AddListener([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}
