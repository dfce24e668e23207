#pragma once

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Records, while it lives, every caption the look-and-feel's caption rule draws on the message thread (labels,
    text buttons, the laid-out texts of the views), so that a test can hold the screens it paints to the rule:
    no caption smaller than the minimum, none cut with an ellipsis. */
class VCaptionProbe : public VLookAndFeel::CaptionListener
{
public:
    struct Record
    {
        juce::String text;
        juce::Rectangle<int> box;
        VLookAndFeel::CaptionFit fit;
        juce::Colour colour;     // as drawn
        juce::Colour background; // transparent where the drawer named none
    };

    VCaptionProbe() { VLookAndFeel::VaddCaptionListener(this); }
    ~VCaptionProbe() override { VLookAndFeel::VremoveCaptionListener(this); }

    void VcaptionDrawn(const juce::String& text, juce::Rectangle<int> box, const VLookAndFeel::CaptionFit& fit,
                       juce::Colour colour, juce::Colour background) override
    {
        records.push_back({ text, box, fit, colour, background });
    }

    /** One line per caption that breaks the rule: drawn below the minimum, or cut. */
    juce::StringArray VgetFaults() const
    {
        juce::StringArray faults;
        for (const auto& record : records)
        {
            if (record.fit.font.getHeight() < VLookAndFeel::minimumCaptionHeight)
                faults.addIfNotAlreadyThere("below the minimum: \"" + record.text + "\"");
            // A box without room for as much as the ellipsis (a folded panel) shows nothing.
            if (record.fit.cut && ! record.fit.lines.isEmpty() && ! visDataShownWholeAsTooltip(record.text))
                faults.addIfNotAlreadyThere("cut in " + record.box.toString() + ": \"" + record.text + "\" as \""
                                            + record.fit.lines.joinIntoString("|") + "\"");
        }
        return faults;
    }

    const std::vector<Record>& VgetRecords() const noexcept { return records; }

    /** The first caption drawn with this text, or null when the rule drew none (a text drawn around it). */
    const Record* VfindRecord(const juce::String& text) const
    {
        for (const auto& record : records)
            if (record.text == text)
                return &record;
        return nullptr;
    }

    /** Paints the component (a button, a label) and gives the font height of the last caption it drew by the
        rule; 0 when it drew none. */
    static float VgetDrawnCaptionHeight(juce::Component& component)
    {
        const VCaptionProbe probe;
        (void) component.createComponentSnapshot(component.getLocalBounds());
        return probe.records.empty() ? 0.0f : probe.records.back().fit.font.getHeight();
    }

private:
    /** Data too long for any line of its screen, whose label shows it whole as its tooltip: the data folder's
        path on the preferences' General page (a test's folder lies deep in the build tree). */
    static bool visDataShownWholeAsTooltip(const juce::String& text)
    {
        return text.isNotEmpty() && text == VSystemSettings::getInstance().VgetDataFolder();
    }

    std::vector<Record> records;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCaptionProbe)
};
