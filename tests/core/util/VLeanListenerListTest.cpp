#include "core/util/VLeanListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
struct VProbeListener
{
    int32_t name = 0;
    std::function<void(VProbeListener&)> onCall;
};

// The names called, in order, by walks of a list of five listeners whose calls change the list as the case says;
// the same script runs over JUCE's own list and over the lean one.
template <typename List>
std::vector<int32_t> vcallOrder(const std::function<void(List&, std::vector<VProbeListener>&, VProbeListener&)>& change,
                                int32_t walks)
{
    std::vector<VProbeListener> listeners(6);
    for (size_t index = 0; index < listeners.size(); ++index)
        listeners[index].name = static_cast<int32_t>(index);
    List list;
    for (size_t index = 0; index < 5; ++index)
        list.add(&listeners[index]);
    std::vector<int32_t> called;
    for (auto& listener : listeners)
        listener.onCall = [&](VProbeListener& self) {
            called.push_back(self.name);
            change(list, listeners, self);
        };
    for (int32_t walk = 0; walk < walks; ++walk)
        list.call([](VProbeListener& listener) { listener.onCall(listener); });
    return called;
}
} // namespace

TEST(VLeanListenerList, WalksAsJUCEsListDoesWhileCallsChangeIt)
{
    using Lean = VLeanListenerList<VProbeListener>;
    using Juce = juce::ListenerList<VProbeListener>;
    const struct
    {
        const char* what;
        std::function<void(Lean&, std::vector<VProbeListener>&, VProbeListener&)> lean;
        std::function<void(Juce&, std::vector<VProbeListener>&, VProbeListener&)> juce;
    } cases[] = {
        { "nothing changes", [](auto&, auto&, auto&) {}, [](auto&, auto&, auto&) {} },
        { "each removes itself", [](auto& l, auto&, auto& self) { l.remove(&self); },
          [](auto& l, auto&, auto& self) { l.remove(&self); } },
        { "the third removes the first two",
          [](auto& l, auto& all, auto& self) {
              if (self.name == 3)
              {
                  l.remove(&all[1]);
                  l.remove(&all[2]);
              }
          },
          [](auto& l, auto& all, auto& self) {
              if (self.name == 3)
              {
                  l.remove(&all[1]);
                  l.remove(&all[2]);
              }
          } },
        { "the last adds a sixth and itself again",
          [](auto& l, auto& all, auto& self) {
              if (self.name == 4)
              {
                  l.add(&all[5]);
                  l.add(&self);
              }
          },
          [](auto& l, auto& all, auto& self) {
              if (self.name == 4)
              {
                  l.add(&all[5]);
                  l.add(&self);
              }
          } },
        { "the second clears the list", [](auto& l, auto&, auto& self) { if (self.name == 2) l.clear(); },
          [](auto& l, auto&, auto& self) { if (self.name == 2) l.clear(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto lean = vcallOrder<Lean>(c.lean, 2);
        EXPECT_EQ(lean, vcallOrder<Juce>(c.juce, 2));
        EXPECT_FALSE(lean.empty());
    }
}

TEST(VLeanListenerList, HoldsEachListenerOnceInStorageOfWhatItHolds)
{
    VProbeListener first, second, third;
    VLeanListenerList<VProbeListener> list;
    EXPECT_EQ(list.getListeners().capacity(), 0);
    list.add(&first);
    list.add(&first);
    EXPECT_EQ(list.size(), 1);
    // One listener, the common case, takes one place, not JUCE's first eight.
    EXPECT_EQ(list.getListeners().capacity(), 1);
    list.add(&second);
    list.add(&third);
    EXPECT_EQ(list.size(), 3);
    EXPECT_LE(list.getListeners().capacity(), 4);

    VLeanListenerArray<VProbeListener*> storage;
    for (auto* listener : { &first, &second, &third })
        EXPECT_TRUE(storage.addIfNotAlreadyThere(listener));
    EXPECT_FALSE(storage.addIfNotAlreadyThere(&third));
    EXPECT_EQ(storage.removeFirstMatchingValue(&second), 1);
    EXPECT_EQ(storage.removeFirstMatchingValue(&second), -1);
    EXPECT_EQ(storage.size(), 2);
    EXPECT_EQ(storage.getUnchecked(1), &third);

    list.remove(&second);
    list.remove(&second); // not there: nothing happens
    EXPECT_FALSE(list.contains(&second));
    EXPECT_TRUE(list.contains(&first));
    EXPECT_TRUE(list.contains(&third));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}
