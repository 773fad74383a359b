/*
 * Runs the tower game from tap to tap. Update filters presses and hands them to Tap, which stops
 * the sliding block and compares its span with the block below. A hit scores, snaps or adds a
 * speed penalty, cuts the overhang and brings in the next block; a miss drops the whole block and
 * ends the game. The active and old block handles carry the state between these steps, so the cut
 * must come before createNewBlock shifts them. Other objects learn of each stage through static
 * events.
 */
#include "games/tower/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/math/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "games/tower/BlockMovement.h"
#include "games/tower/BlockProperties.h"
#include "games/tower/BrokenBlock.h"
#include "games/tower/CameraManager.h"
#include "games/tower/LevelManager.h"
#include "games/tower/Perfect.h"
#include "games/tower/PlayerData.h"
#include "sdk/SDKConroller.h"

namespace MiniGames::Tower {

namespace {
using SoundMgr = TolvaneFrameWork::SoundMgr;

// Float steps of the slide leave a stop that the player sees as "exactly 0.1 off" a hair above
// it; the snap forgives that much.
constexpr float kSnapTolerance = 1e-4f;

float XOf(engine::GameObject* go) { return go->transform()->position().x; }
void SetX(engine::GameObject* go, float x) {
    engine::Vec3 p = go->transform()->position();
    p.x = x;
    go->transform()->setPosition(p);
}
}  // namespace

void GameManager::Awake() {
    instance_ = this;
    if (tipUI) tipUI->SetActive(false);
    // A generator set before Awake is kept, which lets a test fix the directions of the blocks.
    if (!randomRange) randomRange = [](int lo, int hi) { return engine::Random::Range(lo, hi); };
}

void GameManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void GameManager::Start() {
    if (engine::ui::Toggle* toggle = SoundToggle.get()) {
        // The toggle is filled in before the handler is bound and without notifying, so showing
        // the setting doesn't write it back.
        toggle->SetIsOnWithoutNotify(!SoundMgr::Sound());
        subs_.Bind(toggle, toggle->onValueChanged, [](bool muted) { SoundMgr::SetSound(!muted); });
    }
    if (blockBasePrefab) {
        auto* props = blockBasePrefab->GetComponent<BlockProperties>();
        blockBaseHeight = props ? props->getHeight() * 0.5f : 0;
    }
    // A throwaway block is measured for the marker's height formula and removed before the first
    // real block is made.
    if (engine::GameObject* probe = engine::World::Get().Instantiate(blockPrefab)) {
        if (auto* props = probe->GetComponent<BlockProperties>()) blockHeight = props->getHeight();
        engine::World::Get().DestroyImmediate(probe);
    }
    // Must come before LoadData, which writes the saved level and challenge indexes into this
    // object.
    levelManager = LevelManager::Instance();
    LoadData();
    initialize();
    onGameReadyEvent.Raise();
}

void GameManager::initialize() {
    totalScore = 0;
    totalPerfectScore = 0;
    imperfectBlockSpeed = 0;
    isGameOver = false;
    isFirstTap = true;
    oldBlock = blockBasePrefab;
    oldBlockProperties = blockBasePrefab ? blockBasePrefab->GetComponent<BlockProperties>() : nullptr;
    createNewBlock(false);
    updateHighestPointer(false);
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_Tower);
}

void GameManager::onGameReadyAction() {
    // Hurries a glide that is still under way from the last game over, which set the speed to 2.
    CameraManager::downSpeed = 100;
    _perfectIndex = 0;
    oldBlock = blockBasePrefab;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Block")) engine::Destroy(go);
    // Cleared before initialize, because createNewBlock would otherwise take the old game's block
    // as the one to land on instead of the base.
    activeBlock.reset();
    brokenBlock.reset();
    initialize();
    onGameReadyEvent.Raise();
}

void GameManager::onHomeAction() { onHomeEvent.Raise(); }

void GameManager::onGameResumedAction() {
    if (activeBlockMovement) activeBlockMovement->Resume();
}

void GameManager::checkForBestScore() { bestScore = std::max(bestScore, totalScore); }

