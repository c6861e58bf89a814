/*
 * Ties the scenery component classes to the names they are registered under, all in one flat
 * function grouped by where the pieces appear. Each call names the class twice, as a template
 * argument and as a string, and no call uses the result of another. A new component therefore
 * needs its header included here and a call of its own below. Shared bases such as SceneryReveal,
 * FindCaseClick and WiredHousePiece get no call; only the concrete pieces built on them do.
 */
#include "scenery/SceneryRegistration.h"
#include "scenery/CityInteractives/Balloon.h"
#include "scenery/CityInteractives/BalloonEvent.h"
#include "scenery/CityInteractives/Banana.h"
#include "scenery/CityInteractives/CoinThrow.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/CityInteractives/Cow.h"
#include "scenery/CityInteractives/CowEvent.h"
#include "scenery/CityInteractives/Frog.h"
#include "scenery/CityInteractives/GarbageUfo.h"
#include "scenery/CityInteractives/Ice.h"
#include "scenery/CityInteractives/Musicians.h"
#include "scenery/CityInteractives/NewBehaviourScript.h"
#include "scenery/CityInteractives/QuennBee.h"
#include "scenery/CityInteractives/QuennBeeEvent.h"
#include "scenery/CityInteractives/Snowman.h"
#include "scenery/CityInteractives/Stereos.h"
#include "scenery/CityInteractives/StereosEvent.h"
#include "scenery/CityInteractives/StopSign.h"
#include "scenery/FarmInteractives/BigFishSmallFish.h"
#include "scenery/FarmInteractives/Bird.h"
#include "scenery/FarmInteractives/Borehole.h"
#include "scenery/FarmInteractives/BremenTownMusicians.h"
#include "scenery/FarmInteractives/DisableAnimatorEvent.h"
#include "scenery/FarmInteractives/DogAndPigs.h"
#include "scenery/FarmInteractives/FarmInteractivesScarecrow.h"
#include "scenery/FarmInteractives/FisherMan.h"
#include "scenery/FarmInteractives/GoldenEgg.h"
#include "scenery/FarmInteractives/LadyAlien.h"
#include "scenery/FarmInteractives/Sunflower.h"
#include "scenery/AnimationRelatedScripts/BabyDragonFXEvent.h"
#include "scenery/AnimationRelatedScripts/BallPoolFXEvent.h"
#include "scenery/AnimationRelatedScripts/BalloonMove.h"
#include "scenery/AnimationRelatedScripts/BarrelEffectDestroy.h"
#include "scenery/AnimationRelatedScripts/BeachAnim.h"
#include "scenery/AnimationRelatedScripts/BirdParticleEvent.h"
#include "scenery/AnimationRelatedScripts/BlindManFXEvent.h"
#include "scenery/AnimationRelatedScripts/CarAnim.h"
#include "scenery/AnimationRelatedScripts/CargoEvent.h"
#include "scenery/AnimationRelatedScripts/CasesClose.h"
#include "scenery/AnimationRelatedScripts/CemeteryFXEvent.h"
#include "scenery/AnimationRelatedScripts/CloseArea.h"
#include "scenery/AnimationRelatedScripts/CloseHouse1.h"
#include "scenery/AnimationRelatedScripts/CloseSelfCompass.h"
#include "scenery/AnimationRelatedScripts/CloseSelfOnStart.h"
#include "scenery/AnimationRelatedScripts/DoPathExample.h"
#include "scenery/AnimationRelatedScripts/FarmInteractiveStart.h"
#include "scenery/AnimationRelatedScripts/FeedbackSound.h"
#include "scenery/AnimationRelatedScripts/FrogFXEvent.h"
#include "scenery/AnimationRelatedScripts/LunaparkAnim.h"
#include "scenery/AnimationRelatedScripts/NonCollectableItemsAnim.h"
#include "scenery/AnimationRelatedScripts/PaperIdleEvent.h"
#include "scenery/AnimationRelatedScripts/PeopleAnim.h"
#include "scenery/AnimationRelatedScripts/SelfieCoupleFXEvent.h"
#include "scenery/FindCase/Case1Items/Aquarium.h"
#include "scenery/FindCase/Case1Items/Bed.h"
#include "scenery/FindCase/Case1Items/Computer.h"
#include "scenery/FindCase/Case1Items/Curtain.h"
#include "scenery/FindCase/Case1Items/Drawer.h"
#include "scenery/FindCase/Case1Items/Lamp.h"
#include "scenery/FindCase/Case1Items/Paint.h"
#include "scenery/FindCase/Case1Items/Plant.h"
#include "scenery/FindCase/Case1Items/ScaleObjects.h"
#include "scenery/FindCase/Case1Items/Wardrobe.h"
#include "scenery/FindCase/Case2Items/Barrel.h"
#include "scenery/FindCase/Case2Items/Desk.h"
#include "scenery/FindCase/Case2Items/FlourSack.h"
#include "scenery/FindCase/Case2Items/Flowers.h"
#include "scenery/FindCase/Case2Items/PastaMachine.h"
#include "scenery/FindCase/Case2Items/Sculpture.h"
#include "scenery/FindCase/Case2Items/Watch.h"
#include "scenery/FindCase/Case2Items/Woods.h"
#include "scenery/FindCase/Case4Items/Refrigerator.h"
#include "scenery/FindCase/HouseInteractives.h"
#include "scenery/FindCase/FourthHouseInteractives.h"
#include "scenery/FindCase/Case3ItemsCan/ArcadeHandle.h"
#include "scenery/FindCase/Case3ItemsCan/BarrelCase3.h"
#include "scenery/FindCase/Case3ItemsCan/Bear.h"
#include "scenery/FindCase/Case3ItemsCan/CashRegister.h"
#include "scenery/FindCase/Case3ItemsCan/Cat.h"
#include "scenery/FindCase/Case3ItemsCan/DeerHead.h"
#include "scenery/FindCase/Case3ItemsCan/Lambs.h"
#include "scenery/FindCase/Case3ItemsCan/Musicbox.h"
#include "scenery/FindCase/Case3ItemsCan/TV.h"
#include "scenery/FindCase/Case3ItemsCan/Ventilation.h"
#include "scenery/FindCase/Case3ItemsCan/WalllLight.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "scenery/FindCase/FindCasePopUp.h"
#include "scenery/FindCase/FindCaseTapAndCollect.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

