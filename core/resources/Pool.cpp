/*
 * Makes, lends and takes back scene objects, listing only the idle ones. SimplePool registers a
 * PrefabPool for a type and starts its Init routine, which sets the template path CreateGo needs
 * and fills the list over time. Get takes from the front and Return adds at the back, so copies
 * rotate. Entries carry object handles, so a copy destroyed elsewhere reads as null.
 */
#include "core/resources/Pool.h"

#include <cxxabi.h>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/World.h"

namespace TolvaneFrameWork {

namespace {
std::string TypeName(std::type_index t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    return s;
}
}  // namespace

PrefabPool::PrefabPool(SimplePool* simplePool, engine::Transform* parent, const std::string& holderName)
    : poolMgr_(simplePool) {
    if (parent) transParent_ = engine::GameObject::Create(holderName, parent)->transform();
}

engine::GameObject* PrefabPool::ObjectOf(IPool* p) {
    auto* c = dynamic_cast<engine::Component*>(p);
    return c ? c->gameObject() : nullptr;
}

size_t PrefabPool::IdleCount() const {
    size_t n = 0;
    for (auto& e : stackPrefabPools_)
        if (e.get()) ++n;
    return n;
}

// Refuses without a holder or a known template, which covers a pool whose Init has not run and one
// already torn down.
IPool* PrefabPool::CreateGo() {
    if (!transParent_) {
        DebugUtil::Error("创建对象失败,父对象为空不能创建", true);
        return nullptr;
    }
    if (prefab_.empty() || !engine::World::Get().HasTemplate(prefab_)) {
        DebugUtil::Error("创建对象失败,原对象是空", true);
        return nullptr;
    }
    engine::GameObject* go = engine::World::Get().Instantiate(prefab_);
    if (!go) return nullptr;
    go->SetActive(false);
    go->transform()->SetParent(transParent_.get(), true);
    IPool* pooled = nullptr;
    for (auto& c : go->components())
        if ((pooled = dynamic_cast<IPool*>(c.get()))) break;
    if (!pooled) {
        DebugUtil::Error("创建对象失败,原对象是空", true);
        engine::Destroy(go);
        return nullptr;
    }
    pooled->OnCreate(poolMgr_, this);
    stackPrefabPools_.push_back({pooled, engine::Handle<engine::GameObject>(go)});
    return pooled;
}

engine::Routine PrefabPool::Init(std::string templatePath, std::function<void()> createFinish, int defaultCreateNum,
                                 int minCount, float createInterval, std::weak_ptr<PrefabPool> self) {
    createFinish_ = std::move(createFinish);
    minCount_ = minCount;
    createInterval_ = createInterval;
    prefab_ = std::move(templatePath);
    for (int i = 0; i < defaultCreateNum; ++i) {
        CreateGo();
        co_await engine::WaitSeconds(createInterval_);
        // The routine works on a raw this pointer, so the weak pointer is checked after the wait,
        // before a member is touched; createFinish is then not called.
        if (self.expired()) co_return;  // the pool was torn down meanwhile
    }
    if (createFinish_) createFinish_();
}

IPool* PrefabPool::Get() {
    // Forget copies destroyed by someone else.
    std::erase_if(stackPrefabPools_, [](const Entry& e) { return !e.get(); });
    IPool* out = nullptr;
    if (static_cast<int>(stackPrefabPools_.size()) > minCount_) {
        out = stackPrefabPools_.front().get();
        stackPrefabPools_.erase(stackPrefabPools_.begin());
    }
    if (!out) {
        // The new copy joins the back and the oldest is lent. With minCount_ 2 and two idle, a
        // third is made, the first leaves and two remain; with three idle, none is made. If
        // CreateGo fails, an idle copy is still lent and the count drops below the minimum.
        CreateGo();
        if (stackPrefabPools_.empty()) return nullptr;
        out = stackPrefabPools_.front().get();
        stackPrefabPools_.erase(stackPrefabPools_.begin());
        if (!out) return nullptr;
    }
    out->OnUse();
    return out;
}

void PrefabPool::Return(IPool* pre) {
    if (!pre) return;
    engine::GameObject* go = ObjectOf(pre);
    pre->OnDelete();
    if (go) {
        go->SetActive(false);
        if (transParent_) go->transform()->SetParent(transParent_.get(), true);
    }
    // A second entry for the same copy would let Get lend one object to two users.
    for (auto& e : stackPrefabPools_)
        if (e.get() == pre) return;  // already idle: listed once
    stackPrefabPools_.push_back({pre, engine::Handle<engine::GameObject>(go)});
}

void PrefabPool::Delete(IPool* pre) {
    for (size_t i = 0; i < stackPrefabPools_.size(); ++i)
        if (stackPrefabPools_[i].get() == pre && pre) {
            pre->OnDelete();
            stackPrefabPools_.erase(stackPrefabPools_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Copies on loan are not in the list and get no call here. Clearing the holder handle and the
// template path makes a later CreateGo fail.
void PrefabPool::OnDestroy() {
    if (transParent_) engine::Destroy(transParent_->gameObject());
    transParent_.reset();
    prefab_.clear();
    stackPrefabPools_.clear();
    poolMgr_ = nullptr;
}

void SimplePool::CreatePoolFor(std::type_index type, const std::string& templatePath,
                               std::function<void()> createFinish, int defaultCreateNum, int minCount,
                               float createInterval) {
    // A second pool for the type is refused, and its createFinish is not called.
    if (dicPrefab_.count(type)) {
        DebugUtil::Error("当前已经有一个对象池：" + TypeName(type), true);
        return;
    }
    auto pool = std::make_shared<PrefabPool>(this, parent_.get(), "Pool_" + TypeName(type));
    dicPrefab_[type] = pool;
    // The pool is registered first, so code run by the routine can already find it. The last
    // argument becomes a weak pointer, so a waiting Init does not keep a torn-down pool alive.
    if (Mgr)
        Mgr->StartCoroutine(pool->Init(templatePath, std::move(createFinish), defaultCreateNum, minCount,
                                       createInterval, pool));
}

void SimplePool::OnDestroy() {
    for (auto& [type, pool] : dicPrefab_) {
        if (Mgr) Mgr->StopAllCoroutines();
        pool->OnDestroy();
    }
    dicPrefab_.clear();
}

}  // namespace TolvaneFrameWork
