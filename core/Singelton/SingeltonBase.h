#pragma once
// Generic scene singletons: the first component of type T created keeps `Instance`; a later
// one destroys itself (its object stays). The DontDestroy form also keeps its object for the
// whole run.
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Utils {

template <class T>
class SingeltonBase : public engine::Behaviour {
public:
    // Absent until the first T is created, and again once its scene is gone.
    static T* Instance() { return instance.Get(); }

    void OnCreate() override { Claim(); }

protected:
    // False when another T already holds the place (this one is then being destroyed).
    bool Claim() {
        if (instance && instance.Get() != this) {
            engine::Destroy(this);
            return false;
        }
        instance.Reset(static_cast<T*>(this));
        return true;
    }

private:
    static inline engine::Ref<T> instance;
};

template <class T>
class SingeltonBaseDontDestroy : public SingeltonBase<T> {
public:
    void OnCreate() override {
        if (this->Claim()) engine::KeepAlive(&this->object());
    }
};

} // namespace Utils
