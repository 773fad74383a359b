// What keeps an idle screen cheap must not change what is seen: an unchanged frame is not drawn
// again, any change (a moved sprite, new pixels in the same texture, a new camera colour) is, and
// a screenshot after skipped frames is still the whole picture. The frame report adds up per scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FrameReport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class FrameCostTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Graphics::Start({true, ""})) << "no GL context";
    }
    void TearDown() override {
        Screen::ResetForTests();
        EngineTest::TearDown();
    }
    static ImagePtr Filled(uint8_t r, uint8_t g, uint8_t b) {
        auto img = std::make_shared<Image>(4, 4);
        for (size_t i = 0; i < img->pixels.size(); i += 4)
            img->pixels[i] = r, img->pixels[i + 1] = g, img->pixels[i + 2] = b, img->pixels[i + 3] = 255;
        return img;
    }
    static std::array<int, 3> Pixel(int x, int yUp) {
        Image img = Graphics::ReadFrame();
        const uint8_t* p = img.at(x, img.height - 1 - yUp);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(FrameCostTest, UnchangedFramesAreNotDrawnAndEveryChangeIs) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color(0, 0, 0, 1);
    TexturePtr tex = Texture::Create(Filled(255, 0, 0));
    auto* go = GameObject::Create("sprite");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Whole(tex, 4.0f / 3.0f);  // 3 x 3 world units
    TexturePtr white = Texture::Create(Filled(255, 255, 255));
    int source = Draw2D::Get().AddSource([&](Draw2D& d) { d.Image({10, 10, 40, 40}, white); });

    Frames(1);
    EXPECT_TRUE(Graphics::lastFrameDrawn());
    Frames(1);
    EXPECT_FALSE(Graphics::lastFrameDrawn()) << "nothing changed";
    EXPECT_EQ(Pixel(360, 640), (std::array<int, 3>{255, 0, 0})) << "the skipped frame still reads back whole";
    EXPECT_EQ(Pixel(30, 30), (std::array<int, 3>{255, 255, 255}));

    struct Change {
        const char* what;
        std::function<void()> make;
        int x, y;
        std::array<int, 3> want;
    };
    const Change changes[] = {
        {"the sprite moved", [&] { go->transform()->setPosition({-2, 0, 0}); }, 360, 640, {0, 0, 0}},
        {"new pixels in the same texture", [&] { tex->SetImage(Filled(0, 255, 0)); }, 360 - 150, 640, {0, 255, 0}},
        {"the camera's colour", [&] { cam->backgroundColor = Color(0, 0, 1, 1); }, 600, 640, {0, 0, 255}},
        {"the screen-space list", [&] { white->SetImage(Filled(255, 255, 0)); }, 30, 30, {255, 255, 0}},
    };
    for (const Change& c : changes) {
        c.make();
        Frames(1);
        EXPECT_TRUE(Graphics::lastFrameDrawn()) << c.what;
        EXPECT_EQ(Pixel(c.x, c.y), c.want) << c.what;
        Frames(1);
        EXPECT_FALSE(Graphics::lastFrameDrawn()) << "after " << c.what;
    }

    // A texture that goes away while frames are skipped leaves the picture as it was.
    Draw2D::Get().RemoveSource(source);
    white.reset();
    Frames(2);
    EXPECT_EQ(Pixel(600, 640), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Pixel(30, 30), (std::array<int, 3>{0, 0, 255})) << "the image went with its command";
}

TEST_F(FrameCostTest, FrameReportCountsFramesPerSceneWithTheirCosts) {
    std::string path = ::testing::TempDir() + "frame_report.json";
    ASSERT_TRUE(FrameReport::Start(path));
    world().RegisterScene("First", [] {
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->setPosition({0, 0, -10});
    });
    world().RegisterScene("Second", [] {});
    world().LoadScene("First");
    Frames(5);
    world().LoadScene("Second");
    Frames(3);
    FrameReport::Stop();
    EXPECT_FALSE(world().timing());

    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in);
    ASSERT_EQ(j["scenes"].size(), 2u);
    const auto& first = j["scenes"][0];
    EXPECT_EQ(first["scene"], "First");
    EXPECT_EQ(first["frames"], 5);
    EXPECT_EQ(first["framesDrawn"], 1) << "one drawn, four unchanged";
    EXPECT_GE(first["drawCalls"]["max"].get<int>(), 0);
    for (const char* phase : {"input", "fixedSteps", "update", "routines", "tweens", "lateUpdate", "drawSubmission", "endOfFrame"})
        EXPECT_GE(first["engineCpuMs"][phase].get<double>(), 0) << phase;
    EXPECT_GT(first["engineCpuMs"]["total"].get<double>(), 0);
    EXPECT_GT(first["peakMemoryMB"].get<double>(), 1);
    EXPECT_EQ(j["scenes"][1]["scene"], "Second");
    EXPECT_EQ(j["scenes"][1]["frames"], 3);
}

}  // namespace
