#pragma once
// The framework's event tree: numbered events travel through prioritised nodes and listeners.
// An event sent to a node goes through its children first (depth first), then to the node's own
// listeners, and stops at the first listener that reports it handled.
#include <any>
#include <memory>
#include <mutex>
#include <deque>
#include <map>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace TolvaneFrameWork {

enum class EventDefine : int32_t {
    Sound_UIBtnClick_Normal = 7000,
    Sound_ModifyMusicVolume = 7001,
    Sound_ModifySoundVolume = 7002,
    Sound_SaveVolume = 7003,
    Knife_ShowShopUI = 7004,
    Knife_UpdateShopUI = 7005,
    Knife_SetAppleCnt = 7006,
};

struct E_EventPriority {
    static constexpr int SoundMgr = 10000;
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual int EventPriority() const = 0;
    // True when the event is consumed.
    virtual bool HandlerEvent(EventDefine id, const std::any& param1, const std::any& param2) = 0;
};

// A listener held weakly: a listener that is also an engine object reads as gone once destroyed.
class ListenerRef {
public:
    explicit ListenerRef(IEventListener* l);
    IEventListener* get() const;
    bool operator==(const IEventListener* l) const { return get() == l && l; }

private:
    IEventListener* ptr_;
    std::shared_ptr<engine::Object::Life> life_;  // null for listeners that are not engine objects
};

using ListenerList = std::vector<ListenerRef>;

class EventNode : public engine::Component {
public:
    // Enabled, and its object active in the hierarchy.
    virtual bool IsValide() const;
    virtual int EventNodePriority() const { return 0; }

    bool AddEventNode(EventNode* node);
    bool RemoveEventNode(EventNode* node);
    bool AddEventListener(EventDefine id, IEventListener* listener);
    bool RemoveEventListener(EventDefine id, IEventListener* listener);
    void SendEvent(EventDefine id, const std::any& param1 = {}, const std::any& param2 = {});

    const std::vector<engine::Handle<EventNode>>& ListNodes() const { return listNodes_; }
    const std::map<EventDefine, ListenerList>& DicListeners() const { return dicListeners_; }

    void OnDestroy() override;

protected:
    bool DispatchEvent(EventDefine key, const std::any& param1, const std::any& param2);

private:
    bool TriggerEvent(EventDefine id, const std::any& param1, const std::any& param2);
    bool Contains(const EventNode* node) const;  // anywhere in this node's subtree, itself included

    std::vector<engine::Handle<EventNode>> listNodes_;
    std::map<EventDefine, ListenerList> dicListeners_;
};

// A node whose listener changes and sends are queued from any thread and applied once a frame.
class EventNodeThreadSafety : public engine::Component {
public:
    virtual bool IsValide() const;
    virtual int EventNodePriority() const { return 0; }

    void AddEventListener(EventDefine id, IEventListener* listener);
    void RemoveEventListener(EventDefine id, IEventListener* listener);
    void SendEvent(EventDefine id, const std::any& param1 = {}, const std::any& param2 = {});

    void Update() override;
    void OnApplicationQuit() override;

protected:
    virtual void OnUpdate() {}
    bool AddEventListenerNow(EventDefine id, IEventListener* listener);
    bool DispatchEvent(EventDefine key, const std::any& p1, const std::any& p2) { return TriggerEvent(key, p1, p2); }

private:
    struct ListenerPack {
        IEventListener* Listener;
        bool AddOrRemove;
        EventDefine Id;
    };
    struct SendPack {
        EventDefine Id;
        std::any Param1, Param2;
    };
    bool RemoveEventListenerNow(EventDefine id, IEventListener* listener);
    bool TriggerEvent(EventDefine id, const std::any& param1, const std::any& param2);

    std::recursive_mutex listenerLock_, sendLock_;
    std::deque<ListenerPack> queueListenerToUpdate_;
    std::deque<SendPack> queueSend_;
    std::map<EventDefine, ListenerList> dicListeners_;
};

// The persistent hub node created by the root object at start-up.
class EventMgr : public EventNode {
public:
    static engine::Handle<EventMgr> Instance;
    float EscTime = 0;
    void Awake() override;
};

}  // namespace TolvaneFrameWork
