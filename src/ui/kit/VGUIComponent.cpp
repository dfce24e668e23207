#include "ui/kit/VGUIComponent.h"

#include "core/log/VDebugLog.h"
#include "model/VComponent.h"
#include "ui/kit/VEditingDisplay.h"

VGUIComponent::VGUIComponent(VComponent* modelToShow) : model(modelToShow)
{
    if (model != nullptr)
    {
        model->VaddComponentDestroyedListener(this);
        model->addChangeListener(this);
    }
}

VGUIComponent::~VGUIComponent()
{
    if (model != nullptr)
    {
        model->VremoveComponentDestroyedListener(this);
        model->removeChangeListener(this);
        model = nullptr;
    }
}

void VGUIComponent::VobjectInitialize()
{
    selected = false;
    presetHighlight = false;
    thirdPartyHighlight = false;
    ownerComponent = nullptr;
    displayMode = 0;
    editable = true;
    if (model != nullptr)
        VsetCompID(model->VgetCompID());
    VBaseObject::VobjectInitialize();
}

void VGUIComponent::VobjectClone(VBaseObject*, bool) const
{
}

bool VGUIComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (model == nullptr)
        return true;
    return model->VfillPropertySet(set, editingAllowed, displayEditable);
}

bool VGUIComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (model == nullptr)
        return false;
    return model->VsetPropertyValue(propertyID, value);
}

VEditingDisplay* VGUIComponent::VgetEditingDisplay()
{
    if (auto* ownerNow = VgetOwnerComponent(); ownerNow != editingOwner)
    {
        editingOwner = ownerNow;
        editingDisplay = dynamic_cast<VEditingDisplay*>(ownerNow);
    }
    return editingDisplay;
}

VComponent* VGUIComponent::VgetOwnerComponent()
{
    if (ownerComponent == nullptr)
        ownerComponent = dynamic_cast<VComponent*>(VgetOwner());
    return ownerComponent;
}

void VGUIComponent::VsetDisplayMode(int32_t mode, bool isEditable)
{
    displayMode = mode;
    editable = isEditable;
}

void VGUIComponent::VsetSelected(bool isSelected)
{
    selected = isSelected;
}

void VGUIComponent::VsetPresetHighlight(bool highlight)
{
    presetHighlight = highlight;
}

void VGUIComponent::VsetThirdPartyHighlight(bool highlight)
{
    thirdPartyHighlight = highlight;
}

void VGUIComponent::VgetSelectionBounds(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&,
                                        int32_t&)
{
}

bool VGUIComponent::VselectIfInRectangle(int32_t, int32_t, int32_t, int32_t, bool)
{
    return false;
}

void VGUIComponent::VbeginMove()
{
}

void VGUIComponent::VendMove()
{
}

void VGUIComponent::VapplyMove(int32_t, int32_t, int32_t, int32_t, bool)
{
}

void VGUIComponent::VperformThumbAction(int32_t, int32_t, double, double, int32_t)
{
}

bool VGUIComponent::VaddPopupItems(juce::PopupMenu&)
{
    return false;
}

void VGUIComponent::VperformPopupAction(int32_t itemId)
{
    VDEBUG_LOG(debug, "VGUIComponent->VperformPopupAction : Invalid Popup menu action ID=" + juce::String(itemId));
}

void VGUIComponent::VupdateSizePositionToDataModel()
{
}

void VGUIComponent::VobtainDataFromModel()
{
}

void VGUIComponent::VdisconnectGUILinks()
{
}

void VGUIComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    VobtainDataFromModel();
    VrefreshBounds();
}

void VGUIComponent::VcomponentDestroyed(VComponent* component)
{
    // The model is inside its destructor: its lists go with it, so nothing is removed from them here.
    if (model != nullptr && component == model)
        model = nullptr;
}

void VGUIComponent::VaddGUIComponentListener(VGUIComponentListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VGUIComponent::VremoveGUIComponentListener(VGUIComponentListener* listener)
{
    listeners.remove(listener);
}

void VGUIComponent::VsetIcon(const juce::Image& newIcon)
{
    icon = newIcon;
    iconWidth = icon.isValid() ? icon.getWidth() : 0;
    iconHeight = icon.isValid() ? icon.getHeight() : 0;
}

void VGUIComponent::VshowPopupMenu(juce::Component* target)
{
    juce::PopupMenu menu;
    if (! VaddPopupItems(menu))
        return;

    juce::WeakReference<VGUIComponent> view(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(target), [view](int result) {
        if (auto* stillThere = view.get())
            stillThere->VperformPopupAction(result);
    });
}
