/*
 * Delivers events to listeners kept per event id in descending priority, in two ways. EventNode
 * forms a tree and delivers at once on the caller's stack, while EventNodeThreadSafety queues
 * sends and listener changes under locks and works them off in Update. Both share the insert,
 * remove and walk helpers below, and in both a handler that returns true ends the delivery.
 */
#include "core/messages/EventNode.h"

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace TolvaneFrameWork {

engine::Handle<EventMgr> EventMgr::Instance;

// A listener that is also an engine object lends its life record, so get() gives null once that
// object is destroyed. Any other listener is returned unchecked and must be removed before it
// dies.
ListenerRef::ListenerRef(IEventListener* l) : ptr_(l) {
    if (auto* o = dynamic_cast<engine::Object*>(l)) life_ = o->life();
}

IEventListener* ListenerRef::get() const {
    if (life_ && !life_->ptr) return nullptr;
    return ptr_;
}

namespace {
// Inserts before the first listener of lower priority, so equal priorities keep their order.
void InsertByPriority(ListenerList& list, IEventListener* listener) {
    int p = listener->EventPriority();
    size_t i = 0;
    for (; i < list.size(); ++i) {
        IEventListener* l = list[i].get();
        // Entries whose listener is gone are passed over. With priorities 10, 5, 5 in the list, a
        // new 7 stops at index 1 and a new 5 goes to the end, index 3.
        if (l && l->EventPriority() < p) break;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), ListenerRef(listener));
}

// Takes out one entry per call, so a listener added twice needs two removals. An emptied list
// stays in the map, because Walk may be holding a reference to it.
bool RemoveFirst(std::map<EventDefine, ListenerList>& dic, EventDefine id, IEventListener* listener) {
    auto it = dic.find(id);
    if (it == dic.end() || !listener) return false;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == listener) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// Walks the live list by position, re-reading its size each step, so handlers may add or remove
// listeners while it runs.
bool Walk(std::map<EventDefine, ListenerList>& dic, EventDefine id, const std::any& p1, const std::any& p2) {
    auto it = dic.find(id);
    if (it == dic.end()) return false;
    // A std::map does not move its values on insertion, so this reference holds even when a
    // handler adds a listener for a new id.
    ListenerList& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        IEventListener* l = list[i].get();
        if (l && l->HandlerEvent(id, p1, p2)) return true;
    }
    return false;
}

bool Valid(const engine::Component* c) {
    return c->enabled() && c->gameObject() && c->gameObject()->activeSelf() && c->gameObject()->activeInHierarchy();
}
}  // namespace

bool EventNode::IsValide() const { return Valid(this); }

// Searches the whole subtree depth-first; it ends because AddEventNode refuses links that would
// close a loop.
bool EventNode::Contains(const EventNode* node) const {
    if (node == this) return true;
    for (auto& h : listNodes_)
        if (EventNode* n = h.get(); n && n->Contains(node)) return true;
    return false;
}

bool EventNode::AddEventNode(EventNode* node) {
    bool attached = false;
    for (auto& h : listNodes_)
        if (h.get() == node) attached = true;
    if (!node || node->IsDestroying() || attached) {
        DebugUtil::Error("消息节点为空或者已挂载", true);
        return false;
    }
    if (node->Contains(this)) {  // would make a cycle
        DebugUtil::Error("消息节点为空或者已挂载", true);
        return false;
    }
    // Priorities are compared only on insertion; a later change does not move a child already
    // attached.
    int p = node->EventNodePriority();
    size_t i = 0;
    for (; i < listNodes_.size(); ++i) {
        EventNode* n = listNodes_[i].get();
        if (n && n->EventNodePriority() < p) break;
    }
    listNodes_.insert(listNodes_.begin() + static_cast<std::ptrdiff_t>(i), engine::Handle<EventNode>(node));
    return true;
}

