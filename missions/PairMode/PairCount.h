#pragma once
// A scene singleton with a pair flag; nothing reads or writes the flag yet.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PairCount : public engine::Behaviour {
public:
    static inline engine::Ref<PairCount> Instance;
    bool isItemPaired = false;

    void OnCreate() override { Instance.Reset(this); }

    static void Reflect(engine::TypeInfo<PairCount>& t) { t.Field("isItemPaired", &PairCount::isItemPaired); }
};

} // namespace game
