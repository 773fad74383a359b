#pragma once
// Builds the course on the fly ahead of the chain: every line whose bottom has come within the
// window above the generator is filled (CourseGenerator.h) and its blocks, pickups and walls are
// taken from their pools and placed. The window moves with the generator's object, which rides
// with the camera. SpawnManager holds the course's tuning.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "games/snake_blocks/CourseGenerator.h"
#include "games/snake_blocks/SingleInstance.h"

namespace MiniGames::Snake2 {

class SpawnManager : public engine::Component, public SpawnTuning, public SingleInstance<SpawnManager> {
public:
    void Awake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

class Spawner : public engine::Component, public SingleInstance<Spawner> {
public:
    float beginLineBottom = 9.6f;  // line 0's bottom above the start height
    engine::Vec2 cellSize{2, 2};
    int column = 5;
    float windowBottomOffset = -9.6f, windowTopOffset = 9.6f;
    float startOffset = 0;  // the generator's height when the course starts
    CourseRandom* random = &EngineCourseRandom::Shared();

    // The course's state: the next line, the countdowns and the phases.
    CourseGenerator& course() { return course_; }
    const CourseGenerator& course() const { return course_; }
    // The window's bottom: items whose top falls below it go back to their pools.
    float Bottom() const;
    float LineBottom(int line) const { return beginLineBottom + startOffset + cellSize.y * static_cast<float>(line); }
    float ColumnX(int j) const { return (static_cast<float>(j) - static_cast<float>(column - 1) / 2) * cellSize.x; }

    void OnLoadGame();
    void SelectNextBarrage() { course_.SelectNextBarrage(Tuning(), *random); }
    void SelectNextIntervalHeight() { course_.SelectNextIntervalHeight(Tuning(), *random); }
    void SelectNextIntervalHeight(int height) { course_.SelectNextIntervalHeight(height); }
    // Fills every line up to the window's top.
    void FillWindow();

    void Awake() override { ClaimInstance(this); }
    void Start() override { OnLoadGame(); }
    void Update() override;

private:
    const SpawnTuning& Tuning() const;
    void Place(const CourseLine& line);
    CourseGenerator course_;
};

}  // namespace MiniGames::Snake2