std::string GameManager::getDataFilePath() const { return PlayerDataFile::Path().string(); }

void GameManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    bool overUi = engine::ui::EventSystem::current().IsPointerOverGameObject(-1);
    if (!overUi && engine::Input::touchCount() > 0)
        overUi = engine::ui::EventSystem::current().IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
    // The first tap counts even over the UI; later presses there leave the block sliding.
    if (overUi && !isFirstTap) return;
    Tap();
}

void GameManager::Tap() {
    onTapAction();
    // The first tap announces the start and then goes on to place the block as well.
    if (isFirstTap) {
        onGameStartedAction();
        isFirstTap = false;
    }
    if (isGameOver || !activeBlock || !oldBlock) return;
    if (activeBlockMovement) activeBlockMovement->shouldMove = false;

    const float o = XOf(oldBlock.get()), wo = oldBlockProperties ? oldBlockProperties->getWidth() : 0;
    const float p = XOf(activeBlock.get()), wa = activeBlockProperties ? activeBlockProperties->getWidth() : 0;
    // Spans run from the left edge to the left edge plus the width. With the old block from 0 to
    // 2, a stop at 2.1 misses, while a stop at 1.5 hits with 0.5 of overlap.
    if (p > o + wo || p + wa < o)
        isGameOver = true;
    else
        onScoreAction();
    // The score has already been raised here, so createNewBlock sets the next block's height and
    // colour by the new total.
    if (isGameOver)
        onGameOverAction();
    else
        onGameRunningAction();
}

void GameManager::onTapAction() { onTapEvent.Raise(); }

void GameManager::onGameStartedAction() {
    updateHighestPointer(true);
    onGameStartedEvent.Raise();
}

void GameManager::onScoreAction() {
    totalScore = engine::SaturatingAdd(totalScore, 1);
    onScoreEvent.Raise();
}

void GameManager::onGameRunningAction() {
    // Kept up to date during play, so at a game over the marker and the saved file already get the
    // new best.
    bestScore = std::max(bestScore, totalScore);
    const float o = XOf(oldBlock.get());
    const float p = XOf(activeBlock.get());
    // Left edges are compared. With the old block at 0.5, a stop at 0.58 is moved to 0.5, and
    // blocks of equal width then lose nothing in Cut.
    if (std::fabs(o - p) <= blockSnapOffset + kSnapTolerance) {
        SetX(activeBlock.get(), o);
        onPerfectScoreAction();
    } else {
        // The penalty adds up until a new game or a revive: three imperfect stops at 0.1 make the
        // next block start 0.3 faster.
        _perfectIndex = 0;
        imperfectBlockSpeed += blockSpeedIncrement;
    }
    // Comes after the snap, so a perfect block isn't trimmed for its small offset, and before
    // createNewBlock, which copies the scale left here.
    Cut();
    createNewBlock(true);
    if (activeBlockMovement) activeBlockMovement->shouldIncreaseSpeed = true;
    onGameRunningEvent.Raise();
}

void GameManager::Cut() {
    const float o = XOf(oldBlock.get()), wo = oldBlockProperties ? oldBlockProperties->getWidth() : 0;
    const float p = XOf(activeBlock.get()), wa = activeBlockProperties->getWidth();
    // What stays is the true overlap with the block below, whatever their widths.
    const float lo = std::max(p, o), hi = std::min(p + wa, o + wo);
    // With the old block from 0 to 2 and a width of 2 stopped at 0.5, the overlap runs from 0.5 to
    // 2, which is 1.5.
    const float overlap = std::max(0.0f, hi - lo);
    // A width of zero or NaN leaves here, before the divisions by it. A fully covered block stays
    // whole and makes no drop sound.
    if (!(wa > 0) || overlap >= wa) return;

    engine::Vec3 scale = activeBlockProperties->getScale();
    const float s = scale.x;
    // Pieces are made while the block still has its full size, because MakePiece derives their
    // scale from it. A block wider than the one below can lose a piece on both sides; brokenBlock
    // then holds the right one.
    if (p < lo) brokenBlock = MakePiece(p, lo - p);
    if (p + wa > hi) brokenBlock = MakePiece(std::max(hi, lo), p + wa - std::max(hi, lo));
    // World width grows in step with the x scale, so keeping 1.5 of 2 multiplies the scale by
    // 0.75.
    scale.x = s * overlap / wa;
    activeBlockProperties->setScale(scale);
    // Scaling keeps x as the left edge, so after a cut on the left the block has to move to where
    // the overlap begins.
    SetX(activeBlock.get(), lo);
    if (SoundMgr::Sound() && _audioSourceDrop && blockDropAudioClip) _audioSourceDrop->PlayOneShot(blockDropAudioClip);
}

