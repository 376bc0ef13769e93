/*
 * Builds a full-screen message from ordinary UI objects: a canvas, a dark shade, two blocks of
 * text and one button. The button and the back key lead to the same component on the canvas, which
 * holds the callback and gives it up on first use. Nothing here removes the objects again, so what
 * happens to the notice after that is up to the callback.
 */
#include "app/Notice.h"

#include <utility>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace app {

namespace {

// Labels wrap at spaces only; a long file path gets breaks after some of its slashes.
std::string breakable(const std::string& text) {
    constexpr std::size_t kRun = 24;  // characters before a slash may end the line
    std::string out;
    std::size_t run = 0;
    for (char c : text) {
        out += c;
        run = (c == ' ' || c == '\n') ? 0 : run + 1;
        // The slash itself counts, so a break comes only after a slash that is at least the 24th
        // character since the last space or break. A short path such as /usr/bin/x stays whole,
        // and a long run without slashes is left as it is.
        if (c == '/' && run >= kRun) {
            out += '\n';
            run = 0;
        }
    }
    return out;
}

// The notice's way out, through its button or the back key, taken once.
class NoticeLeave : public engine::Component {
public:
    std::function<void()> leave;

    void Update() override {
        if (engine().input().backPressed()) Leave();
    }
    void Leave() {
        // The member is emptied before the call, so a button press and a back key in the same
        // frame run the callback once. With no callback given, this does nothing.
        if (auto once = std::exchange(leave, nullptr)) once();
    }
};

}  // namespace

void showNotice(engine::Engine& e, const std::string& title, const std::string& reason,
                const std::string& leaveLabel, std::function<void()> leave) {
    engine::GameObject& canvas = e.CreateObject("CanvasNotice");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 1000;  // above the level's own panels and overlays
    canvas.AddComponent<engine::RectTransform>().stretch();

    engine::GameObject& shade = e.CreateObject("noticeShade", &canvas);
    shade.AddComponent<engine::RectTransform>().stretch();
    auto& dark = shade.AddComponent<engine::Image>();
    dark.color = {0.05f, 0.04f, 0.03f, 0.9f};

    auto line = [&](const std::string& name, const std::string& text, float y, float height, int size,
                    engine::Color color) {
        engine::GameObject& o = e.CreateObject(name, &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.anchoredPosition = {0.f, y};
        rt.sizeDelta = {640.f, height};
        auto& t = o.AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.bold = true;
        t.richText = false;  // a reason quotes files and names as they are
        t.alignment = engine::TextAlign::Center;
        t.verticalAlignment = engine::TextVerticalAlign::Top;
        t.raycastTarget = false;
    };
    line("noticeTitle", title, 120.f, 80.f, 44, {1.f, 0.74f, 0.004f, 1.f});
    line("noticeReason", breakable(reason), -130.f, 420.f, 26, {1.f, 0.97f, 0.9f, 1.f});

    auto& way = canvas.AddComponent<NoticeLeave>();
    way.leave = std::move(leave);
    engine::GameObject& button = e.CreateObject("btnNoticeLeave", &canvas);
    auto& rt = button.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = {0.f, -440.f};
    rt.sizeDelta = {320.f, 96.f};
    button.AddComponent<engine::Image>().color = {1.f, 0.74f, 0.004f, 1.f};
    // The listener keeps a plain reference, so the component on the canvas must live for as long
    // as the button can be pressed.
    button.AddComponent<engine::Button>().AddListener([&way] { way.Leave(); });
    engine::GameObject& label = e.CreateObject("lblNoticeLeave", &button);
    label.AddComponent<engine::RectTransform>().stretch();
    auto& t = label.AddComponent<engine::Text>();
    t.text = leaveLabel;
    t.fontSize = 36;
    t.color = {0.05f, 0.04f, 0.03f, 1.f};
    t.bold = true;
    t.richText = false;
    t.alignment = engine::TextAlign::Center;
    t.verticalAlignment = engine::TextVerticalAlign::Middle;
    t.raycastTarget = false;
}

}  // namespace app
