/*
 * Binds the names used in scene data to C++ members, methods and enum values. Assets and their
 * nested parts describe themselves through Reflect members, while components use the file-local
 * functions below. RegisterPresentationTypes hands enums, assets and components to the registry,
 * and the file-local functions are reachable only through the pointers it passes. Plain members
 * are bound directly; values that sit inside another struct or need a setter go through property
 * accessors. The strings are independent of the C++ identifiers, so renaming a member leaves the
 * data name as it was, and changing a string changes what data must say.
 */
#include "platform/engine/PresentationTypes.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Sorting.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiLayout.h"
#include "platform/engine/UiScrollView.h"
#include "platform/engine/UiText.h"

namespace engine {

// ---------------- assets and their parts ----------------

void AnimatorParameter::Reflect(TypeInfo<AnimatorParameter>& t) {
    // Both defaults are exposed whatever the type is. They are separate members, so setting one
    // leaves the other alone, unlike the argument of ClipEvent.
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultBool", &AnimatorParameter::defaultBool)
        .Field("defaultInt", &AnimatorParameter::defaultInt);
}

void AnimatorCondition::Reflect(TypeInfo<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

// The constant argument is one of "bool", "int", "float", "string".
void ClipEvent::Reflect(TypeInfo<ClipEvent>& t) {
    // The four argument properties share one member, and each setter replaces the whole argument.
    // If "int" is set to 3 and then "string" to "x", the result is Arg::String("x") and the 3 is
    // gone, so data should give one of them. Each getter reads its own slot of the argument
    // without checking which kind was stored.
    t.Field("time", &ClipEvent::time)
        .Field("operation", &ClipEvent::operation)
        .Property<bool>("bool", [](const ClipEvent& e) { return e.argument.b; },
                        [](ClipEvent& e, const bool& v) { e.argument = Arg::Bool(v); })
        .Property<int>("int", [](const ClipEvent& e) { return e.argument.i; },
                       [](ClipEvent& e, const int& v) { e.argument = Arg::Int(v); })
        .Property<float>("float", [](const ClipEvent& e) { return e.argument.f; },
                         [](ClipEvent& e, const float& v) { e.argument = Arg::Float(v); })
        .Property<std::string>("string", [](const ClipEvent& e) { return e.argument.s; },
                               [](ClipEvent& e, const std::string& v) { e.argument = Arg::String(v); });
}

void AnimatorState::Reflect(TypeInfo<AnimatorState>& t) {
    // The events are nested ClipEvent values, so their fields are described by ClipEvent::Reflect
    // and not repeated here.
    t.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("events", &AnimatorState::events);
}

void AnimatorTransition::Reflect(TypeInfo<AnimatorTransition>& t) {
    // The flags and the values beside them are bound independently: nothing at this level ties
    // fromAnyState to from, or hasExitTime to exitTime. Among the animator types, the one check
    // attached is on the whole controller.
    t.Field("from", &AnimatorTransition::from)
        .Field("fromAnyState", &AnimatorTransition::fromAnyState)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
}

void AnimatorController::Reflect(TypeInfo<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState)
        .Check([](const AnimatorController& c) { return c.Check(); });
}

void AudioClip::Reflect(TypeInfo<AudioClip>& t) {
    t.Field("name", &AudioClip::name).Field("length", &AudioClip::length);
}

void Padding::Reflect(TypeInfo<Padding>& t) {
    t.Field("left", &Padding::left).Field("right", &Padding::right).Field("top", &Padding::top).Field("bottom", &Padding::bottom);
}

// ---------------- components ----------------

namespace {

void ReflectAnimator(TypeInfo<Animator>& t) {
    // Play and the trigger calls take a string argument, so they are operations with a small
    // adapter that receives the component and the string. Rebind and ResetToDefaultPose are bound
    // straight from their member pointers.
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Operation<std::string>("Play", [](Animator& a, std::string s) { a.Play(s); })
        .Operation<std::string>("SetTrigger", [](Animator& a, std::string s) { a.SetTrigger(s); })
        .Operation<std::string>("ResetTrigger", [](Animator& a, std::string s) { a.ResetTrigger(s); })
        .Method("Rebind", &Animator::Rebind)
        .Method("ResetToDefaultPose", &Animator::ResetToDefaultPose);
}

void ReflectAudioSource(TypeInfo<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void ReflectTrailRenderer(TypeInfo<TrailRenderer>& t) {
    t.Field("enabled", &TrailRenderer::enabled)
        .Field("sortingLayerName", &TrailRenderer::sortingLayerName)
        .Field("sortingOrder", &TrailRenderer::sortingOrder)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Method("Clear", &TrailRenderer::Clear);
}

void ReflectParticleEffect(TypeInfo<ParticleEffect>& t) {
    // The texture sheet settings live in a nested struct, and a C++ member pointer cannot name a
    // member of a member, so accessors reach into it. In data they appear flat, as "tilesX" beside
    // "duration", with no enclosing "textureSheet" key.
    t.Field("playOnActivation", &ParticleEffect::playOnActivation)
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Property<bool>("textureSheetEnabled", [](const ParticleEffect& p) { return p.textureSheet.enabled; },
                        [](ParticleEffect& p, const bool& v) { p.textureSheet.enabled = v; })
        .Property<int>("tilesX", [](const ParticleEffect& p) { return p.textureSheet.tilesX; },
                       [](ParticleEffect& p, const int& v) { p.textureSheet.tilesX = v; })
        .Property<int>("tilesY", [](const ParticleEffect& p) { return p.textureSheet.tilesY; },
                       [](ParticleEffect& p, const int& v) { p.textureSheet.tilesY = v; })
        .Property<float>("startFrame", [](const ParticleEffect& p) { return p.textureSheet.startFrame; },
                         [](ParticleEffect& p, const float& v) { p.textureSheet.startFrame = v; })
        .Operation("Play", std::function<void(ParticleEffect&)>([](ParticleEffect& p) { p.Play(); }))
        .Operation("Stop", std::function<void(ParticleEffect&)>([](ParticleEffect& p) { p.Stop(); }))
        .Check([](const ParticleEffect& p) -> std::string {
            // The setters store any number, so the range is enforced here. A sheet of 4 by 1
            // passes; 0 by 4 gives the message. The test applies even when textureSheet.enabled is
            // false, so a disabled sheet also needs counts of at least 1.
            if (p.textureSheet.tilesX < 1 || p.textureSheet.tilesY < 1) return "the texture sheet needs at least one tile";
            return {};
        });
}

void ReflectSortingGroup(TypeInfo<SortingGroup>& t) {
    t.Field("enabled", &SortingGroup::enabled)
        .Field("sortingLayerName", &SortingGroup::sortingLayerName)
        .Field("sortingOrder", &SortingGroup::sortingOrder);
}

void ReflectText(TypeInfo<Text>& t) {
    t.Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("raycastTarget", &Text::raycastTarget);
}

void ReflectImage(TypeInfo<Image>& t) {
    // fillAmount is written through SetFillAmount, so loading data takes the same path as code
    // that changes it. The other three are stored straight into their members, with no setter
    // involved.
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void ReflectButton(TypeInfo<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

void ReflectScrollView(TypeInfo<ScrollView>& t) {
    t.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("dragThreshold", &ScrollView::dragThreshold);
}

// Describes the members shared by the layout components once, so both directions use the same data
// names. It is a template because the registry wants a TypeInfo of the concrete type, while the
// member pointers belong to LayoutGroup; L must therefore derive from LayoutGroup. A setting that
// belongs to one direction alone would need its own function.
template <class L>
void ReflectLayout(TypeInfo<L>& t) {
    t.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

} // namespace

void RegisterPresentationTypes(TypeRegistry& r) {
    // A new enumerator needs a line in these lists as well, or it has no name that data can use.
    // The compiler does not report a missing one.
    r.RegisterEnum<AnimatorParameterType>(
        {{"Bool", AnimatorParameterType::Bool}, {"Int", AnimatorParameterType::Int}, {"Trigger", AnimatorParameterType::Trigger}});
    r.RegisterEnum<ConditionMode>({{"True", ConditionMode::True},
                                   {"False", ConditionMode::False},
                                   {"Equals", ConditionMode::Equals},
                                   {"NotEquals", ConditionMode::NotEquals},
                                   {"Greater", ConditionMode::Greater},
                                   {"Less", ConditionMode::Less}});
    r.RegisterEnum<LayoutAlignment>(
        {{"Start", LayoutAlignment::Start}, {"Center", LayoutAlignment::Center}, {"End", LayoutAlignment::End}});

    // Only the two top-level assets get a type name here. Their parts, such as AnimatorState and
    // ClipEvent, are reached through the fields that contain them.
    r.RegisterAsset<AnimatorController>("AnimatorController");
    r.RegisterAsset<AudioClip>("AudioClip");

    // A new component needs both a reflect function and a line here; the string is the type name
    // that data uses.
    r.Register<Animator>("Animator", &ReflectAnimator);
    r.Register<AudioSource>("AudioSource", &ReflectAudioSource);
    r.Register<TrailRenderer>("TrailRenderer", &ReflectTrailRenderer);
    r.Register<ParticleEffect>("ParticleEffect", &ReflectParticleEffect);
    r.Register<SortingGroup>("SortingGroup", &ReflectSortingGroup);
    r.Register<Text>("Text", &ReflectText);
    r.Register<Image>("Image", &ReflectImage);
    r.Register<Button>("Button", &ReflectButton);
    r.Register<ScrollView>("ScrollView", &ReflectScrollView);
    // The two layouts differ only in type and name, so each instantiates the same template.
    r.Register<HorizontalLayout>("HorizontalLayout", &ReflectLayout<HorizontalLayout>);
    r.Register<VerticalLayout>("VerticalLayout", &ReflectLayout<VerticalLayout>);
}

} // namespace engine
