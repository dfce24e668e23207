#include "model/VProjectPresetContainer.h"

#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VModelDiagnostic.h"
#include "model/VProjectPresetContainerListener.h"

#include <memory>

namespace
{
constexpr int32_t vpresetListKindMask = 4;
constexpr int32_t vinvalidPresetText = 652; // "Invalid Preset"

bool visTableID(uint16_t presetID)
{
    return presetID < vprojectPresetCount;
}
} // namespace

VProjectPresetContainer::VProjectPresetContainer()
{
    VsetChildElementNames({ "PROJECT_PRESET" });
}

VProjectPresetContainer::~VProjectPresetContainer()
{
    // The entries go with the container; the table must not name them while they are deleted.
    nameTable.fill(nullptr);
    VdeleteAllChildren();
}

bool VProjectPresetContainer::VisContainerKind(int32_t mask) const
{
    return (mask & vpresetListKindMask) != 0;
}

bool VProjectPresetContainer::VaddChild(VBaseObject* child)
{
    if (! VNamedContainer::VaddChild(child))
        return false;

    auto* preset = dynamic_cast<VProjectPreset*>(child);
    if (preset != nullptr && visTableID(preset->VgetID()) && preset->VgetName().isNotEmpty())
        nameTable[preset->VgetID()] = preset;
    else
        vformModelDiagnostic("VProjectPresetContainer::VaddChild: Invalid preset ID or name");
    return true;
}

bool VProjectPresetContainer::VremoveChild(VBaseObject* child)
{
    auto* preset = dynamic_cast<VProjectPreset*>(child);
    if (preset != nullptr && ! visTableID(preset->VgetID()))
    {
        vformModelDiagnostic("VProjectPresetContainer::VremoveChild: Invalid preset ID");
        return false;
    }

    if (preset != nullptr && VgetChildByCompID(preset->VgetCompID()) == preset)
    {
        // Every entry that names it, not only the one of its current ID: the table must never name a deleted
        // preset, whatever was done to its ID after it was added.
        for (auto& entry : nameTable)
            if (entry == preset)
                entry = nullptr;
    }
    return VNamedContainer::VremoveChild(child);
}

bool VProjectPresetContainer::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VNamedContainer::VloadXMLAttribute(element))
        return false;
    lastOnlinePresetID = static_cast<uint16_t>(vreadIntAttribute(*element, "LAST_ONLINE", vnoPresetID));
    lastOfflinePresetID = static_cast<uint16_t>(vreadIntAttribute(*element, "LAST_OFFLINE", vnoPresetID));
    return true;
}

bool VProjectPresetContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<PROJECT_PRESET_LIST") && VNamedContainer::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</PROJECT_PRESET_LIST>");
}

bool VProjectPresetContainer::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VNamedContainer::VwriteXMLAttribute(stream, a, b)
           && vwriteAttribute(stream, "LAST_ONLINE", static_cast<int32_t>(lastOnlinePresetID))
           && vwriteAttribute(stream, "LAST_OFFLINE", static_cast<int32_t>(lastOfflinePresetID));
}

bool VProjectPresetContainer::VaddProjectPresetData(uint16_t presetID, const juce::String& presetName, bool noMute)
{
    if (! visTableID(presetID))
    {
        vformModelDiagnostic("VProjectPresetContainer::VaddProjectPresetData: Invalid preset ID:" + juce::String(presetID));
        return false;
    }
    if (presetName.isEmpty())
    {
        vformModelDiagnostic("VProjectPresetContainer::VaddProjectPresetData: Preset name cannot be empty string.");
        return false;
    }

    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
    {
        auto* preset = dynamic_cast<VProjectPreset*>(child);
        if (preset != nullptr && (preset->VgetID() == presetID || preset->VgetName() == presetName))
        {
            vformModelDiagnostic("VProjectPresetContainer::VaddProjectPresetData: Duplicate ID or name");
            return false;
        }
    }

    auto preset = vcreateObjectAs<VProjectPreset>(VTypeID::projectPreset, this);
    if (preset == nullptr)
    {
        vformModelDiagnostic("VProjectPresetContainer::VaddProjectPresetData: Error creating preset.");
        return false;
    }

    preset->VsetID(presetID);
    preset->VsetName(presetName);
    preset->VsetNoMute(noMute);
    if (! VaddChild(preset.get()))
        return false;
    preset.release(); // the list owns it now
    vnotifyListeners();
    return true;
}

bool VProjectPresetContainer::VmodifyProjectPresetName(uint16_t presetID, const juce::String& newName)
{
    auto* preset = VfindProjectPreset(presetID);
    if (preset == nullptr)
    {
        vformModelDiagnostic("VProjectPresetContainer::VmodifyProjectPresetName: Cannot locate preset:" + juce::String(presetID));
        return false;
    }
    preset->VsetName(newName);
    vnotifyListeners();
    return true;
}

bool VProjectPresetContainer::VremoveProjectPresetData(uint16_t presetID)
{
    auto* preset = VfindProjectPreset(presetID);
    if (preset == nullptr)
    {
        vformModelDiagnostic("VProjectPresetContainer::VremoveProjectPresetData: Cannot locate preset:" + juce::String(presetID));
        return false;
    }
    // An entry that the list keeps (ID 70 or more) was not removed: the caller must not delete its values on
    // the devices either.
    if (! VremoveChild(preset))
        return false;
    vnotifyListeners();
    return true;
}

bool VProjectPresetContainer::VsetProjectPresetMuteOnAction(uint16_t presetID, bool noMute)
{
    auto* preset = VfindProjectPreset(presetID);
    if (preset == nullptr)
    {
        vformModelDiagnostic("VProjectPresetContainer::VsetProjectPresetMuteOnAction: Cannot locate preset:"
                  + juce::String(presetID));
        return false;
    }
    preset->VsetNoMute(noMute);
    return true;
}

VProjectPreset* VProjectPresetContainer::VfindProjectPreset(uint16_t presetID) const
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* preset = dynamic_cast<VProjectPreset*>(child); preset != nullptr && preset->VgetID() == presetID)
            return preset;
    return nullptr;
}

juce::String VProjectPresetContainer::VgetPresetName(uint16_t presetID) const
{
    if (auto* preset = VfindProjectPreset(presetID))
        return preset->VgetName();
    vformModelDiagnostic("VProjectPresetContainer::VgetPresetName: Cannot locate preset:" + juce::String(presetID));
    return vgetText(vinvalidPresetText);
}

VProjectPresetContainer::VPresetNameTable VProjectPresetContainer::VgetPresetNameTable() const
{
    VPresetNameTable table {};
    for (size_t presetID = 0; presetID < nameTable.size(); ++presetID)
        table[presetID] = nameTable[presetID] != nullptr ? &nameTable[presetID]->VgetName() : nullptr;
    return table;
}

void VProjectPresetContainer::VsetLastOfflinePresetID(uint16_t presetID)
{
    if (presetID == lastOfflinePresetID)
        return;
    lastOfflinePresetID = presetID;
    VsetModified(true);
}

void VProjectPresetContainer::VaddProjectPresetContainerListener(VProjectPresetContainerListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VProjectPresetContainer::VremoveProjectPresetContainerListener(VProjectPresetContainerListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

void VProjectPresetContainer::vnotifyListeners()
{
    listeners.call([this](VProjectPresetContainerListener& listener) { listener.VprojectPresetListChanged(this); });
}
