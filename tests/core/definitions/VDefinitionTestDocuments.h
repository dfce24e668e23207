#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <memory>

// Small library documents written inline, and a fixture that gives each test an empty definition library
// manager and empties it again afterwards.

/** A library document around the given DEFINITION elements, in the form of the embedded documents. */
inline juce::String vlibraryDocument(const juce::String& definitions)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n"
           "  <VORLAN_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\"2016-03-01\"></VORLAN_HEADER>\n"
           "  <LIBRARY>\n"
           + definitions + "\n  </LIBRARY>\n</VORLAN>";
}

/** One parsed element; fails the test when the text does not parse. */
inline std::unique_ptr<juce::XmlElement> vparseElement(const juce::String& text)
{
    auto element = juce::parseXML(text);
    EXPECT_NE(element, nullptr) << text;
    return element;
}

/** Reads one DEFINITION element into a new definition of the class and hands both back. */
template <typename Definition>
std::unique_ptr<Definition> vreadDefinition(const juce::String& definitionText, int32_t& result)
{
    auto definition = std::make_unique<Definition>();
    const auto element = vparseElement(definitionText);
    result = definition->VloadXML(element.get());
    return definition;
}

template <typename Definition>
std::unique_ptr<Definition> vreadDefinition(const juce::String& definitionText)
{
    int32_t result = 0;
    return vreadDefinition<Definition>(definitionText, result);
}

class VDefinitionLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { manager().VunloadAllLibraries(); }
    void TearDown() override { manager().VunloadAllLibraries(); }

    static VDefinitionLibraryManager& manager() { return VDefinitionLibraryManager::VgetInstance(); }

    /** Reads one document into library k of the manager. */
    static bool load(int32_t libraryIndex, const juce::String& definitions)
    {
        return manager().VgetLibrary(libraryIndex)->VloadLibraryXMLText(vlibraryDocument(definitions), "test");
    }
};
