// Sound and settings: every effect and music operation with sound on and off, the claim
// sound, the switches of the menu and the settings panel, one copy of each sound object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Managers/AudioManager.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/SettingsManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Assets.h"
#include "platform/engine/SceneFile.h"
#include "tests/core/StartupFixture.h"

namespace {

using engine::AudioListener;
using engine::Prefs;
using game::SFXManager;
using testing_support::kFrame;

// The play log is reached through static calls and so can hold plays from an earlier test.
// Emptying it in the constructor lets each test count from zero.
class SoundTest : public startup_testing::GameTest {
protected:
    SoundTest() { AudioListener::ClearPlayLog(); }

    // Returns a copy, so a result held by a test does not change when the log is cleared or grows.
    std::vector<engine::AudioPlay> Plays() const { return AudioListener::playLog(); }
};

// ---------------- effects and music ----------------

struct EffectCase {
    const char* name;
    // A member pointer lets one loop call every effect on whichever manager the test made.
    void (SFXManager::*op)();
    // Position in SoundList. MakeClips names the clip at that position "clip" plus the number,
    // which is how a play is traced back to its effect.
    int index;
    float volume;
};

// Indexes 6 and 7 are left out because they hold the music, which CityBG and FarmBG start. A new
// effect needs a row here to be covered by both the sound-on and the sound-off test.
const std::vector<EffectCase> kEffects = {
    {"InteractiveFound", &SFXManager::InteractiveFound, 0, 0.5f},
    {"MissionCompleted", &SFXManager::MissionCompleted, 1, 1},
    {"RoomCompleted", &SFXManager::RoomCompleted, 2, 1},
    {"PurchaseCompleted", &SFXManager::PurchaseCompleted, 3, 1},
    {"LevelCompleted", &SFXManager::LevelCompleted, 4, 1},
    {"XSound", &SFXManager::XSound, 5, 1},
    {"UIButtons", &SFXManager::UIButtons, 8, 1},
    {"UISoundOnOff", &SFXManager::UISoundOnOff, 9, 1},
    {"CarHorn", &SFXManager::CarHorn, 10, 1},
    {"Sheep", &SFXManager::Sheep, 11, 1},
    {"Chicken", &SFXManager::Chicken, 12, 1},
    {"Pig", &SFXManager::Pig, 13, 1},
    {"Donkey", &SFXManager::Donkey, 14, 1},
    {"Horse", &SFXManager::Horse, 15, 1},
    {"Ufo", &SFXManager::Ufo, 16, 1},
    {"Cow", &SFXManager::Cow, 17, 0.25f},
    {"Cat", &SFXManager::Cat, 18, 1},
    {"Train", &SFXManager::Train, 19, 0.25f},
    {"Dog", &SFXManager::Dog, 20, 1},
    {"Musicians", &SFXManager::Musicians, 21, 1},
    {"RewardSuccessSound", &SFXManager::RewardSuccessSound, 22, 1},
    {"ItemGoesToUI", &SFXManager::ItemGoesToUI, 23, 0.8f},
    {"MissClickonMap", &SFXManager::MissClickonMap, 24, 0.8f},
    {"ChestOpening", &SFXManager::ChestOpening, 25, 0.9f},
};

TEST_F(SoundTest, EveryEffectPlaysItsClipOnceAtItsVolumeWhileSoundIsOn) {
    auto* sfx = MakeSoundManager();
    // The stored value runs against its name: 0 means that effects are on, 1 that they are off.
    Prefs::SetInt("EffectSound", 0);
    for (const auto& c : kEffects) {
        // Clearing before each call makes the size check below count this effect alone. UIButtons,
        // for example, must leave exactly one entry, named "clip8".
        AudioListener::ClearPlayLog();
        (sfx->*c.op)();
        auto plays = Plays();
        ASSERT_EQ(plays.size(), 1u) << c.name;
        EXPECT_EQ(plays[0].clip, "clip" + std::to_string(c.index)) << c.name;
        EXPECT_TRUE(plays[0].oneShot) << c.name;
        EXPECT_FLOAT_EQ(plays[0].volume, c.volume) << c.name;
        EXPECT_EQ(plays[0].source, "SoundManager") << c.name;
    }
    // Effects overlap: none stopped the music player.
    EXPECT_FALSE(sfx->BGSource->isPlaying());
}

// With the switch off the music calls do not even assign a clip, so the background source keeps
// the null it was created with.
TEST_F(SoundTest, WithSoundOffNoEffectOrMusicPlays) {
    auto* sfx = MakeSoundManager();
    Prefs::SetInt("EffectSound", 1);
    for (const auto& c : kEffects) (sfx->*c.op)();
    sfx->CityBG();
    sfx->FarmBG();
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(sfx->BGSource->clip, nullptr);
}

TEST_F(SoundTest, MusicOperationsSetAndStartTheBackgroundClip) {
    auto* sfx = MakeSoundManager();
    // No switch is stored by this test. The manager itself writes the sound-on default when it
    // starts, and that lets the music play.
    sfx->CityBG();
    EXPECT_EQ(sfx->BGSource->clip, clips[6].get());
    EXPECT_TRUE(sfx->BGSource->isPlaying());
    sfx->FarmBG();
    EXPECT_EQ(sfx->BGSource->clip, clips[7].get());
    // One entry per music call. Unlike effects, music is played as the looping clip of its source
    // and not as a one-shot, so a second call replaces the first clip.
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_FALSE(Plays()[1].oneShot);
    EXPECT_TRUE(Plays()[1].loop);
    // Switching sound on again does not restart it.
    sfx->StopBGMusic();
    // The pair of calls turns the stored switch off and on again. Only CityBG and FarmBG start
    // music, so the source stays silent after it.
    game::MainMenuManager::CloseSound();
    game::MainMenuManager::OpenSound();
    EXPECT_FALSE(sfx->BGSource->isPlaying());
}

TEST_F(SoundTest, StopBGMusicStopsAlsoWithSoundOff) {
    auto* sfx = MakeSoundManager();
    sfx->CityBG();
    // The switch is stored directly, without going through CloseSound, so the music is still
    // running when StopBGMusic is called. Stopping must not depend on the switch, or music could
    // be left playing with sound off.
    Prefs::SetInt("EffectSound", 1);
    sfx->StopBGMusic();
    EXPECT_FALSE(sfx->BGSource->isPlaying());
}

TEST_F(SoundTest, AMissingClipIsReportedNotPlayed) {
    auto* sfx = MakeSoundManager();
    // Five entries leave only indexes 0 to 4 valid. ChestOpening asks for 25 and CityBG for 6, so
    // both must stop at the range check and log the index instead of reading past the list.
    sfx->SoundList.resize(5);
    sfx->ChestOpening();
    sfx->CityBG();
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(engine::Log::Contains("no clip at index 25"));
    EXPECT_TRUE(engine::Log::Contains("no clip at index 6"));
}

TEST_F(SoundTest, FirstSoundManagerWritesTheSoundDefaultAndLaterCopiesDestroyThemselves) {
    auto* first = MakeSoundManager();
    // The fallback of -1 tells a missing key from a stored 0, so this proves that the default was
    // really written.
    EXPECT_EQ(Prefs::GetInt("EffectSound", -1), 0);
    first->CityBG();
    auto* second = MakeSoundManager("SoundManager (2)");
    // The copy is looked for only after a frame has passed, which gives its destruction time to
    // take effect.
    e.Step(kFrame);
    EXPECT_EQ(SFXManager::instance.Get(), first);
    EXPECT_EQ(e.FindByName("SoundManager (2)"), nullptr);
    (void)second;
    // The copy must go without touching the music of the first manager.
    EXPECT_TRUE(first->BGSource->isPlaying());
    // The survivor lives for the run.
    e.LoadSceneNow(3);
    EXPECT_EQ(SFXManager::instance.Get(), first);
    EXPECT_TRUE(first->BGSource->isPlaying());
}

// The default is written only where no value exists. Writing it at every start would turn sound
// back on for a player who had switched it off.
TEST_F(SoundTest, StoredSoundOffIsKept) {
    Prefs::SetInt("EffectSound", 1);
    MakeSoundManager();
    EXPECT_EQ(Prefs::GetInt("EffectSound"), 1);
}

// ---------------- the claim sound ----------------

game::AudioManager* MakeAudioManager(engine::Engine& e, engine::AudioClip* clip, const std::string& name = "Claim") {
    game::AudioManager* m = nullptr;
    // The source and the clip are put in place inside the same Build call as the component, and
    // the pointer is carried out through the captured local.
    e.Build([&] {
        auto* o = e.CreateObject(name);
        o->AddComponent<engine::AudioSource>();
        m = o->AddComponent<game::AudioManager>();
        m->claimSound = clip;
    });
    // For a second object this pointer is short-lived, because a later copy destroys itself.
    // Callers keep only the first one.
    return m;
}

TEST_F(SoundTest, ClaimSoundPlaysWithSoundOffButTheListenerMutesIt) {
    auto* m = MakeAudioManager(e, clips[3].get());
    // Closing sound stores the switch and also sets the listener volume to 0. The claim sound does
    // not ask the switch, so the play is still logged at volume 1, and only the heard volume drops
    // to 0.
    game::MainMenuManager::CloseSound();
    m->PlayClaimSound();
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "clip3");
    EXPECT_FLOAT_EQ(Plays()[0].volume, 1);
    EXPECT_FLOAT_EQ(Plays()[0].heardVolume, 0);
    game::MainMenuManager::OpenSound();
    m->PlayClaimSound();
    EXPECT_FLOAT_EQ(Plays()[1].heardVolume, 1);
}

