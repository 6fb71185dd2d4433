/*
 * Feeds pointer input to an EventSystem and checks what the widgets under it receive. The fixture
 * puts one Button in the middle of a canvas, and a test either calls ProcessPointer directly or
 * queues platform input and steps a frame. Results are read from the click counter, the button's
 * pressed state and tint, or the ordered log of a Recorder on the same object. Each test gets a
 * new fixture, so clicks counts from 0.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace Engine;

namespace {

// Writes its handler calls into one list, so a single comparison checks both which handlers ran
// and in what order.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler,
                       public IBeginDragHandler,
                       public IEndDragHandler {
    VELMORA_COMPONENT(Recorder)
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    // Logs only the x part of the movement, cut to a whole number: a move from 215 to 240 becomes
    // "drag 25".
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Reads the button in its Update, to tell where in the frame the touches reach the UI.
class PressWatch final : public Component {
    VELMORA_COMPONENT(PressWatch)
public:
    // Must be set before the first frame, because Update dereferences it.
    const Button* button = nullptr;
    // Gets one entry per Update, so the index is the number of the frame since creation.
    std::vector<bool> seen;

protected:
    void Update() override { seen.push_back(button->isPressed()); }
};

class EventSystemTest : public Test::EngineFixture, public Test::UIBuilder {
protected:
    // On a 400 by 400 screen the centred button covers 150 to 250 on both axes: {200, 200} hits
    // it, {10, 10} misses.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(400, 400);
        canvas = MakeCanvas("C");
        events = canvas->gameObject().AddComponent<EventSystem>();
        image = Element("Button", *canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
        button = image->gameObject().AddComponent<Button>();
        button->onClick.Add(nullptr, this, [this] { ++clicks; });
    }
    // Both calls use pointer 0, so the second one ends the press that the first began.
    void Tap(Vector2 down, Vector2 up) {
        events->ProcessPointer(0, TouchPhase::Began, down);
        events->ProcessPointer(0, TouchPhase::Ended, up);
    }
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, AClickNeedsDownAndUpOverTheSameButton) {
    Tap({200, 200}, {210, 190});
    EXPECT_EQ(clicks, 1);
    Tap({200, 200}, {10, 10});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    Tap({10, 10}, {200, 200});  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentWithAHandler) {
    // The label spans 160 to 240 by 180 to 220, so the tap point lies on it as well as on the
    // button.
    auto* label = Element<Text>("Label", *image, {0.5f, 0.5f}, {0, 0}, {80, 40});
    label->SetText("Go");
    Tap({200, 200}, {200, 200});  // the label is hit; the button above it handles the click
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TintFollowsPressAndInteractableAndClicksStopWhenNotInteractable) {
    events->ProcessPointer(0, TouchPhase::Began, {200, 200});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    events->ProcessPointer(0, TouchPhase::Ended, {200, 200});
    EXPECT_EQ(image->tint, button->normalColor);

    button->interactable = false;
    // The flag is followed by a frame before the tint is read; the new colour is expected by then,
    // not at the assignment.
    Step(0.02f);
    EXPECT_EQ(image->tint, button->disabledColor);
    Tap({200, 200}, {200, 200});
    // Still the one click of the press and release above.
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    // The group sits on the canvas object, above the button, whose own flag is true again. Only
    // the group can block this tap.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndReplaceTheClick) {
    auto* rec = image->gameObject().AddComponent<Recorder>();
    events->ProcessPointer(0, TouchPhase::Began, {200, 200});
    // 5 pixels from the press logs nothing. The move to 215 starts the drag, and its delta of 10
    // counts from the last move, not from the press. The release at 240 is still over the button,
    // yet gives no click.
    events->ProcessPointer(0, TouchPhase::Moved, {205, 200});
    events->ProcessPointer(0, TouchPhase::Moved, {215, 200});
    events->ProcessPointer(0, TouchPhase::Moved, {240, 200});
    events->ProcessPointer(0, TouchPhase::Ended, {240, 200});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag 10", "drag 25", "up", "end"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EachFrameReadsThePlatformsTouches) {
    Input::Reset();
    Input::QueuePointer(0, PointerChange::Down, {200, 200});
    Input::BeginFrame(0.02f);
    Step(0.02f);
    EXPECT_TRUE(button->isPressed());
    Input::QueuePointer(0, PointerChange::Up, {200, 200});
    // Down and up go into separate frames so that the pressed state can be seen between them.
    Input::BeginFrame(0.02f);
    Step(0.02f);
    EXPECT_EQ(clicks, 1);
}

// One dispatch per frame, before every component's Update, wherever the event system stands in the
// creation order: a component made before it reads the press in the same frame.
TEST_F(EventSystemTest, TouchesReachTheUIBeforeAnyUpdate) {
    auto* watch = GameObject::Create("Watch")->AddComponent<PressWatch>();
    watch->button = button;
    // The fixture's own event system is older than the watcher and would hide the ordering under
    // test, so only the later one is left to dispatch.
    events->SetEnabled(false);
    GameObject::Create("Later")->AddComponent<EventSystem>();
    Input::Reset();
    // The first frame has no touch and logs false. If dispatch came after Update, the second would
    // log false too, although isPressed is true at the end of the frame.
    Step(0.02f);
    Input::QueuePointer(0, PointerChange::Down, {200, 200});
    Input::BeginFrame(0.02f);
    Step(0.02f);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(watch->seen, (std::vector<bool>{false, true}));
}

}  // namespace
