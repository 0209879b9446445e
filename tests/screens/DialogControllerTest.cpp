#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/ChainContext.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"
#include "scenes/DialogTemplates.h"
#include "screens/Dialog.h"
#include "screens/DialogController.h"
#include "screens/DialogOverlay.h"
#include "screens/OkDialog.h"
#include "screens/Toast.h"
#include "screens/YesNoDialog.h"
#include "support/LevelContextFixture.h"
#include "ui/Button.h"
#include "ui/ModalStack.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"

namespace lumo::test {
namespace {

// A scene with the dialog controller as the scenes set it up (generic templates, overlay, toast),
// and plain dialogs of our own for the kinds whose real dialogs come later: each is a box with a
// Dialog on it, named by the test, with the closing time, back-key rule and pausing the case needs.
class DialogControllerTest : public UiTest {
protected:
    DialogController* dialogs = nullptr;
    DialogOverlay* overlay = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        dialogs = DialogTemplates::Install(scene());
        overlay = dialogs->gameObject()->GetComponent<DialogOverlay>();
        Frames(1);
    }
    void TearDown() override { Time::timeScale = 1.f; }

    Dialog* Plain(const std::string& name, float hidingSeconds, Dialog::BackKey back = Dialog::BackKey::Close,
                  bool pauses = false) {
        GameObject* o = scene().Create(name);
        auto* box = o->AddComponent<UiImage>();
        box->size = {600.f, 400.f};
        auto* d = o->AddComponent<Dialog>();
        d->hidingSeconds = hidingSeconds;
        d->backKey = back;
        d->pausesPlay = pauses;
        return d;
    }
    // The open dialogs by name, bottom first.
    std::string Stack() const {
        std::string out;
        for (Dialog* d : dialogs->dialogs()) out += (out.empty() ? "" : " ") + d->gameObject()->name;
        return out;
    }
    std::string Current() const { return dialogs->current() ? dialogs->current()->gameObject()->name : ""; }
    // The dialogs a player sees: alive, active and marked showing.
    std::string Visible() {
        std::string out;
        for (Dialog* d : scene().FindObjectsOfType<Dialog>())
            if (d->IsShowing() && d->gameObject()->activeInHierarchy())
                out += (out.empty() ? "" : " ") + d->gameObject()->name;
        return out;
    }
    void Back() {
        engine.input().PushBack();
        Frames(1);
    }
    static glm::vec2 Middle(Button* b) {
        const RectF r = b->element()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

// Each show mode over what is open already, with and without a closing motion on the dialog it
// replaces, then the new dialog closed: who is on the stack, who has the focus, who is in view, what
// the modal stack lets the pointer reach, and the overlay.
TEST_F(DialogControllerTest, TheStackAsEachShowModeLeavesIt) {
    using M = DialogShow;
    struct Case {
        const char* name;
        std::vector<float>
            open;  // dialogs open first (A, B, ...: each stacked on the last), their closing times
        M mode;    // how N opens
        std::string stack, current;  // right after N's show
        std::string settled;         // once every closing motion has run
        std::string visible;
        std::string afterClose;  // once N (or whatever has the focus) has closed and gone
    } cases[] = {
        {"none open, mode 0", {}, M::DONT_SHOW_IF_OTHERS_SHOWING, "N", "N", "N", "N", ""},
        {"one open, mode 0 throws N away", {0.2f}, M::DONT_SHOW_IF_OTHERS_SHOWING, "A", "A", "A", "A", ""},
        {"none open, replace", {}, M::REPLACE_CURRENT, "N", "N", "N", "N", ""},
        {"replace one with a closing motion", {0.2f}, M::REPLACE_CURRENT, "N", "N", "N", "N", ""},
        {"replace one without a closing motion", {0.f}, M::REPLACE_CURRENT, "N", "N", "N", "N", ""},
        {"replace the top of two, closing motion",
         {0.2f, 0.2f},
         M::REPLACE_CURRENT,
         "A N",
         "N",
         "A N",
         "N",
         "A"},
        {"replace the top of two, no closing motion",
         {0.2f, 0.f},
         M::REPLACE_CURRENT,
         "A N",
         "N",
         "A N",
         "N",
         "A"},
        {"stack over one", {0.2f}, M::STACK, "A N", "N", "A N", "N", "A"},
        {"stack over one without a closing motion", {0.f}, M::STACK, "A N", "N", "A N", "N", "A"},
        {"over the current one", {0.2f}, M::OVER_CURRENT, "A N", "N", "A N", "A N", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int closedEvents = 0;
        const uint64_t handler = dialogs->onDialogsClosed.Add([&] { ++closedEvents; });
        for (size_t i = 0; i < c.open.size(); ++i) {
            Dialog* d = Plain(std::string(1, char('A' + i)), c.open[i]);
            dialogs->ShowDialog(d, i == 0 ? M::DONT_SHOW_IF_OTHERS_SHOWING : M::STACK);
        }
        RunFor(0.5f);
        const Ref<Dialog> n = Plain("N", 0.2f);
        dialogs->ShowDialog(n.get(), c.mode);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(Current(), c.current);
        Frames(1);
        EXPECT_EQ(n.get() != nullptr, c.current == "N") << "a dialog that was not shown goes at once";
        RunFor(0.5f);
        EXPECT_EQ(Stack(), c.settled);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(Visible(), c.visible);
        EXPECT_EQ(closedEvents, 0) << "a dialog stayed open all along";
        ASSERT_TRUE(ModalStack::instance);
        EXPECT_EQ(ModalStack::instance->top(), dialogs->current()->gameObject())
            << "the pointer reaches the dialog with the focus";
        EXPECT_TRUE(overlay->IsOn());

        dialogs->CloseCurrentDialog();
        RunFor(0.5f);
        EXPECT_EQ(Stack(), c.afterClose);
        EXPECT_EQ(Current(), c.afterClose.empty() ? "" : c.afterClose.substr(c.afterClose.rfind(' ') + 1));
        EXPECT_EQ(Visible(), c.afterClose) << "the dialog under comes back in view";
        EXPECT_EQ(overlay->IsOn(), !c.afterClose.empty());
        EXPECT_EQ(ModalStack::instance->IsOpen(), !c.afterClose.empty());
        EXPECT_EQ(closedEvents, c.afterClose.empty() ? 1 : 0);

        // Close what is left, for the next case.
        for (int i = 0; i < 5 && dialogs->current(); ++i) {
            dialogs->CloseCurrentDialog();
            RunFor(0.5f);
        }
        EXPECT_EQ(Stack(), "");
        EXPECT_TRUE(scene().FindObjectsOfType<Dialog>().empty());
        dialogs->onDialogsClosed.Remove(handler);
    }
}

// The back key goes to the dialog with the focus and does what its kind says; with none open the
// controller leaves it to the scene. One press closes one dialog, even when the one under it comes
// back in the same frame.
TEST_F(DialogControllerTest, TheBackKeyOnEachDialogKind) {
    struct Case {
        const char* name;
        DialogType type;
        Dialog::BackKey back;
        bool closes;
    } cases[] = {
        {"ok", DialogType::Ok, Dialog::BackKey::Close, true},
        {"yes-no", DialogType::YesNo, Dialog::BackKey::Close, true},
        {"level end", DialogType::Complete, Dialog::BackKey::Ignore, false},
        {"a kind that closes", DialogType::QuitGame, Dialog::BackKey::Close, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog* d = nullptr;
        if (c.type == DialogType::Ok || c.type == DialogType::YesNo) {
            d = dialogs->GetDialog(c.type);
        } else {
            d = Plain("Kind", 0.2f, c.back);
            d->dialogType = c.type;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->backKey, c.back);
        d->hidingSeconds = 0;  // so the dialog under comes back in the frame of the press
        const Ref<Dialog> under = Plain("Under", 0.2f);
        dialogs->ShowDialog(under.get(), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        dialogs->ShowDialog(d, DialogShow::STACK);
        const Ref<Dialog> ref(d);
        RunFor(0.5f);
        Back();
        RunFor(0.5f);
        EXPECT_EQ(bool(ref), !c.closes);
        EXPECT_EQ(Current(), c.closes ? "Under" : d->gameObject()->name);
        EXPECT_TRUE(under) << "one press closed two dialogs";
        // Clean up without the back key where it does nothing.
        for (int i = 0; i < 5 && dialogs->current(); ++i) {
            dialogs->CloseCurrentDialog();
            RunFor(0.5f);
        }
    }
    EXPECT_FALSE(dialogs->HandleBackKey()) << "no dialog has the focus";
    Back();
    EXPECT_FALSE(dialogs->current());
}

// A pausing dialog stops the chains half a second after it starts; closing it (by the back key or
// by one of its own buttons) lets play go on again at once, and when it closes before the half
// second, the pause never comes.
TEST_F(DialogControllerTest, TheBackKeyOnAPausingDialogLetsPlayGoOn) {
    LevelContext* level = AddLevelContext(scene());
    Time::timeScale = 0.f;  // the pause counts on the UI's clock
    struct Case {
        const char* name;
        float backAfter;
        bool byBackKey;
    } cases[] = {{"back key after the pause came", 0.8f, true},
                 {"back key before the pause came", 0.3f, true},
                 {"its own button after the pause came", 0.8f, false},
                 {"its own button before the pause came", 0.3f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->pauseGame = false;
        // Its closing motion outlasts the half second, so the pending pause is still there as it goes.
        Dialog* pause = Plain("Pause", 0.6f, Dialog::BackKey::Close, true);
        pause->dialogType = DialogType::Pause;
        dialogs->ShowDialog(pause, DialogShow::REPLACE_CURRENT);
        RunFor(c.backAfter);
        EXPECT_EQ(level->pauseGame, c.backAfter > Dialog::PAUSE_DELAY);
        if (c.byBackKey)
            Back();
        else
            dialogs->CloseCurrentDialog();
        EXPECT_FALSE(level->pauseGame);
        RunFor(1.f);
        EXPECT_FALSE(level->pauseGame) << "a pause still pending came after the dialog closed";
        EXPECT_FALSE(dialogs->current());
    }
    // With no level at all, the back key on a pausing dialog just closes it.
    scene().Destroy(level->gameObject());
    Frames(1);
    ASSERT_EQ(ChainContext::Current(), nullptr);
    dialogs->ShowDialog(Plain("Pause", 0.2f, Dialog::BackKey::Close, true), DialogShow::REPLACE_CURRENT);
    RunFor(1.f);
    Back();
    RunFor(0.5f);
    EXPECT_FALSE(dialogs->current());
}

// A dialog caught in the middle of a motion when it is shown is still marked showing, takes the
// focus and closes like any other.
TEST_F(DialogControllerTest, ADialogCaughtMidMotionStillShowsAndCloses) {
    Dialog* d = Plain("Moving", 0.2f);
    TweenParams slow;
    slow.time = 2.f;
    slow.unscaled = true;
    Tween::ScaleTo(d->gameObject(), glm::vec3(0.5f), slow);
    ASSERT_FALSE(d->IsIdle());
    const Ref<Dialog> ref(d);
    dialogs->ShowDialog(d, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    EXPECT_TRUE(d->IsShowing());
    EXPECT_TRUE(dialogs->IsDialogShowing(DialogType::Ok));
    Frames(5);
    d->Close();
    Frames(1);
    EXPECT_FALSE(ref) << "it closed";
    EXPECT_FALSE(dialogs->current());
    EXPECT_FALSE(overlay->IsOn());
}

// The generic dialogs: texts set, their buttons run the action once and close them; "no" on a
// question stacked over a dialog brings that dialog back.
TEST_F(DialogControllerTest, TheOkAndYesNoDialogs) {
    int oks = 0;
    dialogs->ShowOkDialog(
        "Title", "Something happened.", [&] { ++oks; }, DialogShow::REPLACE_CURRENT);
    auto* ok = dynamic_cast<OkDialog*>(dialogs->current());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->dialogType, DialogType::Ok);
    EXPECT_EQ(ok->title->text, "Title");
    EXPECT_EQ(ok->message->text, "Something happened.");
    RunFor(0.5f);
    const glm::vec2 at = Middle(ok->okButton.get());
    Tap(at);
    Tap(at);  // a second press while it closes
    RunFor(0.5f);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dialogs->current());

    std::vector<std::string> answers;
    dialogs->ShowDialog(Plain("Below", 0.2f), DialogShow::REPLACE_CURRENT);
    dialogs->ShowYesNoDialog(
        "Sure?", "Really?", [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); },
        DialogShow::STACK);
    auto* question = dynamic_cast<YesNoDialog*>(dialogs->current());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message->text, "Really?");
    RunFor(0.5f);
    EXPECT_EQ(Visible(), "YesNoDialog");
    Tap(Middle(question->noButton.get()));
    RunFor(0.5f);
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
    EXPECT_EQ(Current(), "Below");
    EXPECT_EQ(Visible(), "Below");

    dialogs->ShowYesNoDialog(
        "Sure?", "Really?", [&] { answers.push_back("yes"); }, nullptr, DialogShow::REPLACE_CURRENT);
    RunFor(0.5f);
    Tap(Middle(dynamic_cast<YesNoDialog*>(dialogs->current())->yesButton.get()));
    RunFor(0.5f);
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "yes"}));
    EXPECT_FALSE(dialogs->current()) << "the question replaced the dialog below";
    EXPECT_TRUE(scene().FindObjectsOfType<Dialog>().empty());

