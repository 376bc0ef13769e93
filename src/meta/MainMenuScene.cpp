/*
 * Builds the whole main menu in code. buildMainMenu makes the controllers first, because the
 * button callbacks capture references to them, and then calls one helper for each part of the
 * screen. A helper creates its objects, hides panels that should start closed, and writes their
 * pointers into MenuController, WorldSelector or LevelSelector, which show and fill them later.
 * The controllers must therefore outlive the buttons. Some helpers use what an earlier one made,
 * so their order matters.
 */
#include "meta/MainMenuScene.h"

#include <string>

#include "meta/BonusLevels.h"
#include "meta/DeActicePanel.h"
#include "meta/EventPopupDone.h"
#include "meta/HeartsManager.h"
#include "meta/LevelSelector.h"
#include "meta/MenuBuild.h"
#include "meta/MenuController.h"
#include "meta/MetaServices.h"
#include "meta/SettingPanel.h"
#include "meta/SettingPanelBuilder.h"
#include "meta/ShowCoins.h"
#include "meta/ShowHearts.h"
#include "meta/WorldSelector.h"
#include "meta/newFreeHeart.h"
#include "meta/screenshot.h"
#include "meta/toastMessage.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using namespace menu;

namespace {

// Screen pixels (top-left origin, y down) to the anchored position of a centred object.
Vec2 at(float x, float y) { return {x - 360.f, 640.f - y}; }

// The menu shows a banner across the bottom of the screen (a 728 x 90 one is 89 px high at our 720 px
// width, the demo network's 112 px), so the menu's own buttons all stand above this line.
constexpr float kBannerTop = 1168.f;

// A dark copy under a label, so light words read on any picture; `es`, when given, is the Spanish
// text of both.
engine::Text& shadowed(Engine& e, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                       const std::string& text, int fontSize, engine::Color color, const std::string& es = {}) {
    // Anchored y grows upwards, so the copy lies 2 right and 3 down: a label at (0, 540) has its
    // shadow at (2, 537). The copy is made first so that the label comes over it.
    GameObject& shadow = uiObject(e, name + "Shadow", parent, {0.5f, 0.5f}, {pos.x + 2.f, pos.y - 3.f}, size);
    engine::Text& under = caption(shadow, text, fontSize, {0.f, 0.f, 0.f, 0.55f});
    engine::Text& label = caption(uiObject(e, name, parent, {0.5f, 0.5f}, pos, size), text, fontSize, color);
    // Both labels need the Spanish text, or the English shadow would show behind the Spanish word.
    if (!es.empty()) {
        localized(under, es);
        localized(label, es);
    }
    return label;
}

// The callers hang their frame on this shade and hide the shade itself, so one switch takes the
// dimming, the frame and the contents together.
GameObject& panelShade(Engine& e, const std::string& name, GameObject& parent) {
    GameObject& p = fullScreen(e, name, parent);
    picture(p, "Images/Menu/shade").preserveAspect = false;
    return p;
}

// A framed panel with its title (English, Spanish) on the ribbon; returns the frame.
GameObject& framed(Engine& e, const std::string& name, GameObject& shade, const std::string& title,
                   const std::string& titleEs, float height) {
    GameObject& frame = uiObject(e, name, shade, {0.5f, 0.5f}, {0.f, 20.f}, {620.f, height});
    picture(frame, "Images/Menu/panel").preserveAspect = false;
    // The title hangs from the frame's top edge, so it stays 52 below that edge whether the frame
    // is 520 or 700 high.
    localized(caption(uiObject(e, name + "Title", frame, {0.5f, 1.f}, {0.f, -52.f}, {480.f, 80.f}), title, 40, kCream),
              titleEs);
    return frame;
}

// Returns the mark inside the free-heart badge.
GameObject& topBar(Engine& e, GameObject& canvas, MenuController& menu) {
    // The bar is 120 high and its centre is 60 below the canvas top, so it sits flush with the top
    // edge. Changing the height means changing the offset to half of it.
    GameObject& bar = uiObject(e, "menuTopBar", canvas, {0.5f, 1.f}, {0.f, -60.f}, {720.f, 120.f});
    picture(bar, "Images/InGame/UI/topbar", false).preserveAspect = false;
    GameObject& hearts = pushButton(e, "btnHearts", bar, {-290.f, 0.f}, {96.f, 96.f}, "Images/Menu/btn_hearts",
                                    [&menu] { menu.ShowFreeHeart(); });
    GameObject& badge = uiObject(e, "warningFreeHeart", hearts, {0.5f, 0.5f}, {34.f, 34.f}, {46.f, 46.f});
    // The tag comes from newFreeHeart's own constant, which keeps the builder and that component
    // in agreement.
    badge.tag = newFreeHeart::kWarningTag;
    // Only the image is switched off and the badge object stays active. The mark inside it is
    // hidden the other way, as a whole object, and is returned so that freeHeartPanel can give it
    // to newFreeHeart.
    picture(badge, "Images/Menu/badge", false).setEnabled(false);
    GameObject& mark = fullScreen(e, "warningFreeHeartMark", badge);
    caption(mark, "!", 30, engine::Color::white());
    mark.setActive(false);
    GameObject& count = uiObject(e, "txtHearts", bar, {0.5f, 0.5f}, {-200.f, 0.f}, {80.f, 64.f});
    caption(count, "", 44, kCream);
    count.AddComponent<ShowHearts>();
    picture(uiObject(e, "imgCoin", bar, {1.f, 0.5f}, {-200.f, 0.f}, {56.f, 56.f}), "Images/InGame/UI/coin", false);
    GameObject& coins = uiObject(e, "txtCoins", bar, {1.f, 0.5f}, {-95.f, 0.f}, {150.f, 60.f});
    caption(coins, "", 38, kGold, engine::TextAlign::Left);
    coins.AddComponent<ShowCoins>();
    return mark;
}

void worldMap(Engine& e, GameObject& canvas, MenuController& menu, WorldSelector& selector) {
    GameObject& map = fullScreen(e, "LevelPanel", canvas);
    picture(map, "Images/Menu/worldsMenu/bg_map").preserveAspect = false;
    shadowed(e, "txtMapTitle", map, at(360.f, 100.f), {560.f, 70.f}, "CHOOSE A WORLD", 46, kCream,
             "ELIGE UN MUNDO");
    // The path picture is drawn for these four spots; both are squeezed upwards together so that
    // the arcade button clears the banner.
    selector.maskPath = &picture(uiObject(e, "maskPath", map, {0.5f, 0.5f}, at(360.f, 660.f), {720.f, 737.f}),
                                 "Images/Menu/worldsMenu/camino_mask1", false);
    // The picture has to fill its 720 x 737 box exactly; keeping its aspect would shift the drawn
    // path away from the world buttons.
    selector.maskPath->preserveAspect = false;
    GameObject& title = uiObject(e, "titleImage", map, {0.5f, 0.5f}, at(360.f, 205.f), {480.f, 130.f});
    selector.titleImage = &picture(title, "Images/Menu/worldsMenu/info_mundo_1", false);
    selector.titleText = &caption(uiObject(e, "txtWorldPlaying", title, {0.5f, 0.5f}, {0.f, 0.f}, {250.f, 74.f}), "",
                                  22, kCream);
    // Screen pixels, from world 1 at the lower left in a zigzag up to world 4 at the upper right,
    // 175 px higher each time. World 1 at (190, 900) becomes the anchored position (-170, -260).
    const Vec2 spots[4] = {{190.f, 900.f}, {530.f, 725.f}, {190.f, 550.f}, {530.f, 375.f}};
    for (int w = 1; w <= 4; ++w) {
        Vec2 s = spots[w - 1];
        // The world number is captured by value, so each button keeps its own; a reference to the
        // loop variable would dangle once the loop ends. The buttons start with the locked
        // picture, and the selector gets their images to change them.
        GameObject& b = pushButton(e, "world" + std::to_string(w), map, at(s.x, s.y), {222.f, 222.f},
                                   WorldSelector::lockedPicture(w), [&selector, w] { selector.SelectWorldToPlay(w); });
        selector.worlds[w - 1] = b.GetComponent<engine::Image>();
        // The plate's centre is 129 px below the button's. Its top edge is thus 129 - 23 = 106 px
        // down, inside the button's half height of 111, so the two overlap by 5 px.
        GameObject& plate = uiObject(e, "worldName" + std::to_string(w), map, {0.5f, 0.5f}, at(s.x, s.y + 129.f),
                                     {330.f, 46.f});
        picture(plate, "Images/Menu/pill", false).preserveAspect = false;
        // The world's name from the worlds table, put in by the selector when it wakes.
        selector.worldNames[w - 1] = &caption(fullScreen(e, "worldNameText" + std::to_string(w), plate), "", 21, kCream);
    }
    // The centre is at 1168 - 56 = 1112 and the button is 104 high, so it ends at 1164, 4 px above
    // the banner line. A taller button needs a larger offset.
    pushButton(e, "btnArcade", map, at(360.f, kBannerTop - 56.f), {300.f, 104.f}, "Images/Menu/btn_arcade",
               [&selector] { selector.playArcadeMode(); });
    // The lookup is by name and its result is dereferenced at once, so the button must already
    // exist under exactly this name.
    caption(uiObject(e, "btnArcadeText", *e.Find("btnArcade"), {0.5f, 0.5f}, {40.f, 4.f}, {220.f, 90.f}), "ARCADE",
            40, kCream);
    // The empty label and the 40 only fill the places before the click argument.
    pushButton(e, "btnMapBack", map, at(70.f, 70.f), {96.f, 96.f}, "Images/Menu/btn_back",
               [&menu] { menu.closeLevelPanel(); }, {}, 40, Click::Silent);
    // Hidden only once it is complete; the pointer kept by the menu controller is its way to bring
    // the map back.
    map.setActive(false);
    menu.LevelPanel = &map;
}

// The world's two bonus levels: a chest button in the grid's corner opens them on a panel, tiles in
// the grid's own look, locked until their level is won and marked once won.
void bonusPanel(Engine& e, GameObject& gridPanel, LevelSelector& grid) {
    // The chest button and the bonus shade are both children of the grid panel, so they disappear
    // with it when the grid is closed.
    pushButton(e, "btnBonus", gridPanel, at(650.f, 70.f), {96.f, 96.f}, "Images/InGame/Quest/quest_chest",
               [&grid] { grid.ShowBonus(); });
    GameObject& shade = panelShade(e, "bonusPanel", gridPanel);
    GameObject& frame = framed(e, "bonusFrame", shade, "BONUS LEVELS", "NIVELES EXTRA", 520.f);
    localized(caption(uiObject(e, "txtBonusInfo", frame, {0.5f, 1.f}, {0.f, -160.f}, {540.f, 80.f}),
                      "Win the world's levels 18 and 36 to open them.", 28, kInk),
              "Gana los niveles 18 y 36 del mundo para abrirlos.");
    // LevelSelector::DrawBonus finds "Panel", "LevelText" and "Passed" by these names. If a name
    // changes on one side only, that part of the tile silently stops being updated.
    for (int place = 1; place <= BonusLevels::kPerWorld; ++place) {
        GameObject& item = uiObject(e, "BonusItem" + std::to_string(place), frame, {0.5f, 0.5f},
                                    {place == 1 ? -140.f : 140.f, -40.f}, {180.f, 180.f});
        // No click of its own: a bonus level that starts plays the start sound, a locked one the click.
        item.AddComponent<engine::Button>().AddListener([&grid, place] { grid.LoadBonus(place); });
        // World 1's closed picture only fills the tile until DrawBonus sets the one for the
        // selected world and the lock state. The empty label below is filled in the same pass.
        picture(fullScreen(e, "Panel", item), "Images/Menu/worldsMenu/base_cerrado_1");
        caption(uiObject(e, "LevelText", item, {0.5f, 0.5f}, {0.f, 8.f}, {170.f, 90.f}), "", 56,
                engine::Color::white());
        GameObject& passed = uiObject(e, "Passed", item, {0.5f, 0.5f}, {0.f, -125.f}, {220.f, 50.f});
        localized(caption(passed, "PASSED", 30, kInk), "SUPERADO");
        passed.setActive(false);
        // Places count from 1 and slots from 0, the same shift DrawBonus uses when it reads them
        // back.
        grid.bonusItems[static_cast<std::size_t>(place - 1)] = &item;
    }
    auto& hide = shade.AddComponent<DeActicePanel>();
    // The button hangs over the frame's upper right corner: it reaches 280 + 48 = 328 against a
    // half width of 310, and 225 + 48 = 273 against a half height of 260. Its y has to follow the
    // frame's height, and the free-heart panel uses 315 for 700.
    pushButton(e, "btnCloseBonus", frame, {280.f, 225.f}, {96.f, 96.f}, "Images/Menu/btn_close",
               [&hide] { hide.Hide(); });
    shade.setActive(false);
    grid.bonusPanel = &shade;
}

// Fills in the LevelSelector's pointers as the objects are made. The pictures named here are those
// of world 1, and LevelSelector::Refresh replaces them with the selected world's.
void levelGrid(Engine& e, GameObject& canvas, MenuController& menu, LevelSelector& grid, WorldSelector& selector) {
    GameObject& panel = fullScreen(e, "panelLevels", canvas);
    grid.background = &picture(panel, "Images/InGame/Background/fondo_1");
    grid.background->preserveAspect = false;
    // The shade is drawn at 45 percent opacity over the world's background, so the background
    // still shows through.
    picture(fullScreen(e, "panelLevelsDim", panel), "Images/Menu/shade", false).color = {1.f, 1.f, 1.f, 0.45f};
    GameObject& title = uiObject(e, "baseTitle", panel, {0.5f, 0.5f}, at(360.f, 160.f), {520.f, 140.f});
    grid.baseTitle = &picture(title, "Images/Menu/worldsMenu/info_mundo_1", false);
    grid.titleText = &caption(uiObject(e, "titleText", title, {0.5f, 0.5f}, {0.f, 0.f}, {270.f, 80.f}), "", 28, kCream);
    GameObject& descrip = uiObject(e, "baseDescrip", panel, {0.5f, 0.5f}, at(360.f, 305.f), {620.f, 130.f});
    grid.baseDescrip = &picture(descrip, "Images/Menu/worldsMenu/base_1", false);
    grid.baseDescrip->preserveAspect = false;
    grid.pageText = &caption(uiObject(e, "pageText", descrip, {0.5f, 0.5f}, {0.f, 2.f}, {560.f, 100.f}), "", 26, kCream);
    // This object may hold only the tiles, in level order, because LevelSelector::Start takes its
    // children one after another as the page's levels.
    GameObject& holder = uiObject(e, "Holder", panel, {0.5f, 0.5f}, at(360.f, 720.f), {600.f, 720.f});
    for (int i = 0; i < LevelSelector::kPerPage; ++i) {
        // Three columns 190 px apart and four rows 166 px apart. Tile 5 has i = 4, so column 1 and
        // row 1, giving screen position (360, 616) and, within the holder, (0, 104).
        float x = 170.f + 190.f * static_cast<float>(i % 3), y = 450.f + 166.f * static_cast<float>(i / 3);
        GameObject& item = uiObject(e, "LevelItem" + std::to_string(i + 1), holder, {0.5f, 0.5f},
                                    {x - 360.f, 720.f - y}, {146.f, 146.f});
        // `holder` is centred at screen y 720, so a child's y is measured from there.
        // No click of its own: a level that starts plays the start sound, one that does not the click.
        item.AddComponent<engine::Button>().AddListener([&grid, i] { grid.LoadLevel(i + 1); });
        // "Panel" and "LevelText" are the names LevelSelector::Draw searches for in a tile.
        picture(fullScreen(e, "Panel", item), "Images/Menu/worldsMenu/base_cerrado_1");
        caption(uiObject(e, "LevelText", item, {0.5f, 0.5f}, {0.f, 8.f}, {140.f, 90.f}), "", 56, engine::Color::white());
    }
    grid.holder = &holder;
    // The row's centre is at 1090, and its 110 px buttons span 1035 to 1145. That fits between the
    // last tiles, which end at 948 + 73 = 1021, and the banner line at 1168.
    const float pageRow = kBannerTop - 78.f;
    pushButton(e, "btnPrePage", panel, at(150.f, pageRow), {110.f, 110.f}, "Images/Menu/btn_page_prev",
               [&grid] { grid.PrePage(); });
    pushButton(e, "btnNextPage", panel, at(570.f, pageRow), {110.f, 110.f}, "Images/Menu/btn_page_next",
               [&grid] { grid.NextPage(); });
    GameObject& pageBox = uiObject(e, "pageNumber", panel, {0.5f, 0.5f}, at(360.f, pageRow), {180.f, 70.f});
    picture(pageBox, "Images/Menu/pill", false).preserveAspect = false;
    grid.pageNumber = &caption(fullScreen(e, "pageNumberText", pageBox), "", 36, kCream);
    pushButton(e, "btnGridBack", panel, at(70.f, 70.f), {96.f, 96.f}, "Images/Menu/btn_back",
               [&panel] { panel.setActive(false); });
    bonusPanel(e, panel, grid);
    // Has to follow the call above, which is what sets grid.bonusPanel; before it the pointer is
    // still null.
    menu.bonusPanel = grid.bonusPanel;
    // The grid starts hidden, and LevelSelector::Update notices when it is shown and refreshes it.
    // The same panel pointer goes to the grid, the world selector and the menu controller below,
    // so replacing the panel means updating the three of them.
    panel.setActive(false);
    grid.panel = &panel;
    selector.panelLevels = &panel;
    menu.levelGridPanel = &panel;
}

// The badge mark is the one topBar returned, so the top bar has to be built before this panel.
void freeHeartPanel(Engine& e, GameObject& canvas, MenuController& menu, GameObject& badgeMark) {
    GameObject& shade = panelShade(e, "freeHeartPanel", canvas);
    GameObject& frame = framed(e, "freeHeartFrame", shade, "FREE HEART", "VIDA GRATIS", 700.f);
    localized(caption(uiObject(e, "txtFreeHeartInfo", frame, {0.5f, 1.f}, {0.f, -172.f}, {520.f, 80.f}),
                      "One heart for free, again every 5 minutes.", 28, kInk),
              "Una vida gratis, de nuevo cada 5 minutos.");
    GameObject& button = uiObject(e, "btnFreeHeart", frame, {0.5f, 0.5f}, {0.f, 10.f}, {220.f, 220.f});
    // The picture here and the caption further down come from newFreeHeart's own constants, so the
    // panel starts out in the state where a heart is available.
    auto& img = picture(button, newFreeHeart::urlVidasOn);
    auto& b = button.AddComponent<engine::Button>();
    // Kept on an object of its own that is always there, so the badge and the countdown go on while
    // the panel is closed.
    auto& free = e.CreateObject("newFreeHeart").AddComponent<newFreeHeart>();
    // This is a bare Button and not one from pushButton, so the click sound has to be played by
    // the callback itself. It captures the component by reference, which must therefore live as
    // long as the button.
    b.AddListener([&free] {
        playClick();
        free.buttonGetHeartPressed();
    });
    free.mainImage = &img;
    free.mainButton = &b;
    GameObject& pill = uiObject(e, "freeHeartCaption", frame, {0.5f, 0.5f}, {0.f, -150.f}, {240.f, 76.f});
    picture(pill, "Images/Menu/pill", false).preserveAspect = false;
    free.changeText = &caption(fullScreen(e, "freeHeartCaptionText", pill), newFreeHeart::availableText, 38,
                               engine::Color::white());
    // Links the panel's component to the mark in the top bar, which lies outside this panel and so
    // is not hidden along with it.
    free.warningBtnInside = &badgeMark;
    GameObject& heartsNow = uiObject(e, "freeHeartHearts", frame, {0.5f, 0.5f}, {50.f, -250.f}, {100.f, 60.f});
    picture(uiObject(e, "freeHeartHeartIcon", frame, {0.5f, 0.5f}, {-40.f, -250.f}, {56.f, 56.f}),
            "Images/InGame/UI/heart", false);
    caption(heartsNow, "", 40, kInk, engine::TextAlign::Left);
    heartsNow.AddComponent<ShowHearts>();
    auto& hide = shade.AddComponent<DeActicePanel>();
    pushButton(e, "btnCloseFreeHeart", frame, {280.f, 315.f}, {96.f, 96.f}, "Images/Menu/btn_close",
               [&hide] { hide.Hide(); });
    shade.setActive(false);
    menu.freeHeartPanel = &shade;
}

// Unlike the other framed panels this one has no close button: both of its buttons report through
// AnswerQuit, with true for yes and false for no.
void quitPanel(Engine& e, GameObject& canvas, MenuController& menu) {
    GameObject& shade = panelShade(e, "quitPanel", canvas);
    GameObject& frame = framed(e, "quitFrame", shade, "LEAVING?", "¿TE VAS?", 520.f);
    localized(caption(uiObject(e, "txtQuit", frame, {0.5f, 0.5f}, {0.f, 40.f}, {500.f, 120.f}),
                      "Do you want to quit the game?", 34, kInk),
              "¿Quieres salir del juego?");
    GameObject& yes = pushButton(e, "btnQuitYes", frame, {-130.f, -130.f}, {240.f, 104.f}, "Images/Menu/btn_red",
                                 [&menu] { menu.AnswerQuit(true); }, "YES");
    // pushButton makes the label itself and returns just the button, so the label is looked up
    // among the children to add its Spanish text. "NO" reads the same in both languages and needs
    // none.
    for (GameObject* child : yes.children())
        if (auto* label = child->GetComponent<engine::Text>()) localized(*label, "SÍ");
    pushButton(e, "btnQuitNo", frame, {130.f, -130.f}, {240.f, 104.f}, "Images/Menu/btn_green",
               [&menu] { menu.AnswerQuit(false); }, "NO");
    shade.setActive(false);
    menu.quitPanel = &shade;
}

// Panels that come later: their buttons are there, hidden, and so are the panels.
void laterButtons(Engine& e, GameObject& canvas, MenuController& menu) {
    // Three of these buttons continue the row begun by the settings button at x = 110: 250, 390
    // and 530, each 140 px further right at y = 1040. The skins button stands apart, higher up on
    // the right.
    GameObject& achievement = pushButton(e, "btnAchievement", canvas, at(250.f, 1040.f), {120.f, 120.f},
                                         "Images/InGame/UI/btn_achievement", [&menu] { menu.OpenAchievement(true); });
    GameObject& castle = pushButton(e, "btnCastle", canvas, at(390.f, 1040.f), {120.f, 120.f},
                                    "Images/InGame/UI/btn_castle", [&menu] { menu.BtnShowCastle(); });
    GameObject& gift = pushButton(e, "btnDailyGift", canvas, at(530.f, 1040.f), {120.f, 120.f}, "Images/Menu/btn_gift",
                                  [&menu] { menu.ShowDailyReward(); }, {}, 40, Click::Silent);
    GameObject& skins = pushButton(e, "btnSkinShop", canvas, at(610.f, 880.f), {120.f, 120.f}, "Images/Menu/btn_skins",
                                   [&menu] { menu.ShowSkinShop(); }, {}, 40, Click::Silent);
    GameObject& giftBadge = uiObject(e, "warningDailyReward", gift, {0.5f, 0.5f}, {40.f, 40.f}, {46.f, 46.f});
    picture(giftBadge, "Images/Menu/badge", false);
    giftBadge.setActive(false);
    GameObject& achievementBadge = uiObject(e, "warningAchievement", achievement, {0.5f, 0.5f}, {40.f, 40.f}, {46.f, 46.f});
    picture(achievementBadge, "Images/Menu/badge", false);
    menu.warningDailyReward = &giftBadge;
    menu.warningAchievement = &achievementBadge;
    // Hiding a button hides the badge that hangs on it too, while the badge pointers given to the
    // menu controller stay usable.
    for (GameObject* b : {&achievement, &castle, &gift, &skins}) b->setActive(false);
}

// The loading animation: the overlay comes up, then the play scene loads.
void loading(Engine& e, MenuController& menu) {
    // Canvas order 200 puts the overlay above the menu at 0 and the settings at 60, but below the
    // toast at 250.
    GameObject& canvas = canvasRoot(e, "CanvasMenuLoading", 200);
    GameObject& overlay = fullScreen(e, "loadingPanel", canvas);
    picture(overlay, "Images/InGame/UI/loading").preserveAspect = false;
    overlay.setActive(false);
    menu.loadingPanel = &overlay;
    GameObject& driver = e.CreateObject("animLoading");
    auto& anim = driver.AddComponent<engine::Animator>();
    anim.states.push_back({"idle", 1.f, true, 1.f, {}, {}});
    // EventDone comes at 0 and EventLoadScene at 0.08, so the overlay is up before the scene
    // change begins. Both times should stay within the state's 0.1.
    anim.states.push_back({MenuController::kLoadingState, 0.1f, false, 1.f,
                           {{0.f, "EventDone"}, {0.08f, "EventLoadScene"}}, {}});
    // Starting in "idle" keeps the loading events from firing until the loading state is played.
    anim.entry = "idle";
    driver.AddComponent<EventPopupDone>();
    menu.playAnimLoading = &anim;
}

}  // namespace

