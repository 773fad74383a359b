#pragma once
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"

// A portrait canvas (720 x 1280, centre at (360, 640)) and helpers to put boxes on it.
class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ui::Init();
        engine::render::Screen::ResetForTests();
        canvas = engine::ui::CreateCanvas("Canvas");
    }
    void TearDown() override {
        engine::render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    engine::Transform* root() const { return canvas->transform(); }
    // A box centred at `centre` (canvas units from the canvas centre) with an image that
    // catches the pointer.
    engine::ui::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vec2 centre, engine::Vec2 size) {
        auto* rt = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        rt->gameObject()->AddComponent<engine::ui::Image>();
        return rt;
    }
    void Tap(engine::Vec2 screen) {
        engine::input::Tap(screen);
        Frames(2);
    }
    engine::ui::Canvas* canvas = nullptr;
};
