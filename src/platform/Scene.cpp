/*
 * Owns the scene's objects, keeps a sorted list of live components for each frame phase and calls
 * their callbacks. SetLive puts a component into those lists or takes it out, and a running pass
 * walks its list with a cursor that SetInPhase shifts to match. RunStarts must come before a phase
 * pass for new components to take part in it, since RunPhase passes over those not yet started.
 * Destroy only queues an object; FlushDestroyed then tears down its whole subtree, callbacks first
 * and memory last.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hoopfall::platform {

int Scene::NextInstanceId() {
    static int next = 0;
    return ++next;
}

Scene::Scene() {
    objects_.reserve(1024);
    for (auto& list : phaseLists_) list.reserve(256);
    startQueue_.reserve(1024);
    destroyQueue_.reserve(64);
}

Scene::~Scene() {
    routines_.Clear();
    invokes_.Clear();
    // Every component hears that it goes (managers clear their Instance), then all are freed
    // together, so none of them looks at an object that is already gone.
    for (auto& o : objects_) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_) {
            if (c->live_) {
                SetLive(*c, false);
                c->OnDisable();
            }
        }
    }
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    // Cleared a second time because the OnDisable and OnDestroy callbacks above may have started
    // routines or invokes again.
    routines_.Clear();
    invokes_.Clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // The object's place in objects_, which lets DestroyImmediate remove it without a search; it
    // must be updated whenever the object moves.
    ref.sceneIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void Scene::Destroy(GameObject& object) {
    // The flag keeps an object from being queued twice.
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        CollectSubtree(root.transform().GetChild(i).gameObject(), out);
}

void Scene::DestroyImmediate(GameObject& object) {
    object.destroyQueued_ = true;
    if (object.activeInHierarchy_) object.Deactivate();
    std::vector<GameObject*> subtree;
    // Gathered after Deactivate, so children that its callbacks add or remove are accounted for.
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_) {
            if (c->awoken_) c->OnDestroy();
            routines_.StopAll(*c);
            invokes_.CancelAll(*c);
        }
    }
    // Listeners run while the whole subtree still exists, so they can still read the object they
    // are given.
    for (GameObject* o : subtree)
        for (auto& listener : destroyListeners_) listener(*o);
    if (Transform* parent = object.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform()));
        object.transform().parent_ = nullptr;
    }
    // Children first, so no transform outlives its parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) Unregister(*c);
        std::erase(destroyQueue_, o);
        size_t index = static_cast<size_t>(o->sceneIndex_);
        // The last object fills the gap instead of shifting the rest: with five objects, removing
        // index 1 moves the one at 4 to 1. The order of objects_ is therefore not the order of
        // creation.
        if (index != objects_.size() - 1) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->sceneIndex_ = static_cast<int>(index);
        }
        objects_.pop_back();
    }
}

GameObject* Scene::FindObject(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        // A root with the right name but without the rest of the path does not end the search;
        // another root may share its name.
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::AddDestroyListener(std::function<void(GameObject&)> listener) {
    destroyListeners_.push_back(std::move(listener));
}

void Scene::SetLive(Component& c, bool live) {
    c.live_ = live;
    // Paused phases are left out, so a component that goes live with a phase paused does not enter
    // that phase's list.
    const unsigned phases = c.phases_ & ~c.pausedPhases_;
    for (int phase = 0; phase < kFramePhaseCount; ++phase)
        if ((phases & (1u << phase)) != 0) SetInPhase(c, phase, live);
}

void Scene::SetInPhase(Component& c, int phase, bool in) {
    auto& list = phaseLists_[static_cast<size_t>(phase)];
    auto at = std::lower_bound(list.begin(), list.end(), c.instanceId_,
                               [](const Component* x, int id) { return x->instanceId_ < id; });
    const std::ptrdiff_t place = at - list.begin();
    if (in) {
        if (at != list.end() && *at == &c) return;
        list.insert(at, &c);
        // Behind the running pass: it keeps its place and the newcomer waits for the next.
        if (phase == runningPhase_ && place <= passCursor_) ++passCursor_;
    } else {
        if (at == list.end() || *at != &c) return;
        list.erase(at);
        // The next component slides into the freed place, so the cursor steps back and the loop's
        // increment lands on it: removing place 3 at cursor 3 gives 2, then 3 again. Removing
        // place 0 gives -1, which is why the cursor is signed.
        if (phase == runningPhase_ && place <= passCursor_) --passCursor_;
    }
}

void Scene::Unregister(Component& c) {
    if (c.live_) SetLive(c, false);
    // Blanked rather than erased, so the indices of a running RunStarts stay valid.
    std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::RunStarts() {
    // Walks by index and reads the size anew, because a Start may queue more components; those are
    // started in this same call.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;  // queued again when it is next enabled
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void Scene::RunPhase(FramePhase phase, void (Component::*callback)()) {
    const auto index = static_cast<size_t>(phase);
    const auto& list = phaseLists_[index];
    runningPhase_ = static_cast<int>(index);
    // SetLive moves the cursor when the list changes at or behind it.
    for (passCursor_ = 0; passCursor_ < static_cast<std::ptrdiff_t>(list.size()); ++passCursor_) {
        Component* c = list[static_cast<size_t>(passCursor_)];
        if (c->started_) (c->*callback)();
    }
    // With no phase running, later list changes leave the cursor alone.
    runningPhase_ = -1;
}

void Scene::RunFixedUpdate() {
    RunPhase(FramePhase::FixedUpdate, &Component::FixedUpdate);
}

void Scene::RunUpdate() {
    RunPhase(FramePhase::Update, &Component::Update);
}

void Scene::RunLateUpdate() {
    RunPhase(FramePhase::LateUpdate, &Component::LateUpdate);
}

// Ends because DestroyImmediate takes the object and its subtree out of the queue. Objects queued
// by callbacks along the way are destroyed in the same call.
void Scene::FlushDestroyed() {
    while (!destroyQueue_.empty()) DestroyImmediate(*destroyQueue_.front());
}

}  // namespace hoopfall::platform
