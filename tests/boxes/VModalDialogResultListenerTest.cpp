#include "boxes/VModalDialogResultListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
/** Writes "name:id:result" into a shared log for every result and then runs what the test asks of it. */
class VRecordingListener : public VModalDialogResultListener
{
public:
    VRecordingListener(std::string nameIn, std::vector<std::string>& logIn)
        : name(std::move(nameIn)), log(logIn)
    {
    }

    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override
    {
        log.push_back(name + ":" + std::to_string(dialogId) + ":" + std::to_string(result));
        if (onResult)
            onResult();
    }

    std::function<void()> onResult;

private:
    std::string name;
    std::vector<std::string>& log;
};

using VLog = std::vector<std::string>;
}  // namespace

TEST(VModalDialogResultListener, EveryListenerGetsTheResultLastRegisteredFirst)
{
    VLog log;
    VRecordingListener first("first", log), second("second", log);
    vregisterModalDialogResultListener(&first);
    vregisterModalDialogResultListener(&second);

    vdeliverModalDialogResult(5, 1);
    EXPECT_EQ(log, (VLog { "second:5:1", "first:5:1" }));

    vunregisterModalDialogResultListener(&first);
    vunregisterModalDialogResultListener(&second);
}

TEST(VModalDialogResultListener, DialogIdOfZeroOrLessReachesNobody)
{
    VLog log;
    VRecordingListener listener("listener", log);
    vregisterModalDialogResultListener(&listener);

    vdeliverModalDialogResult(0, 1);
    vdeliverModalDialogResult(-3, 1);
    EXPECT_TRUE(log.empty());

    vunregisterModalDialogResultListener(&listener);
}

TEST(VModalDialogResultListener, RegistryKeepsOneEntryPerListenerAndIgnoresWhatItDoesNotHold)
{
    VLog log;
    VRecordingListener listener("listener", log), stranger("stranger", log);
    vregisterModalDialogResultListener(&listener);
    vregisterModalDialogResultListener(&listener);
    vregisterModalDialogResultListener(nullptr);
    vunregisterModalDialogResultListener(&stranger);
    vunregisterModalDialogResultListener(nullptr);

    vdeliverModalDialogResult(2, 7);
    EXPECT_EQ(log, (VLog { "listener:2:7" }));

    // One unregistration removes the one entry.
    vunregisterModalDialogResultListener(&listener);
    vdeliverModalDialogResult(2, 7);
    EXPECT_EQ(log.size(), 1u);
}

TEST(VModalDialogResultListener, ListenersMayChangeTheRegistryDuringADelivery)
{
    VLog log;
    VRecordingListener a("a", log), b("b", log), c("c", log), late("late", log);
    vregisterModalDialogResultListener(&a);
    vregisterModalDialogResultListener(&b);
    vregisterModalDialogResultListener(&c);

    // c (called first) removes a, which must then not be called; b removes itself and adds a newcomer, which
    // hears from the next result on.
    c.onResult = [&] { vunregisterModalDialogResultListener(&a); };
    b.onResult = [&] {
        vunregisterModalDialogResultListener(&b);
        vregisterModalDialogResultListener(&late);
    };
    vdeliverModalDialogResult(3, 1);
    EXPECT_EQ(log, (VLog { "c:3:1", "b:3:1" }));

    log.clear();
    c.onResult = nullptr;
    vdeliverModalDialogResult(3, 2);
    EXPECT_EQ(log, (VLog { "late:3:2", "c:3:2" }));

    vunregisterModalDialogResultListener(&c);
    vunregisterModalDialogResultListener(&late);
}

TEST(VModalDialogResultListener, DestroyedListenerLeavesTheRegistry)
{
    VLog log;
    VRecordingListener survivor("survivor", log);
    vregisterModalDialogResultListener(&survivor);
    {
        VRecordingListener shortLived("shortLived", log);
        vregisterModalDialogResultListener(&shortLived);
    }
    vdeliverModalDialogResult(4, 1);
    EXPECT_EQ(log, (VLog { "survivor:4:1" }));
    vunregisterModalDialogResultListener(&survivor);
}

TEST(VModalDialogResultListener, AnOpenerHearsOnlyTheDialogItOpened)
{
    VLog log;
    VRecordingListener editor("editor", log), control("control", log), plain("plain", log);
    vregisterModalDialogResultListener(&plain);

    // Both open a dialog of id 1 in turn; the editor's was left without an answer. The control's answer is the
    // control's alone, and a result of another id reaches neither while they wait.
    vexpectModalDialogResult(&editor, 1);
    vexpectModalDialogResult(&control, 1);
    vdeliverModalDialogResult(100, 4);
    EXPECT_EQ(log, (VLog { "plain:100:4" }));
    log.clear();
    vdeliverModalDialogResult(1, 7);
    EXPECT_EQ(log, (VLog { "control:1:7", "plain:1:7" }));

    // Told once, the control is a plain listener again; the editor was let go.
    log.clear();
    vdeliverModalDialogResult(1, 8);
    EXPECT_EQ(log, (VLog { "control:1:8", "plain:1:8" }));

    // A listener that opens its next dialog while it is told waits for that one.
    log.clear();
    control.onResult = [&] { vexpectModalDialogResult(&control, 2); };
    vdeliverModalDialogResult(1, 9);
    control.onResult = nullptr;
    vdeliverModalDialogResult(1, 10);
    vdeliverModalDialogResult(2, 11);
    EXPECT_EQ(log, (VLog { "control:1:9", "plain:1:9", "plain:1:10", "control:2:11", "plain:2:11" }));

    vunregisterModalDialogResultListener(&control);
    vunregisterModalDialogResultListener(&plain);
    vdeliverModalDialogResult(1, 12);
    EXPECT_EQ(log.size(), 5u);
}
