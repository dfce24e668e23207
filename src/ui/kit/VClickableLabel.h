#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Told when the mouse is pressed or released on a clickable label; both do nothing unless overridden. */
class VClickableLabelListener
{
public:
    virtual ~VClickableLabelListener() = default;

    virtual void VclickableLabelMouseUp(const juce::MouseEvent& event);
    virtual void VclickableLabelMouseDown(const juce::MouseEvent& event);
};

/** A label that hands its mouse presses and releases to its listeners, the last added first, instead of
    acting on them itself. Its editor is single-line, or multi-line with Return starting a new line. Message
    thread only. */
class VClickableLabel : public juce::Label
{
public:
    /** A single-line label. */
    VClickableLabel();
    /** A label whose editor takes several lines when multiLineEditing is true. */
    explicit VClickableLabel(bool multiLineEditing);
    ~VClickableLabel() override;

    /** A null listener is ignored and a listener is added once. */
    void VaddListener(VClickableLabelListener* listener);
    void VremoveListener(VClickableLabelListener* listener);

    bool VisMultiLine() const noexcept { return multiLine; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    bool multiLine = false;
    juce::ListenerList<VClickableLabelListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VClickableLabel)
};
