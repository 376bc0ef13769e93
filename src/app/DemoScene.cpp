/*
 * Builds a small scene that exercises physics, triggers, sound, UI and the settings store
 * together. A press on the button runs DemoController::Drop, which makes a ball and raises the
 * stored count; the ball then falls through the zone, which counts it, onto the floor, where it
 * counts its own landing. The controller rewrites the status text on every update, and the
 * runner's report reads the same counters.
 */
#include "app/DemoScene.h"

#include "app/Runner.h"
#include "platform/Audio.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PolygonRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"
#include "platform/SettingsStore.h"
#include "platform/SoundEffectPlayer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace app {

using namespace engine;

namespace {

// Drop writes this key, and both the status text and the report read it, so the count carries over
// from run to run.
constexpr const char* kDropsKey = "demo.drops";

// A ball that knocks when it lands.
class DemoBall : public Component {
public:
    int landings = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The floor is recognised by its object name, so renaming it in buildDemo would stop the
        // sound and the count. Balls that hit each other are ignored.
        if (!c.gameObject || c.gameObject->name != "Floor") return;
        ++landings;
        engine().audio().effects().PlayOneShot(engine().audio().clip("demo/bounce"));
    }
};

// Counts the bodies that enter it.
class DemoZone : public Component {
public:
    // entries only grows, while inside falls again when a body leaves: two balls in and one out
    // give 2 and 1.
    int entries = 0;
    int inside = 0;
    void OnTriggerEnter2D(Collider2D&) override {
        ++entries;
        ++inside;
    }
    void OnTriggerExit2D(Collider2D&) override { --inside; }
};

// Drops a ball each time the button is pressed, remembers the count in the store and shows it.
class DemoController : public Component {
public:
    Text* status = nullptr;
    DemoZone* zone = nullptr;
    int balls = 0;

    void Start() override { refresh(); }
    void Update() override { refresh(); }

    void Drop() {
        engine().audio().effects().PlayOneShot(engine().audio().clip("demo/click"));
        // The position is worked out before makeBall raises balls. The ball made with the scene
        // leaves balls at 1, so the first press drops at x -1.0, the sixth at 1.5, and the seventh
        // starts again at -1.5.
        makeBall(engine(), {-1.5f + 0.5f * static_cast<float>(balls % 7), 3.f});
        auto& store = engine().settings();
        store.SetInt(kDropsKey, store.GetInt(kDropsKey, 0) + 1);
        store.Save();
    }

    GameObject& makeBall(Engine& e, Vec2 at) {
        GameObject& ball = e.CreateObject("Ball " + std::to_string(++balls));
        ball.setPosition(at);
        auto& sprite = ball.AddComponent<SpriteRenderer>();
        sprite.spritePath = "Images/Demo/ball";
        sprite.size = {0.64f, 0.64f};
        sprite.sortingOrder = 2;
        ball.AddComponent<Rigidbody2D>();
        // Half the sprite's 0.64, so the physical edge matches the drawn one.
        ball.AddComponent<CircleCollider2D>().setRadius(0.32f);
        ball.AddComponent<DemoBall>();
        return ball;
    }

    // Landings are summed over the balls that exist now. The drops value comes from the store and
    // spans runs, whereas balls counts this scene's own, including the one made without a press.
    nlohmann::json report() const {
        int landings = 0;
        for (auto& o : engine().objects())
            if (auto* b = o->GetComponent<DemoBall>()) landings += b->landings;
        return {{"drops", engine().settings().GetInt(kDropsKey, 0)},
                {"balls", balls},
                {"landings", landings},
                {"zoneEntries", zone ? zone->entries : 0},
                {"inZone", zone ? zone->inside : 0}};
    }

private:
    void refresh() {
        // buildDemo sets both pointers after adding the component, so a refresh without them does
        // nothing.
        if (!status || !zone) return;
        status->text = "drops <color=#FFBC01>" + std::to_string(engine().settings().GetInt(kDropsKey, 0)) +
                       "</color>   in the zone <color=#7CFC9A>" + std::to_string(zone->inside) + "</color>";
    }
};