    // Closing by kind closes only a dialog of that kind.
    dialogs->ShowDialog(DialogType::Ok);
    dialogs->CloseDialog(DialogType::YesNo);
    RunFor(0.5f);
    EXPECT_TRUE(dialogs->IsDialogShowing(DialogType::Ok));
    dialogs->CloseDialog(DialogType::Ok);
    RunFor(0.5f);
    EXPECT_FALSE(dialogs->IsDialogShowing());
    // A kind with no template shows nothing.
    dialogs->ShowDialog(DialogType::Shop);
    EXPECT_FALSE(dialogs->IsDialogShowing());
}

// Toasts queue: one at a time, in the order asked, each up for its own time and then a second to go,
// also while play is paused.
TEST_F(DialogControllerTest, ToastsQueueOneAtATime) {
    Time::timeScale = 0.f;
    Toast* toast = Toast::instance.get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->IsShowing());
    toast->ShowMessage("first", 1.5f);
    toast->ShowMessage("second", 0.5f);
    toast->ShowMessage("third", 1.5f);
    EXPECT_EQ(toast->shownMessage(), "first");
    EXPECT_EQ(toast->queue().size(), 2u);
    UiElement* bg = toast->backgroundTransform.get();
    EXPECT_FLOAT_EQ(bg->size.x, toast->messageTransform->measuredSize().x + Toast::PADDING);
    EXPECT_GT(toast->messageTransform->measuredSize().x, 0.f);
    EXPECT_TRUE(bg->gameObject()->activeInHierarchy());

    // What is up at each tenth of a second.
    std::vector<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        Frames(6);
        seen.push_back(toast->shownMessage());
    }
    auto upFor = [&](const std::string& msg) {
        std::vector<int> at;
        for (int i = 0; i < int(seen.size()); ++i)
            if (seen[i] == msg) at.push_back(i);
        return at;
    };
    const std::vector<int> first = upFor("first"), second = upFor("second"), third = upFor("third");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_FALSE(third.empty());
    // Each is up for its time plus the second it takes to go (tenths, give or take one frame).
    EXPECT_NEAR(double(first.size()), 25.0, 1.0);
    EXPECT_NEAR(double(second.size()), 15.0, 1.0);
    EXPECT_NEAR(double(third.size()), 25.0, 1.0);
    EXPECT_LT(first.back(), second.front());
    EXPECT_LT(second.back(), third.front());
    EXPECT_EQ(second.back() - second.front() + 1, int(second.size())) << "one stretch each";
    EXPECT_EQ(seen.back(), "");
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(bg->gameObject()->activeInHierarchy());
    EXPECT_TRUE(toast->queue().empty());
}

}  // namespace
}  // namespace lumo::test
