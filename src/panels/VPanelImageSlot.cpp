#include "panels/VPanelImageSlot.h"

#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VControlPanelContainer.h"
#include "model/VDSPDownloadImages.h"
#include "model/VPanelPicture.h"

void VPanelImageSlot::Vreset()
{
    imageName.clear();
    systemFlag = true;
    reloadFlag = false;
    miss.Vforget();
}

bool VPanelImageSlot::VloadImageData(juce::String& error)
{
    if (! miss.VloadPictureData(imageName, imageData, error))
        return false;
    reloadFlag = false;
    return true;
}

void VPanelImageSlot::VsetChosenName(const juce::String& name)
{
    imageName = name;
    miss.Vforget();
    reloadFlag = ! vreadChosenPicture(name, imageData);
}

bool VPanelImageSlot::VloadImageFile(const juce::String& fileName, juce::String& error)
{
    return vloadPictureFile(fileName, imageData, error);
}

bool VPanelImageSlot::VcollectPanelImage(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message)
{
    // Bytes still waiting for a new name's picture are the old picture's: the name has none yet.
    const bool holdsPicture = imageData.getSize() > 0 && ! reloadFlag;
    if (imageName.isNotEmpty() && ! holdsPicture)
    {
        if (status == 0)
            status = 1;
        message << vgetMessage(84) << imageName << "\n";
        return true;
    }
    const juce::MemoryBlock none;
    imageName = images.VaddImage(holdsPicture ? &imageData : &none);
    systemFlag = true;
    return true;
}

void VPanelImageSlot::VloadXMLAttributes(const juce::XmlElement& element)
{
    imageName = vreadTextAttribute(element, "IMAGE");
    VreadImageData(element, "IMAGE_DATA");
    systemFlag = vreadFlagAttribute(element, "SYS");
    reloadFlag = false;
    miss.Vforget();
}

bool VPanelImageSlot::VwriteXMLAttributes(juce::OutputStream& stream) const
{
    return (imageName.isEmpty() || vwriteAttribute(stream, "IMAGE", imageName)) && VwriteImageData(stream, "IMAGE_DATA")
           && (! systemFlag || vwriteFlagAttribute(stream, "SYS", true));
}

bool VPanelImageSlot::VwritesImageData() const
{
    int32_t size = 0;
    const bool isResourceName = imageName.isNotEmpty() && vgetNamedResource(imageName.toRawUTF8(), size) != nullptr;
    return imageData.getSize() > 0 && ! reloadFlag && ! isResourceName;
}

bool VPanelImageSlot::VwriteImageData(juce::OutputStream& stream, juce::StringRef attributeName) const
{
    if (! VwritesImageData())
        return true;
    const auto text = imageData.toBase64Encoding();
    return vwriteUnescapedAttribute(stream, attributeName, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void VPanelImageSlot::VreadImageData(const juce::XmlElement& element, juce::StringRef attributeName)
{
    const auto text = vreadTextAttribute(element, attributeName);
    if (text.isEmpty() || ! text.containsChar('.'))
        return;
    juce::MemoryBlock decoded;
    if (VControlPanelContainer::VdecodeImageData(text, decoded) && visPictureData(decoded))
        imageData = std::move(decoded);
    else
        VDEBUG_LOG(error, "VPanelImageSlot::VreadImageData: picture bytes refused: " + imageName);
}
