#pragma once
// What the roots of both template ball games share: the one root a scene has (its static
// instance), the tuning of the bricks' numbers and looks, the screen's walls and the scene's
// pieces the root drives, and the board's state. `Root` is the game's own root; `PlayerT` and
// `UIManagerT` its launcher and screen manager.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/template_ball/utils/CameraTools.h"
#include "games/template_ball/utils/RandomSource.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
}  // namespace engine

namespace Brevan::Utils {

template <class Root, class PlayerT, class UIManagerT>
class BrickGameRoot : public engine::Component {
public:
    static Root* instance() { return instance_.get(); }
    static void ResetStatics() { instance_.reset(); }

    // ---- tuning (the scene may store others)
    float speed = 10;  // ball speed, handed to the launcher
    int startMinCellCount = 1;
    int upgradeMinCellCount = 1;
    int upgradeMaxCellCount = 2;
    int colorStep = 10;
    std::vector<engine::Color> cellColors;
    std::vector<std::string> brickPrefabs;  // template paths
    std::vector<float> brickProbabilities;  // one weight per template
    // ---- scene
    engine::Handle<engine::BoxCollider2D> topWall, bottomWall, leftWall, rightWall;
    engine::Handle<PlayerT> player;
    engine::Handle<UIManagerT> uiManager;
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> gameOver;
    // Where every draw comes from (tests put their own here before the scene starts).
    std::shared_ptr<RandomSource> random = EngineRandom::Shared();

    // ---- state
    ScreenRect screenRect;
    float stepX = 1;
    float maxCellProbability = 0;
    std::vector<engine::Handle<engine::Transform>> cells;  // the live bricks (and pickups)
    engine::Handle<engine::GameObject> gridContainer;
    int currentMinCellCount = 1, currentMaxCellCount = 1;

    bool isGameOver() const { return _isGameOver; }

    // The scene's hand-over: the launcher and the screen manager; the four walls (top, bottom, left, right); the bricks' colour bands,
    // their templates and the templates' weights; the audio source and the game-over sound.
    void SetPieces(PlayerT* launcher, UIManagerT* screens) {
        player = launcher;
        uiManager = screens;
    }
    void SetWalls(const std::array<engine::BoxCollider2D*, 4>& walls) {
        topWall = walls[0];
        bottomWall = walls[1];
        leftWall = walls[2];
        rightWall = walls[3];
    }
    void SetBricks(std::vector<engine::Color> bands, std::vector<std::string> templates, std::vector<float> weights) {
        cellColors = std::move(bands);
        brickPrefabs = std::move(templates);
        brickProbabilities = std::move(weights);
    }
    void SetSounds(engine::AudioSource* audio, std::shared_ptr<engine::AudioClip> over) {
        source = audio;
        gameOver = std::move(over);
    }

protected:
    // The play-again button: the game-over screen away, and a new game.
    void Replay() {
        if (UIManagerT* ui = uiManager.get()) ui->DisplayGameOver(false);
        static_cast<Root*>(this)->StartGame();
    }
    // The home button's first half: the scene manager to switch to the hall with, the game-over
    // screen hidden; none (and the screen kept) where the scene was started on its own, since
    // without the switch nothing would change.
    SceneMgr* LeavingForHall() {
        SceneMgr* scenes = SceneMgr::Instance();
        if (!scenes) {
            DebugUtil::Error("从_Init场景启动");
            return nullptr;
        }
        if (UIManagerT* ui = uiManager.get()) ui->DisplayGameOver(false);
        return scenes;
    }

    void Awake() override { instance_ = static_cast<Root*>(this); }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

    static inline engine::Handle<Root> instance_;
    bool _isGameOver = false;
};

}  // namespace Brevan::Utils