TEST_F(SoundTest, OnlyTheFirstClaimSoundObjectSurvives) {
    auto* first = MakeAudioManager(e, clips[3].get());
    // Each round adds a copy and then reloads the empty scene 0. The first object has to outlast
    // both the copies and the scene changes.
    for (int i = 0; i < 3; ++i) {
        MakeAudioManager(e, clips[3].get(), "Claim copy");
        e.LoadScene(0);
        e.Step(kFrame);
    }
    EXPECT_EQ(game::AudioManager::Instance.Get(), first);
    // A count of one shows that the copies are gone, not merely that the instance still points at
    // the first.
    EXPECT_EQ(e.FindObjectsOfType<game::AudioManager>(true).size(), 1u);
    first->PlayClaimSound();
    EXPECT_EQ(Plays().size(), 1u);
}

// ---------------- the menu's switches ----------------

struct SwitchCase {
    const char* name;
    void (*op)();
    // The two sound keys are opposites: opening sound stores 1 in the first and 0 in the second.
    int soundOpened, effectSound, vibrationOpened; // -1: untouched
    float listener;                                 // -1: untouched
    int haptics;                                    // -1 untouched, 0 off, 1 on
};

TEST_F(SoundTest, MenuSwitchesWriteEveryStateTogether) {
    const std::vector<SwitchCase> cases = {
        {"OpenSound", &game::MainMenuManager::OpenSound, 1, 0, -1, 1, -1},
        {"CloseSound", &game::MainMenuManager::CloseSound, 0, 1, -1, 0, -1},
        {"OpenVibration", &game::MainMenuManager::OpenVibration, -1, -1, 1, -1, 1},
        {"CloseVibration", &game::MainMenuManager::CloseVibration, -1, -1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        // Starting from no keys makes an untouched key read as -1, which is the marker used in the
        // table.
        Prefs::DeleteAll();
        // Neither sound switch sets 0.5, so finding it afterwards proves that the vibration
        // switches left the volume alone.
        AudioListener::SetVolume(0.5f);
        c.op();
        auto key = [](const char* k) { return Prefs::HasKey(k) ? Prefs::GetInt(k) : -1; };
        EXPECT_EQ(key("SoundOpened"), c.soundOpened) << c.name;
        EXPECT_EQ(key("EffectSound"), c.effectSound) << c.name;
        EXPECT_EQ(key("VibrationOpened"), c.vibrationOpened) << c.name;
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.listener < 0 ? 0.5f : c.listener) << c.name;
        // The haptics state is checked only for the vibration switches, as the table gives no
        // expected state for the sound ones.
        if (c.haptics >= 0) {
            EXPECT_EQ(svc.haptics().IsEnabled(), c.haptics == 1) << c.name;
        }
    }
}

