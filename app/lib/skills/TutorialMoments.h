#pragma once
// The two moments of a tutorial: "tutorial shown: <what>" when it appears and "tutorial done:
// <what>" when it goes again, once each per visit of a scene.
#include <string>

#include "app/lib/Moments.h"

namespace app::skills {

class TutorialMoments {
public:
    explicit TutorialMoments(std::string what) : what_(std::move(what)) {}

    void Watch(int scene, bool showing, Moments& moments) {
        if (scene != scene_) {
            scene_ = scene;
            shown_ = done_ = false;
        }
        if (showing && !shown_) {
            shown_ = true;
            moments.Say("tutorial shown: " + what_);
        } else if (!showing && shown_ && !done_) {
            done_ = true;
            moments.Say("tutorial done: " + what_);
        }
    }

private:
    std::string what_;
    int scene_ = -1;
    bool shown_ = false, done_ = false;
};

inline bool Showing(const engine::Object* o) { return o && o->activeInHierarchy(); }

} // namespace app::skills
