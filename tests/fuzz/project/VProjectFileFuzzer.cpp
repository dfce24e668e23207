#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// libFuzzer target over the project-file reader: each input is written to a file, which a new project reads
// as the open command has it read (VloadProjectXML, through the document reader vreadDocumentFile); whatever
// was read is then written back, as a save would. Neither may crash, hang or leak, whatever the bytes.
//
// The model's classes and the definition libraries of the system view are set up once, as in the console, so
// that system components, their points and cables are built from the real definitions. No message manager
// runs: the change messages the model posts are dropped at once instead of piling up between inputs.

namespace
{
juce::File vinputFile;

void vloadLibrary(VDefinitionLibraryManager::LibraryIndex library, const char* resourceName)
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    if (! definitions.VgetLibrary(library)->VloadLibraryXMLText(VObjectDefinitionLibrary::VreadResourceText(resourceName),
                                                                resourceName))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vloadLibrary(VDefinitionLibraryManager::ioLibrary, "VorlanIOConf_xml");
    vloadLibrary(VDefinitionLibraryManager::linkLibrary, "VorlanLinkConf_xml");
    vloadLibrary(VDefinitionLibraryManager::systemComponentLibrary, "VorlanSystemComponentConf_xml");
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
    }
    return 0;
}