// CheckSettings turns the stored keys into live state. It also derives "EffectSound" from
// "SoundOpened", since the former has just been deleted and must come back with the opposite
// value.
TEST_F(SoundTest, CheckSettingsAppliesTheStoredSwitches) {
    struct Case {
        int soundOpened, vibrationOpened; // -1: absent
        float listener;
        int effectSound;
        bool haptics;
    };
    // An absent key counts as on, as the first case shows: nothing stored gives volume 1, effects
    // on and haptics on. The other three cover sound and vibration off, singly and together.
    for (Case c : {Case{-1, -1, 1, 0, true}, Case{0, 1, 0, 1, true}, Case{1, 0, 1, 0, false}, Case{0, 0, 0, 1, false}}) {
        Prefs::DeleteAll();
        if (c.soundOpened >= 0) Prefs::SetInt("SoundOpened", c.soundOpened);
        if (c.vibrationOpened >= 0) Prefs::SetInt("VibrationOpened", c.vibrationOpened);
        game::MainMenuManager::CheckSettings();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.listener);
        EXPECT_EQ(Prefs::GetInt("EffectSound", -1), c.effectSound);
        EXPECT_EQ(svc.haptics().IsEnabled(), c.haptics);
    }
}

// ---------------- the settings panel ----------------

class SettingsPanelTest : public SoundTest {
protected:
    SettingsPanelTest() {
        // The state names must match those the panel plays. The 0.5 of the two moving states is
        // the half second during which presses are ignored.
        controller.states = {{"Closed", 1, true, 1, {}}, {"SettingsOn", 0.5f, false, 1, {}},
                             {"SettingsOff", 0.5f, false, 1, {}}};
        controller.defaultState = "Closed";
    }

