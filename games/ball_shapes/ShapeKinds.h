#pragma once
// The kinds of a numbered shape, written once for both versions of the ball-and-shapes game over
// each version's own `Shape` and wobble `Spring`: the circle, the square and the triangle wobble
// when hit and settle when their row's step ends; the cross never turns and splits the ball that
// hits it. A version's `Shape` says in `SetKind` what a kind sets besides its type, and in
// `HitAsCross` what a hit on a cross does there.
//
//   using CircularShape = ShapeKinds<Shape, Spring>::Circular;  // and Square, Triangle, Cross
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace MiniGamesBall {

// A member's name is also the name of the pool that holds shapes of that kind.
enum class ShapeType : int32_t { Cross = 0, Circular = 1, Square = 2, Triangle = 3, Count = 4 };
const char* PoolName(ShapeType t);

template <class ShapeT, class SpringT>
struct ShapeKinds {
    class Circular : public ShapeT {
    public:
        engine::Handle<SpringT> spring;
        void Awake() override {
            ShapeT::Awake();
            this->SetKind(ShapeType::Circular);
            spring = this->gameObject()->template GetOrAddComponent<SpringT>();
        }
        void EndMove() override {
            if (spring) spring->RestPosition();
        }
    };

    class Square : public Circular {
    public:
        void Awake() override {
            Circular::Awake();
            this->SetKind(ShapeType::Square);
        }
    };

    class Triangle : public Circular {
    public:
        void Awake() override {
            Circular::Awake();
            this->SetKind(ShapeType::Triangle);
        }
    };

    class Cross : public ShapeT {
    public:
        engine::Vec2 dir{2, 2};  // the hitting ball goes off this way, the new one mirrored
        void Awake() override {
            ShapeT::Awake();
            this->SetKind(ShapeType::Cross);
            this->NeedRotation = false;
        }
        void OnCollisionEnter2D(const engine::Collision2D& c) override { this->HitAsCross(c, dir); }
    };
};

}  // namespace MiniGamesBall
