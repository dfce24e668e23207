#include "ui/kit/VModalWindowKeeper.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
/** The console's own connection to the X server: its requests answer with errors instead of ending the process,
    so a window another client destroyed is asked about safely. */
class VXConnection
{
public:
    VXConnection() : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection) != 0)
        {
            VDEBUG_LOG(error, "VModalWindowKeeper: No connection to the X server.");
            xcb_disconnect(connection);
            connection = nullptr;
        }
    }
    ~VXConnection()
    {
        if (connection != nullptr)
            xcb_disconnect(connection);
    }

    /** Whether the window exists on the server (an unknown window answers with an error). */
    bool VwindowExists(xcb_window_t id) const
    {
        if (connection == nullptr)
            return true;
        xcb_generic_error_t* error = nullptr;
        auto* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), &error);
        const bool exists = reply != nullptr;
        std::free(reply);
        std::free(error);
        return exists;
    }

    /** Names the owner as the window's WM_TRANSIENT_FOR. */
    void VsetTransientFor(xcb_window_t id, xcb_window_t ownerID) const
    {
        if (connection == nullptr)
            return;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerID);
        xcb_flush(connection);
    }

private:
    xcb_connection_t* connection = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VXConnection)
};

VSingletonHolder<VXConnection>& vholder()
{
    static VSingletonHolder<VXConnection> holder("VXConnection", VShutdownRank::processLifetime);
    return holder;
}

VXConnection& vconnection()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VXConnection>(); });
}

xcb_window_t vnativeWindowOf(juce::Component* component)
{
    auto* peer = component != nullptr && component->isOnDesktop() ? component->getPeer() : nullptr;
    return peer != nullptr ? static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle())) : 0;
}

juce::Component* vownerOf(const juce::Component& window)
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int index = 0; index < modal.getNumModalComponents(); ++index)
        if (auto* below = modal.getModalComponent(index); below != nullptr && below != &window)
            if (auto* top = below->getTopLevelComponent(); top != &window && top->isOnDesktop())
                return top;
    if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow(); active != nullptr && active != &window)
        return active;
    for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index)
        if (auto* shown = juce::TopLevelWindow::getTopLevelWindow(index);
            shown != &window && shown->isOnDesktop() && shown->isVisible())
            return shown;
    return nullptr;
}
} // namespace

VModalWindowKeeper::VModalWindowKeeper(juce::Component& modalWindow, std::function<void()> dismiss)
    : window(modalWindow), owner(vownerOf(modalWindow)), dismissWindow(std::move(dismiss))
{
    vmarkOwner();
    startTimer(200);
}

VModalWindowKeeper::~VModalWindowKeeper()
{
    stopTimer();
}

void VModalWindowKeeper::vmarkOwner()
{
    const auto id = vnativeWindowOf(&window);
    const auto ownerID = vnativeWindowOf(owner.getComponent());
    if (id == 0 || ownerID == 0 || (id == markedWindow && ownerID == markedOwner))
        return;
    vconnection().VsetTransientFor(id, ownerID);
    markedWindow = id;
    markedOwner = ownerID;
}

void VModalWindowKeeper::timerCallback()
{
    const auto id = vnativeWindowOf(&window);
    if (id == 0)
        return;
    if (! vconnection().VwindowExists(id))
    {
        stopTimer();
        VDEBUG_LOG(error, "VModalWindowKeeper: A modal window was destroyed from outside: " + window.getName());
        if (window.isCurrentlyModal(false) && dismissWindow)
            dismissWindow();
        return;
    }
    // A window that made its native window anew (a change of title bar) is marked again.
    vmarkOwner();
}
