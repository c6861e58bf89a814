/*
 * Keeps one list entry's label at found/total and marks the entry finished when the two numbers
 * meet. The total lives in the preferences, the found count in MyCount, and both the delayed first
 * display and the delayed count-up end in the same comparison. A finished entry shows its tick,
 * hides its label and moves its root, the parent if there is one, behind its siblings.
 */
#include "core/UI/TargetUI.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SFXManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiText.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Prefs;

engine::Object* TargetUI::Root() const {
    return object().parent() ? object().parent() : &object();
}

int TargetUI::TotalCount() {
    _myTotalCount = Prefs::GetInt(object().name() + uniqueIDTarget + "Total" + GameManager::Suffix(), 0);
    return _myTotalCount;
}

void TargetUI::TotalCount(int value) {
    std::string key = object().name() + uniqueIDTarget + "Total" + GameManager::Suffix();
    // The first total stored wins: after 8 has been saved, a call with 10 returns here and the
    // getter still reads 8.
    if (Prefs::HasKey(key)) return;
    _myTotalCount = value;
    Prefs::SetInt(key, value);
}

void TargetUI::OnCreate() {
    engine::Object* root = Root();
    if (root->childCount() > 1) myText.Reset(root->GetChild(1)->GetComponent<engine::Text>());
    if (root->childCount() > 4) diamond.Reset(root->GetChild(4)->GetComponent<engine::TrailRenderer>());
    if (root->childCount() > 5) tick.Reset(root->GetChild(5));
}

void TargetUI::OnFirstFrame() { StartRoutine(ShowCountsLater()); }

engine::Routine TargetUI::ShowCountsLater() {
    co_await engine::Wait{1.0};
    ShowCount();
    if (MyCount == TotalCount()) {
        Root()->SetAsLastSibling();
        ShowComplete();
    }
}

void TargetUI::ShowCount() {
    if (myText) myText->text = std::to_string(MyCount) + "/" + std::to_string(TotalCount());
}

void TargetUI::ShowComplete() {
    if (tick) tick->SetActive(true);
    if (myText) {
        myText->object().SetActive(false);
        int total = TotalCount();
        myText->text = std::to_string(total) + "/" + std::to_string(total);
    }
}

void TargetUI::OnMyObjectCollected() {
    // The entry is passed as a parameter, so the coroutine keeps its own reference; a capture
    // would sit in the lambda object, which is gone once this statement ends.
    [](engine::Ref<TargetUI> entry) -> engine::Async {
        co_await engine::Delay{1000};
        // The entry's scene may be gone by now.
        if (!entry) co_return;
        entry->MyCount += 1;
        entry->ShowCount();
        if (entry->MyCount != entry->TotalCount()) co_return;
        if (entry->tick) entry->tick->SetActive(true);
        if (entry->myText) entry->myText->object().SetActive(false);
        if (!entry->tick) {
            entry->Root()->SetAsLastSibling();
            co_return;
        }
        engine::Vec3 s = entry->transform().lossyScale();
        // Taken before the tween starts, because the callback may run when the entry itself no
        // longer exists.
        engine::Ref<engine::Object> root(entry->Root());
        tween::Scale(entry->tick->transform(), engine::Vec3{s.x + 0.35f, s.y + 0.35f, s.z + 0.35f}, 0.15f)
            .Loops(2, tween::LoopMode::Yoyo)
            .WhenDone([root] {
                if (root) root->SetAsLastSibling();
            });
    }(engine::Ref<TargetUI>(this));
}

void TargetUI::ScaleAnim() {
    // A pulse started during another would compute its peak from a half-grown scale.
    if (tween::IsTweening(transform())) return;
    engine::Vec3 s = transform().lossyScale();
    tween::Scale(transform(), engine::Vec3{s.x + 1.35f, s.y + 1.35f, s.z + 1.35f}, 0.15f)
        .Loops(2, tween::LoopMode::Yoyo);
    if (SFXManager::instance) SFXManager::instance->ItemGoesToUI();
}

void TargetUI::ActivateTick() {
    Root()->SetAsLastSibling();
    ShowComplete();
}

void TargetUI::Reflect(engine::TypeInfo<TargetUI>& t) {
    t.Field("uniqueIDTarget", &TargetUI::uniqueIDTarget).Method("ActivateTick", &TargetUI::ActivateTick);
}

} // namespace game
