#pragma once
// The diamond wallet: the stored balance and its counter text.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Text;
}

namespace game {

class DiamondManager : public engine::Behaviour {
public:
    static inline engine::Ref<DiamondManager> Instance;

    engine::Ref<engine::Animator> diamondImage;
    engine::Ref<engine::Object> tempDiamond;
    engine::Ref<engine::Object> diamondHolder;
    engine::Ref<engine::Text> diamondText;
    int _diamond = 0;

    // "Diamond", default 0. A write shows the stored balance 1500 ms later.
    int Diamond() const;
    void Diamond(int value);

    void AddDiamond();
    void AddDiamondWithAnimation();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<DiamondManager>& t);
};

} // namespace game
