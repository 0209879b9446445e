/*
 * Builds dialogs from templates and decides which one has the focus. current_ is the focused
 * dialog and stack_ holds the open ones from bottom to top, including those hidden under another.
 * ShowDialog makes a dialog current, deals with the previous one as the mode says and listens for
 * its events. When the current dialog reports its close, OnOneDialogClosed takes it off the stack
 * and shows the next one down, or announces that none is left.
 */
#include "screens/DialogController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "screens/Dialog.h"
#include "screens/DialogTypeNames.h"
#include "screens/OkDialog.h"
#include "screens/YesNoDialog.h"
#include "ui/ModalStack.h"
#include "ui/Text.h"

namespace lumo {

SceneSingleton<DialogController> DialogController::instance;

namespace {

void SetText(const Ref<Text>& to, const std::string& text) {
    if (Text* t = to.get()) t->text = text;
}

}  // namespace

void DialogController::Awake() {
    instance.Set(this);
}

void DialogController::OnDestroy() {
    instance.Clear(this);
}

void DialogController::Update() {
    // The back key is the open dialog's; with none open it is left for the scene (quit, go back).
    if (current() && Engine::HasCurrent() && Engine::Current().input().TakeBackDown()) HandleBackKey();
}

// The kind's number is the index into baseDialogs. A missing template, or one that builds no
// Dialog, is logged and gives nullptr, and a copy without a Dialog is destroyed. The kind asked
// for overwrites whatever the template set, as later lookups compare it.
Dialog* DialogController::GetDialog(DialogType type) {
    const size_t index = size_t(type);
    const PrefabPtr prefab = index < baseDialogs.size() ? baseDialogs[index] : nullptr;
    if (!prefab || !prefab->build) {
        Log::Error("No dialog template for kind " + std::to_string(index) + ".");
        return nullptr;
    }
    Scene& scene = *gameObject()->scene();
    GameObject* copy = prefab->build(scene);
    Dialog* dialog = copy ? copy->GetComponent<Dialog>() : nullptr;
    if (!dialog) {
        Log::Error("Dialog template " + prefab->name + " made no dialog.");
        if (copy) scene.Destroy(copy);
        return nullptr;
    }
    dialog->dialogType = type;
    return dialog;
}

// Gives nullptr when the template made a dialog of another class, and destroys that copy, since no
// one else would hold it.
template <class T>
T* DialogController::GetDialogAs(DialogType type) {
    Dialog* d = GetDialog(type);
    auto* dialog = dynamic_cast<T*>(d);
    if (!dialog && d) d->gameObject()->scene()->Destroy(d->gameObject());
    return dialog;
}

void DialogController::ShowDialog(DialogType type, DialogShow mode) {
    if (Dialog* d = GetDialog(type)) ShowDialog(d, mode);
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow mode) {
    if (!dialog) return;
    Dialog* previous = current();
    if (previous && mode == DialogShow::DONT_SHOW_IF_OTHERS_SHOWING) {
        // ShowDialog takes charge of the dialog passed in: when it is refused it is destroyed, so
        // the caller must not use it afterwards.
        dialog->gameObject()->scene()->Destroy(dialog->gameObject());
        return;
    }
    // One line per dialog that takes the focus, so a run's log shows the road through the screens.
    Log::Info(std::string("Dialog: ") + DialogTypeNames::Name(dialog->dialogType));
    // The new dialog has the focus before the replaced one closes: a dialog that closes at once
    // reports its close right away, and it must not read as the current one then.
    current_ = dialog;
    ModalStack* modals = ModalStack::Ensure(*gameObject()->scene());
    if (previous && previous != dialog) {
        if (mode == DialogShow::REPLACE_CURRENT) {
            // Popped here because OnOneDialogClosed ignores a dialog that is no longer current,
            // and this one has just lost the focus.
            Pop(previous);
            previous->Close();
        } else if (mode == DialogShow::STACK) {
            previous->Hide();
        }
    }
    // A dialog coming back is still in stack_ and still has its listeners; going on would add both
    // a second time.
    if (mode == DialogShow::SHOW_PREVIOUS) {
        dialog->gameObject()->SetActive(true);
        modals->Push(dialog->gameObject());
        dialog->Show();
        onDialogsOpened.Invoke();
        return;
    }
    Ref<DialogController> self(this);
    dialog->onDialogOpened.Add(
        [self](Dialog* d) {
            if (self) self->OnOneDialogOpened(d);
        },
        this);
    dialog->onDialogClosed.Add(
        [self](Dialog* d) {
            if (self) self->OnOneDialogClosed(d);
        },
        this);
    stack_.push_back(dialog);
    modals->Push(dialog->gameObject());
    dialog->Show();
    onDialogsOpened.Invoke();
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> yes, std::function<void()> no, DialogShow mode) {
    auto* dialog = GetDialogAs<YesNoDialog>(DialogType::YesNo);
    if (!dialog) return;
    // Texts and callbacks are set before the dialog is shown; a template without a title or
    // message label simply goes without that text.
    SetText(dialog->title, title);
    SetText(dialog->message, content);
    dialog->onYesClick = std::move(yes);
    dialog->onNoClick = std::move(no);
    ShowDialog(dialog, mode);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> ok, DialogShow mode) {
    auto* dialog = GetDialogAs<OkDialog>(DialogType::Ok);
    if (!dialog) return;
    SetText(dialog->title, title);
    SetText(dialog->message, content);
    dialog->onOkClick = std::move(ok);
    ShowDialog(dialog, mode);
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* d = current()) d->Close();
}

// Looks only at the focused dialog: one of this kind hidden beneath another stays open.
void DialogController::CloseDialog(DialogType type) {
    if (Dialog* d = current(); d && d->dialogType == type) d->Close();
}

bool DialogController::IsDialogShowing(DialogType type) const {
    Dialog* d = current();
    return d && d->dialogType == type;
}

// True means that a dialog was there to receive the key, even if its kind ignores it and stays
// open.
bool DialogController::HandleBackKey() {
    Dialog* d = current();
    if (!d) return false;
    d->OnBackKey();
    return true;
}

// Keeps the stack's order, so the last entry is the topmost dialog, and leaves out those that no
// longer exist.
std::vector<Dialog*> DialogController::dialogs() const {
    std::vector<Dialog*> out;
    for (const Ref<Dialog>& d : stack_)
        if (Dialog* p = d.get()) out.push_back(p);
    return out;
}

void DialogController::Pop(Dialog* dialog) {
    // Entries whose dialog is already gone are swept out along with the one asked for.
    std::erase_if(stack_, [dialog](const Ref<Dialog>& d) { return !d || d.Is(dialog); });
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    // A replaced dialog that finishes its closing motion later ends here, so it cannot disturb the
    // one that took its place.
    if (!current_.Is(dialog)) return;
    current_.Reset();
    Pop(dialog);
    std::vector<Dialog*> open = dialogs();
    if (open.empty())
        onDialogsClosed.Invoke();
    else
        ShowDialog(open.back(), DialogShow::SHOW_PREVIOUS);
}

}  // namespace lumo
