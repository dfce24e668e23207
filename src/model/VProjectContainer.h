#pragma once

#include "model/VDocumentContainer.h"

/** The project: the document behind the project view, whose children are the devices and system components of
    the site. It holds the project's descriptive texts, which every title block of the project shows, and it
    draws its children after its own frame and title block.

    Owned by the main component; message thread only. */
class VProjectContainer : public VDocumentContainer
{
public:
    VProjectContainer();
    ~VProjectContainer() override;

    /** True when the project's kind (bit 0, mask value 1) is in the mask. */
    bool VisContainerKind(int32_t mask) const override;

    /** Store a text; the project is not marked modified (the caller does that). */
    void VsetCompanyName(const juce::String& text) { companyName = text; }
    void VsetCompanyAddress(const juce::String& text) { companyAddress = text; }
    void VsetAuthor(const juce::String& text) { author = text; }

    const juce::String& VgetCompanyName() const noexcept { return companyName; }
    const juce::String& VgetCompanyAddress() const noexcept { return companyAddress; }
    const juce::String& VgetAuthor() const noexcept { return author; }

private:
    juce::String companyName;    // COMPANY_NAME
    juce::String companyAddress; // COMPANY_ADDRESS
    juce::String author;         // AUTHOR

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectContainer)
};