    // Builds the panel with its four faces as children. The faces take their state from the stored
    // keys, so a test stores its keys first, then calls this, then steps a frame before looking at
    // them.
    game::SettingsManager* MakePanel() {
        game::SettingsManager* panel = nullptr;
        e.Build([&] {
            auto* o = e.CreateObject("SettingsPanel");
            auto* anim = o->AddComponent<engine::Animator>();
            anim->controller = &controller;
            panel = o->AddComponent<game::SettingsManager>();
            panel->soundOn = e.CreateObject("SoundOn", o);
            panel->soundOff = e.CreateObject("SoundOff", o);
            panel->vibrationOn = e.CreateObject("VibrationOn", o);
            panel->vibrationOff = e.CreateObject("VibrationOff", o);
        });
        return panel;
    }
    static bool Shown(const engine::Ref<engine::Object>& o) { return o->activeSelf(); }

    engine::AnimatorController controller;
};

TEST_F(SettingsPanelTest, FreshInstallShowsBothSwitchesOn) {
    // The start scene: sound manager and the menu's stored settings.
    MakeSoundManager();
    // The menu writes its defaults while the object is built, as the checks below run without a
    // frame in between.
    e.Build([&] { e.CreateObject("MainMenu")->AddComponent<game::MainMenuManager>(); });
    EXPECT_EQ(Prefs::GetInt("SoundOpened", -1), 1);
    EXPECT_EQ(Prefs::GetInt("EffectSound", -1), 0);
    EXPECT_EQ(Prefs::GetInt("VibrationOpened", -1), 1);
    auto* panel = MakePanel();
    e.Step(kFrame);
    EXPECT_TRUE(Shown(panel->soundOn));
    EXPECT_FALSE(Shown(panel->soundOff));
    EXPECT_TRUE(Shown(panel->vibrationOn));
    EXPECT_FALSE(Shown(panel->vibrationOff));
}

TEST_F(SettingsPanelTest, StoredOffStatesShowTheOffFaces) {
    // Only "EffectSound" is stored, so this also shows that the sound faces follow that key and
    // not "SoundOpened".
    Prefs::SetInt("EffectSound", 1);
    // CheckSettings treats the same missing key as on. The two agree only because the menu stores
    // its defaults before a panel is opened.
    auto* panel = MakePanel(); // "VibrationOpened" absent reads as off here
    e.Step(kFrame);
    EXPECT_FALSE(Shown(panel->soundOn));
    EXPECT_TRUE(Shown(panel->soundOff));
    EXPECT_FALSE(Shown(panel->vibrationOn));
    EXPECT_TRUE(Shown(panel->vibrationOff));
}

