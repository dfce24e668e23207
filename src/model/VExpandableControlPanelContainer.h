#pragma once

#include "model/VComponentDestroyedListener.h"
#include "model/VControlPanelContainer.h"

#include <juce_core/juce_core.h>

#include <cstdint>

class VComponent;
class VExpandableComponent;
struct VExpansionCell;

/** The template page of a DSP module's generic controls (EXPANABLE_PANEL), repeated per channel by the panels
    that show it; of no container kind. The template holds one set of items written for a single channel; an
    expansion repeats them per input, output or band of the module (or of the modules that share the page),
    binds every control to its module and sizes the page to its items. The copies carry the generated-copy
    mark and are made again by every expansion. An expansion is no step of the page's undo: it records nothing
    and takes the old copies out of the history, so that an undo never brings back the copies of another channel
    count while the page says it is expanded for this one.

    Made with its constructor alone by the panels that show it; it observes the modules of its last expansion
    and forgets one that is destroyed (its entry of the list becomes null). Message thread only. */
class VExpandableControlPanelContainer : public VControlPanelContainer, private VComponentDestroyedListener
{
public:
    /** A module of the module list found by its definition's NAME, with the COMP_ID of the device that holds
        it; none and two zeros when no module matches. */
    struct ModuleMatch
    {
        VComponent* module = nullptr;
        uint16_t deviceCompID = 0;
        uint16_t moduleCompID = 0;
    };

    /** Name lists as the callers hold them: references to texts (a null one counts as an empty text), or no
        list at all. */
    using NameList = juce::Array<const juce::String*>;

    VExpandableControlPanelContainer();
    ~VExpandableControlPanelContainer() override;
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The EXPANABLE_PANEL element of the embedded document of that name. */
    bool VloadContainerXMLFromResource(const juce::String& resourceName) override;

    /** Repeats the template for a module with the given input, output and band counts and point labels, binding
        the controls to the modules of the list (one module, or the modules that share the page). An expansion
        with the counts, names and modules of the last one changes nothing; other modules with the same counts
        bind the controls anew. The limits make a
        control's copies beyond them disabled online when they differ from the counts. Always true. */
    bool VexpandMultiChannelControlElements(int32_t inputs, int32_t outputs, int32_t bands,
                                            const NameList* inputNames, const NameList* outputNames,
                                            int32_t inputLimit, int32_t outputLimit,
                                            const juce::Array<VComponent*>& modules);

    /** Marks every module of the last expansion modified, which passes the change up to its schematic, device
        and project: the run-time panel calls it when it moved its page. */
    void VmarkBoundModulesModified();

    /** Marks every item the last expansion made modified (each posts its change message and passes the mark up
        to the page). */
    void VmarkExpandedElementsModified();

    /** Whether the list has as many entries as the stored names and each text equals its stored one; a null or
        empty list equals an empty stored list. */
    bool VisSameInputNames(const NameList* names) const;
    bool VisSameOutputNames(const NameList* names) const;

    /** The stored names become copies of the texts (empty ones for null entries); a null list empties them. */
    void VsetInputNames(const NameList* names);
    void VsetOutputNames(const NameList* names);

    /** The first module of the list whose definition's NAME is the text. */
    ModuleMatch VfindModuleByDefinitionName(const juce::String& name) const;

    int32_t VgetExpandedInputCount() const noexcept { return expandedInputs; }
    int32_t VgetExpandedOutputCount() const noexcept { return expandedOutputs; }
    int32_t VgetExpandedBandCount() const noexcept { return expandedBands; }
    const juce::StringArray& VgetInputNames() const noexcept { return inputNames; }
    const juce::StringArray& VgetOutputNames() const noexcept { return outputNames; }
    const juce::Array<VComponent*>& VgetBoundModules() const noexcept { return boundModules; }

private:
    struct Expansion;

    juce::Array<VExpandableComponent*> VgetGeneratedCopies() const;
    void VremoveGeneratedCopies();
    void VexpandTemplateItem(VExpandableComponent& item, const Expansion& expansion);
    void VsizeToItems();
    void VcomponentDestroyed(VComponent* component) override;
    void vobserveModules(const juce::Array<VComponent*>& modules);

    bool expandedOnce = false;
    int32_t expandedInputs = 0;
    int32_t expandedOutputs = 0;
    int32_t expandedBands = 0;
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    juce::Array<VComponent*> boundModules; // observed: a destroyed one becomes null

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VExpandableControlPanelContainer)
};
