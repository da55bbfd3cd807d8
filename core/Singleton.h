#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

// A type's own name without its namespaces, as the log lines and state dumps show it.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t cut = name.rfind("::", name.find('<'));
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// Find-or-create access to the one instance of a manager component.
template <class T>
class Singleton {
public:
    // Runs Find when nothing is held or the held object is gone; Find creates the instance when
    // none exists and fails loudly when more than one does.
    static T* instance() {
        if (!Alive()) Find();
        return instance_;
    }
    // Only the creation hook of a component of type T sets this early.
    static void Adopt(T* t) {
        instance_ = t;
        epoch_ = engine::Engine::Current().epoch();
    }

private:
    static bool Alive() {
        return instance_ && engine::Engine::HasCurrent() &&
               epoch_ == engine::Engine::Current().epoch() && !instance_->destroyed() &&
               !instance_->gameObject().destroyed();
    }

    static void Find() {
        instance_ = nullptr;
        std::vector<T*> found;
        engine::Engine::Current().scene().FindObjectsOfType(found, /*includeInactive=*/true);
        for (T* t : found)
            engine::Log::Info("Singleton<" + TypeName<T>() + "> found: " + t->gameObject().name() + ".",
                              &t->gameObject());
        if (found.empty()) {
            Create();
        } else if (found.size() > 1) {
            throw OperationCanceled("Ambiguous between multiple instances.");
        } else {
            Adopt(found.front());
        }
    }

    static void Create() {
        engine::Scene& scene = engine::Engine::Current().scene();
        engine::GameObject& holder = scene.CreateObject("[Singleton " + TypeName<T>() + "]");
        holder.MarkPersistent();
        engine::Log::Info("Singleton<" + TypeName<T>() + "> created.", &holder);
        holder.SetActive(false);
        Adopt(&holder.AddComponent<T>());
        holder.SetActive(true);
    }

public:
    class OperationCanceled : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    static inline T* instance_ = nullptr;
    static inline uint64_t epoch_ = 0;
};

// Base of the managers reached through Singleton. Subclasses extend Awake by calling it first.
template <class T>
class BaseSingleton : public engine::Component {
public:
    static T* instance() { return Singleton<T>::instance(); }
    static inline bool autoDestroy = false;

protected:
    void Awake() override {
        T* held = instance();
        if (held != static_cast<T*>(this) && autoDestroy)
            engine::Engine::Current().scene().Destroy(*this);
    }
};
