#pragma once
// What a cutscene's behaviour clips do while the playhead is inside them. A game type derives from
// CutsceneClipBehaviour, describes its settings (Reflect.h) and registers with NF_CLIP_BEHAVIOUR(T);
// a "Behaviour" track names the type and gives each clip its settings:
//   { "name": "SlowMotion", "type": "Behaviour", "behaviour": "TimeDilationBehaviour",
//     "clips": [ { "start": 1, "end": 2.5, "fields": { "timeScale": 0.3 } } ] }
// The player calls OnClipEnter when the playhead comes into a clip (play, seek or a frame stepping in)
// and OnClipExit when it leaves it or playback ends, so every enter has its exit.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Reflect.h"

class CutsceneClipBehaviour {
public:
    virtual ~CutsceneClipBehaviour() = default;
    virtual void OnClipEnter() {}
    virtual void OnClipExit() {}

    using Factory = std::function<std::shared_ptr<CutsceneClipBehaviour>(const JsonValue& fields, ReadContext& c)>;
    static void Register(const std::string& type, Factory make);
    static bool Known(const std::string& type);
    // Null when no behaviour of that name is registered; errors in `fields` fail through `c`.
    static std::shared_ptr<CutsceneClipBehaviour> Make(const std::string& type, const JsonValue& fields, ReadContext& c);
};

template <class T>
struct CutsceneClipBehaviourRegistrar {
    explicit CutsceneClipBehaviourRegistrar(const char* type) {
        CutsceneClipBehaviour::Register(type, [](const JsonValue& fields, ReadContext& c) {
            auto made = std::make_shared<T>();
            Registry::Of<T>().Read(made.get(), fields, c, true);
            return std::static_pointer_cast<CutsceneClipBehaviour>(made);
        });
    }
};

#define NF_CLIP_BEHAVIOUR_CAT2(a, b) a##b
#define NF_CLIP_BEHAVIOUR_CAT(a, b) NF_CLIP_BEHAVIOUR_CAT2(a, b)
#define NF_CLIP_BEHAVIOUR(T) \
    static const CutsceneClipBehaviourRegistrar<T> NF_CLIP_BEHAVIOUR_CAT(nfClipBehaviour_, __LINE__){#T};
