#pragma once
#include <deque>

#include "platform/Vec2.h"

namespace engine {

// The primary pointer (mouse or first finger) and the back key. Positions are in logical
// screen pixels of the 720 x 1280 portrait screen, origin top-left, y down.
// Events are queued by the window or the runner and taken one press or release per frame,
// so a press and a release queued together still make a frame with the finger down.
class Input {
public:
    bool pointerDown() const { return down_; }  // pressed this frame
    bool pointerUp() const { return up_; }      // released this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    bool backPressed() const { return back_; }  // the device back key (Escape on desktop)
    bool screenshotKeyPressed() const { return shot_; }  // the space key, for the screenshot aid

    // Feeding
    void queuePress(Vec2 screen) { queue_.push_back({Event::Press, screen}); }
    void queueMove(Vec2 screen) { queue_.push_back({Event::Move, screen}); }
    void queueRelease(Vec2 screen) { queue_.push_back({Event::Release, screen}); }
    void queueBack() { queue_.push_back({Event::Back, {}}); }
    void queueScreenshotKey() { queue_.push_back({Event::Shot, {}}); }
    bool idle() const { return queue_.empty(); }

    // Called by the engine at the start of a frame.
    void beginFrame();

private:
    struct Event {
        enum Kind { Press, Move, Release, Back, Shot } kind;
        Vec2 position;
    };
    std::deque<Event> queue_;
    bool down_ = false, up_ = false, held_ = false, back_ = false, shot_ = false;
    Vec2 position_{};
};

}  // namespace engine
