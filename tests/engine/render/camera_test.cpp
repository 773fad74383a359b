// Camera maths without a window: screen <-> world for both projections, rays, viewports, main.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
    }
    void TearDown() override {
        Screen::ResetForTests();
        EngineTest::TearDown();
    }
    Camera* Make(const char* name, Vec3 pos) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicMapsScreenCornersToTheViewVolume) {
    Camera* cam = Make("cam", {2, 3, -10});
    cam->orthographicSize = 6.4f;  // 100 screen pixels per unit on a 1280-pixel height
    struct Case {
        Vec3 screen, world;
    } cases[] = {
        {{360, 640, 10}, {2, 3, 0}},
        {{0, 0, 10}, {2 - 3.6f, 3 - 6.4f, 0}},
        {{720, 1280, 10}, {2 + 3.6f, 3 + 6.4f, 0}},
        {{460, 740, 5}, {3, 4, -5}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    Ray r = cam->ScreenPointToRay({460, 740});
    ExpectNear(r.direction, {0, 0, 1});
    ExpectNear(r.GetPoint(10 - cam->nearClipPlane), {3, 4, 0});
}

TEST_F(CameraTest, PerspectiveRoundTripsAndRaysHitWhatTheyPointAt) {
    Camera* cam = Make("cam", {0, 5, -10});
    cam->orthographic = false;
    cam->fieldOfView = 60;
    cam->transform()->LookAt({0, 0, 0});
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 360, 1e-2);
    EXPECT_NEAR(centre.y, 640, 1e-2);
    EXPECT_NEAR(centre.z, std::sqrt(125.0f), 1e-3);
    for (Vec3 p : {Vec3(1, 0, 2), Vec3(-3, 1, 0.5f), Vec3(0.5f, -2, 4)}) {
        Vec3 s = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(s), p);
        Ray ray = cam->ScreenPointToRay({s.x, s.y});
        Vec3 toP = glm::normalize(p - ray.origin);
        ExpectNear(ray.direction, toP);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
    }
    // The top edge of the view is fov/2 above the axis.
    Ray top = cam->ScreenPointToRay({360, 1280});
    Vec3 fwd = glm::normalize(Vec3(0, -5, 10));
    EXPECT_NEAR(std::acos(glm::dot(top.direction, fwd)) * kRad2Deg, 30, 1e-2);
    EXPECT_GT(top.direction.y, fwd.y);
}

TEST_F(CameraTest, ViewportRectAndLandscapeShiftTheMapping) {
    Camera* cam = Make("cam", {0, 0, -10});
    cam->rect = {0.5f, 0, 0.5f, 0.5f};  // bottom-right quarter
    cam->orthographicSize = 1;
    EXPECT_EQ(cam->pixelRect(), (Rect{360, 0, 360, 640}));
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 320, 10});
    Screen::SetOrientation(Orientation::Landscape);
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 360.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {960, 360, 10});
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    Camera* a = Make("a", {0, 0, 0});
    Camera* b = Make("b", {0, 0, 0});
    EXPECT_EQ(Camera::main(), a);
    b->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    b->gameObject()->SetActive(true);
    World::Get().DestroyImmediate(b->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::All().empty());  // neither the disabled nor the destroyed camera is listed
}

// A camera that follows in the fixed step, drawn between its steps: a still point moves on the
// screen it is drawn on every frame, while the game's conversions keep to the camera's pose.
TEST_F(CameraTest, ACameraMovingInTheStepsDrawsItsViewBetweenThem) {
    class StepRise : public Component {
    public:
        void FixedUpdate() override { transform()->Translate({0, 2 * Time::fixedDeltaTime(), 0}); }
    };
    Camera* cam = Make("cam", {0, 0, -10});
    cam->orthographicSize = 6.4f;  // 100 pixels a unit
    cam->gameObject()->AddComponent<StepRise>();
    cam->gameObject()->AddComponent<StepInterpolation>();
    Frames(3);
    const Vec3 still{1, 2, 0};
    float last = cam->WorldToDrawnScreenPoint(still).y;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const float y = cam->WorldToDrawnScreenPoint(still).y;
        EXPECT_NEAR(last - y, 200.0f / 60, 1e-2f) << i;  // 2 units a second at 100 pixels a unit
        last = y;
        // Picking and the game's conversions use where the camera is.
        const Vec3 logic = cam->transform()->position();
        ExpectNear(cam->ScreenToWorldPoint({360, 640, 10}), {logic.x, logic.y, 0});
        EXPECT_NEAR(cam->drawnPosition().y, logic.y - 2 * (1 - static_cast<float>(Time::s.fixedAccumulator / 0.02)) * 0.02f,
                    1e-4f);
    }
}

}  // namespace
