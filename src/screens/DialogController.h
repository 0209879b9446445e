#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "screens/Dialog.h"
#include "screens/DialogShow.h"
#include "screens/DialogType.h"
#include "util/Event.h"

namespace lumo {

// The scene's dialogs: makes copies of the dialog templates, shows them in one of the show modes,
// keeps the open ones on a stack (top = the one with the focus, `current`) and brings back the one
// under a dialog that closes. Every open dialog sits on the scene's modal stack as well, so the
// pointer reaches only the top one. The back key goes to the current dialog, which closes or not as
// its kind says.
class DialogController : public Component {
public:
    static SceneSingleton<DialogController> instance;

    // Templates indexed by DialogType; a kind with none cannot be shown.
    std::vector<PrefabPtr> baseDialogs = std::vector<PrefabPtr>(kDialogTypeCount);

    // A dialog opened, or came back; the last open dialog closed.
    Event<> onDialogsOpened, onDialogsClosed;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowDialog(DialogType type, DialogShow mode = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    void ShowDialog(Dialog* dialog, DialogShow mode);
    // A new copy of the kind's template, live but not shown; nullptr when the kind has none.
    Dialog* GetDialog(DialogType type);
    void ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> yes,
                         std::function<void()> no, DialogShow mode);
    void ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> ok,
                      DialogShow mode);

    void CloseCurrentDialog();
    // Closes the current dialog only when it is of that kind.
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const { return current() != nullptr; }
    bool IsDialogShowing(DialogType type) const;

    // Hands the back key to the current dialog. False when no dialog has the focus (the scene may
    // then offer to quit).
    bool HandleBackKey();

    Dialog* current() const { return current_.get(); }
    // The open dialogs, bottom first.
    std::vector<Dialog*> dialogs() const;

    void OnOneDialogOpened(Dialog*) {}
    // A dialog finished closing: when it had the focus, the one under it gets it back.
    void OnOneDialogClosed(Dialog* dialog);

private:
    // A new copy of the kind's template as a T; a copy of another class is thrown away.
    template <class T>
    T* GetDialogAs(DialogType type);

    void Pop(Dialog* dialog);

    Ref<Dialog> current_;
    std::vector<Ref<Dialog>> stack_;
};

}  // namespace lumo
