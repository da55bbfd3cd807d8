#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

// A pool of objects made from one template. An object is free exactly when its scene object is
// inactive: whoever is done with it deactivates it, and the next request reuses it. The oldest
// free object is reused first; the pool only grows, one copy per request that finds none free.
template <class T>
class Pool {
public:
    static constexpr int kMadeInAdvance = 5;

    Pool() = default;
    explicit Pool(engine::Prefab templ) : template_(std::move(templ)) { Init(); }

    void Init() {
        list.clear();
        if (!template_) return;
        for (int i = 0; i < kMadeInAdvance; ++i) {
            T* copy = MakeCopy();
            copy->gameObject().SetActive(false);
        }
    }

    // The first free entry, or a new copy; activated either way.
    T* Spawn() {
        T* entry = FirstFree();
        if (!entry) entry = MakeCopy();
        entry->gameObject().SetActive(true);
        return entry;
    }

    // For a pool of mixed kinds made without a template: the first free entry, whatever template
    // it came from, or a new copy of `offered` when none is free. Activated either way.
    T* Spawn(const engine::Prefab& offered) {
        T* entry = FirstFree();
        if (!entry) entry = MakeCopy(offered);
        entry->gameObject().SetActive(true);
        return entry;
    }

    // Makes free copies until the pool holds `count`, at most `most` of them in this call;
    // returns how many it made. What a level may need at once is made before play needs it.
    int Reserve(int count, int most) { return Reserve(count, most, template_); }
    // The same for a pool of mixed kinds, with copies of `from`.
    int Reserve(int count, int most, const engine::Prefab& from) {
        int made = 0;
        for (; static_cast<int>(list.size()) < count && made < most; ++made)
            MakeCopy(from)->gameObject().SetActive(false);
        return made;
    }

    // Every instance the pool has made, in creation order.
    std::vector<T*> list;

private:
    T* FirstFree() const {
        for (T* t : list)
            if (!t->gameObject().activeSelf()) return t;
        return nullptr;
    }

    T* MakeCopy() { return MakeCopy(template_); }

    T* MakeCopy(const engine::Prefab& from) {
        if (!from)
            throw std::logic_error("a pool without a template has nothing to copy");
        engine::Scene& scene = engine::Engine::Current().scene();
        engine::GameObject& object = scene.Instantiate(from);
        // Whole before it is first used: what its components make when they wake is made now.
        scene.Wake(object);
        T* component = object.GetComponent<T>();
        if (!component)
            throw std::logic_error("template '" + from.name() + "' has no component the pool serves");
        list.push_back(component);
        return component;
    }

    engine::Prefab template_;
};