// The string is written by hand and not derived from the class. Renaming a class in C++ leaves its
// registered name as it was, while editing the string changes the name even though the code still
// compiles.
void RegisterSceneryTypes() {
    // City set.
    engine::RegisterType<Balloon>("Balloon");
    // Balloon and BalloonEvent are two independent types, and registering one does not cover the
    // other. The same goes for the Cow, QuennBee and Stereos pairs in this set.
    engine::RegisterType<BalloonEvent>("BalloonEvent");
    engine::RegisterType<Banana>("Banana");
    engine::RegisterType<CoinThrow>("CoinThrow");
    engine::RegisterType<CountryInteractives>("CountryInteractives");
    engine::RegisterType<Cow>("Cow");
    engine::RegisterType<CowEvent>("CowEvent");
    engine::RegisterType<Frog>("Frog");
    engine::RegisterType<GarbageUfo>("GarbageUfo");
    engine::RegisterType<Ice>("Ice");
    engine::RegisterType<Musicians>("Musicians");
    // Registered like its neighbours under its plain class name, so the string has to stay even
    // though it says little about the piece.
    engine::RegisterType<NewBehaviourScript>("NewBehaviourScript");
    // The spelling QuennBee is the same in the class, the header name and the string. Tidying the
    // string alone would register the type under a different name, and data that uses the present
    // one would no longer match it.
    engine::RegisterType<QuennBee>("QuennBee");
    engine::RegisterType<QuennBeeEvent>("QuennBeeEvent");
    engine::RegisterType<Snowman>("Snowman");
    engine::RegisterType<Stereos>("Stereos");
    engine::RegisterType<StereosEvent>("StereosEvent");
    engine::RegisterType<StopSign>("StopSign");
    // Village set.
    engine::RegisterType<BigFishSmallFish>("BigFishSmallFish");
    engine::RegisterType<Bird>("Bird");
    engine::RegisterType<Borehole>("Borehole");
    engine::RegisterType<BremenTownMusicians>("BremenTownMusicians");
    // This is a type of its own. The shared DisableAnimatorReceiver from the Reveal folder is not
    // registered in this function under its own name.
    engine::RegisterType<DisableAnimatorEvent>("DisableAnimatorEvent");
    engine::RegisterType<DogAndPigs>("DogAndPigs");
    engine::RegisterType<FarmInteractivesScarecrow>("FarmInteractivesScarecrow");
    engine::RegisterType<FisherMan>("FisherMan");
    engine::RegisterType<GoldenEgg>("GoldenEgg");
    engine::RegisterType<LadyAlien>("LadyAlien");
    engine::RegisterType<Sunflower>("Sunflower");
    // Ambient scenery.
    using O = FeedbackSound::ObjectType;
    // Maps each enumerator's text to its value by explicit pairs, so reordering the enum in
    // FeedbackSound does not disturb the names. A new enumerator has no name here until a pair is
    // added. The alias O is local to this function and only shortens the list.
    engine::RegisterEnum<O>({{"CAR", O::CAR}, {"SHEEP", O::SHEEP}, {"CHICKEN", O::CHICKEN}, {"PIG", O::PIG},
                             {"DONKEY", O::DONKEY}, {"HORSE", O::HORSE}, {"UFO", O::UFO}, {"COW", O::COW},
                             {"CAT", O::CAT}, {"TRAIN", O::TRAIN}, {"DOG", O::DOG}, {"MUSICIANS", O::MUSICIANS}});
    engine::RegisterType<BabyDragonFXEvent>("BabyDragonFXEvent");
    engine::RegisterType<BallPoolFXEvent>("BallPoolFXEvent");
    engine::RegisterType<BalloonMove>("BalloonMove");
    engine::RegisterType<BarrelEffectDestroy>("BarrelEffectDestroy");
    engine::RegisterType<BeachAnim>("BeachAnim");
    engine::RegisterType<BirdParticleEvent>("BirdParticleEvent");
    engine::RegisterType<BlindManFXEvent>("BlindManFXEvent");
    engine::RegisterType<CarAnim>("CarAnim");
    engine::RegisterType<CargoEvent>("CargoEvent");
    engine::RegisterType<CasesClose>("CasesClose");
    engine::RegisterType<CemeteryFXEvent>("CemeteryFXEvent");
    engine::RegisterType<CloseArea>("CloseArea");
    // The digit is part of the name, as it is in BarrelCase3 further down.
    engine::RegisterType<CloseHouse1>("CloseHouse1");
    engine::RegisterType<CloseSelfCompass>("CloseSelfCompass");
    engine::RegisterType<CloseSelfOnStart>("CloseSelfOnStart");
    engine::RegisterType<DoPathExample>("DoPathExample");
    engine::RegisterType<FarmInteractiveStart>("FarmInteractiveStart");
    // The component that owns the ObjectType enum registered above; the enum and the class are
    // separate registrations, and both are needed for the two names to exist.
    engine::RegisterType<FeedbackSound>("FeedbackSound");
    engine::RegisterType<FrogFXEvent>("FrogFXEvent");
    engine::RegisterType<LunaparkAnim>("LunaparkAnim");
    engine::RegisterType<NonCollectableItemsAnim>("NonCollectableItemsAnim");
    engine::RegisterType<PaperIdleEvent>("PaperIdleEvent");
    engine::RegisterType<PeopleAnim>("PeopleAnim");
    engine::RegisterType<SelfieCoupleFXEvent>("SelfieCoupleFXEvent");
    // House-interior furniture.
    engine::RegisterType<Aquarium>("Aquarium");
    engine::RegisterType<Bed>("Bed");
    engine::RegisterType<Computer>("Computer");
    engine::RegisterType<Curtain>("Curtain");
    engine::RegisterType<Drawer>("Drawer");
    engine::RegisterType<Lamp>("Lamp");
    engine::RegisterType<Paint>("Paint");
    engine::RegisterType<Plant>("Plant");
    engine::RegisterType<ScaleObjects>("ScaleObjects");
    engine::RegisterType<Wardrobe>("Wardrobe");
    // Barrel and BarrelCase3 are different classes from different item folders, so each keeps its
    // own name; sharing one string would leave two classes competing for it.
    engine::RegisterType<Barrel>("Barrel");
    engine::RegisterType<Desk>("Desk");
    engine::RegisterType<FlourSack>("FlourSack");
    engine::RegisterType<Flowers>("Flowers");
    engine::RegisterType<PastaMachine>("PastaMachine");
    engine::RegisterType<Sculpture>("Sculpture");
    engine::RegisterType<Watch>("Watch");
    engine::RegisterType<Woods>("Woods");
    // Refrigerator adds nothing to FindCaseClick, so a tap only shakes its scale. It still needs
    // its own call, because the registration is for the derived class and not for the base.
    engine::RegisterType<Refrigerator>("Refrigerator");
    // Built on WiredHousePiece like the next type, but with its own Move override and one extra
    // bound method, PlantItemCompleted. VentItemCompleted is not among the methods its Reflect
    // binds.
    engine::RegisterType<HouseInteractives>("HouseInteractives");
    // Keeps the empty Move of WiredHousePiece, so its tap does only the common part: the wired
    // event, the found sound and switching off the tap area. ItemPos is bound for the scene data
    // to call when the marker should move.
    engine::RegisterType<FourthHouseInteractives>("FourthHouseInteractives");
    // Case-three interior objects.
    engine::RegisterType<ArcadeHandle>("ArcadeHandle");
    engine::RegisterType<BarrelCase3>("BarrelCase3");
    engine::RegisterType<Bear>("Bear");
    engine::RegisterType<CashRegister>("CashRegister");
    // The type name Cat is unrelated to the enumerator text CAT registered for FeedbackSound; they
    // differ in case and in kind.
    engine::RegisterType<Cat>("Cat");
    engine::RegisterType<DeerHead>("DeerHead");
    engine::RegisterType<Lambs>("Lambs");
    engine::RegisterType<Musicbox>("Musicbox");
    engine::RegisterType<TV>("TV");
    engine::RegisterType<Ventilation>("Ventilation");
    // The class name has three l's in a row, and the string repeats them exactly.
    engine::RegisterType<WalllLight>("WalllLight");
    // Find-case screen.
    engine::RegisterType<FindCaseManager>("FindCaseManager");
    // FindCaseManager looks up objects of this class when it is created to size its bar, so the
    // two types work as a pair.
    engine::RegisterType<FindCaseTapAndCollect>("FindCaseTapAndCollect");
    // An empty component with no fields or methods to bind. It is registered so that scene data
    // that attaches it still finds a type by that name.
    engine::RegisterType<FindCasePopUp>("FindCasePopUp");
}

} // namespace game