bool EventNode::RemoveEventNode(EventNode* node) {
    for (size_t i = 0; i < listNodes_.size(); ++i)
        if (listNodes_[i].get() == node && node) {
            listNodes_.erase(listNodes_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

bool EventNode::AddEventListener(EventDefine id, IEventListener* listener) {
    if (!listener) return false;
    InsertByPriority(dicListeners_[id], listener);
    return true;
}

bool EventNode::RemoveEventListener(EventDefine id, IEventListener* listener) {
    return RemoveFirst(dicListeners_, id, listener);
}

void EventNode::SendEvent(EventDefine id, const std::any& p1, const std::any& p2) { DispatchEvent(id, p1, p2); }

// Goes depth-first: the children in priority order, each with its own subtree, and this node's
// listeners last. A true from below keeps the event from the remaining children and from this
// node.
bool EventNode::DispatchEvent(EventDefine key, const std::any& p1, const std::any& p2) {
    for (size_t i = 0; i < listNodes_.size(); ++i) {
        // A copy of the handle is used because a handler may change listNodes_ and so move or
        // erase the element.
        engine::Handle<EventNode> child = listNodes_[i];
        if (child && child->DispatchEvent(key, p1, p2)) return true;
    }
    return TriggerEvent(key, p1, p2);
}

bool EventNode::TriggerEvent(EventDefine id, const std::any& p1, const std::any& p2) {
    // This gate covers the node's own listeners only; DispatchEvent has already visited the
    // children, even when this node is disabled.
    if (!IsValide()) return false;
    return Walk(dicListeners_, id, p1, p2);
}

void EventNode::OnDestroy() {
    dicListeners_.clear();
    listNodes_.clear();
}

// ---------------------------------------------------------------- queued node
bool EventNodeThreadSafety::IsValide() const { return Valid(this); }

void EventNodeThreadSafety::AddEventListener(EventDefine id, IEventListener* listener) {
    std::lock_guard lock(listenerLock_);
    queueListenerToUpdate_.push_back({listener, true, id});
}

void EventNodeThreadSafety::RemoveEventListener(EventDefine id, IEventListener* listener) {
    std::lock_guard lock(listenerLock_);
    queueListenerToUpdate_.push_back({listener, false, id});
}

void EventNodeThreadSafety::SendEvent(EventDefine id, const std::any& p1, const std::any& p2) {
    std::lock_guard lock(sendLock_);
    queueSend_.push_back({id, p1, p2});
}

// Changes the list at once and takes no lock, unlike AddEventListener; Update calls it while
// applying the queue.
bool EventNodeThreadSafety::AddEventListenerNow(EventDefine id, IEventListener* listener) {
    if (!listener) return false;
    InsertByPriority(dicListeners_[id], listener);
    return true;
}

bool EventNodeThreadSafety::RemoveEventListenerNow(EventDefine id, IEventListener* listener) {
    return RemoveFirst(dicListeners_, id, listener);
}

bool EventNodeThreadSafety::TriggerEvent(EventDefine id, const std::any& p1, const std::any& p2) {
    if (!IsValide()) return false;
    return Walk(dicListeners_, id, p1, p2);
}

void EventNodeThreadSafety::Update() {
    // Runs before both queues are worked off, so what it sends or registers is handled in this
    // same pass.
    OnUpdate();
    {
        // Listener changes go before sends, so a listener queued before this point already
        // receives the events drained below. The lock is released before handlers run.
        std::lock_guard lock(listenerLock_);
        // Changes queued by handlers below wait for the next frame: only what is queued now is applied.
        while (!queueListenerToUpdate_.empty()) {
            // Oldest first, so an add followed by a remove of the same listener leaves it out.
            ListenerPack pack = queueListenerToUpdate_.front();
            queueListenerToUpdate_.pop_front();
            if (!pack.Listener) continue;
            if (pack.AddOrRemove) AddEventListenerNow(pack.Id, pack.Listener);
            else RemoveEventListenerNow(pack.Id, pack.Listener);
        }
    }
    // Held while handlers run, so a SendEvent from another thread waits for the end of the drain.
    // A handler's own send takes it again on this thread, so the lock must allow re-entry.
    std::lock_guard lock(sendLock_);
    // A handler's own send joins this queue and is delivered in the same drain. A throwing
    // handler leaves the drain; what is still queued waits for the next frame.
    while (!queueSend_.empty()) {
        SendPack pack = std::move(queueSend_.front());
        // Removed before delivery, so an event whose handler throws is not delivered again. If the
        // node is not valid, the event is dropped.
        queueSend_.pop_front();
        TriggerEvent(pack.Id, pack.Param1, pack.Param2);
    }
}

void EventNodeThreadSafety::OnApplicationQuit() {
    dicListeners_.clear();
    {
        // Handlers run under sendLock_ and may take this lock to queue a change. Releasing it
        // before taking sendLock_ avoids the opposite nesting, which could deadlock.
        std::lock_guard lock(listenerLock_);
        queueListenerToUpdate_.clear();
    }
    std::lock_guard lock(sendLock_);
    queueSend_.clear();
}

void EventMgr::Awake() {
    // The latest manager to wake becomes Instance, and its object is kept across scene loads.
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace TolvaneFrameWork
