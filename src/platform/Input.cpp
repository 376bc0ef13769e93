/*
 * Replays queued events in order into the flags of one frame, stopping at the first that must
 * wait. Only held_ and position_ carry over between frames.
 */
#include "platform/Input.h"

namespace engine {

void Input::beginFrame() {
    down_ = up_ = back_ = shot_ = false;
    while (!queue_.empty()) {
        Event e = queue_.front();
        // A second press or release waits for the next frame.
        if ((e.kind == Event::Press || e.kind == Event::Release) && (down_ || up_)) break;
        // Breaks before the pop, so this event and those behind it stay queued in order.
        if (e.kind == Event::Back && back_) break;
        queue_.pop_front();
        switch (e.kind) {
            case Event::Press:
                // Leaves only the switch: a press while held is dropped, its position too.
                if (held_) break;
                held_ = true;
                down_ = true;
                position_ = e.position;
                break;
            case Event::Move: position_ = e.position; break;
            case Event::Release:
                if (!held_) break;
                held_ = false;
                up_ = true;
                position_ = e.position;
                break;
            case Event::Back: back_ = true; break;
            case Event::Shot: shot_ = true; break;
        }
    }
}

}  // namespace engine
