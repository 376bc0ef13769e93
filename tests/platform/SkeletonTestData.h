/*
 * Supplies the skeleton tests with a hand-checkable rig as JSON text and two ways to load it.
 * load() parses any text and returns the data together with what was printed to stderr, for tests
 * that expect failure. rig() builds on it for tests that need the good rig, and records a test
 * failure if that does not load.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SkeletonData.h"

namespace skeletontest {

// A small rig: an arm with a hand on a root, a body, eyes and a weapon slot; a few animations
// whose values are easy to check by hand.
inline const char* kRig = R"({
  "name": "rig",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "weapon", "bone": "hand", "attachment": "weapon"},
    {"name": "eyes", "bone": "root", "attachment": "eyes"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"image": "body", "x": 0.5, "y": 1, "width": 1, "height": 2}},
      "arm": {"arm": {"image": "arm", "width": 0.5, "height": 0.5}},
      "eyes": {"eyes": {"image": "eyes", "y": 1.5, "width": 0.2, "height": 0.1},
               "eyes_closed": {"image": "eyes_closed", "y": 1.5, "width": 0.2, "height": 0.1}}
    }},
    {"name": "red", "attachments": {"arm": {"arm": {"image": "red_arm", "width": 0.5, "height": 0.5}}}},
    {"name": "sword", "attachments": {"weapon": {"weapon": {"image": "sword", "width": 0.1, "height": 1}}}},
    {"name": "red sword", "skins": ["red", "sword"]}
  ],
  "animations": {
    "swing": {"duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}],
                        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 0}]}},
      "events": [{"time": 0.4, "name": "hit", "int": 3}]},
    "pose": {"duration": 0.5, "bones": {"hand": {"rotate": [{"time": 0, "angle": 60}]}}},
    "lift": {"duration": 1,
      "bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}]}},
      "slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes_closed"}]}}},
    "hide": {"duration": 0.5, "slots": {"arm": {"attachment": [{"time": 0.25, "name": null}]}}},
    "still": {"duration": 0}
  }
})";

// Loads a rig and counts the error lines it printed.
struct Loaded {
    // Null when the text was rejected; the reason is then in errors.
    std::shared_ptr<const engine::SkeletonData> data;
    std::string errors;
    // Counts occurrences of "error:" in the captured text, not line breaks.
    int errorLines = 0;
};

inline Loaded load(const std::string& text) {
    engine::Log log;
    // Capturing has to start before FromText and stop straight after it, so that the text holds
    // this load's messages and no others.
    testing::internal::CaptureStderr();
    Loaded out;
    out.data = engine::SkeletonData::FromText(text, "rig", log);
    out.errors = testing::internal::GetCapturedStderr();
    // Each search starts one character past the last hit; starting at the hit itself would find it
    // again for ever.
    for (std::size_t at = out.errors.find("error:"); at != std::string::npos; at = out.errors.find("error:", at + 1))
        ++out.errorLines;
    return out;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failure the caller therefore still gets a null pointer.
inline std::shared_ptr<const engine::SkeletonData> rig() {
    auto l = load(kRig);
    EXPECT_TRUE(l.data) << l.errors;
    return l.data;
}

}  // namespace skeletontest
