#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "devices/VDevicesRegistration.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "model/VPanelPicture.h"
#include "model/VProjectContainer.h"
#include "panels/VPanelsRegistration.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// libFuzzer target over the project-file reader: each input is written to a file, which a new project reads
// as the open command has it read (VloadProjectXML, through the document reader vreadDocumentFile); whatever
// was read is then written back, as a save would and in the form a panel download writes. Every picture the
// file holds and the reader keeps is then decoded, as a panel shows it, and so are the input's bytes themselves,
// as a picture file's. Nothing may crash, hang or leak, whatever the bytes.
//
// The model's, the project devices' and the panel items' classes and the definition libraries (all but the generic protocols,
// which need the network subsystem) are set up once, as in the console, so that devices with their panel pages,
// system components, their points and cables are built from the real definitions. No message manager
// runs: the change messages the model posts are dropped at once instead of piling up between inputs.

namespace
{
juce::File vinputFile;

/** Decodes the pictures the element and its children hold in attributes, when the reader keeps them. */
void vdecodeHeldPictures(const juce::XmlElement& element)
{
    for (int index = 0; index < element.getNumAttributes(); ++index)
    {
        if (! element.getAttributeName(index).endsWith("IMAGE_DATA"))
            continue;
        juce::MemoryBlock picture;
        if (VControlPanelContainer::VdecodeImageData(element.getAttributeValue(index), picture) && visPictureData(picture))
            vdecodePicture(picture);
    }
    for (const auto* child : element.getChildIterator())
        vdecodeHeldPictures(*child);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterPanelsClasses(factory);
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    vinputFile = juce::File::createTempFile(".pjxml");
    std::atexit([] { vinputFile.deleteFile(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (! vinputFile.replaceWithData(data, size))
        std::abort();

    std::unique_ptr<VBaseObject> created(VBaseObject::VcreateObject(130001, nullptr, nullptr));
    auto* project = dynamic_cast<VProjectContainer*>(created.get());
    if (project == nullptr)
        std::abort();

    if (project->VloadProjectXML(vinputFile))
    {
        juce::MemoryOutputStream written;
        project->VwriteXML(written, true, 0, 0);
        // The form the panel devices are sent: the controls add their parameter's range and value texts.
        juce::MemoryOutputStream deviceForm;
        project->VwriteXML(deviceForm, true, 1, 0);
        if (const auto document = vparseDocumentBytes(data, size))
            vdecodeHeldPictures(*document);
    }
    vdecodePicture(data, size);
    return 0;
}
