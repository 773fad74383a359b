/*
 * Carries out the calls made on tween handles. Each method looks its node up in the Manager by
 * index and generation and, if that finds nothing, leaves things as they are or answers with a
 * neutral value. Settings that shape the timing are taken only before the node has started and
 * while it is outside a sequence. Sequence methods work out a time on the timeline, from its
 * duration or from lastInsert, and pass the child to the Manager to be placed there.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

using detail::Manager;
using detail::Node;

namespace {
Node* Live(uint32_t index, uint32_t gen) { return Manager::Get().Find(index, gen); }
}  // namespace

Tween& Tween::SetEase(Ease ease, float a, float p) {
    if (Node* n = Live(index_, gen_)) {
        n->ease = ease;
        n->easeA = a;
        n->easeB = p;
        // Drops a curve set earlier, so the node is left with this ease alone.
        n->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The node owns a copy, so the caller's curve may change or go away afterwards.
    if (Node* n = Live(index_, gen_)) n->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Node* n = Live(index_, gen_); n && !n->startupDone && !n->parent) {
        n->delay = seconds > 0 ? seconds : 0;
        n->elapsedDelay = 0;
        // A delay of zero counts as already served.
        n->delayDone = n->delay <= 0;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Node* n = Live(index_, gen_); n && !n->startupDone && !n->parent) {
        // Any negative count means endless and is stored as -1; 0 becomes a single loop.
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Node* n = Live(index_, gen_)) n->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (Node* n = Live(index_, gen_); n && !n->parent) n->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    // Only single tweens qualify; sequences and callbacks ignore the setting.
    if (Node* n = Live(index_, gen_); n && !n->startupDone && !n->parent && n->kind == detail::Kind::Single)
        n->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (Node* n = Live(index_, gen_)) n->id = std::move(id);
    return *this;
}

Tween& Tween::SetTargetKey(const void* key) {
    if (Node* n = Live(index_, gen_)) n->target = key;
    return *this;
}

Tween& Tween::SetLink(const Object* object) {
    if (Node* n = Live(index_, gen_)) Manager::Get().AddLink(*n, object);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (Node* n = Live(index_, gen_)) n->callbacks().start = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Node* n = Live(index_, gen_)) n->callbacks().update = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Node* n = Live(index_, gen_)) n->callbacks().complete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (Node* n = Live(index_, gen_)) n->callbacks().kill = std::move(fn);
    return *this;
}

void Tween::Pause() {
    // A child's flag is left alone, since its sequence drives it.
    if (Node* n = Live(index_, gen_); n && !n->parent) n->playing = false;
}

void Tween::Play() {
    if (Node* n = Live(index_, gen_); n && !n->parent) n->playing = true;
}

void Tween::Restart(bool includeDelay) {
    if (Node* n = Live(index_, gen_)) Manager::Get().Restart(*n, includeDelay);
}

void Tween::Complete() {
    if (Node* n = Live(index_, gen_)) Manager::Get().Complete(*n);
}

void Tween::Kill(bool complete) {
    if (Node* n = Live(index_, gen_)) {
        // A child is left in place and only a warning is logged, so its sequence keeps its
        // timeline intact.
        if (n->parent)
            LogWarning("tweens: a tween inside a sequence is killed with its sequence");
        else
            Manager::Get().Kill(*n, complete);
    }
}

bool Tween::IsActive() const { return Live(index_, gen_) != nullptr; }

bool Tween::IsPlaying() const {
    const Node* n = Live(index_, gen_);
    return n && n->playing && !n->complete;
}

bool Tween::IsComplete() const {
    const Node* n = Live(index_, gen_);
    return n && n->complete;
}

float Tween::Duration(bool includeLoops) const {
    const Node* n = Live(index_, gen_);
    if (!n) return 0;
    if (!includeLoops) return n->duration;
    // Three loops of 0.5 s give 1.5; an endless tween gives -1, so test for that before doing sums
    // with the result.
    return n->infinite() ? -1.0f : n->duration * static_cast<float>(n->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    const Node* n = Live(index_, gen_);
    if (!n) return 0;
    // With no duration there are no loops to subtract, so the position is returned as it is.
    if (includeLoops || n->duration <= 0) return static_cast<float>(n->position);
    // Once all loops are counted the subtraction below would give 0 rather than a full last loop.
    if (n->complete) return n->duration;
    // At position 1.2 with two loops of 0.5 s done, this gives 0.2.
    return static_cast<float>(n->position - static_cast<double>(n->completedLoops) * n->duration);
}

int Tween::CompletedLoops() const {
    const Node* n = Live(index_, gen_);
    return n ? n->completedLoops : 0;
}

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Append(Tween t) {
    Node* s = Live(index_, gen_);
    Node* c = Live(t.index(), t.generation());
    if (s && c) {
        // The end is read before adding, because the new child can lengthen the sequence, and
        // lastInsert has to be where the child starts. It moves only if the Manager accepted the
        // child.
        double at = s->duration;
        if (Manager::Get().AddToSequence(*s, c->self, at)) s->lastInsert = at;
    }
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    Node* s = Live(index_, gen_);
    Node* c = Live(t.index(), t.generation());
    // lastInsert stays put, so several joins in a row share one start time.
    if (s && c) Manager::Get().AddToSequence(*s, c->self, s->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
    Node* s = Live(index_, gen_);
    Node* c = Live(t.index(), t.generation());
    // Negative times count as 0. A Join after this starts at the same time.
    if (s && c && Manager::Get().AddToSequence(*s, c->self, at > 0 ? at : 0)) s->lastInsert = at > 0 ? at : 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastInsert is not touched, so a Join after an interval still lines up with the last tween
    // placed, not with the gap.
    if (Node* s = Live(index_, gen_); s && seconds > 0) {
        // Extends this timeline and every one it sits in.
        Manager& m = Manager::Get();
        s->duration += seconds;
        // Climbs from this sequence to the outermost one. Each outer duration grows to cover its
        // child and never shrinks: a child at 1 s whose full duration is now 0.7 s makes the outer
        // one at least 1.7 s.
        for (Node* p = s; p->parent;) {
            Node& outer = m.At(p->parent);
            for (const auto& c : outer.children)
                if (c.index == p->self)
                    outer.duration = std::max(outer.duration, static_cast<float>(c.at + Manager::FullDuration(*p)));
            p = &outer;
        }
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The callback sits at the current end, so what is appended later comes after it.
    if (Node* s = Live(index_, gen_)) return InsertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (Node* s = Live(index_, gen_)) {
        Manager& m = Manager::Get();
        uint32_t index = m.Create(detail::Kind::Callback);
        // The function goes into the complete slot of a Callback node, which is then placed on the
        // timeline like any other child.
        m.At(index).callbacks().complete = std::move(fn);
        s = Live(index_, gen_);  // Create may have grown the pool
        m.AddToSequence(*s, index, at > 0 ? at : 0);
    }
    return *this;
}

}  // namespace engine::tween