engine::GameObject* GameManager::MakePiece(float left, float width) {
    const float wa = activeBlockProperties->getWidth();
    // Turns a world width into a scale: for a block of width 2 at scale 1, a piece 0.5 wide gets
    // 0.25.
    createBrokenBlock(activeBlockProperties->getScale().x * width / wa);
    if (brokenBlock) SetX(brokenBlock.get(), left);
    return brokenBlock.get();
}

void GameManager::onPerfectScoreAction() {
    // Counts perfect stops in a row and is the number on the popup; totalPerfectScore counts those
    // of the whole game.
    _perfectIndex = engine::SaturatingAdd(_perfectIndex, 1);
    engine::Transform* t = activeBlock->transform();
    float width = activeBlockProperties ? activeBlockProperties->getWidth() : 0;
    engine::Vec3 at = t->position();
    // The block's x is its left edge, so half the width brings the popup to its middle.
    at.x += width / 2;
    if (engine::GameObject* fx = engine::World::Get().Instantiate(perfectFxPrefab, at, engine::Quat(1, 0, 0, 0)))
        if (auto* perfect = fx->GetComponent<Perfect>()) {
            perfect->SetText(_perfectIndex);
            keepClearOfBest(fx, perfect->_labelText.get());
        }
    totalPerfectScore = engine::SaturatingAdd(totalPerfectScore, 1);
    onPerfectScoreEvent.Raise();
}

// Over a tower that leans right the popup would pass over the best height's number beside the
// frame: it moves left on the screen until it is clear of it. Only sideways: it still rises
// from its block's height.
void GameManager::keepClearOfBest(engine::GameObject* fx, engine::render::TextRenderer* popup) {
    engine::GameObject* marker = highestPoint.get();
    const engine::render::Camera* cam = engine::render::Camera::main();
    auto* number = marker ? marker->GetComponentInChildren<engine::render::TextRenderer>(true) : nullptr;
    if (!fx || !popup || !cam || !number || number->text.empty()) return;
    // Projects the four corners of a label's box and returns the outermost screen x on the side
    // asked for.
    auto screenX = [cam](const engine::render::TextRenderer* label, bool right) {
        const engine::Bounds b = label->localBounds();
        const engine::Mat4 m = label->transform()->localToWorldMatrix();
        float x = right ? -1e9f : 1e9f;
        for (float lx : {b.min().x, b.max().x})
            for (float ly : {b.min().y, b.max().y}) {
                const float sx = cam->WorldToScreenPoint(engine::Vec3(m * engine::Vec4(lx, ly, 0, 1))).x;
                x = right ? std::max(x, sx) : std::min(x, sx);
            }
        return x;
    };
    constexpr float kGap = 12;  // screen pixels between the two
    // How many pixels the popup must move: a right edge at 300 and a number starting at 305 give
    // 300 + 12 - 305 = 7.
    const float over = screenX(popup, true) + kGap - screenX(number, false);
    if (over <= 0) return;
    const engine::Vec3 p = fx->transform()->position();
    // Projecting a point one world unit to the right gives the pixels per unit. At 70 pixels a
    // unit, an overlap of 7 becomes a move of 0.1. A result that isn't positive can't be used as a
    // scale, so the popup stays.
    const float perUnit = cam->WorldToScreenPoint(p + engine::Vec3(1, 0, 0)).x - cam->WorldToScreenPoint(p).x;
    if (!(perUnit > 0)) return;
    fx->transform()->setPosition(p - engine::Vec3(over / perUnit, 0, 0));
}

