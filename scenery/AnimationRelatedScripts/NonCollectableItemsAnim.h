/*
 * Supplies the name table for the "Items" animator parameter, while NamedAnimator does the lookup
 * on the first frame. An object named "ManTaxi" gets 6; one named "ManTaxi2" matches no entry and
 * keeps its own `_animatorNumber`.
 */
#pragma once
// A passer-by or a zeppelin whose animation is chosen by its name.
#include "scenery/AnimationRelatedScripts/NamedAnimator.h"

namespace game {

class NonCollectableItemsAnim : public NamedAnimator {
public:
    // Stays static because the base keeps a span over it. The 0 entry has an effect too: it
    // replaces a nonzero `_animatorNumber`.
    static constexpr Entry kNames[] = {{"Zeplin", 0},
                                       {"Woman4BackStreetDance", 1},
                                       {"Woman3StreetDance", 2},
                                       {"Man1Lunapark", 3},
                                       {"Man3LunaparkDance", 4},
                                       {"Woman5LunaparkBalloon", 5},
                                       {"ManTaxi", 6},
                                       {"ManCityPark", 7},
                                       {"ManWaveGreen", 8}};
    NonCollectableItemsAnim() : NamedAnimator("Items", kNames) {}

    static void Reflect(engine::TypeInfo<NonCollectableItemsAnim>& t) { NamedAnimator::ReflectCommon(t); }
};

} // namespace game
