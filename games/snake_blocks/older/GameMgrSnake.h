#pragma once
// The older 2D variant's root: the head climbs a grid of rows made on the fly (OlderCourse.h)
// under a camera that follows it exactly; the first input starts play; rows far below the head
// go back to their pools; the last segment lost ends the game. All sizes are design pixels of a
// 1280-pixel-high screen.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/snake_blocks/older/OlderCourse.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace MiniGames::Snake {

class Player;
class UIPlayAgain;

class GameMgrSnake : public engine::Component {
public:
    static constexpr float DesignHeight = 1280;
    static constexpr float _spanBetweenBorder = 5, _spanBetweenBlock = 2;
    static constexpr int kLiveCapacity = 300;

    static GameMgrSnake* Instance() { return instance_.get(); }

    OlderCourse course;
    float _blockDestroyInterval = 0.3f;
    std::vector<engine::Color> cellColors;
    int colorStep = 10;
    float _screenWidth = 720;
    engine::Vec4 _screenRect{-360, -640, 720, 1280};  // x, y, width, height
    float _stepX = 1, _widthBlock = 100;
    engine::Handle<engine::Transform> BlockContainer;
    engine::Handle<Player> _player;
    engine::Handle<engine::Transform> _transCamera;
    engine::Handle<UIPlayAgain> _uiPlayAgain;
    engine::Handle<engine::ui::Text> _labelScore;
    engine::Handle<engine::GameObject> _goTipLabel;
    float _lastCreateLineY = 0;
    // Live items, oldest first, with their kinds.
    std::vector<std::pair<engine::Handle<engine::GameObject>, E_GoType>> _listGoUseing;
    bool _isFirstTouch = true;
    bool _isReady = false;

    int32_t Score() const { return _score; }
    void SetScore(int32_t score);
    bool IsGameOver() const { return _isGameOver; }

    // Sets the screen measures and the grid (the cell size and the items' scale).
    void SetUpScreen(float screenWidthPixels, float screenHeightPixels);
    engine::Routine StartGame(bool startGameImme);
    void ReStartGame();
    void CreateLine();
    void GameOver();
    void ReturnItem(E_GoType kind, engine::GameObject* go);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine Begin();
    static inline engine::Handle<GameMgrSnake> instance_;
    int32_t _score = 0;
    bool _isGameOver = true;
};

}  // namespace MiniGames::Snake