void GameManager::createNewBlock(bool shouldResize) {
    // After a game over there is no active block, so oldBlock stays the last one placed and a
    // revive builds on it.
    if (activeBlock) {
        oldBlock = activeBlock;
        oldBlockProperties = activeBlockProperties;
    }
    engine::GameObject* block = engine::World::Get().Instantiate(blockPrefab);
    if (!block) return;
    // Read before the block is moved, since the template's y and z go into the final position.
    const engine::Vec3 templatePos = block->transform()->position();
    activeBlock = block;
    activeBlockProperties = block->GetComponent<BlockProperties>();
    activeBlockMovement = block->GetComponent<BlockMovement>();
    if (auto* r = block->GetComponentInChildren<engine::render::Renderer>(true))
        r->setColor(totalScore % 2 != 0 ? blockSecondaryMaterial : blockPrimaryMaterial);
    if (!activeBlockProperties || !activeBlockMovement) {
        DebugUtil::Error("Tower block template lacks its size or movement");
        return;
    }
    if (shouldResize && oldBlock) {
        engine::Vec3 scale = activeBlockProperties->getScale();
        scale.x = oldBlock->transform()->localScale().x;
        activeBlockProperties->setScale(scale);
    }
    BlockMovement& m = *activeBlockMovement;
    // A narrower block may travel further so that its right edge reaches the same place. With an
    // original width of 2, a present width of 1.5 and a bound of 2, the new bound is 2.5, and the
    // right edge still ends at 4. The width must be final before this.
    m.maxMovementRight = activeBlockProperties->getOriginalSize().x - activeBlockProperties->getWidth() + m.maxMovementRight;
    m.direction = randomRange(0, 2) == 0 ? -1 : 1;
    const float h = activeBlockProperties->getHeight();
    // The block starts on the bound it is heading for, so its first step turns it inward. Its
    // height grows by one block per point: with template y 0, base 0.5, h 1 and score 3 it is 0.5
    // + 4 = 4.5.
    block->transform()->setPosition({m.direction == -1 ? m.maxMovementLeft : m.maxMovementRight,
                                     templatePos.y + blockBaseHeight + h * (static_cast<float>(totalScore) + 1), templatePos.z});
    m.speed += imperfectBlockSpeed;
    // Set last, once bounds, place and speed are fixed; BlockMovement::Start sees the flag and
    // begins the slide.
    m.shouldMove = true;
}

void GameManager::createBrokenBlock(float newScaleX) {
    if (!activeBlock) return;
    engine::GameObject* piece = engine::World::Get().Instantiate(blockPrefab);
    if (!piece) return;
    engine::Vec3 scale = activeBlock->transform()->localScale();
    piece->transform()->setPosition(activeBlock->transform()->position());
    piece->transform()->setLocalScale({newScaleX, scale.y, scale.z});
    auto* from = activeBlock->GetComponentInChildren<engine::render::Renderer>(true);
    if (auto* r = piece->GetComponentInChildren<engine::render::Renderer>(true); r && from) r->setColor(from->color());
    // A piece never slides, whatever its template says.
    if (auto* m = piece->GetComponent<BlockMovement>()) m->shouldMove = false;
    piece->AddComponent<BrokenBlockMovement>();
    piece->AddComponent<FadeObjectInOut>();
    brokenBlock = piece;
}

void GameManager::updateHighestPointer(bool visible) {
    engine::GameObject* marker = highestPoint.get();
    if (!marker) return;
    engine::Vec3 p = marker->transform()->position();
    if (!visible) {
        // Hidden by moving it below the field; the object itself stays active.
        p.y = -10;
        marker->transform()->setPosition(p);
        return;
    }
    // Without a best score the marker stays where it was put when hidden.
    if (bestScore <= 0) return;
    if (auto* label = marker->GetComponentInChildren<engine::render::TextRenderer>(true))
        label->text = std::to_string(bestScore);
    float half = 0;
    // The number is a renderer too, so text is skipped and the first other renderer gives the
    // height.
    for (auto* r : marker->GetComponentsInChildren<engine::render::Renderer>(true))
        if (!dynamic_cast<engine::render::TextRenderer*>(r)) {
            half = BlockProperties::RendererSizeOf(r).y * 0.5f;
            break;
        }
    // The level where a block comes in once bestScore blocks are placed, less half the marker.
    // With base 0.5, block height 1, best 5 and half 0.5, y is 6.
    p.y = blockBaseHeight + blockHeight * (static_cast<float>(bestScore) + 1) - half;
    marker->transform()->setPosition(p);
}