void buildMainMenu(Engine& e) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().backgroundColor = {0.09f, 0.1f, 0.14f, 1.f};
    makeMetaServices(e);       // the data store and the sound player, when the menu is the first scene
    HeartsManager::Create(e);  // when the menu is the first scene; else the running one stays

    GameObject& root = e.CreateObject("MenuController");
    // The three controllers are made before any canvas, since the helpers below take references to
    // them and the callbacks keep those references.
    auto& menu = root.AddComponent<MenuController>();
    root.AddComponent<screenshot>();
    auto& selector = e.CreateObject("WorldSelector").AddComponent<WorldSelector>();
    auto& grid = e.CreateObject("LevelSelector").AddComponent<LevelSelector>();

    GameObject& canvas = canvasRoot(e, "CanvasMenu", 0);
    picture(fullScreen(e, "menuBackground", canvas), "Images/Menu/bg_menu", false).preserveAspect = false;
    GameObject& logo = uiObject(e, "logo", canvas, {0.5f, 0.5f}, at(360.f, 260.f), {600.f, 220.f});
    picture(logo, "Images/Menu/logo", false);
    caption(uiObject(e, "txtTitle", logo, {0.5f, 0.5f}, {0.f, -15.f}, {460.f, 110.f}), "BRASQUEL", 76, kInk);
    // Created empty; the menu controller receives the label and not its shadow.
    menu.txtCurLevel = &shadowed(e, "txtCurLevel", canvas, at(360.f, 410.f), {400.f, 60.f}, "", 40, kGold);
    picture(uiObject(e, "menuPrincess", canvas, {0.5f, 0.5f}, at(235.f, 600.f), {200.f, 280.f}),
            "Images/Force/princess_idle", false);
    picture(uiObject(e, "menuHero", canvas, {0.5f, 0.5f}, at(485.f, 600.f), {200.f, 280.f}), "Images/Force/hero_idle",
            false);
    GameObject& play = pushButton(e, "btnPlay", canvas, at(360.f, 850.f), {380.f, 140.f}, "Images/Menu/btn_play",
                                  [&menu] { menu.pressPlayButton(); }, {}, 40, Click::Silent);
    localized(caption(uiObject(e, "btnPlayText", play, {0.5f, 0.5f}, {45.f, 4.f}, {260.f, 110.f}), "PLAY", 58, kCream),
              "JUGAR");
    pushButton(e, "btnSettings", canvas, at(110.f, 1040.f), {120.f, 120.f}, "Images/Menu/btn_settings",
               [&menu] { menu.ShowSetting(); });
    laterButtons(e, canvas, menu);
    // Keep this before freeHeartPanel, which needs the returned mark.
    GameObject& badgeMark = topBar(e, canvas, menu);
    worldMap(e, canvas, menu, selector);
    levelGrid(e, canvas, menu, grid, selector);
    freeHeartPanel(e, canvas, menu, badgeMark);
    quitPanel(e, canvas, menu);
    // The settings popup, over the menu's panels and under the loading overlay and the hearts panel.
    GameObject& settingsCanvas = canvasRoot(e, "CanvasSetting", 60);
    menu._settingPanel = &buildSettingPanel(settingsCanvas).gameObject();
    GameObject& toastCanvas = canvasRoot(e, "CanvasToast", 250);
    GameObject& toast = uiObject(e, "toast", toastCanvas, {0.5f, 0.5f}, at(360.f, 1000.f), {600.f, 80.f});
    auto& toastLabel = caption(toast, "", 34, engine::Color::white());
    // Only the text component is switched off. The toast object itself stays active, so the
    // toastMessage added to it next is not deactivated along with the label.
    toastLabel.setEnabled(false);
    toast.AddComponent<toastMessage>().txt = &toastLabel;
    loading(e, menu);
}
