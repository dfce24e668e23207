#include "net/VGenericProtocolLibrary.h"

#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"

VGenericProtocolLibrary::VGenericProtocolLibrary()
{
    int32_t size = 0;
    const auto* bytes = vgetNamedResource("VorlanGenericProtocolConf_xml", size);
    const auto document = bytes != nullptr ? vparseDocumentBytes(bytes, static_cast<size_t>(size)) : nullptr;
    if (document == nullptr)
        return;
    for (const auto* library : document->getChildWithTagNameIterator("LIBRARY"))
        for (const auto* element : library->getChildWithTagNameIterator("DEFINITION"))
        {
            auto protocol = std::make_unique<VGenericProtocolDefinition>();
            if (const auto id = protocol->VloadXML(element); id != 0)
                protocols[id] = std::move(protocol);
        }
}

const VGenericProtocolDefinition* VGenericProtocolLibrary::get(int32_t protocolID) const
{
    const auto found = protocols.find(protocolID);
    return found != protocols.end() ? found->second.get() : nullptr;
}
