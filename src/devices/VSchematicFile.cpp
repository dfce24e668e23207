#include "devices/VSchematicFile.h"

#include "core/object/VObjectTypeIDs.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"

bool vsaveSchematicFile(const VBaseObject& schematic, const juce::String& path)
{
    if (! juce::File::isAbsolutePath(path))
        return false;
    return vsaveXmlDocument(juce::File(path), "Schematic.xml", vxmlTypeSchematic,
                            [&schematic](juce::OutputStream& stream) { return schematic.VwriteXML(stream, true, 0, 0); });
}

std::unique_ptr<VBaseObject> vreadSchematicFile(const juce::String& path, VBaseObject* owner)
{
    if (! juce::File::isAbsolutePath(path))
        return nullptr;
    const juce::File file(path);
    juce::String consoleApp, appVersion;
    int32_t oemID = 0;
    if (vreadFileHeader(file, consoleApp, appVersion, oemID) != vxmlTypeSchematic)
        return nullptr;
    const auto document = vparseDocumentText(file.loadFileAsString());
    const auto* element = document != nullptr ? document->getChildByName("SCHEMATIC") : nullptr;
    if (element == nullptr)
        return nullptr;
    auto schematic = vcreateObjectAs<VBaseObject>(VTypeID::schematic, owner);
    if (schematic == nullptr || ! schematic->VloadXML(element))
        return nullptr;
    return schematic;
}
