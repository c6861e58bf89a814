#pragma once
// The controller of a map played in pairs: tapped items wait, marked, until the pair signal
// collects them all together. It keeps the mode's count and progress bar, the two hint
// buttons, the first-run tutorial and the two cloud reveals.
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class ParticleEffect;
class Text;
} // namespace engine

namespace game {

class ItemTrailVFX;
class PairTapAndCollect;
class PanZoom;
class PurchasePanel;

class PairManager : public engine::Behaviour {
public:
    static inline engine::Ref<PairManager> Instance;

    bool isItemPaired = false; // the pair signal: while up, every marked item is collected
    bool canPopupDestroy = false;
    engine::Ref<engine::Object> _popUpItem;
    float _totalItemCount = 0;
    int magnifyingGlassCount = 0;
    int compassCount = 0;
    int tutorialNumber = 10;
    float speed = 0;
    float _numberOfItems = 0;

    engine::Ref<engine::AudioSource> itemClick;
    engine::Ref<ItemTrailVFX> trailVFX; // template
    engine::Ref<engine::ParticleEffect> _confettiItem;
    engine::Ref<PanZoom> _panZoom;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<PurchasePanel> purchasePanel;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Text> _progressBarText;
    engine::Ref<engine::Text> _compassPurchaseText, _mGPurchaseText;
    engine::Ref<engine::Object> _compassNumbers, _plusSignCompass, _mGlassNumbers, _plusSignMG;
    engine::Ref<engine::Object> _compass, innerCompass;
    engine::Ref<engine::Object> _magnifyingGlassCirclePrefab, _circleCompass; // templates
    engine::Ref<engine::Object> _circleInstantiated, _circleCompassInstantiated;
    engine::Ref<engine::Transform> refPos;
    engine::Ref<engine::Transform> firstAreaParent, secondAreaParent, thirdAreaParent;
    std::vector<engine::Ref<engine::Transform>> itemListAll; // the unfound pair items; the tools search it
    std::vector<engine::Ref<engine::Transform>> itemList1, itemList2, itemList3;
    engine::Ref<engine::Object> _firstTutorial, _secondTutorial;
    engine::Ref<engine::Object> compassPopup;
    engine::Ref<engine::Object> _newAreaPanel, _clouds;
    engine::Ref<engine::Animator> _cloudsAnimator;
    engine::Ref<engine::Transform> _cameraCloudPos;
    engine::Ref<engine::Object> _newAreaPanelBeach, _cloudsBeach, _cloudsBeach1;
    engine::Ref<engine::Animator> _cloudsAnimatorBeach;
    engine::Ref<engine::Transform> _beachPos;

    // "TotalItemCount", "MagnifyingGlassCount", "CompassCount" (no map suffix).
    float TotalItemCount();
    void TotalItemCount(float value);
    int MagnifyingGlassCount();
    void MagnifyingGlassCount(int value);
    int CompassCount();
    void CompassCount(int value);

    void CollectableClicked(const std::string& tag);
    // The pairing. At most one kind (the items of one list entry) waits marked: an item of
    // another kind lets the waiting ones go and waits instead; the second marked item of the
    // waiting kind raises the signal in the next frame, which collects both in that frame. The
    // last unfound item of a kind of several (its partner found when a visit ended between the
    // two) needs no partner.
    void ItemMarked(PairTapAndCollect& item);
    // A collected item leaves the marked ones; the area it emptied offers the next one.
    void ItemCollected(PairTapAndCollect& item);
    // True when no item of the search list lies under `parent` (none: true).
    bool AreaCollected(const engine::Ref<engine::Transform>& parent) const;
    void RemoveItemFromLists(engine::Transform* item);
    // The entry nearest to refPos; of equal distances the earlier one. None for an empty list.
    engine::Transform* GetClosestItem(const std::vector<engine::Ref<engine::Transform>>& list) const;

    void MagnifyingGlassButton();
    void CompassButton();
    void ExitPurchasePanel();
    void CloseCompassPopup();
    void ZoomOut();
    void CloudsAndCameraMove();
    void CloudsAndCameraMoveBeach();

    // "3/10": both numbers in their shortest form.
    static std::string ProgressText(float count, float total);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<PairManager>& t);

private:
    engine::Routine FirstTutorial();
    engine::Routine CloudsReveal();
    engine::Routine BeachReveal();
    void StartTutorial();
    void WriteProgressText();
    void ShowCounts();
    void FillSearchList();
    bool LastOfItsKind(const PairTapAndCollect& item) const;
    // The next area's panel once the area before it is collected; at a load the revealed
    // area's clouds go at once.
    void OfferNextAreas(bool atLoad);
    std::vector<engine::Ref<PairTapAndCollect>> marked_;
    bool pairDue_ = false; // the signal goes up next frame, where both items' waits see it
    void SetOrthoSize(float size);
    void TweenOrthoSize(float to, float duration);
};

} // namespace game
