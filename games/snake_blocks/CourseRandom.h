#pragma once
// The draws the course generator makes, behind an interface so tests can script them. The game
// draws from the engine's one seeded generator, so a run replays from its --seed.
namespace MiniGames::Snake2 {

class CourseRandom {
public:
    virtual ~CourseRandom() = default;
    // A whole number from a to b, both ends included; a when b < a.
    virtual int Between(int a, int b) = 0;
    // A fraction in [0, 1], both ends included.
    virtual float Fraction() = 0;
    // An index into n candidates, 0 to n - 1; 0 when n < 1.
    virtual int Index(int n) = 0;
};

// Draws from engine::Random.
class EngineCourseRandom : public CourseRandom {
public:
    int Between(int a, int b) override;
    float Fraction() override;
    int Index(int n) override;
    static EngineCourseRandom& Shared();
};

}  // namespace MiniGames::Snake2