GameObject& uiObject(Engine& e, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // Both anchors share one point, so the element keeps the given size and is placed relative to
    // that point of its parent.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

DemoController* buildDemo(Engine& e) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = {0.12f, 0.14f, 0.2f, 1.f};

    GameObject& logo = e.CreateObject("Logo");
    logo.setPosition({0.f, 4.2f});
    logo.AddComponent<SpriteRenderer>().spritePath = "Images/Demo/logo";

    GameObject& floor = e.CreateObject("Floor");
    floor.setPosition({0.f, -4.f});
    auto& floorSprite = floor.AddComponent<SpriteRenderer>();
    floorSprite.spritePath = "Images/Demo/floor";
    floorSprite.size = {7.2f, 0.6f};
    floor.AddComponent<BoxCollider2D>().setSize({7.2f, 0.6f});

    GameObject& zoneObject = e.CreateObject("Zone");
    zoneObject.setPosition({0.f, -2.5f});
    auto& zoneBox = zoneObject.AddComponent<BoxCollider2D>();
    // The zone spans y -3.25 to -1.75 and the floor's top is at -3.7. A ball resting on the floor
    // reaches up to -3.06, so it still overlaps the zone and stays counted as inside.
    zoneBox.setSize({7.f, 1.5f});
    // As a trigger the box reports bodies through the OnTrigger methods and lets them fall
    // through.
    zoneBox.setIsTrigger(true);
    auto& zoneLook = zoneObject.AddComponent<PolygonRenderer>();
    // The corners repeat the collider's 7 by 1.5 size by hand; change both together or the tint no
    // longer shows the real zone.
    zoneLook.points = {{-3.5f, -0.75f}, {3.5f, -0.75f}, {3.5f, 0.75f}, {-3.5f, 0.75f}};
    zoneLook.color = {0.49f, 0.99f, 0.6f, 0.18f};
    auto& zone = zoneObject.AddComponent<DemoZone>();

    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().stretch();

    GameObject& title = uiObject(e, "lblTitle", canvas, {0.5f, 1.f}, {0.f, -60.f}, {680.f, 60.f});
    auto& titleText = title.AddComponent<Text>();
    titleText.text = "Brasquel engine demo";
    titleText.fontSize = 40;
    titleText.bold = true;
    titleText.color = Color::white();
    titleText.alignment = TextAlign::Center;

    GameObject& status = uiObject(e, "lblStatus", canvas, {0.5f, 1.f}, {0.f, -520.f}, {680.f, 50.f});
    auto& statusText = status.AddComponent<Text>();
    statusText.fontSize = 30;
    statusText.color = Color::white();
    statusText.alignment = TextAlign::Center;
    statusText.raycastTarget = false;

    GameObject& button = uiObject(e, "btnDrop", canvas, {0.5f, 0.f}, {0.f, 110.f}, {300.f, 100.f});
    button.AddComponent<Image>().spritePath = "Images/Demo/button";
    auto& btn = button.AddComponent<Button>();
    GameObject& label = e.CreateObject("lblDrop", &button);
    label.AddComponent<RectTransform>().stretch();
    auto& labelText = label.AddComponent<Text>();
    labelText.text = "Drop a ball";
    labelText.fontSize = 32;
    labelText.color = Color::white();
    labelText.alignment = TextAlign::Center;
    labelText.verticalAlignment = TextVerticalAlign::Middle;
    // The label covers the whole button, so it must not take the presses meant for it.
    labelText.raycastTarget = false;

    GameObject& control = e.CreateObject("Demo");
    auto& demo = control.AddComponent<DemoController>();
    demo.status = &statusText;
    demo.zone = &zone;
    // The capture refers to the component itself, not to a local of this function, so it stays
    // valid after the return for as long as the component lives.
    btn.AddListener([&demo] { demo.Drop(); });
    // Made directly rather than through Drop, so the opening ball plays no click and leaves the
    // stored count alone.
    demo.makeBall(e, {0.f, 2.f});
    return &demo;
}

}  // namespace

void registerDemo(Engine& engine, Runner* runner) {
    engine.RegisterScene("Demo", [](Engine& e) { buildDemo(e); });
    if (runner)
        runner->addReportSection("demo", [&engine]() -> nlohmann::json {
            // Looked up anew for each report, since the controller exists only while the Demo
            // scene is loaded; otherwise the section is a JSON null. The engine is held by
            // reference and must outlive the section.
            if (auto* d = engine.FindObjectOfType<DemoController>()) return d->report();
            return nullptr;
        });
}

}  // namespace app
