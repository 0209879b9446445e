/*
 * Labels its object on waking and on each language change until it is destroyed.
 */
#include "screens/LocalizedText.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TextLabel.h"
#include "services/Localization.h"
#include "ui/Text.h"

namespace lumo {

void LocalizedText::Awake() {
    Ref<LocalizedText> self(this);
    subscription_ = Localization::onChangedLanguage.Add(
        [self] {
            if (self) self->Relabel();
        },
        this);
    // The event reports only later changes, so the first text is set here; the label component
    // must already be on the object.
    Relabel();
}

void LocalizedText::OnDestroy() {
    Localization::onChangedLanguage.Remove(subscription_);
}

void LocalizedText::Relabel() {
    const std::string text = Localization::Text(key);
    // With both kinds of label present, only the Text is set.
    if (auto* laidOut = gameObject()->GetComponent<Text>()) {
        laidOut->text = text;
        laidOut->RefreshWhereDrawn();
    } else if (auto* label = gameObject()->GetComponent<TextLabel>()) {
        label->text = text;
    }
}

}  // namespace lumo
