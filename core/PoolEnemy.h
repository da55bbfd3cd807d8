#pragma once

#include <stdexcept>
#include <vector>

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

// The one pool of every enemy, all kinds mixed in one list: a request reuses the first inactive
// enemy of the requested kind, or makes one more from the request's template. Nothing is made in
// advance, and a spawned enemy is returned inactive: its own start activates it.
//
// E is the enemy base; its kind is E::_settings.Type, and an enemy template is a prefab whose
// root carries an E of the template's kind.
template <class E>
class PoolEnemy {
public:
    struct Template {
        engine::Prefab prefab;
        TypeEnemy type = TypeEnemy::enemy1;
    };

    PoolEnemy() { Init(); }
    void Init() { list.clear(); }

    E* Spawn(const Template& templ) {
        type = templ.type;
        for (E* e : list)
            if (!e->gameObject().activeSelf() && e->_settings.Type == type) return e;
        E* enemy = &Make(templ);
        list.push_back(enemy);
        return enemy;
    }

    // How many enemies of the kind the pool holds, free or not.
    int CountOf(TypeEnemy kind) const {
        int n = 0;
        for (const E* e : list) n += e->_settings.Type == kind;
        return n;
    }

    // Those of the kind on the field now.
    int ActiveOf(TypeEnemy kind) const {
        int n = 0;
        for (const E* e : list) n += e->_settings.Type == kind && e->gameObject().activeSelf();
        return n;
    }

    // Makes inactive enemies of the template's kind until the pool holds `count` of it, at most
    // `most` of them in this call; returns how many it made. A level makes what its waves need
    // before they start, so that play never instantiates.
    int Reserve(const Template& templ, int count, int most) {
        int made = 0;
        for (int have = CountOf(templ.type); have < count && made < most; ++have, ++made)
            list.push_back(&Make(templ));
        return made;
    }

    std::vector<E*> list;
    TypeEnemy type = TypeEnemy::enemy1;

private:
    static E& Make(const Template& templ) {
        engine::Scene& scene = engine::Engine::Current().scene();
        engine::GameObject& object = scene.Instantiate(templ.prefab);
        // Whole before its first spawn: its gun's bullets and its listeners are made now.
        scene.Wake(object);
        E* enemy = object.GetComponent<E>();
        if (!enemy || enemy->_settings.Type != templ.type)
            throw std::logic_error("enemy template '" + templ.prefab.name() + "' does not make a " +
                                   std::string(ToString(templ.type)));
        return *enemy;
    }
};