TEST_F(SettingsPanelTest, SoundSwitchClicksOnlyWhenTurnedOn) {
    auto* sfx = MakeSoundManager();
    auto* panel = MakePanel();
    e.Step(kFrame);
    sfx->CityBG();
    // Drops the entry made by CityBG, so that the log holds only what the switches play.
    AudioListener::ClearPlayLog();

    // Turning off is silent, stops the music and writes both keys, the listener volume and the
    // faces in one call.
    panel->SoundOff();
    EXPECT_TRUE(Plays().empty());
    EXPECT_FALSE(sfx->BGSource->isPlaying());
    EXPECT_EQ(Prefs::GetInt("EffectSound"), 1);
    EXPECT_EQ(Prefs::GetInt("SoundOpened", -1), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_TRUE(Shown(panel->soundOff));
    EXPECT_FALSE(Shown(panel->soundOn));

    // The click is an effect and obeys the same switch, so the stored value has to be on before it
    // is played. It is the clip at index 9, the one UISoundOnOff uses.
    panel->SoundOn();
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "clip9");
    EXPECT_EQ(Prefs::GetInt("EffectSound"), 0);
    EXPECT_EQ(Prefs::GetInt("SoundOpened"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(Shown(panel->soundOn));
    EXPECT_FALSE(Shown(panel->soundOff));
    // The music comes back with the next map, not with the switch.
    EXPECT_FALSE(sfx->BGSource->isPlaying());
}

TEST_F(SettingsPanelTest, VibrationSwitchBuzzesWhenTurnedOnOnly) {
    auto* panel = MakePanel();
    e.Step(kFrame);
    // There is no sound manager in this test, so the vibration switch has to work without one.
    panel->VibrationOff();
    EXPECT_FALSE(svc.haptics().IsEnabled());
    EXPECT_TRUE(simHaptics().played().empty());
    EXPECT_TRUE(Shown(panel->vibrationOff));
    EXPECT_EQ(Prefs::GetInt("VibrationOpened", -1), 0);
    panel->VibrationOn();
    EXPECT_TRUE(svc.haptics().IsEnabled());
    // Exactly one medium impact is expected: none from switching off, one from switching on.
    EXPECT_EQ(simHaptics().played(), std::vector<services::HapticPreset>{services::HapticPreset::MediumImpact});
    EXPECT_TRUE(Shown(panel->vibrationOn));
    EXPECT_FALSE(Shown(panel->vibrationOff));
    EXPECT_EQ(Prefs::GetInt("VibrationOpened"), 1);
}

TEST_F(SettingsPanelTest, PressesDuringTheHalfSecondAnimationAreIgnored) {
    auto* panel = MakePanel();
    e.Step(kFrame);
    auto* anim = panel->settingsAnim.Get();
    ASSERT_NE(anim, nullptr);

    panel->SettingsButton();
    EXPECT_TRUE(anim->IsInState("SettingsOn"));
    EXPECT_TRUE(panel->settingsAnimPlaying);
    // The first press is at 0 s and the second at 0.3 s. The check after another 0.25 s is at 0.55
    // s, just past the half second. Had the second press restarted the wait, it would run to 0.8 s
    // and that check would fail.
    Seconds(0.3);
    panel->SettingsButton(); // within 0.5 s: nothing
    EXPECT_TRUE(anim->IsInState("SettingsOn"));
    // The flag flips only when the animation has ended. It decides which way the next press goes,
    // so it must not change early.
    EXPECT_FALSE(panel->settingsOn);
    Seconds(0.25);
    EXPECT_FALSE(panel->settingsAnimPlaying);
    EXPECT_TRUE(panel->settingsOn);

    // The panel now counts as open, so the same button plays the closing state.
    panel->SettingsButton();
    EXPECT_TRUE(anim->IsInState("SettingsOff"));
    Seconds(0.3);
    panel->SettingsButton();
    EXPECT_TRUE(anim->IsInState("SettingsOff"));
    Seconds(0.25);
    EXPECT_FALSE(panel->settingsOn);
    EXPECT_FALSE(panel->settingsAnimPlaying);
}

} // namespace

namespace {

TEST_F(SoundTest, ASceneFileWithoutAllTwentySixClipsFailsToLoad) {
    engine::AssetStore store;
    // The store holds all 26 clips for both loads, so the length of the list in the scene is the
    // only difference between them.
    for (int i = 0; i < 26; ++i) store.Add<engine::AudioClip>("c" + std::to_string(i));
    // Writes a scene with one sound manager and a list of n clip names. For n = 2 the list is
    // "c0","c1", with the comma placed before each name but the first.
    auto scene = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ",\"c" : "\"c") + std::to_string(i) + "\"";
        return R"({"objects":[{"name":"SoundManager","components":[{"type":"SFXManager","fields":{"SoundList":[)" + list +
               "]}}]}]}";
    };
    try {
        engine::SceneFile::Load(e, scene(25), "short.json", &store);
        ADD_FAILURE() << "a list of 25 clips loaded";
    } catch (const engine::SceneFileError& err) {
        EXPECT_NE(std::string(err.what()).find("SoundList needs 26 clips, it has 25"), std::string::npos) << err.what();
    }
    // The failed load must leave no instance behind. Otherwise the manager of the full scene would
    // take itself for a second copy and destroy itself.
    EXPECT_FALSE(SFXManager::instance);
    engine::SceneFile::Load(e, scene(26), "full.json", &store);
    ASSERT_TRUE(SFXManager::instance);
    EXPECT_EQ(SFXManager::instance->SoundList.size(), 26u);
}

} // namespace