void GameManager::onGameOverAction() {
    if (SoundMgr::Sound() && _audioSourceGameOver) _audioSourceGameOver->Play();
    // The missed block falls whole, at its present scale. The piece copies position and colour
    // from it, so this must precede the destruction.
    if (activeBlock) createBrokenBlock(activeBlock->transform()->localScale().x);
    updateHighestPointer(true);
    if (activeBlock) engine::Destroy(activeBlock.get());
    // With the handles empty, further taps return early and a revive can't take the missed block
    // as the one below.
    activeBlock.reset();
    activeBlockProperties.reset();
    activeBlockMovement.reset();
    CameraManager::downSpeed = 2;
    CameraManager::shouldResetPosition = true;
    onGameOverEvent.Raise();
    engine::trace::Event("tower_game_over", {{"height", totalScore}, {"best", bestScore}, {"perfect", totalPerfectScore}});
    // Saved after the level manager has counted this game, so a challenge or level that the
    // game over completes is in the file when the player leaves.
    SaveData();
}

void GameManager::OnReliveButton() {
    CameraManager::downSpeed = 100;
    // A revive drops the speed penalty but keeps totalScore, so the next block comes in at the
    // height already reached.
    imperfectBlockSpeed = 0;
    isGameOver = false;
    // The next tap raises the game-started event again and brings the marker back.
    isFirstTap = true;
    bestScore = std::max(bestScore, totalScore);
    createNewBlock(true);
    updateHighestPointer(false);
    SDKConroller::Instance()->RecordEventCnt(DefineSdkEvent::Begin_Tower);
    engine::trace::Event("tower_revive", {{"height", totalScore}});
}

void GameManager::SaveData() {
    PlayerData data;
    data.highestPosition = bestScore;
    // Without a level manager the two indexes keep PlayerData's initial values.
    if (LevelManager* lm = levelManager.get()) {
        data.SetCurrentLevelIndex(lm->currentLevelIndex);
        data.SetCurrentChallengeIndex(lm->currentChallengeIndex);
    }
    PlayerDataFile::Save(data);
}

void GameManager::LoadData() {
    if (resetDataOnStart) PlayerDataFile::Delete();
    std::optional<PlayerData> data = PlayerDataFile::Load();
    // Without stored data the best score and the indexes keep their present values.
    if (!data) return;
    bestScore = data->highestPosition;
    if (LevelManager* lm = levelManager.get()) {
        lm->currentLevelIndex = data->currentLevelIndex;
        lm->currentChallengeIndex = data->currentChallengeIndex;
    }
}

uint64_t GameManager::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    // Multiplying after each xor makes the result depend on the order of the values as well as on
    // the values themselves.
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // Rounded to four decimals, so 0.12341 and 0.12344 both mix in as 1234 and tiny float
    // differences mostly vanish. The signed step keeps negative positions well defined.
    auto mixFloat = [&mix](float f) { mix(static_cast<uint64_t>(static_cast<int64_t>(std::lround(f * 10000.0f)))); };
    mix(static_cast<uint64_t>(totalScore));
    mix(static_cast<uint64_t>(totalPerfectScore));
    mix(static_cast<uint64_t>(bestScore));
    mix(isGameOver ? 1 : 0);
    mixFloat(imperfectBlockSpeed);
    // Blocks are mixed in the order the search returns them, so two runs match only if that order
    // matches too.
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Block")) {
        engine::Vec3 p = go->transform()->position();
        mixFloat(p.x);
        mixFloat(p.y);
        mixFloat(go->transform()->localScale().x);
    }
    return h;
}

}  // namespace MiniGames::Tower
