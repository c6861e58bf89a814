#pragma once
// Sets one int parameter of the object's own animator, as the scene starts, to the value its
// table gives the object's exact name; a name outside the table gives `_animatorNumber`.
#include <span>
#include <string_view>
#include <utility>

#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class NamedAnimator : public engine::Behaviour {
public:
    using Entry = std::pair<std::string_view, int>;
    using Table = std::span<const Entry>;

    engine::Ref<engine::Animator> _animator;
    int _animatorNumber = 0;

    void OnCreate() override { _animator.Reset(GetComponent<engine::Animator>()); }
    void OnFirstFrame() override {
        for (const auto& [name, value] : table_)
            if (object().name() == name) _animatorNumber = value;
        if (_animator) _animator->SetInteger(parameter_, _animatorNumber);
    }

    template <class T>
    static void ReflectCommon(engine::TypeInfo<T>& t) {
        t.Field("_animatorNumber", &T::_animatorNumber);
    }

protected:
    NamedAnimator(std::string_view parameter, Table table) : parameter_(parameter), table_(table) {}

private:
    std::string_view parameter_;
    Table table_;
};

// Plays, as the scene starts, the state named like the object.
inline void PlayStateNamedLikeObject(engine::Animator* animator, const engine::Object& o) {
    if (animator) animator->Play(o.name());
}

} // namespace game
