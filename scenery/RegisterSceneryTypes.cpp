#include "core/GameTypes.h"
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
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterSceneryTypes() {
    // City set.
    engine::RegisterType<Balloon>("Balloon");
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
    engine::RegisterType<NewBehaviourScript>("NewBehaviourScript");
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
    engine::RegisterType<DisableAnimatorEvent>("DisableAnimatorEvent");
    engine::RegisterType<DogAndPigs>("DogAndPigs");
    engine::RegisterType<FarmInteractivesScarecrow>("FarmInteractivesScarecrow");
    engine::RegisterType<FisherMan>("FisherMan");
    engine::RegisterType<GoldenEgg>("GoldenEgg");
    engine::RegisterType<LadyAlien>("LadyAlien");
    engine::RegisterType<Sunflower>("Sunflower");
}

} // namespace game
